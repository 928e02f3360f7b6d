/*
 * Opens a font face from bytes in memory, measures text with it, and draws text by letting SDL_ttf
 * render a surface that is then clipped and blended pixel by pixel into the caller's RGBA buffer.
 * Measuring and drawing share the buffer behind Terminated, so although both are const, one Font
 * must not be used from two threads at once.
 */
#include "engine/text/Font.h"

#include "engine/graphics/ColorBytes.h"
#include "engine/graphics/SurfacePointer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {

namespace {

// Source over destination with straight (not premultiplied) alpha, as textures hold it.
void BlendOver(std::uint8_t* destination, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
               std::uint32_t alpha) {
    // Also keeps the division below from being by zero, when both the ink and the destination are
    // fully transparent.
    if (alpha == 0) {
        return;
    }
    // What still shows of the destination. Red 255 at alpha 128 over opaque black gives below 127,
    // out 255 and red 128; over a transparent pixel below is 0 and the ink's colour is kept
    // unchanged.
    std::uint32_t below = destination[3] * (255 - alpha) / 255;
    std::uint32_t out = alpha + below;
    destination[0] = static_cast<std::uint8_t>((red * alpha + destination[0] * below) / out);
    destination[1] = static_cast<std::uint8_t>((green * alpha + destination[1] * below) / out);
    destination[2] = static_cast<std::uint8_t>((blue * alpha + destination[2] * below) / out);
    destination[3] = static_cast<std::uint8_t>(out);
}

} // namespace

void Font::FaceCloser::operator()(_TTF_Font* face) const {
    TTF_CloseFont(face);
}

Font::Font(std::shared_ptr<const std::vector<unsigned char>> fileBytes, int pixelSize, bool syntheticBold,
           bool syntheticItalic)
    : _fileBytes(std::move(fileBytes)), _pixelSize(std::max(pixelSize, 1)) {
    // The stream reads the bytes in place, so they must outlive the face; _fileBytes is declared
    // before _face and is therefore released after it.
    SDL_RWops* stream = SDL_RWFromConstMem(_fileBytes->data(), static_cast<int>(_fileBytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    _face.reset(TTF_OpenFontRW(stream, 1, _pixelSize));
    if (!_face) {
        throw std::runtime_error(std::string("a font cannot be opened: ") + TTF_GetError());
    }
    int style = (syntheticBold ? TTF_STYLE_BOLD : 0) | (syntheticItalic ? TTF_STYLE_ITALIC : 0);
    TTF_SetFontStyle(_face.get(), style);
    TTF_SetFontHinting(_face.get(), TTF_HINTING_LIGHT);
    _ascent = TTF_FontAscent(_face.get());
    // SDL_ttf gives the descent as a negative number; -5 is kept as 5.
    _descent = -TTF_FontDescent(_face.get());
    _lineSkip = TTF_FontLineSkip(_face.get());
}

Font::~Font() = default;

// The pointer is good until the next call, which overwrites the buffer.
const char* Font::Terminated(std::string_view text) const {
    _terminated.assign(text);
    return _terminated.c_str();
}

int Font::Width(std::string_view text) const {
    if (text.empty()) {
        return 0;
    }
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(_face.get(), Terminated(text), &width, &height) != 0) {
        return 0;
    }
    return width;
}

void Font::DrawInto(std::vector<std::uint8_t>& pixels, int width, int height, int x, int y,
                    std::string_view text, Color color) const {
    if (text.empty()) {
        return;
    }
    std::array<std::uint8_t, 4> channels = ColorBytes::Of(color);
    SDL_Color ink{channels[0], channels[1], channels[2], channels[3]};
    SurfacePointer drawn(TTF_RenderUTF8_Blended(_face.get(), Terminated(text), ink));
    if (!drawn) {
        return;
    }
    // The shifts below rely on this layout: 0x80FF0000 is red 255 at alpha 128.
    if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        drawn.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!drawn) {
            return;
        }
    }
    // Clips to the target: 20 rows drawn at y = -3 into a height of 10 use rows 3 to 12. Text
    // wholly outside leaves an empty range.
    int firstRow = std::max(0, -y);
    int lastRow = std::min(drawn->h, height - y);
    int firstColumn = std::max(0, -x);
    int lastColumn = std::min(drawn->w, width - x);
    for (int row = firstRow; row < lastRow; ++row) {
        // The pitch counts bytes and may include padding, so rows are stepped in bytes.
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(drawn->pixels) + row * drawn->pitch);
        std::uint8_t* target = pixels.data() + (static_cast<std::size_t>(y + row) * width + x) * 4;
        for (int column = firstColumn; column < lastColumn; ++column) {
            std::uint32_t pixel = source[column];
            BlendOver(target + column * 4, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF,
                      pixel >> 24);
        }
    }
}

} // namespace engine
