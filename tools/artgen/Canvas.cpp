/*
 * Paints and composites in software on a row-major array of four floats per pixel. The three fills
 * find a colour and a coverage for each pixel and leave the mixing to BlendPixel, while Draw mixes
 * whole canvases with the same formulas. Colour channels are stored already multiplied by alpha,
 * and every writer here has to keep that up: it lets Blur and Resized average pixels directly
 * without dragging in colour from transparent ones. PixelAt is where the alpha is divided out
 * again.
 */
#include "Canvas.h"

#include "Rasterizer.h"

#include <algorithm>
#include <cmath>

// All zeros means fully transparent. The cast comes first so that the size is multiplied as
// std::size_t and not as int.
Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Fill(const Path& path, const Paint& paint, BlendMode mode, float opacity) {
    Rasterizer::Cover(path, _width, _height, [&](int x, int y, float coverage) {
        // Paint is sampled at the pixel centre, hence the half. A gradient is therefore placed in
        // canvas coordinates, independent of the path's position.
        Color color = paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        BlendPixel((static_cast<std::size_t>(y) * _width + x) * 4, color, coverage * opacity, mode);
    });
}

// Draws the path as a white mask on a small temporary canvas, blurs that, and uses the mask's
// alpha as coverage. Only the edge is softened; the paint itself is sampled sharp at the final
// position.
void Canvas::FillSoft(const Path& path, const Paint& paint, float blurRadius, BlendMode mode, float opacity) {
    // The bounds start inverted, so the first point inside the canvas sets them. A path without
    // points keeps them inverted and, on a canvas at least two margins wide, ends at the early
    // return below.
    float left = static_cast<float>(_width);
    float top = static_cast<float>(_height);
    float right = 0;
    float bottom = 0;
    for (const auto& contour : path.Contours()) {
        for (const Vector2& point : contour) {
            left = std::min(left, point.x);
            top = std::min(top, point.y);
            right = std::max(right, point.x);
            bottom = std::max(bottom, point.y);
        }
    }
    // Leaves room for the blur to spread. With a radius of 6 Blur uses a box of 4, whose three
    // passes reach 12 pixels, and the margin is 20. Too small a margin would cut the soft edge off
    // in a straight line.
    int margin = static_cast<int>(std::ceil(blurRadius * 3)) + 2;
    int originX = std::max(0, static_cast<int>(std::floor(left)) - margin);
    int originY = std::max(0, static_cast<int>(std::floor(top)) - margin);
    int endX = std::min(_width, static_cast<int>(std::ceil(right)) + margin);
    int endY = std::min(_height, static_cast<int>(std::ceil(bottom)) + margin);
    if (endX <= originX || endY <= originY) {
        return;
    }
    Canvas mask(endX - originX, endY - originY);
    // The path moves into mask coordinates here; adding the origin back in the loop puts both the
    // pixel and the paint sample in canvas coordinates.
    Vector2 shift{static_cast<float>(-originX), static_cast<float>(-originY)};
    mask.Fill(path.Translated(shift), Paint::Solid({1, 1, 1, 1}));
    mask.Blur(blurRadius);
    for (int y = 0; y < mask._height; ++y) {
        for (int x = 0; x < mask._width; ++x) {
            float coverage = mask._pixels[(static_cast<std::size_t>(y) * mask._width + x) * 4 + 3];
            if (coverage <= 0.0005f) {
                continue;
            }
            int targetX = x + originX;
            int targetY = y + originY;
            Color color = paint.At({static_cast<float>(targetX) + 0.5f, static_cast<float>(targetY) + 0.5f});
            BlendPixel((static_cast<std::size_t>(targetY) * _width + targetX) * 4, color, coverage * opacity,
                       mode);
        }
    }
}

// With Atop this tints just what is already painted, which is how a whole body part gets its
// shading without naming its path again.
void Canvas::FillAll(const Paint& paint, BlendMode mode, float opacity) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            Color color = paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            BlendPixel((static_cast<std::size_t>(y) * _width + x) * 4, color, opacity, mode);
        }
    }
}

