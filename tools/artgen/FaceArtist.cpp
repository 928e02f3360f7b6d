/*
 * Draws a face's features onto a layer, taking positions and sizes from the figure and the mood
 * from the expression. Draw fixes the order, from the gloom at the back to the signs on top, and
 * the helpers for each side take -1 for the picture's left and 1 for its right, so one formula
 * serves both mirrored halves. Parts that must stay inside a shape are built on a scratch canvas
 * as large as the layer: the shape is filled first, details go on with Atop, which paints only
 * where something already is, and the result is drawn at 0, 0. Positive y points down throughout.
 */
#include "FaceArtist.h"

#include "Curve.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Thick in the middle, pointed at both ends.
float Tapered(float t) {
    // The clamp keeps a parameter slightly outside 0 to 1 from giving a negative width.
    return std::sin(Pi * std::clamp(t, 0.0f, 1.0f));
}

Path Star(Vector2 center, float radius) {
    std::vector<Vector2> points;
    for (int index = 0; index < 8; ++index) {
        // Eight corners at 45 degree steps, long and short in turn, make four rays. Subtracting a
        // quarter turn puts the first ray straight up.
        float angle = Pi * static_cast<float>(index) / 4 - Pi / 2;
        float length = index % 2 == 0 ? radius : radius * 0.28f;
        points.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * length);
    }
    return Path::Polygon(points);
}

Path Heart(Vector2 center, float size) {
    std::vector<Vector2> points;
    for (int index = 0; index < 48; ++index) {
        float t = 2 * Pi * static_cast<float>(index) / 48;
        // The exponent is a whole number, so the negative sines of the left half are valid and
        // keep their sign. x spans -16 to 16, which makes size half the width of the heart.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        // Negated because the usual formula has y pointing up, and the heart would otherwise stand
        // on its lobes.
        float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        points.push_back(center + Vector2{x, y} * (size / 16));
    }
    return Path::Polygon(points);
}

Path Drop(Vector2 tip, float radius, Vector2 direction) {
    Vector2 along = direction.Normalized();
    // The circle sits 2.2 radii from the tip, so the whole drop is 3.2 radii long: 32 pixels for a
    // radius of 10.
    Vector2 center = tip + along * (radius * 2.2f);
    Path drop = Path::Circle(center, radius);
    // The wedge corners lie 0.92 sideways and 0.35 along, about 0.98 radii from the centre. Being
    // just inside the circle, they leave no gap and no visible corner.
    Vector2 side = along.Perpendicular() * (radius * 0.92f);
    drop.Add(Path::Polygon(
        {tip, center + side + along * (radius * 0.35f), center - side + along * (radius * 0.35f)}));
    return drop;
}

} // namespace

FaceArtist::FaceArtist(Canvas& layer, const Figure& figure, const Expression& expression)
    : _layer(layer), _figure(figure), _expression(expression), _ink(Palette::FeatureInk()) {}

void FaceArtist::Draw() {
    // Painted first, so that the eyes and brows stay clear on top of the shade lines.
    if (_expression.gloom) {
        PaintGloom();
    }
    for (int side : {-1, 1}) {
        // Blush goes under the eye of its side, because its soft edge may reach up to the lower
        // lashes.
        PaintBlush(side);
        PaintEye(side, side < 0 ? _expression.leftEye : _expression.rightEye);
        PaintBrow(side);
    }
    PaintMouth();
    PaintSigns();
}

float FaceArtist::EyeHalfWidth() const {
    return _figure.eyeSize.x;
}
float FaceArtist::EyeHalfHeight() const {
    return _figure.eyeSize.y;
}
float FaceArtist::LashWidth() const {
    return _figure.masculine ? 3.6f : 5.2f;
}

void FaceArtist::Line(const std::vector<Vector2>& points, float width, Color color, float opacity) {
    // The added 0.8 keeps the ends from thinning to nothing. A width of 2.6 grows from 0.8 at the
    // ends to 3.4 in the middle.
    _layer.Fill(Path::Ribbon(points, [width](float t) { return 0.8f + width * Tapered(t); }),
                Paint::Solid(color), BlendMode::Over, opacity);
}

