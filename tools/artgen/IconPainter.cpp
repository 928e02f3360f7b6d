/*
 * Draws an icon as a stack of simple shapes, laid from back to front on a 100-unit grid whose y
 * axis points down. Paint creates the canvas and a short-lived painter, Draw picks the shapes for
 * the icon, and Part, Flat and Line scale them to pixels and put them on the shared canvas. The
 * reaction faces go on to Emoji, which builds them on one common round head. Later shapes cover
 * earlier ones, so the order of calls within an icon matters: it hides joins and decides which
 * rims stay visible.
 */
#include "IconPainter.h"

#include "Curve.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Builds eight teeth, each from four points around its middle angle: radius 32, 42, 42, 32. Teeth
// are 2 * Pi / 8 = 0.785 radians apart and 0.36 wide at the foot, so a straight edge spanning
// about 0.425 radians joins one to the next.
Path Gear() {
    std::vector<Vector2> outline;
    for (int tooth = 0; tooth < 8; ++tooth) {
        for (float offset : {-0.18f, -0.1f, 0.1f, 0.18f}) {
            float angle = 2 * Pi * static_cast<float>(tooth) / 8 + offset;
            // The limit of 0.15 lies between the two offsets in use: 0.1 gives the tooth's top,
            // 0.18 its foot.
            float radius = std::fabs(offset) < 0.15f ? 42.0f : 32.0f;
            outline.push_back({50 + std::cos(angle) * radius, 50 + std::sin(angle) * radius});
        }
    }
    Path gear = Path::Polygon(outline);
    gear.AddHole(Path::Circle({50, 50}, 13));
    return gear;
}

// Alternates outer and inner corners, so the outline has twice as many corners as the star has
// points; five points give ten corners, 36 degrees apart.
Path Star(Vector2 center, float outer, float inner, int points) {
    std::vector<Vector2> outline;
    for (int index = 0; index < points * 2; ++index) {
        // Starting at -Pi / 2 puts the first point straight up, because y grows downwards.
        float angle = -Pi / 2 + Pi * static_cast<float>(index) / static_cast<float>(points);
        float radius = index % 2 == 0 ? outer : inner;
        outline.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return Path::Polygon(outline);
}

// Samples a heart-shaped curve at 60 points. The size is half the width: x runs from -16 to 16
// before scaling, so size 40 around x = 50 spans 10 to 90. The centre is not the middle of the
// height: the lower tip lies 17 / 16 of the size below it, at 52 + 42.5 = 94.5 for the heart icon.
Path Heart(Vector2 center, float size) {
    std::vector<Vector2> outline;
    for (int index = 0; index < 60; ++index) {
        float t = 2 * Pi * static_cast<float>(index) / 60;
        // The exponent must stay a whole number: the sine is negative for half of the curve, and
        // std::pow gives NaN for a negative base with a fractional exponent.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        // The minus sign turns the curve upright for a y axis that points down.
        float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        outline.push_back(center + Vector2{x, y} * (size / 16));
    }
    return Path::Polygon(outline);
}

} // namespace

Canvas IconPainter::Paint(Icon icon, int size) {
    Canvas canvas(size, size);
    // The painter refers to the local canvas and is gone at the end of this statement, before the
    // canvas is returned.
    IconPainter(canvas).Draw(icon);
    return canvas;
}

// Only the width sets the scale, which suits the square canvases made by Paint: 128 pixels give
// 1.28 pixels per grid unit.
IconPainter::IconPainter(Canvas& canvas)
    : _canvas(canvas), _scale(static_cast<float>(canvas.Width()) / 100) {}

// The part is painted on a canvas of its own, so that the rim follows this part alone and not the
// outline of what has been drawn so far.
void IconPainter::Part(const Path& path, Color color) {
    Canvas piece(_canvas.Width(), _canvas.Height());
    piece.Fill(
        path.Transformed(_scale, {0, 0}),
        Paint::Vertical(0, color.Lighter(0.25f), static_cast<float>(_canvas.Height()), color.Shaded(0.2f)));
    // The rim grows with the icon, 2.8 pixels at size 128 and 8.4 at 384, but never falls below
    // 1.5, which takes effect under about 68 pixels.
    piece.AddOutline(Palette::LineFor(color), std::max(1.5f, _scale * 2.2f));
    _canvas.Draw(piece, 0, 0);
}