void Canvas::Draw(const Canvas& source, int offsetX, int offsetY, float opacity, BlendMode mode) {
    // The loops cover only the overlap of the two canvases, so an offset may be negative or lie
    // beyond the edge; the part outside is dropped.
    for (int y = std::max(0, offsetY); y < std::min(_height, offsetY + source._height); ++y) {
        for (int x = std::max(0, offsetX); x < std::min(_width, offsetX + source._width); ++x) {
            const float* from =
                &source._pixels[(static_cast<std::size_t>(y - offsetY) * source._width + (x - offsetX)) * 4];
            float alpha = from[3] * opacity;
            if (alpha <= 0) {
                continue;
            }
            float* to = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
            switch (mode) {
            case BlendMode::Over:
                for (int channel = 0; channel < 4; ++channel) {
                    // The source colour already contains its alpha, so it is scaled by the opacity
                    // alone. Multiplying by alpha here would apply it twice and darken soft edges.
                    to[channel] = from[channel] * opacity + to[channel] * (1 - alpha);
                }
                break;
            case BlendMode::Atop:
                // Only three channels are written: the target keeps its alpha, and the source is
                // scaled by it so that the result stays premultiplied.
                for (int channel = 0; channel < 3; ++channel) {
                    to[channel] = from[channel] * opacity * to[3] + to[channel] * (1 - alpha);
                }
                break;
            case BlendMode::Erase:
                for (int channel = 0; channel < 4; ++channel) {
                    to[channel] *= 1 - alpha;
                }
                break;
            }
        }
    }
}

Canvas Canvas::Resized(int width, int height) const {
    // Separable resampling: each output pixel averages the source span it covers (a box filter), which
    // for enlargements reduces to linear interpolation between neighbours.
    auto resample = [](const std::vector<float>& input, int inputLength, int outputLength, int lines,
                       bool alongRows, int rowWidthIn, int rowWidthOut) {
        std::vector<float> output(static_cast<std::size_t>(outputLength) * lines * 4, 0.0f);
        float ratio = static_cast<float>(inputLength) / static_cast<float>(outputLength);
        // The same code serves both axes: a line is a row when alongRows is set and a column
        // otherwise. Input and output need separate row widths because the horizontal pass changes
        // the row length.
        auto inputIndex = [&](int line, int position) {
            return alongRows ? (static_cast<std::size_t>(line) * rowWidthIn + position) * 4
                             : (static_cast<std::size_t>(position) * rowWidthIn + line) * 4;
        };
        auto outputIndex = [&](int line, int position) {
            return alongRows ? (static_cast<std::size_t>(line) * rowWidthOut + position) * 4
                             : (static_cast<std::size_t>(position) * rowWidthOut + line) * 4;
        };
        for (int line = 0; line < lines; ++line) {
            for (int position = 0; position < outputLength; ++position) {
                float sum[4] = {0, 0, 0, 0};
                float totalWeight = 0;
                if (ratio > 1) {
                    // Shrinking 5 pixels to 2 gives a ratio of 2.5. Output 0 covers 0 to 2.5 and
                    // weighs sources 0, 1 and 2 by 1, 1 and 0.5; output 1 takes the other half of
                    // source 2 and all of 3 and 4.
                    float start = static_cast<float>(position) * ratio;
                    float end = start + ratio;
                    for (int source = static_cast<int>(start);
                         source < std::min(inputLength, static_cast<int>(std::ceil(end))); ++source) {
                        float weight = std::min(end, static_cast<float>(source + 1)) -
                                       std::max(start, static_cast<float>(source));
                        for (int channel = 0; channel < 4; ++channel) {
                            sum[channel] += input[inputIndex(line, source) + channel] * weight;
                        }
                        totalWeight += weight;
                    }
                } else {
                    // Maps the output pixel's centre into the input. Growing 2 pixels to 4, output
                    // 1 lands at 0.25 and mixes three quarters of source 0 with one quarter of
                    // source 1. Output 0 lands at −0.25, where the clamps repeat the edge pixel.
                    // At equal sizes t is 0 and the pixels are copied.
                    float center = (static_cast<float>(position) + 0.5f) * ratio - 0.5f;
                    int first = std::clamp(static_cast<int>(std::floor(center)), 0, inputLength - 1);
                    int second = std::min(first + 1, inputLength - 1);
                    float t = std::clamp(center - static_cast<float>(first), 0.0f, 1.0f);
                    for (int channel = 0; channel < 4; ++channel) {
                        sum[channel] = input[inputIndex(line, first) + channel] * (1 - t) +
                                       input[inputIndex(line, second) + channel] * t;
                    }
                    totalWeight = 1;
                }
                for (int channel = 0; channel < 4; ++channel) {
                    output[outputIndex(line, position) + channel] = sum[channel] / totalWeight;
                }
            }
        }
        return output;
    };
    // The intermediate buffer has the new width but still the old height, so the second pass runs
    // over the new number of columns and uses the new width as row length on both sides.
    std::vector<float> horizontal = resample(_pixels, _width, width, _height, true, _width, width);
    Canvas result(width, height);
    result._pixels = resample(horizontal, _height, height, width, false, width, width);
    return result;
}

