/*
 * Turns encoded images or raw RGBA bytes into textures, and cuts transparent margins off them.
 * Encoded input goes through DecodeRgba, which enforces the size limits and yields a surface with
 * four bytes a pixel; its rows are then copied into a tightly packed buffer, whole or cut to the
 * bounds that TrimBounds finds. Every texture passes CheckSize on construction and again in
 * SetPixels, so the pixel buffer always matches width x height x 4. Bad image data raises
 * std::runtime_error, while wrong sizes given directly raise std::invalid_argument.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/ColorBytes.h"
#include "engine/graphics/PngBytes.h"
#include "engine/graphics/PngTrimRecord.h"
#include "engine/graphics/SurfacePointer.h"
#include "engine/io/BinaryFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Atomic, so textures made on different threads still get different ids.
std::atomic<std::uint64_t> nextTextureId{1};

// The sides are tested before the product: two 32-bit sides multiplied by 4 could overflow even 64
// bits, and the short-circuit keeps that product from being formed.
void RefuseIfTooLarge(std::uint64_t width, std::uint64_t height, const std::string& name) {
    if (width > Texture::maximumSide || height > Texture::maximumSide ||
        width * height * 4 > Texture::maximumBytes) {
        throw std::runtime_error("image " + name + " is too large: " + std::to_string(width) + " x " +
                                 std::to_string(height));
    }
}

// A PNG states its size in its first chunk: refuse a huge image before its pixels are ever allocated.
void CheckPngHeader(std::span<const unsigned char> bytes, const std::string& name) {
    // Other formats pass here and are measured after decoding instead.
    if (!png::StartsWithHeader(bytes)) {
        return;
    }
    // Width follows the 8-byte signature, the 4-byte length and the 4-byte type, hence offset 16;
    // height comes 4 bytes later.
    RefuseIfTooLarge(png::ReadUint32(bytes.data() + 16), png::ReadUint32(bytes.data() + 20), name);
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : _id(nextTextureId.fetch_add(1)), _name(std::move(name)) {
    // Runs before the buffer is moved in, so a refused size throws and no texture comes into
    // being; its id is simply used up.
    CheckSize(width, height, rgba.size());
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
}

void Texture::CheckSize(int width, int height, std::size_t byteCount) {
    if (width <= 0 || height <= 0 || width > maximumSide || height > maximumSide) {
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is out of range");
    }
    // Widened before multiplying so the product is not computed in int. A 2 x 3 texture needs 2 *
    // 3 * 4 = 24 bytes.
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (expected > maximumBytes) {
        throw std::invalid_argument("texture of " + std::to_string(expected) + " bytes is too large");
    }
    if (byteCount != expected) {
        throw std::invalid_argument("texture pixels hold " + std::to_string(byteCount) + " bytes, not " +
                                    std::to_string(expected));
    }
}

// Checking first means a throw leaves the old size, pixels and version untouched. The id stays the
// same; only the version tells that the content changed.
void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    CheckSize(width, height, rgba.size());
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
}

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("pixel outside the texture");
    }
    // Rows are packed without padding: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* pixel = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    // Negative sides count as 0 here, so they give an empty buffer and reach the constructor's
    // size error instead of becoming a huge allocation.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    const std::array<std::uint8_t, 4> channels = ColorBytes::Of(color);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = channels[i % 4];
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

namespace {

// Rows of RGBA pixels, pitch bytes apart.
struct RgbaRows {
    const std::uint8_t* pixels;
    int width;
    int height;
    std::size_t pitch;
};

// The kept rectangle of a trim, in pixels from the top left, inclusive.
struct Bounds {
    int left;
    int top;
    int right;
    int bottom;
};

// Finds the smallest rectangle holding every pixel with non-zero alpha, then widens it by the
// margin. Only the alpha byte, the fourth of each pixel, is looked at.
Bounds TrimBounds(const RgbaRows& rows, int margin) {
    // Starts inverted, with right below left, so the first visible pixel sets all sides and an
    // untouched value shows that nothing was visible.
    Bounds bounds{rows.width, rows.height, -1, -1};
    for (int row = 0; row < rows.height; ++row) {
        const std::uint8_t* line = rows.pixels + static_cast<std::size_t>(row) * rows.pitch;
        int first = 0;
        while (first < rows.width && line[first * 4 + 3] == 0) {
            ++first;
        }
        if (first == rows.width) {
            continue;
        }
        int last = rows.width - 1;
        // Needs no lower limit: the row is known to hold a visible pixel at first, which stops the
        // loop.
        while (line[last * 4 + 3] == 0) {
            --last;
        }
        bounds.left = std::min(bounds.left, first);
        bounds.right = std::max(bounds.right, last);
        bounds.top = std::min(bounds.top, row);
        // Rows are visited downwards, so the latest visible one is the lowest.
        bounds.bottom = row;
    }
    // A wholly transparent picture keeps its top left pixel, because a texture cannot have zero
    // size.
    if (bounds.right < bounds.left) {
        return {0, 0, 0, 0};
    }
    // The margin stops at the picture's edges: with width 100, margin 2 and visible columns 1 to
    // 98, columns 0 to 99 are kept.
    return {std::max(bounds.left - margin, 0), std::max(bounds.top - margin, 0),
            std::min(bounds.right + margin, rows.width - 1),
            std::min(bounds.bottom + margin, rows.height - 1)};
}

// Packs the kept rows together, dropping any padding that pitch leaves between them. Both ends of
// the bounds count, hence the + 1: columns 3 to 5 make 3 pixels, or 12 bytes a row.
std::vector<std::uint8_t> CopyRows(const RgbaRows& rows, const Bounds& bounds) {
    const std::size_t keptRow = static_cast<std::size_t>(bounds.right - bounds.left + 1) * 4;
    std::vector<std::uint8_t> kept(keptRow * static_cast<std::size_t>(bounds.bottom - bounds.top + 1));
    for (int row = bounds.top; row <= bounds.bottom; ++row) {
        std::memcpy(kept.data() + keptRow * static_cast<std::size_t>(row - bounds.top),
                    rows.pixels + static_cast<std::size_t>(row) * rows.pitch +
                        static_cast<std::size_t>(bounds.left) * 4,
                    keptRow);
    }
    return kept;
}

} // namespace

// The texture must not be null. The rows point into its buffer, so it has to stay alive and
// unchanged until CopyRows is done.
Texture::Trimmed Texture::Trim(std::shared_ptr<Texture> texture, int margin) {
    const RgbaRows rows{texture->Pixels().data(), texture->Width(), texture->Height(),
                        static_cast<std::size_t>(texture->Width()) * 4};
    const Bounds bounds = TrimBounds(rows, margin);
    const int width = texture->Width();
    const int height = texture->Height();
    // Nothing to cut: the same texture is handed back, keeping its id and sparing a copy.
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == width - 1 && bounds.bottom == height - 1) {
        return {std::move(texture), 0, 0, width, height};
    }
    auto kept = std::make_shared<Texture>(bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1,
                                          CopyRows(rows, bounds), texture->Name());
    return {std::move(kept), bounds.left, bounds.top, width, height};
}

// Trims straight from the decoded surface, so a texture is made for the kept pixels alone. A
// damaged trim record throws before any decoding.
Texture::Trimmed Texture::FromImageBytesTrimmed(std::span<const unsigned char> bytes, std::string name,
                                                int margin) {
    const std::optional<PngTrimRecord> stored = PngTrimRecord::Read(bytes);
    SurfacePointer decoded = DecodeRgba(bytes, name);
    // A picture trimmed when it was made says where it sat; it is trimmed again only of what is left.
    PngTrimRecord canvas{decoded->w, decoded->h, 0, 0};
    if (stored) {
        if (stored->left + decoded->w > stored->fullWidth || stored->top + decoded->h > stored->fullHeight) {
            throw std::runtime_error("image " + name + " does not fit the canvas its trim record names");
        }
        // The canvas has to obey the same limits as real pixels, though no buffer of its size is
        // made here.
        RefuseIfTooLarge(static_cast<std::uint64_t>(stored->fullWidth),
                         static_cast<std::uint64_t>(stored->fullHeight), name);
        canvas = *stored;
    }
    const RgbaRows rows{static_cast<const std::uint8_t*>(decoded->pixels), decoded->w, decoded->h,
                        static_cast<std::size_t>(decoded->pitch)};
    const Bounds bounds = TrimBounds(rows, margin);
    auto kept = std::make_shared<Texture>(bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1,
                                          CopyRows(rows, bounds), std::move(name));
    // Offsets add up: a record with left 40 and 3 more columns cut now gives 43. The full size
    // stays that of the original canvas.
    return {std::move(kept), canvas.left + bounds.left, canvas.top + bounds.top, canvas.fullWidth,
            canvas.fullHeight};
}

// Does not look at a trim record, so a picture stored trimmed comes out at its kept size.
std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const unsigned char> bytes, std::string name) {
    SurfacePointer rgba = DecodeRgba(bytes, name);
    const RgbaRows rows{static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                        static_cast<std::size_t>(rgba->pitch)};
    return std::make_shared<Texture>(rgba->w, rgba->h, CopyRows(rows, {0, 0, rgba->w - 1, rgba->h - 1}),
                                     std::move(name));
}

// Returns a surface whose bytes run red, green, blue, alpha on any platform; rows may still be
// padded, so callers must go by pitch.
SurfacePointer Texture::DecodeRgba(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.empty()) {
        throw std::runtime_error("image " + name + " is empty");
    }
    if (bytes.size() > maximumBytes) {
        throw std::runtime_error("image " + name + " of " + std::to_string(bytes.size()) +
                                 " bytes is too large");
    }
    CheckPngHeader(bytes, name);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream itself, also when decoding fails.
    SurfacePointer decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        throw std::runtime_error("image " + name + " cannot be decoded: " + IMG_GetError());
    }
    // Repeats the limit on the decoded size, the first check of dimensions for images that are not
    // PNG.
    RefuseIfTooLarge(static_cast<std::uint64_t>(decoded->w), static_cast<std::uint64_t>(decoded->h), name);
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32) {
        return decoded;
    }
    SurfacePointer rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw std::runtime_error("image " + name + " cannot be converted: " + SDL_GetError());
    }
    return rgba;
}

// The path doubles as the texture's name, and the read is given the same byte limit as decoding.
std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    return FromImageBytes(BinaryFile::Read(path, maximumBytes), path);
}

} // namespace engine
