/*
 * Draws one accessory onto a layer using the figure's measurements, and turns such a layer into a
 * square shop picture. Pieces are first composed on a blank canvas of the layer's size, outlined
 * there where they need it, and then merged into the layer at offset 0, so figure coordinates
 * apply unchanged on both. Draw comes first and ShopPicture then crops to what is visible. Y grows
 * downward throughout.
 */
#include "AccessoryArtist.h"

#include "Curve.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Outlining a separate canvas keeps the line around this one shape; outlining the layer itself
// would also involve what was drawn there before.
void Outlined(Canvas& layer, const Path& path, Color color) {
    Canvas piece(layer.Width(), layer.Height());
    piece.Fill(path, Paint::Solid(color));
    piece.AddOutline(Palette::LineFor(color), 2.2f);
    layer.Draw(piece, 0, 0);
}

// A diamond three quarters as wide as it is tall: a radius of 9 gives 18 by 13.5.
Path Gem(Vector2 center, float radius) {
    return Path::Polygon({center + Vector2{0, -radius}, center + Vector2{radius * 0.75f, 0},
                          center + Vector2{0, radius}, center + Vector2{-radius * 0.75f, 0}});
}

} // namespace

void AccessoryArtist::Draw(Canvas& layer, const Figure& figure, Accessory accessory) {
    float middle = figure.centerX;
    switch (accessory) {
    case Accessory::Glasses: {
        Color frame = Color::FromHex(0x6b2b35);
        Canvas glasses(layer.Width(), layer.Height());
        // The side is -1 or 1 and doubles as the sign that mirrors the outer edge and the temple
        // arm.
        for (int side : {-1, 1}) {
            Vector2 eye = figure.Eye(side) + Vector2{0, 2};
            // The lens follows the eye's size but its half height never falls below 27, so narrow
            // or closed eyes still get full glasses: an eye height of 10 is raised to 22, then 5
            // is added.
            Vector2 half{figure.eyeSize.x + 9, std::max(figure.eyeSize.y, 22.0f) + 5};
            Path lens = Path::RoundedRectangle(eye - half, eye + half, 16);
            glasses.Fill(lens, Paint::Solid(Color::FromHex(0xbfe3ff, 0.22f)));
            glasses.Fill(Path::Stroke({eye + Vector2{-half.x * 0.5f, half.y * 0.4f},
                                       eye + Vector2{half.x * 0.1f, -half.y * 0.5f}},
                                      4),
                         Paint::Solid({1, 1, 1, 0.45f}));
            // The frame goes over the tint and the glint, covering their edges.
            glasses.Fill(Path::Outline(lens, 5), Paint::Solid(frame));
            float outer = eye.x + static_cast<float>(side) * half.x;
            glasses.Fill(Path::Stroke({{outer, eye.y - half.y * 0.5f},
                                       {middle + static_cast<float>(side) * figure.headRadius.x * 0.99f,
                                        eye.y - half.y * 0.6f}},
                                      4.5f),
                         Paint::Solid(frame));
        }
        glasses.Fill(Path::Stroke(Curve::Quadratic({middle - 14, figure.eyeY - 6}, {middle, figure.eyeY - 14},
                                                   {middle + 14, figure.eyeY - 6}),
                                  4.5f),
                     Paint::Solid(frame));
        layer.Draw(glasses, 0, 0);
        return;
    }
    case Accessory::Necklace: {
        Color gold = Color::FromHex(0xe3b34a);
        float top = figure.shoulderY - 10;
        auto chain =
            Curve::Quadratic({middle - figure.neckHalfWidth - 4, top}, {middle, figure.shoulderY + 70},
                             {middle + figure.neckHalfWidth + 4, top}, 30);
        Canvas necklace(layer.Width(), layer.Height());
        necklace.Fill(Path::Stroke(chain, 3.5f), Paint::Solid(gold));
        // This is the lowest point of the chain. A quadratic curve's middle is half its control
        // point plus a quarter of each end: 70 / 2 - 10 / 2 = 30 below the shoulder. Changing the
        // chain's ends or control point means moving the pendant with it.
        Vector2 pendant{middle, figure.shoulderY + 30};
        necklace.Fill(Path::Circle(pendant + Vector2{0, 14}, 13), Paint::Solid(gold));
        necklace.Fill(Gem(pendant + Vector2{0, 14}, 9), Paint::Solid(Color::FromHex(0xd6336c)));
        necklace.Fill(Path::Circle(pendant + Vector2{-3, 10}, 2.5f), Paint::Solid({1, 1, 1, 0.9f}));
        // Chain, pendant and gem are outlined together, so no line separates the chain from the
        // pendant.
        necklace.AddOutline(Palette::LineFor(gold), 1.8f);
        layer.Draw(necklace, 0, 0);
        return;
    }
    case Accessory::HairBow: {
        Color red = Color::FromHex(0xe0404f);
        Vector2 knot = figure.OnHead(0.78f, -0.78f);
        // Both loops begin at the knot, and the hanging end joins them in one path, so the three
        // share a fill and an outline.
        Path loops =
            Path::Smooth({knot, knot + Vector2{-30, -38}, knot + Vector2{-46, -8}, knot + Vector2{-28, 18}});
        loops.Add(
            Path::Smooth({knot, knot + Vector2{38, -26}, knot + Vector2{50, 8}, knot + Vector2{22, 26}}));
        loops.Add(Path::Polygon(
            {knot + Vector2{-4, 4}, knot + Vector2{6, 6}, knot + Vector2{2, 48}, knot + Vector2{-16, 40}}));
        Outlined(layer, loops, red);
        // Drawn last so that the knot hides the point where the loops meet.
        Outlined(layer, Path::Circle(knot, 11), red.Shaded(0.15f));
        return;
    }
    case Accessory::Tiara: {
        Color silver = Color::FromHex(0xdfe4ee);
        std::vector<Vector2> band;
        std::vector<Vector2> points;
        for (int index = 0; index <= 20; ++index) {
            // Takes 21 samples from -0.72 to 0.72 across the head. The squared term bends the
            // band: its height value is -0.93 in the middle and about -0.76 at the ends.
            float u = -0.72f + 1.44f * static_cast<float>(index) / 20;
            band.push_back(figure.OnHead(u, -0.93f + 0.32f * u * u));
        }
        Path tiara = Path::Ribbon(band, [](float) { return 12.0f; });
        for (int spike = -2; spike <= 2; ++spike) {
            // Spikes stand at -0.56, -0.28, 0, 0.28 and 0.56, on the same curve as the band. The
            // gem loop repeats both formulas, so a change to the spacing or the curve must be made
            // in each place or the parts drift apart.
            float u = static_cast<float>(spike) * 0.28f;
            Vector2 base = figure.OnHead(u, -0.93f + 0.32f * u * u);
            // The middle spike is tallest at 52, its neighbours reach 36 and the outer pair 24.
            float height = spike == 0 ? 52.0f : (std::abs(spike) == 1 ? 36.0f : 24.0f);
            tiara.Add(
                Path::Polygon({base + Vector2{-14, 2}, base + Vector2{0, -height}, base + Vector2{14, 2}}));
        }
        Outlined(layer, tiara, silver);
        Color gems[] = {Color::FromHex(0x4fa3e8), Color::FromHex(0xe85a9b), Color::FromHex(0x4fa3e8)};
        // Only the three inner spikes carry gems; adding 1 turns spikes -1 to 1 into indexes 0 to
        // 2.
        for (int spike = -1; spike <= 1; ++spike) {
            float u = static_cast<float>(spike) * 0.28f;
            Vector2 base = figure.OnHead(u, -0.93f + 0.32f * u * u);
            Outlined(layer, Gem(base + Vector2{0, spike == 0 ? -16.0f : -8.0f}, spike == 0 ? 11.0f : 7.0f),
                     gems[spike + 1]);
        }
        return;
    }
    case Accessory::Scarf: {
        Color wool = Color::FromHex(0xc23b3b);
        Canvas scarf(layer.Width(), layer.Height());
        auto wrap = Curve::Quadratic({middle - figure.neckHalfWidth - 26, figure.shoulderY - 24},
                                     {middle, figure.shoulderY + 16},
                                     {middle + figure.neckHalfWidth + 26, figure.shoulderY - 24});
        scarf.Fill(Path::Ribbon(wrap, [](float) { return 34.0f; }), Paint::Solid(wool));
        scarf.Fill(Path::Polygon({{middle + 18, figure.shoulderY},
                                  {middle + 54, figure.shoulderY - 4},
                                  {middle + 66, figure.chestY + 70},
                                  {middle + 30, figure.chestY + 76}}),
                   Paint::Solid(wool.Shaded(0.08f)));
        // Stripes are 9 high and repeat every 26. With the shoulder at 300 and the chest at 340
        // they start at 320, 346, 372 and 398, and stop before 410.
        for (float y = figure.shoulderY + 20; y < figure.chestY + 70; y += 26) {
            // The rectangles are wider than the hanging end. Atop blending paints only where the
            // scarf already has colour, which trims them to its slanted edges, so the wool must be
            // filled first.
            scarf.Fill(Path::Rectangle({middle, y}, {middle + 80, y + 9}),
                       Paint::Solid(Color::FromHex(0xf3e6cf)), BlendMode::Atop);
        }
        scarf.AddOutline(Palette::LineFor(wool), 2.2f);
        layer.Draw(scarf, 0, 0);
        return;
    }
    }
}

Canvas AccessoryArtist::ShopPicture(const Canvas& layer, int size) {
    std::vector<int> bounds = layer.VisibleBounds();
    int width = bounds[2] - bounds[0];
    int height = bounds[3] - bounds[1];
    // The longer side sets the square, with a margin of about 15 percent plus 4 pixels. Bounds of
    // 100 by 60 give 119, and the crop starts 9 pixels left of and 29 above the drawing, which
    // centres it to within a pixel.
    int side = static_cast<int>(static_cast<float>(std::max(width, height)) * 1.15f) + 4;
    Canvas square =
        layer.Cropped(bounds[0] - (side - width) / 2, bounds[1] - (side - height) / 2, side, side);
    return square.Resized(size, size);
}
