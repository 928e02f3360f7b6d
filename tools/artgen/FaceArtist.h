#pragma once

#include "Canvas.h"
#include "Expression.h"
#include "Figure.h"

#include <vector>

// Draws the face layer of a character for one expression: eyes, brows, mouth and the signs around
// the face. The layer carries no skin, so one face serves every skin tone; it is meant to lie above
// the hair, with the bangs kept above the brows, so that tears, sweat and marks stay visible.
class FaceArtist {
public:
    FaceArtist(Canvas& layer, const Figure& figure, const Expression& expression);

    void Draw();

private:
    float EyeHalfWidth() const;
    float EyeHalfHeight() const;
    float LashWidth() const;
    // An ink line thick in the middle and fine at the ends.
    void Line(const std::vector<Vector2>& points, float width, Color color, float opacity = 1);
    void PaintEye(int side, Expression::Eye shape);
    void PaintOpenEye(int side, Expression::Eye shape);
    void PaintIris(Canvas& eyeball, int side, Vector2 center, float halfWidth, float halfHeight, bool heart);
    void PaintBrow(int side);
    void PaintBlush(int side);
    void PaintMouth();
    // An open mouth: dark inside, a row of upper teeth, a tongue when wide open, and an ink rim.
    void PaintOpening(const Path& shape, Vector2 teethTop, float half, float teethHeight, bool withTongue,
                      Color inside, Color tongue);
    void PaintGloom();
    void PaintSigns();

    Canvas& _layer;
    const Figure& _figure;
    const Expression& _expression;
    Color _ink;
};