void FaceArtist::PaintEye(int side, Expression::Eye shape) {
    Vector2 eye = _figure.Eye(side);
    float halfWidth = EyeHalfWidth();
    float halfHeight = EyeHalfHeight();
    float outerX = eye.x + static_cast<float>(side) * halfWidth;
    // The inner corner lies nearer to the centre than the outer one, so the eye shape leans
    // outwards. Multiplying by side mirrors it.
    float innerX = eye.x - static_cast<float>(side) * halfWidth * 0.85f;
    switch (shape) {
    case Expression::Eye::Open:
    case Expression::Eye::Heart:
    case Expression::Eye::Spiral:
        PaintOpenEye(side, shape);
        return;
    case Expression::Eye::Happy:
        // A quadratic goes only halfway towards its control point, so the arch peaks about 0.34
        // half heights above the eye centre, not 0.95.
        Line(Curve::Quadratic({outerX, eye.y + halfHeight * 0.25f}, {eye.x, eye.y - halfHeight * 0.95f},
                              {innerX, eye.y + halfHeight * 0.3f}),
             LashWidth() * 1.1f, _ink);
        return;
    case Expression::Eye::Closed: {
        // The same curve turned over: it sags about 0.26 half heights below the centre. It starts
        // at the outer corner, which the lashes below depend on.
        auto lid = Curve::Quadratic({outerX, eye.y - halfHeight * 0.05f}, {eye.x, eye.y + halfHeight * 0.55f},
                                    {innerX, eye.y - halfHeight * 0.02f});
        Line(lid, LashWidth(), _ink);
        if (!_figure.masculine) {
            for (float t : {0.12f, 0.3f}) {
                // The index is truncated: with 17 points, 0.12 and 0.3 pick points 1 and 4, both
                // on the outer half.
                Vector2 base = lid[static_cast<std::size_t>(t * static_cast<float>(lid.size() - 1))];
                Line({base, base + Vector2{static_cast<float>(side) * 6, 8}}, 2.2f, _ink);
            }
        }
        return;
    }
    case Expression::Eye::Squeezed: {
        // The two strokes meet on the nose side, so the left eye looks like > and the right one
        // like <.
        float tipX = eye.x - static_cast<float>(side) * halfWidth * 0.55f;
        float endX = eye.x + static_cast<float>(side) * halfWidth * 0.7f;
        Line({{endX, eye.y - halfHeight * 0.5f}, {tipX, eye.y}}, LashWidth(), _ink);
        Line({{tipX, eye.y}, {endX, eye.y + halfHeight * 0.45f}}, LashWidth(), _ink);
        return;
    }
    }
}

