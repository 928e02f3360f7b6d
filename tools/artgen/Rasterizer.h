#pragma once

#include "Path.h"

#include <functional>

// Turns a path into per-pixel coverage: exact across each scanline and sampled at several heights
// within a pixel row, which gives smooth anti-aliased edges at any slope.
class Rasterizer {
public:
    // Calls visit(x, y, coverage) for each pixel of the width × height area that the path touches.
    static void Cover(const Path& path, int width, int height,
                      const std::function<void(int x, int y, float coverage)>& visit);
};