// Cropping is drawing with a negative offset, so a rectangle that reaches beyond this canvas is
// allowed and stays transparent there.
Canvas Canvas::Cropped(int left, int top, int width, int height) const {
    Canvas result(width, height);
    result.Draw(*this, -left, -top);
    return result;
}

// Gives each pixel near the painted area the strongest alpha found within the outline's reach,
// then puts the colour behind the existing paint. The cost grows with the square of the width.
void Canvas::AddOutline(Color color, float width) {
    int reach = static_cast<int>(std::ceil(width));
    std::vector<int> bounds = VisibleBounds();
    // The rim is collected apart from the pixels because the search reads their alpha; writing
    // straight away would make the outline grow out of itself.
    std::vector<float> rim(static_cast<std::size_t>(_width) * _height, 0.0f);
    for (int y = std::max(0, bounds[1] - reach); y < std::min(_height, bounds[3] + reach); ++y) {
        for (int x = std::max(0, bounds[0] - reach); x < std::min(_width, bounds[2] + reach); ++x) {
            float strongest = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    int sampleX = x + dx;
                    int sampleY = y + dy;
                    if (sampleX < 0 || sampleY < 0 || sampleX >= _width || sampleY >= _height) {
                        continue;
                    }
                    // A soft disc: full strength inside the width, fading over the last pixel.
                    float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // For a width of 2.5 the strength is 1 up to a distance of 2, about 0.76 at
                    // the diagonal step (2, 1), and 0 at 3, which is why a reach of 3 is enough.
                    float falloff = std::clamp(width + 0.5f - distance, 0.0f, 1.0f);
                    float alpha = _pixels[(static_cast<std::size_t>(sampleY) * _width + sampleX) * 4 + 3];
                    strongest = std::max(strongest, alpha * falloff);
                }
            }
            rim[static_cast<std::size_t>(y) * _width + x] = strongest;
        }
    }
    for (std::size_t pixel = 0; pixel < rim.size(); ++pixel) {
        float* to = &_pixels[pixel * 4];
        // The factor 1 − alpha places the rim underneath: opaque pixels do not change, and an edge
        // pixel with alpha 0.25 next to solid paint receives 0.75 of an opaque outline colour, so
        // no gap shows between shape and rim.
        float rimAlpha = rim[pixel] * color.a * (1 - to[3]);
        to[0] += color.r * rimAlpha;
        to[1] += color.g * rimAlpha;
        to[2] += color.b * rimAlpha;
        to[3] += rimAlpha;
    }
}

void Canvas::Blur(float radius) {
    // Three box passes per axis approximate a Gaussian of about the given radius.
    int box = std::max(1, static_cast<int>(std::round(radius * 0.6f)));
    // The box is at least 1, so even a radius of 0 softens the picture with a window of 3 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlurPass(box, true);
        BoxBlurPass(box, false);
    }
}

std::vector<int> Canvas::VisibleBounds() const {
    int left = _width;
    int top = _height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Alpha of 0.01 or less counts as invisible, so that faint blur tails do not widen the
            // bounds.
            if (_pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3] > 0.01f) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // Without a visible pixel right is still 0, and the caller gets an empty rectangle instead of
    // the inverted one.
    if (right <= left) {
        return {0, 0, 0, 0};
    }
    return {left, top, right, bottom};
}