void FaceArtist::PaintOpenEye(int side, Expression::Eye shape) {
    Vector2 eye = _figure.Eye(side);
    float halfWidth = EyeHalfWidth();
    float halfHeight = EyeHalfHeight() * _expression.eyeOpen;
    // Shifts the centre so that the upper edge moves more than the lower. At eyeOpen 1.2 the
    // centre rises by 0.08 half heights, putting the top at 1.28 above the usual centre and the
    // bottom at 1.12 below it.
    Vector2 center{eye.x, eye.y + EyeHalfHeight() * (1 - _expression.eyeOpen) * 0.4f};
    Path white = Path::Ellipse(center, {halfWidth, halfHeight});

    // The lid is made by erasing, which done directly on the layer would cut a hole in the face.
    Canvas eyeball(_layer.Width(), _layer.Height());
    eyeball.Fill(white, Paint::Solid(Color::FromHex(0xfdfcff)));
    // The shadow cast by the upper lid, fading out a little above the centre of the eye.
    eyeball.Fill(white,
                 Paint::Vertical(center.y - halfHeight, Color::FromHex(0x8c8fb4, 0.65f),
                                 center.y - halfHeight * 0.2f, Color::FromHex(0x8c8fb4, 0)),
                 BlendMode::Atop);
    if (shape == Expression::Eye::Spiral) {
        std::vector<Vector2> spiral;
        for (int index = 0; index <= 90; ++index) {
            float t = static_cast<float>(index) / 90;
            // The spiral makes 2.6 turns, and side reverses its direction so the two eyes mirror
            // each other. It replaces the iris, so gaze and iris size don't matter here.
            float angle = t * 2.6f * 2 * Pi * static_cast<float>(side);
            spiral.push_back(center + Vector2{std::cos(angle) * halfWidth, std::sin(angle) * halfHeight} *
                                          (0.08f + 0.82f * t));
        }
        eyeball.Fill(Path::Stroke(spiral, 3.2f), Paint::Solid(Color::FromHex(0x4a3a6a)), BlendMode::Atop);
    } else {
        PaintIris(eyeball, side, center, halfWidth, halfHeight, shape == Expression::Eye::Heart);
    }

    // The upper lid: drops by the lid share and slants with the brows.
    float lidTilt = _expression.browTilt * 0.3f;
    // Height of the lid edge at x. The inward term is 1 at the nose side and -1 at the outer
    // corner, so a browTilt of 1 lowers the inner end by 0.3 half heights and raises the outer end
    // as much.
    auto lidY = [&](float x) {
        float inward = (x - center.x) * static_cast<float>(-side) / halfWidth;
        float dropped = center.y - halfHeight + _expression.lid * 2 * halfHeight;
        return dropped + lidTilt * inward * halfHeight;
    };
    // Two edges are needed: the raw lid line for erasing, and one held within the eye's outline
    // for the lashes, which would otherwise float above an open eye.
    std::vector<Vector2> lidEdge;
    std::vector<Vector2> upperEdge;
    for (int index = 0; index <= 28; ++index) {
        float x = center.x - halfWidth + 2 * halfWidth * static_cast<float>(index) / 28;
        float across = (x - center.x) / halfWidth;
        // At the corners rounding can push across slightly beyond 1; the max stops the square root
        // from returning NaN.
        float top = center.y - halfHeight * std::sqrt(std::max(0.0f, 1 - across * across));
        float bottom = center.y + halfHeight * std::sqrt(std::max(0.0f, 1 - across * across));
        lidEdge.push_back({x, lidY(x)});
        upperEdge.push_back({x, std::min(bottom, std::max(top, lidY(x)))});
    }
    std::vector<Vector2> cover = lidEdge;
    // Closes the area well above the eye. lidEdge runs from left to right, so the right corner
    // must come first or the polygon would cross itself.
    cover.push_back({center.x + halfWidth + 4, center.y - halfHeight - 60});
    cover.push_back({center.x - halfWidth - 4, center.y - halfHeight - 60});
    // Erasing instead of painting skin lets what is already on the layer show through as the lid.
    eyeball.Fill(Path::Polygon(cover), Paint::Solid({}), BlendMode::Erase);
    _layer.Draw(eyeball, 0, 0);

    // Lashes: heavier towards the outer corner, where a woman's line flicks outwards.
    float lash = LashWidth();
    float sideSign = static_cast<float>(side);
    // Drawn on the layer after the eye, so the lashes can overlap its rim and aren't erased with
    // the lid.
    _layer.Fill(Path::Ribbon(upperEdge,
                             [&](float t) {
                                 // The edge runs from left to right for both eyes, so t is
                                 // reversed for the left one to keep the heavy end outside.
                                 float outer = sideSign < 0 ? 1 - t : t;
                                 // The doubled taper reaches its cap at about t = 0.15, so the
                                 // line thins only near the corners.
                                 return 1.2f +
                                        lash * (0.55f + 0.75f * outer) * std::min(1.0f, Tapered(t) * 2.2f);
                             }),
                Paint::Solid(_ink));
    if (!_figure.masculine) {
        // The flick starts on the lash line a little inside the outer corner and sweeps outwards.
        Vector2 flickStart = sideSign < 0 ? upperEdge[4] : upperEdge[upperEdge.size() - 5];
        // The ends of upperEdge swap roles with the side: the front is the outer corner of the
        // left eye, the back that of the right.
        Vector2 outerCorner = sideSign < 0 ? upperEdge.front() : upperEdge.back();
        _layer.Fill(Path::Ribbon({flickStart, outerCorner + Vector2{sideSign * 4, -5},
                                  outerCorner + Vector2{sideSign * 11, -9}},
                                 [lash](float t) { return lash * 1.3f * (1 - t) + 0.6f; }),
                    Paint::Solid(_ink));
        // The crease follows the top of the eye opening, not the lid edge, so it stays in place
        // when the lid drops.
        auto crease = Curve::Quadratic(
            {center.x - sideSign * halfWidth * 0.1f, center.y - halfHeight - 9},
            {center.x + sideSign * halfWidth * 0.55f, center.y - halfHeight - 12},
            {center.x + sideSign * halfWidth * 0.95f, center.y - halfHeight * 0.55f - 6}, 10);
        Line(crease, 1.6f, _ink, 0.45f);
    }
    // The two angle ranges mirror each other: 18 to 68 degrees on the right and 112 to 162 on the
    // left. The line covers just the outer part of the lower rim.
    auto lower = Curve::Arc(center, {halfWidth * 0.92f, halfHeight * 0.96f},
                            sideSign < 0 ? Pi * 0.62f : Pi * 0.1f, sideSign < 0 ? Pi * 0.9f : Pi * 0.38f, 10);
    Line(lower, 1.8f, _ink, 0.75f);
}