// Adds no rim and is not clipped to the part beneath, so details and translucent highlights have
// to be laid out inside that part.
void IconPainter::Flat(const Path& path, Color color) {
    _canvas.Fill(path.Transformed(_scale, {0, 0}), Paint::Solid(color));
}

// The stroke is built in grid units and then scaled, so its width grows with the icon: width 5
// becomes 6.4 pixels at size 128.
void IconPainter::Line(const std::vector<Vector2>& points, float width, Color color) {
    _canvas.Fill(Path::Stroke(points, width).Transformed(_scale, {0, 0}), Paint::Solid(color));
}

void IconPainter::Draw(Icon icon) {
    const Color gold = Color::FromHex(0xf2b53a);
    const Color white = Color::FromHex(0xffffff);
    const Color slate = Color::FromHex(0x4a5570);
    // There is no default case, so an icon without a case of its own would leave the canvas
    // transparent; it also lets a compiler that checks switches report the gap. Cases that declare
    // variables need their braces, since a jump to a later label may not skip an initialisation.
    switch (icon) {
    case Icon::Crystal: {
        Part(Path::Polygon({{50, 8}, {82, 36}, {50, 94}, {18, 36}}), Color::FromHex(0x4fb3ff));
        Flat(Path::Polygon({{50, 8}, {66, 36}, {50, 94}, {34, 36}}), Color::FromHex(0xbfe6ff, 0.6f));
        // This band stays inside the crystal: at y = 40 the crystal's edges are near x = 20 and x
        // = 80, and the band ends at 22 and 78.
        Flat(Path::Polygon({{18, 36}, {82, 36}, {78, 40}, {22, 40}}), Color::FromHex(0x2f7fd0, 0.7f));
        Flat(Path::Polygon({{40, 16}, {46, 12}, {30, 32}, {26, 30}}), Color::FromHex(0xffffff, 0.85f));
        break;
    }
    case Icon::Lamp: {
        Part(Path::Smooth({{14, 62}, {30, 48}, {62, 48}, {84, 40}, {92, 44}, {76, 62}, {60, 76}, {34, 78}}),
             gold);
        Part(Path::Ellipse({48, 46}, {14, 6}), gold.Shaded(0.15f));
        Part(Path::Rectangle({34, 78}, {62, 86}), gold.Shaded(0.2f));
        Part(Path::Smooth({{84, 40}, {90, 22}, {96, 34}, {92, 40}}), Color::FromHex(0xff8a3a));
        Flat(Path::Ellipse({91, 33}, {2.5f, 5}), Color::FromHex(0xfff2a0));
        break;
    }
    case Icon::AdBadge: {
        Part(Path::RoundedRectangle({8, 22}, {92, 78}, 14), Color::FromHex(0xff7a3d));
        Part(Path::Polygon({{40, 36}, {66, 50}, {40, 64}}), white);
        break;
    }
    case Icon::Lock: {
        Path shackle = Path::RoundedRectangle({28, 10}, {72, 62}, 22);
        // The hole reaches the same lower edge as the outer shape, y = 62, which leaves an arch
        // with 10-unit legs. The body drawn next starts at y = 42 and hides the ends of the legs.
        shackle.AddHole(Path::RoundedRectangle({38, 20}, {62, 62}, 12));
        Part(shackle, Color::FromHex(0xaab2c0));
        Part(Path::RoundedRectangle({18, 42}, {82, 92}, 10), gold);
        Part(Path::Circle({50, 62}, 7), Color::FromHex(0x5a3a1a));
        // Flat, so that no rim cuts the keyhole's slot off from its round top.
        Flat(Path::Rectangle({47, 62}, {53, 78}), Color::FromHex(0x5a3a1a));
        break;
    }
    case Icon::BackArrow:
        Part(Path::Polygon({{12, 50}, {48, 16}, {48, 36}, {88, 36}, {88, 64}, {48, 64}, {48, 84}}), slate);
        break;
    case Icon::ForwardArrow:
        // The back arrow mirrored: each x becomes 100 - x, so the tip moves from 12 to 88.
        Part(Path::Polygon({{88, 50}, {52, 16}, {52, 36}, {12, 36}, {12, 64}, {52, 64}, {52, 84}}), slate);
        break;
    case Icon::Close: {
        Path cross = Path::Capsule({20, 20}, 9, {80, 80}, 9);
        // Both bars belong to one path, so they get a common rim; two separate parts would show
        // the second bar's rim across the middle.
        cross.Add(Path::Capsule({80, 20}, 9, {20, 80}, 9));
        Part(cross, slate);
        break;
    }
    case Icon::Star:
        // Centred at y = 54 because a five-pointed star reaches less far down than up: its top is
        // at 10 and its lower points are near 89.6, which balances it on the grid.
        Part(Star({50, 54}, 44, 19, 5), Color::FromHex(0xffc93a));
        break;
    case Icon::Heart:
        Part(Heart({50, 52}, 40), Color::FromHex(0xf0506e));
        Flat(Path::Ellipse({34, 36}, {7, 10}, -0.6f), Color::FromHex(0xffffff, 0.6f));
        break;
    case Icon::Friendship:
        // Two friends shoulder to shoulder; the nearer one overlaps the other.
        Part(Path::Smooth({{4, 94}, {8, 72}, {32, 62}, {56, 72}, {60, 94}}), Color::FromHex(0xf29a3a));
        Part(Path::Circle({32, 40}, 17), Color::FromHex(0xf3c9a8));
        Part(Path::Smooth({{40, 94}, {44, 72}, {68, 62}, {92, 72}, {96, 94}}), Color::FromHex(0x3ab0a0));
        Part(Path::Circle({68, 40}, 17), Color::FromHex(0xd9a27c));
        break;
    case Icon::Settings:
        Part(Gear(), Color::FromHex(0x8a94a8));
        break;
    case Icon::Profile:
        Part(Path::Smooth({{14, 94}, {20, 68}, {50, 58}, {80, 68}, {86, 94}}), Color::FromHex(0x6a8fd6));
        Part(Path::Circle({50, 34}, 22), Color::FromHex(0xf3c9a8));
        break;
    case Icon::Home:
        Part(Path::Rectangle({22, 46}, {78, 90}), Color::FromHex(0xf2e2c4));
        Part(Path::Polygon({{8, 50}, {50, 12}, {92, 50}, {82, 56}, {50, 28}, {18, 56}}),
             Color::FromHex(0xd9534f));
        Part(Path::RoundedRectangle({42, 60}, {58, 90}, 4), Color::FromHex(0x8a5a3a));
        break;
    case Icon::Book:
        Part(Path::RoundedRectangle({20, 10}, {82, 90}, 6), Color::FromHex(0x5a7fd0));
        Flat(Path::Rectangle({20, 10}, {30, 90}), Color::FromHex(0x3a5aa0));
        Part(Path::Rectangle({38, 24}, {72, 40}), Color::FromHex(0xf2e6c8));
        Part(Path::Rectangle({76, 14}, {86, 88}), Color::FromHex(0xf8f2e2));
        break;
    case Icon::Achievement: {
        Path cup = Path::Smooth({{24, 12}, {76, 12}, {72, 40}, {60, 56}, {40, 56}, {28, 40}});
        Path handles = Path::Outline(Path::Ellipse({24, 28}, {12, 12}), 6);
        handles.Add(Path::Outline(Path::Ellipse({76, 28}, {12, 12}), 6));
        // The handles are full rings drawn before the cup, so the cup covers their inner halves.
        Part(handles, gold.Shaded(0.1f));
        Part(cup, gold);
        Part(Path::Rectangle({44, 54}, {56, 72}), gold.Shaded(0.15f));
        Part(Path::RoundedRectangle({28, 72}, {72, 88}, 4), Color::FromHex(0x8a5a3a));
        Flat(Star({50, 30}, 12, 5, 5), Color::FromHex(0xfff2b0));
        break;
    }
    case Icon::Hanger: {
        Line({{50, 20}, {50, 12}, {56, 8}, {60, 14}}, 4, slate);
        Line({{14, 38}, {50, 20}, {86, 38}}, 5, slate);
        Part(Path::Smooth({{34, 36}, {50, 42}, {66, 36}, {64, 56}, {84, 92}, {16, 92}, {36, 56}}),
             Color::FromHex(0xf07aa8));
        Flat(Path::Rectangle({36, 54}, {64, 59}), Color::FromHex(0xc04a7a));
        break;
    }
    case Icon::Key: {
        Path bow = Path::Circle({30, 34}, 20);
        bow.AddHole(Path::Circle({30, 34}, 9));
        // The shaft comes before the bow, whose ring then covers the shaft's upper end: the corner
        // at (42, 44) is 15.6 units from the bow's centre, between the hole's radius of 9 and the
        // outer 20.
        Part(Path::Polygon({{42, 44}, {50, 38}, {88, 76}, {80, 84}}), gold);
        Part(Path::Polygon({{70, 66}, {78, 58}, {86, 66}, {78, 74}}), gold);
        Part(Path::Polygon({{60, 56}, {68, 48}, {74, 54}, {66, 62}}), gold);
        Part(bow, gold);
        break;
    }
    case Icon::Letter:
        Part(Path::RoundedRectangle({8, 24}, {92, 80}, 4), Color::FromHex(0xf6ecd4));
        Line({{10, 26}, {50, 56}, {90, 26}}, 3, Color::FromHex(0xb59a6a));
        // The seal is centred where the two flap lines meet, at (50, 56), and hides the join.
        Part(Path::Circle({50, 56}, 10), Color::FromHex(0xc23b3b));
        break;
    case Icon::Potion:
        Part(Path::Smooth({{42, 30}, {58, 30}, {60, 44}, {80, 62}, {74, 88}, {26, 88}, {20, 62}, {40, 44}}),
             Color::FromHex(0xd0e6f2));
        Flat(Path::Smooth({{22, 66}, {50, 60}, {78, 66}, {72, 86}, {28, 86}}),
             Color::FromHex(0x9a4fd6, 0.9f));
        Flat(Path::Ellipse({36, 70}, {4, 8}, 0.3f), Color::FromHex(0xffffff, 0.6f));
        // Drawn last and down to y = 32, so that it overlaps the top of the neck, which starts at
        // 30.
        Part(Path::RoundedRectangle({40, 14}, {60, 32}, 4), Color::FromHex(0x9a6a45));
        break;
    case Icon::Amulet: {
        // The curve only bends towards its middle point: its lowest place is (8 + 2 * 60 + 8) / 4
        // = 34, just above the disc's top at 36.
        Line(Curve::Quadratic({22, 8}, {50, 60}, {78, 8}), 3, gold.Shaded(0.2f));
        Path setting = Path::Circle({50, 62}, 26);
        Part(setting, gold);
        Part(Path::Polygon({{50, 42}, {66, 62}, {50, 82}, {34, 62}}), Color::FromHex(0x2fbf8a));
        Flat(Path::Polygon({{50, 46}, {56, 56}, {50, 58}, {44, 56}}), Color::FromHex(0xffffff, 0.6f));
        break;
    }
    case Icon::Map:
        Part(Path::Polygon({{8, 22}, {36, 12}, {64, 22}, {92, 12}, {92, 80}, {64, 90}, {36, 80}, {8, 90}}),
             Color::FromHex(0xe9d8a6));
        Flat(Path::Polygon({{36, 12}, {64, 22}, {64, 90}, {36, 80}}), Color::FromHex(0xcfbb86));
        Line({{18, 70}, {30, 58}, {44, 62}, {58, 44}, {70, 40}}, 2.5f, Color::FromHex(0x8a5a3a));
        Line({{70, 32}, {82, 44}}, 4, Color::FromHex(0xc23b3b));
        Line({{82, 32}, {70, 44}}, 4, Color::FromHex(0xc23b3b));
        break;
    case Icon::Scroll:
        Part(Path::Rectangle({20, 18}, {80, 82}), Color::FromHex(0xf2e2b8));
        // The rolls follow the sheet and cover its upper and lower edges, at y = 18 and 82.
        Part(Path::Capsule({12, 18}, 9, {88, 18}, 9), Color::FromHex(0xd9c08a));
        Part(Path::Capsule({12, 82}, 9, {88, 82}, 9), Color::FromHex(0xd9c08a));
        for (int line = 0; line < 4; ++line) {
            float y = 34 + static_cast<float>(line) * 11;
            // Lines of writing sit at y = 34, 45, 56 and 67; the second and fourth end at x = 58
            // instead of 70, for a ragged edge.
            Line({{30, y}, {70 - static_cast<float>(line % 2) * 12, y}}, 2.5f, Color::FromHex(0x8a6a4a));
        }
        break;
    case Icon::RuneStone:
        Part(Path::Smooth({{50, 8}, {80, 22}, {88, 60}, {70, 90}, {30, 90}, {12, 58}, {22, 20}}),
             Color::FromHex(0x8a8f9a));
        Line({{50, 26}, {50, 74}}, 5, Color::FromHex(0x6fe8ff));
        Line({{50, 40}, {66, 28}}, 5, Color::FromHex(0x6fe8ff));
        Line({{50, 56}, {34, 44}}, 5, Color::FromHex(0x6fe8ff));
        break;
    case Icon::Herb:
        Line(Curve::Quadratic({50, 92}, {46, 50}, {54, 12}), 4, Color::FromHex(0x3f7a3a));
        for (int leaf = 0; leaf < 5; ++leaf) {
            float y = 24 + static_cast<float>(leaf) * 14;
            // Leaves go right and left in turn down the stem, starting on the right.
            float side = leaf % 2 == 0 ? 1.0f : -1.0f;
            Vector2 base{50, y};
            Vector2 tip = base + Vector2{side * 30, -10};
            // The middle point lies 8 units above the straight line from base to tip, which arches
            // the leaf: the first runs from (50, 24) by way of (65, 11) to (80, 14). The sine
            // makes the width 0 at both ends and 16 halfway.
            Part(Path::Ribbon(Curve::Quadratic(base, Vector2::Lerp(base, tip, 0.5f) + Vector2{0, -8}, tip),
                              [](float t) { return 16 * std::sin(Pi * t); }),
                 Color::FromHex(0x5fb05a));
        }
        break;
    case Icon::EmojiSad:
    case Icon::EmojiAngry:
    case Icon::EmojiDoubt:
    case Icon::EmojiHappy:
    case Icon::EmojiLove:
    case Icon::EmojiGratitude:
        Emoji(icon);
        break;
    }
}

