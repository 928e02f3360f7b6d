#include "PngFile.h"

#include "engine/graphics/PngTrimRecord.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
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

// The canvas as rows of 8-bit RGB or RGBA, with no padding between them.
std::vector<std::uint8_t> PixelBytes(const Canvas& canvas, bool opaque) {
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(canvas.Width()) *
                                    static_cast<std::size_t>(canvas.Height()) * channels);
    std::uint8_t* pixel = bytes.data();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Color color = canvas.PixelAt(x, y);
            if (opaque) {
                // Flatten any leftover transparency onto black rather than dropping it.
                color = {color.r * color.a, color.g * color.a, color.b * color.a, 1};
            } else if (color.a < 0.5f / 255.0f) {
                // Fully clear pixels carry no colour, so they compress to the same bytes.
                color = {0, 0, 0, 0};
            }
            pixel[0] = ToByte(color.r);
            pixel[1] = ToByte(color.g);
            pixel[2] = ToByte(color.b);
            if (!opaque) {
                pixel[3] = ToByte(color.a);
            }
            pixel += channels;
        }
    }
    return bytes;
}

// The rows encoded as a PNG, in memory.
std::vector<unsigned char> Encoded(const std::uint8_t* pixels, int width, int height, bool opaque) {
    const int channels = opaque ? 3 : 4;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels), width, height, channels * 8, width * channels,
        opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot create an image surface: ") + SDL_GetError());
    }
    // Room for the rows stored uncompressed, as zlib may, with their filter bytes and the PNG's chunks.
    const std::size_t raw =
        static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * channels + 1);
    std::vector<unsigned char> png(raw + raw / 100 + 4096);
    SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    if (!stream || IMG_SavePNG_RW(surface.get(), stream, 0) != 0) {
        if (stream) {
            SDL_RWclose(stream);
        }
        throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
    }
    png.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    return png;
}

} // namespace

void PngFile::Save(const Canvas& canvas, const std::filesystem::path& file, bool opaque) {
    std::vector<std::uint8_t> pixels = PixelBytes(canvas, opaque);
    std::vector<unsigned char> png;
    if (opaque) {
        png = Encoded(pixels.data(), canvas.Width(), canvas.Height(), true);
    } else {
        // Stored without its transparent margins, cut as the game cuts them at load, with the record of
        // where it sat: the game then decodes only the pixels it keeps.
        const engine::Texture::Trimmed trimmed = engine::Texture::Trim(
            std::make_shared<engine::Texture>(canvas.Width(), canvas.Height(), std::move(pixels)),
            engine::Sprite::trimMargin);
        const engine::Texture& kept = *trimmed.texture;
        png = Encoded(kept.Pixels().data(), kept.Width(), kept.Height(), false);
        if (kept.Width() != trimmed.fullWidth || kept.Height() != trimmed.fullHeight) {
            const engine::PngTrimRecord record{trimmed.fullWidth, trimmed.fullHeight, trimmed.left,
                                               trimmed.top};
            png = record.AddTo(png);
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