void FaceArtist::PaintIris(Canvas& eyeball, int side, Vector2 center, float halfWidth, float halfHeight,
                           bool heart) {
    float scale = _expression.iris;
    // Gaze isn't multiplied by side, so both eyes turn the same way.
    Vector2 irisCenter = center + Vector2{_expression.gaze.x * halfWidth, _expression.gaze.y * halfHeight};
    // A slight pull towards the nose, which keeps a straight look from drifting apart.
    irisCenter.x -= static_cast<float>(side) * halfWidth * 0.04f;
    // The height comes from the usual eye size, not the current opening, so a wide-open eye shows
    // more white instead of a stretched iris. At eyeOpen 0.8 and gaze y 0.3 the iris reaches 1.3
    // half heights down, and Atop trims the excess.
    Vector2 radius{halfWidth * 0.62f * scale, EyeHalfHeight() * 0.8f * scale};
    Color color = _figure.eyeColor;
    if (heart) {
        Color pink = Color::FromHex(0xff4f8b);
        eyeball.Fill(Heart(irisCenter, radius.x * 1.05f),
                     Paint::Vertical(irisCenter.y - radius.y, pink.Shaded(0.3f), irisCenter.y + radius.y,
                                     pink.Lighter(0.3f)),
                     BlendMode::Atop);
        eyeball.Fill(
            Path::Circle(irisCenter + Vector2{-radius.x * 0.35f, -radius.y * 0.3f}, radius.x * 0.22f),
            Paint::Solid({1, 1, 1, 0.95f}), BlendMode::Atop);
        // Leaves before the pupil, the rim and the star, which belong to the round iris only.
        return;
    }
    Path iris = Path::Ellipse(irisCenter, radius);
    // Dark at the top, under the lid's shadow, and light at the bottom, which gives the iris
    // depth. The rim and pupil cover this gradient and the highlights come after them.
    eyeball.Fill(iris,
                 Paint::Linear({0, irisCenter.y - radius.y}, {0, irisCenter.y + radius.y},
                               {{0, color.Shaded(0.6f)}, {0.45f, color}, {1, color.Lighter(0.45f)}}),
                 BlendMode::Atop);
    eyeball.Fill(Path::Outline(iris, 2.2f), Paint::Solid(color.Shaded(0.7f)), BlendMode::Atop);
    eyeball.Fill(
        Path::Ellipse(irisCenter + Vector2{0, -radius.y * 0.08f}, {radius.x * 0.42f, radius.y * 0.48f}),
        Paint::Solid(color.Shaded(0.82f)), BlendMode::Atop);
    // The highlight is on the upper left in both eyes and isn't mirrored, as light from one source
    // would fall.
    eyeball.Fill(Path::Ellipse(irisCenter + Vector2{-radius.x * 0.38f, -radius.y * 0.42f},
                               {radius.x * 0.3f, radius.y * 0.24f}),
                 Paint::Solid({1, 1, 1, 0.95f}), BlendMode::Atop);
    eyeball.Fill(Path::Circle(irisCenter + Vector2{radius.x * 0.35f, radius.y * 0.38f}, radius.x * 0.13f),
                 Paint::Solid({1, 1, 1, 0.8f}), BlendMode::Atop);
    if (_expression.sparkles) {
        eyeball.Fill(Star(irisCenter + Vector2{radius.x * 0.2f, -radius.y * 0.05f}, radius.x * 0.5f),
                     Paint::Solid({1, 1, 1, 0.95f}), BlendMode::Atop);
    }
}

