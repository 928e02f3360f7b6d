/*
 * Builds a body from back to front: trunk, underwear, arms, then head, with all positions taken
 * from the figure. Each part is painted on its own transparent canvas of the layer's size, shaded,
 * outlined and only then composited onto the layer. The separate canvases matter because Atop
 * shading and AddOutline act on everything already painted on a canvas, so parts sharing one would
 * be shaded and traced as a single shape.
 */
#include "BodyArtist.h"

#include "Curve.h"
#include "Palette.h"

#include <cmath>

namespace {

constexpr float LineWidth = 2.5f;

// Rounds a flat fill into a body part: darker at both sides, a little more on the right, away from the light.
Paint SideShading(float left, float right, Color skin) {
    // The middle stops keep a shaded tint and drop only its alpha, so the fade changes strength
    // and not hue. With left 100 and right 200 the shade runs out at 130, the skin stays plain up
    // to 162, and the darker right side builds up to 200.
    return Paint::Linear({left, 0}, {right, 0},
                         {{0, skin.Shaded(0.22f)},
                          {0.3f, skin.Shaded(0.22f).WithAlpha(0)},
                          {0.62f, skin.Shaded(0.3f).WithAlpha(0)},
                          {1, skin.Shaded(0.3f)}});
}

void DrawTrunk(Canvas& layer, const Figure& figure, Color skin) {
    Canvas trunk(layer.Width(), layer.Height());
    trunk.Fill(figure.Torso(0), Paint::Solid(skin));
    trunk.Fill(figure.Neck(0), Paint::Solid(skin));
    trunk.Fill(figure.Torso(0),
               SideShading(figure.centerX - figure.shoulderHalfWidth,
                           figure.centerX + figure.shoulderHalfWidth, skin),
               BlendMode::Atop);
    // The chin throws a shadow onto the neck.
    float chin = figure.headCenter.y + figure.headRadius.y;
    // Atop clips the blurred ellipse to the neck and torso painted above; with Over it would
    // smudge the empty canvas beside the neck.
    trunk.FillSoft(Path::Ellipse({figure.centerX + 4, chin + 4}, {figure.neckHalfWidth * 1.5f, 26}),
                   Paint::Solid(skin.Shaded(0.4f)), 6, BlendMode::Atop, 0.8f);
    for (int side : {-1, 1}) {
        auto collarbone =
            Curve::Quadratic({figure.centerX + static_cast<float>(side) * 12, figure.shoulderY + 14},
                             {figure.centerX + static_cast<float>(side) * 40, figure.shoulderY + 20},
                             {figure.centerX + static_cast<float>(side) * 70, figure.shoulderY + 12});
        // The width function runs from 3.0 at the inner end through 1.7 halfway to 0.4 near the
        // shoulder, so the line tapers off.
        trunk.Fill(Path::Ribbon(collarbone, [](float t) { return 2.6f * (1 - t) + 0.4f; }),
                   Paint::Solid(skin.Shaded(0.35f)), BlendMode::Atop, 0.7f);
    }
    // The outline comes after the shading, because a later Atop fill would tint the rim as well.
    trunk.AddOutline(Palette::LineFor(skin), LineWidth);
    layer.Draw(trunk, 0, 0);
}

void DrawUnderwear(Canvas& layer, const Figure& figure) {
    Color cloth = Color::FromHex(0xe8e4ee);
    Canvas top(layer.Width(), layer.Height());
    top.Fill(figure.Torso(1), Paint::Solid(cloth));
    // A strapless band, so that no strap peeks out of an off-shoulder or strapped dress.
    float neckline = figure.chestY - 30;
    // The region to cut away is everything above the neckline: the two top corners, then the curve
    // from right to left so that the contour does not cross itself. The curve starts and ends 6
    // above the neckline and passes 10 below it in the middle (half of 26 minus half of 6).
    top.Fill(Path::Polygon([&] {
                 std::vector<Vector2> region = {{0, 0}, {static_cast<float>(layer.Width()), 0}};
                 auto edge = Curve::Quadratic({static_cast<float>(layer.Width()), neckline - 6},
                                              {figure.centerX, neckline + 26}, {0, neckline - 6});
                 region.insert(region.end(), edge.begin(), edge.end());
                 return region;
             }()),
             Paint::Solid({}), BlendMode::Erase);
    // Erase uses only the alpha of its paint, so the colour itself does not matter. The 2000
    // reaches past the bottom of the canvas, which leaves the upper edge as the only one that
    // shapes the cloth.
    top.Fill(Path::Rectangle({0, figure.waistY + 26}, {static_cast<float>(layer.Width()), 2000}),
             Paint::Solid({}), BlendMode::Erase);
    Canvas shorts(layer.Width(), layer.Height());
    shorts.Fill(figure.Torso(1), Paint::Solid(cloth.Shaded(0.08f)));
    // The shorts start at 40 below the waist while the top ends at 26 below it, which leaves a
    // strip of 14 pixels of skin between the two pieces.
    shorts.Fill(Path::Rectangle({0, 0}, {static_cast<float>(layer.Width()), figure.waistY + 40}),
                Paint::Solid({}), BlendMode::Erase);
    shorts.Fill(Path::Rectangle({0, figure.hipY + 70}, {static_cast<float>(layer.Width()), 2000}),
                Paint::Solid({}), BlendMode::Erase);
    // Both pieces are outlined after their cuts, so the rim also follows the cut edges.
    for (Canvas* piece : {&top, &shorts}) {
        piece->FillAll(SideShading(figure.centerX - figure.shoulderHalfWidth,
                                   figure.centerX + figure.shoulderHalfWidth, cloth),
                       BlendMode::Atop);
        piece->AddOutline(Palette::LineFor(cloth), LineWidth);
        layer.Draw(*piece, 0, 0);
    }
}

void DrawArms(Canvas& layer, const Figure& figure, Color skin) {
    for (int side : {-1, 1}) {
        Canvas arm(layer.Width(), layer.Height());
        arm.Fill(figure.Arm(side, 0), Paint::Solid(skin));
        arm.Fill(figure.Hand(side, 0), Paint::Solid(skin));
        float x = figure.Elbow(side).x;
        // The gradient is centred on this arm's own elbow, and Atop keeps the full-canvas fill on
        // the arm and hand.
        arm.FillAll(SideShading(x - figure.upperArmRadius, x + figure.upperArmRadius, skin), BlendMode::Atop);
        arm.AddOutline(Palette::LineFor(skin), LineWidth);
        layer.Draw(arm, 0, 0);
    }
}

void DrawHead(Canvas& layer, const Figure& figure, Color skin) {
    Color line = Palette::LineFor(skin);
    Canvas head(layer.Width(), layer.Height());
    for (int side : {-1, 1}) {
        head.Fill(figure.Ear(side), Paint::Solid(skin));
        Vector2 center = figure.OnHead(static_cast<float>(side) * 0.99f, 0.2f);
        head.Fill(Path::Ellipse(center, {figure.headRadius.x * 0.06f, figure.headRadius.y * 0.12f}),
                  Paint::Solid(skin.Shaded(0.3f)));
    }
    // The ears are finished and outlined before the face exists, so the face drawn over them later
    // hides their inner edge and the rim there.
    head.AddOutline(line, LineWidth);
    Canvas face(layer.Width(), layer.Height());
    face.Fill(figure.Head(), Paint::Solid(skin));
    face.Fill(figure.Head(),
              SideShading(figure.headCenter.x - figure.headRadius.x,
                          figure.headCenter.x + figure.headRadius.x, skin),
              BlendMode::Atop, 0.7f);
    for (int side : {-1, 1}) {
        Vector2 cheek = figure.Eye(side) + Vector2{static_cast<float>(side) * 8, figure.eyeSize.y * 1.05f};
        face.FillSoft(Path::Ellipse(cheek, {figure.eyeSize.x * 0.9f, figure.eyeSize.y * 0.4f}),
                      Paint::Solid(Color::FromHex(0xf08a8a)), 7, BlendMode::Atop,
                      figure.masculine ? 0.12f : 0.3f);
    }
    // A hint of a nose: a shadow on the far side and a small tip line.
    Vector2 nose{figure.centerX + 3, figure.noseY};
    // The shadow sits to the right of the nose, in line with the side shading, which is also
    // stronger on the right.
    face.FillSoft(Path::Ellipse(nose + Vector2{5, -12}, {3, 12}), Paint::Solid(skin.Shaded(0.3f)), 3,
                  BlendMode::Atop, 0.8f);
    // The width peaks at 2.6 in the middle and falls to 0.78 at both ends (2.6 × (1 − 0.5 × 1.4)).
    face.Fill(
        Path::Ribbon(Curve::Quadratic(nose + Vector2{-6, 2}, nose + Vector2{0, 5}, nose + Vector2{6, 1}, 8),
                     [](float t) { return 2.6f * (1 - std::abs(t - 0.5f) * 1.4f); }),
        Paint::Solid(line), BlendMode::Over, 0.75f);
    face.AddOutline(line, LineWidth);
    head.Draw(face, 0, 0);
    layer.Draw(head, 0, 0);
}

} // namespace

// The order decides what covers what: the arms overlap the sides of the underwear, and the head
// hides the top of the neck.
void BodyArtist::Draw(Canvas& layer, const Figure& figure, Color skin) {
    DrawTrunk(layer, figure, skin);
    DrawUnderwear(layer, figure);
    DrawArms(layer, figure, skin);
    DrawHead(layer, figure, skin);
}
