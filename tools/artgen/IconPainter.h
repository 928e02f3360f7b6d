#pragma once

#include "Canvas.h"
#include "Icon.h"

#include <vector>

// Paints an icon on a transparent square of any size. Shapes are laid out on a 100-unit grid and
// scaled, so the same icon serves a small button and a large detail picture.
class IconPainter {
public:
    static Canvas Paint(Icon icon, int size);

private:
    explicit IconPainter(Canvas& canvas);

    void Draw(Icon icon);
    // A part with its own darker rim, shaded from top to bottom; coordinates on the 100-unit grid.
    void Part(const Path& path, Color color);
    void Flat(const Path& path, Color color);
    void Line(const std::vector<Vector2>& points, float width, Color color);
    // A round face with the reaction's eyes and mouth.
    void Emoji(Icon icon);

    Canvas& _canvas;
    float _scale;
};