void FaceArtist::PaintBrow(int side) {
    Vector2 eye = _figure.Eye(side);
    float halfWidth = EyeHalfWidth();
    float halfHeight = EyeHalfHeight();
    float sideSign = static_cast<float>(side);
    // Negative is up, so a positive browRaise has to be subtracted.
    float lift = -_expression.browRaise * halfHeight;
    // The right brow moves more than the left: an asymmetry of 0.5 lifts it by 0.3 half heights
    // and drops the other by 0.125.
    if (side > 0) {
        lift -= _expression.browAsymmetry * halfHeight * 0.6f;
    } else {
        lift += _expression.browAsymmetry * halfHeight * 0.25f;
    }
    float baseY = _figure.browY + lift;
    // Tilt turns the brow around a point nearer its outer end: at 1 the inner end drops by 10
    // pixels while the outer end rises by 3.
    Vector2 inner{eye.x - sideSign * halfWidth * 0.7f, baseY + _expression.browTilt * 10};
    Vector2 outer{eye.x + sideSign * halfWidth * 1.05f, baseY + 4 - _expression.browTilt * 3};
    Vector2 arch{eye.x + sideSign * halfWidth * 0.25f, baseY - 7 - _expression.browTilt * 2};
    // Built from the nose outwards on both sides, which lets the width below thin towards the
    // temple without checking the side.
    auto brow = Curve::Quadratic(inner, arch, outer, 14);
    float thickness = _figure.masculine ? 8.0f : 5.0f;
    _layer.Fill(Path::Ribbon(brow,
                             [thickness](float t) {
                                 // Thickness falls to 30 percent along the brow, and the last
                                 // sixth also narrows quickly to a point of width 1.
                                 return 1.0f + thickness * (1 - t * 0.7f) * std::min(1.0f, (1 - t) * 6);
                             }),
                Paint::Solid(Color::FromHex(0x3d2829)));
}

void FaceArtist::PaintBlush(int side) {
    if (_expression.blush <= 0) {
        return;
    }
    Vector2 eye = _figure.Eye(side);
    float sideSign = static_cast<float>(side);
    Vector2 cheek = eye + Vector2{sideSign * 6, EyeHalfHeight() * 1.25f + 6};
    // The cap keeps a strong blush from hiding the skin; it takes effect once blush passes 1.875.
    _layer.FillSoft(Path::Ellipse(cheek, {EyeHalfWidth() * 0.95f, EyeHalfHeight() * 0.36f}),
                    Paint::Solid(Color::FromHex(0xff5d7a)), 6, BlendMode::Over,
                    std::min(0.75f, 0.4f * _expression.blush));
    if (_expression.blush >= 0.8f) {
        for (int stroke = 0; stroke < 3; ++stroke) {
            // The three strokes start at -14, -4 and 6 and each runs 7 to the right, so the group
            // spans -14 to 13, roughly centred on the cheek.
            Vector2 start = cheek + Vector2{(static_cast<float>(stroke) - 1) * 10 - 4, -6};
            Line({start, start + Vector2{7, 10}}, 2.2f, Color::FromHex(0xd9405e), 0.85f);
        }
    }
}

