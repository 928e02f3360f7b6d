/*
 * Frees the surface that a SurfacePointer owns, through SDL's own call.
 */
#include "engine/graphics/SurfacePointer.h"

#include <SDL.h>

namespace engine {

void SurfaceCloser::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

} // namespace engine
