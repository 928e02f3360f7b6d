#pragma once

#include "Canvas.h"

#include <filesystem>

// Writes a canvas as a PNG file through SDL_image; opaque pictures are stored without an alpha
// channel, which keeps backgrounds a quarter smaller, and the others without their transparent margins.
class PngFile {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Save(const Canvas& canvas, const std::filesystem::path& file, bool opaque);
};