void FaceArtist::PaintMouth() {
    Vector2 middle{_figure.centerX, _figure.mouthY};
    float half = _figure.mouthHalfWidth * _expression.mouthWidth;
    float curve = _expression.mouthCurve;
    float open = _expression.mouthOpen;
    Color inside = Color::FromHex(0x6e1f2b);
    Color tongue = Color::FromHex(0xe8687b);
    switch (_expression.mouth) {
    case Expression::Mouth::Line:
        // The ends and the middle move in opposite directions. A curve of 0.8 lifts the ends by
        // 3.2 and puts the middle 2.4 below, and a negative curve turns this into a frown.
        Line(Curve::Quadratic(middle + Vector2{-half, -curve * 4}, middle + Vector2{0, curve * 10},
                              middle + Vector2{half, -curve * 4}),
             2.6f, _ink);
        return;
    case Expression::Mouth::Open: {
        auto top =
            Curve::Quadratic(middle + Vector2{-half, -3}, middle + Vector2{0, 1}, middle + Vector2{half, -3});
        auto bottom = Curve::Quadratic(middle + Vector2{half, -3}, middle + Vector2{0, 10 + 30 * open},
                                       middle + Vector2{-half, -3});
        // The lower lip runs from right to left so that both lips form one loop. Its first point
        // is skipped because the upper lip already ends there.
        top.insert(top.end(), bottom.begin() + 1, bottom.end());
        PaintOpening(Path::Polygon(top), middle, half, 4 + 14 * open, true, inside, tongue);
        return;
    }
    case Expression::Mouth::OpenFrown: {
        auto top = Curve::Quadratic(middle + Vector2{-half, 8}, middle + Vector2{0, -6 - 16 * open},
                                    middle + Vector2{half, 8});
        auto bottom = Curve::Quadratic(middle + Vector2{half, 8}, middle + Vector2{0, 10 + 8 * open},
                                       middle + Vector2{-half, 8});
        top.insert(top.end(), bottom.begin() + 1, bottom.end());
        // The teeth start higher as the mouth opens, following the raised upper lip. The tongue
        // needs an opening above 0.6, so 0.8 shows it and 0.55 doesn't.
        PaintOpening(Path::Polygon(top), middle + Vector2{0, -4 - 6 * open}, half, 3 + 8 * open, open > 0.6f,
                     inside, tongue);
        return;
    }
    case Expression::Mouth::Round: {
        Path round = Path::Ellipse(middle + Vector2{0, 4}, {half * 0.42f + 3, 4 + 13 * open});
        // A teeth height of 0 leaves the teeth out. The tongue spans 0 to 24 below the middle, and
        // whatever passes the lower lip is clipped.
        PaintOpening(round, middle + Vector2{0, -6}, half * 0.5f, 0, open > 0.5f, inside, tongue);
        return;
    }
    case Expression::Mouth::Wavy: {
        std::vector<Vector2> wave;
        for (int index = 0; index <= 24; ++index) {
            float t = static_cast<float>(index) / 24;
            // Five half waves, so the line is at height 0 at both ends. The curve term bends only
            // the middle, by 6 pixels per unit.
            wave.push_back(
                middle + Vector2{-half + 2 * half * t, std::sin(t * Pi * 5) * 3.2f + curve * 6 * Tapered(t)});
        }
        if (open > 0) {
            std::vector<Vector2> shape = wave;
            for (auto point = wave.rbegin(); point != wave.rend(); ++point) {
                // Recovers t from x, since the loop walks the wave backwards. The drop is 0 at the
                // corners, so both edges meet there: at open 0.5 the middle falls by 8 pixels.
                shape.push_back(*point +
                                Vector2{0, 16 * open * Tapered((point->x - middle.x + half) / (2 * half))});
            }
            _layer.Fill(Path::Polygon(shape), Paint::Solid(inside));
            _layer.Fill(Path::Outline(Path::Polygon(shape), 2.2f), Paint::Solid(_ink));
        } else {
            _layer.Fill(Path::Stroke(wave, 2.6f), Paint::Solid(_ink));
        }
        return;
    }
    case Expression::Mouth::Smirk: {
        Vector2 left = middle + Vector2{-half, 3};
        // Only this corner follows the curve: 0.8 lifts it by 8.8 pixels, and a negative value
        // lowers it. The left corner stays 3 below the middle.
        Vector2 right = middle + Vector2{half, -curve * 11};
        Line(Curve::Quadratic(left, middle + Vector2{half * 0.15f, curve * 6 + 2}, right), 2.6f, _ink);
        Line({right + Vector2{-2, -3}, right + Vector2{3, 4}}, 1.8f, _ink);
        return;
    }
    case Expression::Mouth::Grin: {
        auto top = Curve::Quadratic(middle + Vector2{-half, -curve * 5}, middle + Vector2{0, curve * 3},
                                    middle + Vector2{half, -curve * 5});
        auto bottom = Curve::Quadratic(middle + Vector2{half, -curve * 5},
                                       middle + Vector2{0, 10 + 18 * open + curve * 8},
                                       middle + Vector2{-half, -curve * 5});
        top.insert(top.end(), bottom.begin() + 1, bottom.end());
        Path mouth = Path::Polygon(top);
        Canvas teeth(_layer.Width(), _layer.Height());
        teeth.Fill(mouth, Paint::Solid(Color::FromHex(0xfbf8f4)));
        // The line between the tooth rows moves down with the opening and the curve, staying
        // between the lips.
        float seam = middle.y + 2 + 7 * open + curve * 2;
        teeth.Fill(
            Path::Stroke(Curve::Quadratic({middle.x - half, seam - curve * 5}, {middle.x, seam + curve * 3},
                                          {middle.x + half, seam - curve * 5}),
                         1.8f),
            Paint::Solid(_ink.WithAlpha(0.7f)), BlendMode::Atop);
        for (float offset : {-0.5f, 0.0f, 0.5f}) {
            float x = middle.x + offset * half;
            // The tooth lines are longer than the mouth is high. Atop cuts them at the lips, so
            // their length needn't follow the curve.
            teeth.Fill(Path::Stroke({{x, middle.y - 8}, {x, middle.y + 30}}, 1.4f),
                       Paint::Solid(_ink.WithAlpha(0.45f)), BlendMode::Atop);
        }
        // The rim comes last, without Atop, so that it covers the cut ends of the lines and isn't
        // limited to the inside.
        teeth.Fill(Path::Outline(mouth, 2.4f), Paint::Solid(_ink));
        _layer.Draw(teeth, 0, 0);
        return;
    }
    case Expression::Mouth::Cat: {
        std::vector<Vector2> cat = Curve::Quadratic(
            middle + Vector2{-half, -2}, middle + Vector2{-half * 0.5f, 9}, middle + Vector2{0, 0}, 10);
        auto second =
            Curve::Quadratic(middle, middle + Vector2{half * 0.5f, 9}, middle + Vector2{half, -2}, 10);
        // Skips the middle point that both halves share, so the stroke has no zero-length step
        // where they meet.
        cat.insert(cat.end(), second.begin() + 1, second.end());
        _layer.Fill(Path::Stroke(cat, 2.6f), Paint::Solid(_ink));
        return;
    }
    case Expression::Mouth::Tongue: {
        auto top = Curve::Quadratic(middle + Vector2{-half, -2 - curve * 3}, middle + Vector2{0, 1},
                                    middle + Vector2{half, -2 - curve * 3});
        auto bottom =
            Curve::Quadratic(middle + Vector2{half, -2 - curve * 3}, middle + Vector2{0, 8 + 14 * open},
                             middle + Vector2{-half, -2 - curve * 3});
        top.insert(top.end(), bottom.begin() + 1, bottom.end());
        _layer.Fill(Path::Polygon(top), Paint::Solid(inside));
        _layer.Fill(Path::Outline(Path::Polygon(top), 2.2f), Paint::Solid(_ink));
        // The tongue goes straight onto the layer because it must hang over the lip. At open 0.4
        // it reaches 22.8 below the middle, while the lip there is at about 5.
        Vector2 tip = middle + Vector2{half * 0.25f, 8 + 12 * open};
        Path tonguePath = Path::Ellipse(tip, {half * 0.42f, 10});
        _layer.Fill(tonguePath, Paint::Solid(tongue));
        _layer.Fill(Path::Stroke({tip + Vector2{0, -6}, tip + Vector2{0, 3}}, 1.6f),
                    Paint::Solid(tongue.Shaded(0.4f)));
        _layer.Fill(Path::Outline(tonguePath, 2), Paint::Solid(_ink));
        return;
    }
    }
}

