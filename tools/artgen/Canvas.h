#pragma once

#include "BlendMode.h"
#include "Color.h"
#include "Paint.h"
#include "Path.h"

#include <vector>

// An RGBA picture in memory, premultiplied floats, that shapes are painted into and other canvases
// composited onto; every generated image is drawn on one.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Fill(const Path& path, const Paint& paint, BlendMode mode = BlendMode::Over, float opacity = 1);
    // Filled with edges blurred by the radius: shadows, glows, blush, mist.
    void FillSoft(const Path& path, const Paint& paint, float blurRadius, BlendMode mode = BlendMode::Over,
                  float opacity = 1);
    void FillAll(const Paint& paint, BlendMode mode = BlendMode::Over, float opacity = 1);
    // The source with its top left corner at the offset, at its own scale.
    void Draw(const Canvas& source, int offsetX, int offsetY, float opacity = 1,
              BlendMode mode = BlendMode::Over);

    // Resampled to the new size: area-averaged when shrinking, bilinear when growing.
    Canvas Resized(int width, int height) const;
    Canvas Cropped(int left, int top, int width, int height) const;
    // A dark rim traced around everything painted, so that a layer reads against any layer behind it.
    void AddOutline(Color color, float width);
    void Blur(float radius);
    // The smallest rectangle holding every visible pixel, as left, top, right and bottom (exclusive).
    std::vector<int> VisibleBounds() const;

    // The pixel with straight alpha.
    Color PixelAt(int x, int y) const;

private:
    void BlendPixel(std::size_t index, Color color, float coverage, BlendMode mode);
    void BoxBlurPass(int radius, bool horizontal);

    int _width;
    int _height;
    std::vector<float> _pixels;
};