Color Canvas::PixelAt(int x, int y) const {
    const float* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    float alpha = std::clamp(pixel[3], 0.0f, 1.0f);
    if (alpha <= 0) {
        return {0, 0, 0, 0};
    }
    return {std::clamp(pixel[0] / alpha, 0.0f, 1.0f), std::clamp(pixel[1] / alpha, 0.0f, 1.0f),
            std::clamp(pixel[2] / alpha, 0.0f, 1.0f), alpha};
}

// The index is the position of the pixel's red float in the array, so callers multiply the pixel
// number by 4. The colour comes in with straight alpha and is premultiplied here.
void Canvas::BlendPixel(std::size_t index, Color color, float coverage, BlendMode mode) {
    float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0) {
        return;
    }
    float* to = &_pixels[index];
    switch (mode) {
    case BlendMode::Over:
        to[0] = color.r * alpha + to[0] * (1 - alpha);
        to[1] = color.g * alpha + to[1] * (1 - alpha);
        to[2] = color.b * alpha + to[2] * (1 - alpha);
        to[3] = alpha + to[3] * (1 - alpha);
        break;
    case BlendMode::Atop:
        // On a transparent pixel this yields 0, so nothing appears outside the shape. Red 1 at
        // alpha 0.5 on a black pixel of alpha 0.5 stores 0.25, which reads back as 0.5.
        to[0] = color.r * alpha * to[3] + to[0] * (1 - alpha);
        to[1] = color.g * alpha * to[3] + to[1] * (1 - alpha);
        to[2] = color.b * alpha * to[3] + to[2] * (1 - alpha);
        break;
    case BlendMode::Erase:
        // Colour is scaled along with alpha; reducing alpha alone would break the premultiplied
        // form and brighten the remaining paint.
        for (int channel = 0; channel < 4; ++channel) {
            to[channel] *= 1 - alpha;
        }
        break;
    }
}

// Blurs in place, one row or column at a time. Each line is copied first, because the window still
// needs original values at positions that have been overwritten.
void Canvas::BoxBlurPass(int radius, bool horizontal) {
    int length = horizontal ? _width : _height;
    int lines = horizontal ? _height : _width;
    std::vector<float> line(static_cast<std::size_t>(length) * 4);
    float window = static_cast<float>(2 * radius + 1);
    for (int lineIndex = 0; lineIndex < lines; ++lineIndex) {
        auto index = [&](int position) {
            return horizontal ? (static_cast<std::size_t>(lineIndex) * _width + position) * 4
                              : (static_cast<std::size_t>(position) * _width + lineIndex) * 4;
        };
        for (int position = 0; position < length; ++position) {
            for (int channel = 0; channel < 4; ++channel) {
                line[static_cast<std::size_t>(position) * 4 + channel] = _pixels[index(position) + channel];
            }
        }
        // A running sum over the window; pixels beyond the edge count as transparent.
        float sum[4] = {0, 0, 0, 0};
        for (int position = -radius; position <= radius; ++position) {
            if (position >= 0 && position < length) {
                for (int channel = 0; channel < 4; ++channel) {
                    sum[channel] += line[static_cast<std::size_t>(position) * 4 + channel];
                }
            }
        }
        for (int position = 0; position < length; ++position) {
            for (int channel = 0; channel < 4; ++channel) {
                // The divisor is the full window even near the border, so paint touching the edge
                // of the canvas fades there.
                _pixels[index(position) + channel] = sum[channel] / window;
            }
            // Moves the window one step for the next position. With radius 2 at position 5 the sum
            // holds 3 to 7; dropping 3 and adding 8 makes it right for position 6. The work per
            // pixel thus does not depend on the radius.
            int leaving = position - radius;
            int entering = position + radius + 1;
            for (int channel = 0; channel < 4; ++channel) {
                if (leaving >= 0) {
                    sum[channel] -= line[static_cast<std::size_t>(leaving) * 4 + channel];
                }
                if (entering < length) {
                    sum[channel] += line[static_cast<std::size_t>(entering) * 4 + channel];
                }
            }
        }
    }
}
