#include "PngFile.h"

#include "engine/graphics/PngTrimRecord.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/io/BinaryFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

} // namespace

void PngFile::Save(const Canvas& canvas, const std::filesystem::path& file, bool opaque) {
    int channels = opaque ? 3 : 4;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), channels * 8,
                                       opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot create an image surface: ") + SDL_GetError());
    }
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < canvas.Height(); ++y) {
        std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < canvas.Width(); ++x) {
            Color color = canvas.PixelAt(x, y);
            if (opaque) {
                // Flatten any leftover transparency onto black rather than dropping it.
                color = {color.r * color.a, color.g * color.a, color.b * color.a, 1};
            } else if (color.a < 0.5f / 255.0f) {
                // Fully clear pixels carry no colour, so they compress to the same bytes.
                color = {0, 0, 0, 0};
            }
            std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
            pixel[0] = ToByte(color.r);
            pixel[1] = ToByte(color.g);
            pixel[2] = ToByte(color.b);
            if (!opaque) {
                pixel[3] = ToByte(color.a);
            }
        }
    }
    if (opaque) {
        Write(*surface, file);
        return;
    }
    // Stored without its transparent margins, cut as the game cuts them at load, with the record of where
    // it sat: the game then decodes only the pixels it keeps.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(surface->w) *
                                   static_cast<std::size_t>(surface->h) * 4);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * surface->w * 4,
                    bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    const engine::Texture::Trimmed trimmed =
        engine::Texture::Trim(std::make_shared<engine::Texture>(surface->w, surface->h, std::move(rgba)),
                              engine::Sprite::trimMargin);
    const engine::Texture& kept = *trimmed.texture;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> keptSurface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kept.Pixels().data()), kept.Width(),
                                           kept.Height(), 32, kept.Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!keptSurface) {
        throw std::runtime_error(std::string("cannot create an image surface: ") + SDL_GetError());
    }
    Write(*keptSurface, file);
    if (kept.Width() == surface->w && kept.Height() == surface->h) {
        return;
    }
    const engine::PngTrimRecord record{trimmed.fullWidth, trimmed.fullHeight, trimmed.left, trimmed.top};
    const std::vector<unsigned char> written =
        engine::BinaryFile::Read(file.string(), engine::Texture::maximumBytes);
    const std::vector<unsigned char> withRecord = record.AddTo(written);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(withRecord.data()),
              static_cast<std::streamsize>(withRecord.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void PngFile::Write(SDL_Surface& surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(&surface, file.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}