// Draws the head first and the features over it. Draw passes only the six reaction icons; any
// other value would fall into the default case and get the grateful face.
void IconPainter::Emoji(Icon icon) {
    const Color ink = Color::FromHex(0x5a3a1a);
    const Color face = icon == Icon::EmojiAngry ? Color::FromHex(0xff8a4a) : Color::FromHex(0xffd04a);
    Part(Path::Circle({50, 50}, 44), face);
    const auto openEyes = [&] {
        Flat(Path::Ellipse({36, 42}, {5, 8}), ink);
        Flat(Path::Ellipse({64, 42}, {5, 8}), ink);
    };
    // The middle point is below the ends, so the mouth curves down to y = 72 at its centre; the
    // sad and angry mouths put that point above the ends to turn the curve over.
    const auto smile = [&] { Line(Curve::Quadratic({30, 62}, {50, 82}, {70, 62}), 5, ink); };
    switch (icon) {
    case Icon::EmojiSad:
        openEyes();
        Line(Curve::Quadratic({32, 74}, {50, 58}, {68, 74}), 5, ink);
        Flat(Path::Ellipse({30, 58}, {4, 7}), Color::FromHex(0x6fb8ff));
        break;
    case Icon::EmojiAngry:
        openEyes();
        // The inner ends of the brows are 10 units lower than the outer ones, which makes the
        // frown.
        Line({{24, 26}, {44, 36}}, 6, ink);
        Line({{76, 26}, {56, 36}}, 6, ink);
        Line(Curve::Quadratic({34, 76}, {50, 62}, {66, 76}), 5, ink);
        break;
    case Icon::EmojiDoubt:
        openEyes();
        Line({{26, 28}, {44, 24}}, 5, ink);
        Line({{56, 32}, {74, 32}}, 5, ink);
        Line({{34, 70}, {68, 64}}, 5, ink);
        break;
    case Icon::EmojiHappy:
        openEyes();
        smile();
        break;
    case Icon::EmojiLove:
        // Each heart is 28 units wide, so the pair spans 22 to 50 and 50 to 78 and just meets in
        // the middle of the face.
        Part(Heart({36, 42}, 14), Color::FromHex(0xf0506e));
        Part(Heart({64, 42}, 14), Color::FromHex(0xf0506e));
        smile();
        break;
    default:
        // Gratitude: eyes closed in a smile, cheeks warm.
        Line(Curve::Quadratic({28, 44}, {36, 34}, {44, 44}), 5, ink);
        Line(Curve::Quadratic({56, 44}, {64, 34}, {72, 44}), 5, ink);
        Flat(Path::Ellipse({26, 58}, {8, 5}), Color::FromHex(0xff7a8a, 0.6f));
        Flat(Path::Ellipse({74, 58}, {8, 5}), Color::FromHex(0xff7a8a, 0.6f));
        smile();
        break;
    }
}