// An open mouth: dark inside, a row of upper teeth, a tongue when wide open, and an ink rim.
void FaceArtist::PaintOpening(const Path& shape, Vector2 teethTop, float half, float teethHeight,
                              bool withTongue, Color inside, Color tongue) {
    Canvas mouth(_layer.Width(), _layer.Height());
    mouth.Fill(shape, Paint::Solid(inside));
    if (teethHeight > 0) {
        // The rectangle starts 20 above and is 2 wider on each side, so the lip cuts its upper
        // edge to shape. Only 45 percent of teethHeight shows below teethTop: 8.1 pixels for 18.
        mouth.Fill(Path::Rectangle(teethTop + Vector2{-half - 2, -20},
                                   teethTop + Vector2{half + 2, teethHeight * 0.45f}),
                   Paint::Solid(Color::FromHex(0xfbf8f4)), BlendMode::Atop);
    }
    if (withTongue) {
        mouth.Fill(Path::Ellipse(teethTop + Vector2{0, teethHeight + 18}, {half * 0.6f, 12}),
                   Paint::Solid(tongue), BlendMode::Atop);
    }
    // The rim is drawn last to hide the edges of the teeth and tongue.
    mouth.Fill(Path::Outline(shape, 2.4f), Paint::Solid(_ink));
    _layer.Draw(mouth, 0, 0);
}

void FaceArtist::PaintGloom() {
    float top = _figure.browY - 20;
    float bottom = _figure.eyeY - EyeHalfHeight() * 0.3f;
    Canvas band(_layer.Width(), _layer.Height());
    // Eleven lines, spaced by 0.15 of the head radius, reach three quarters of the way to each
    // side of the head.
    for (int index = -5; index <= 5; ++index) {
        float x = _figure.centerX + static_cast<float>(index) * _figure.headRadius.x * 0.15f;
        band.Fill(Path::Ribbon({{x, top}, {x, bottom}}, [](float t) { return 1 + 3.5f * (1 - t); }),
                  Paint::Solid(Color::FromHex(0x4c3f86)));
    }
    // Erases nothing at the top and everything at the bottom, so the lines fade downwards. They
    // need their own canvas, or this would wipe the face too.
    band.FillAll(Paint::Vertical(top, {1, 1, 1, 0}, bottom, {1, 1, 1, 1}), BlendMode::Erase);
    _layer.Draw(band, 0, 0, 0.55f);
}

