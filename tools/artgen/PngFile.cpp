#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}
