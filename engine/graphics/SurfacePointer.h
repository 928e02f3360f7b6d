#pragma once

#include <memory>

struct SDL_Surface;

namespace engine {

// Frees an SDL surface; declared without SDL's headers so that headers can own surfaces too.
struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const;
};

// An owned SDL surface: decoded images, rendered glyphs, the frame.
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceCloser>;

} // namespace engine