void FaceArtist::PaintSigns() {
    float right = _figure.centerX + _figure.headRadius.x;
    float headTop = _figure.headCenter.y - _figure.headRadius.y;
    Color tear = Color::FromHex(0x9ad8ff);
    Color tearLine = Color::FromHex(0x4b96cf);
    if (_expression.tears) {
        for (int side : {-1, 1}) {
            // Near the outer corner and below the centre, so the drop hangs from the lower lid.
            Vector2 corner = _figure.Eye(side) + Vector2{static_cast<float>(side) * EyeHalfWidth() * 0.85f,
                                                         EyeHalfHeight() * 0.6f};
            Path drop = Drop(corner, 5.5f, {0, 1});
            _layer.Fill(drop, Paint::Solid(tear));
            _layer.Fill(Path::Outline(drop, 1.6f), Paint::Solid(tearLine));
        }
    }
    if (_expression.tearStreams) {
        for (int side : {-1, 1}) {
            Vector2 start = _figure.Eye(side) + Vector2{0, EyeHalfHeight() * 0.5f};
            std::vector<Vector2> stream;
            for (int index = 0; index <= 12; ++index) {
                float t = static_cast<float>(index) / 12;
                // One full sine swing of 3 pixels over a fall of 70 keeps the stream from looking
                // like a straight bar.
                stream.push_back(start + Vector2{std::sin(t * Pi * 2) * 3, t * 70});
            }
            _layer.Fill(Path::Ribbon(stream, [](float t) { return 9 - 5 * t; }),
                        Paint::Solid(tear.WithAlpha(0.85f)));
        }
    }
    if (_expression.sweat) {
        // Starts 4 pixels outside the head, and the direction below leans the drop slightly back
        // towards the face.
        Vector2 tip{right + 4, _figure.browY - 32};
        Path drop = Drop(tip, 10, {-0.2f, 1});
        _layer.Fill(drop, Paint::Solid(Color::FromHex(0xc4ecff)));
        _layer.Fill(Path::Outline(drop, 2), Paint::Solid(tearLine));
        _layer.Fill(Path::Ellipse(tip + Vector2{-2, 25}, {2.5f, 5}), Paint::Solid({1, 1, 1, 0.9f}));
    }
    if (_expression.angerMark) {
        Vector2 center{right - 12, headTop + 40};
        Color red = Color::FromHex(0xe0323c);
        for (int quarter = 0; quarter < 4; ++quarter) {
            float angle = Pi / 4 + Pi / 2 * static_cast<float>(quarter);
            Vector2 direction{std::cos(angle), std::sin(angle)};
            Vector2 start = center + direction * 5;
            Vector2 end = center + direction * 17;
            // Every arc bends to the same side of its direction, so the four seem to turn around
            // the empty centre.
            Vector2 bend = Vector2::Lerp(start, end, 0.5f) + direction.Perpendicular() * 5;
            _layer.Fill(Path::Stroke(Curve::Quadratic(start, bend, end, 8), 4.5f), Paint::Solid(red));
        }
    }
    if (_expression.sparkles) {
        // The stars take the left of the head, since the sweat, the anger mark and the sleep marks
        // are on the right.
        _layer.Fill(Star({_figure.centerX - _figure.headRadius.x * 1.15f, headTop + 30}, 16),
                    Paint::Solid(Color::FromHex(0xffe27a)));
        _layer.Fill(Star({_figure.centerX - _figure.headRadius.x * 0.95f, headTop - 5}, 9),
                    Paint::Solid(Color::FromHex(0xffe27a)));
    }
    if (_expression.sleepMarks) {
        float size = 20;
        Vector2 corner{right + 6, headTop + 10};
        for (int letter = 0; letter < 3; ++letter) {
            // The corner order, top left, top right, bottom left, bottom right, draws the letter
            // in one stroke.
            std::vector<Vector2> zed = {corner, corner + Vector2{size, 0}, corner + Vector2{0, size},
                                        corner + Vector2{size, size}};
            _layer.Fill(Path::Stroke(zed, 3.5f), Paint::Solid(Color::FromHex(0x5b6fb0)));
            // Moves by the current size before shrinking it, so the gaps shrink with the letters:
            // sizes 20, 15 and 11.25, with a first step of 18 right and 26 up.
            corner = corner + Vector2{size * 0.9f, -size * 1.3f};
            size *= 0.75f;
        }
    }
}
