/*
 * Paints a book cover as a stack of filled shapes, where later fills cover earlier ones, so the
 * order of statements is the depth of the scene from sky to foreground. Paint picks the scene for
 * the book, the scene draws itself in its first or later colours, and the vignette closes the
 * picture. Each scene makes its own Random from a fixed number and takes values from it in drawing
 * order, so adding or removing a draw shifts the random values after it. Y grows downwards, so
 * negative offsets point up.
 */
#include "CoverPainter.h"

#include "Curve.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Held as floats so that fractions of the cover size need no casts; the canvas itself is still
// made from Width and Height.
constexpr float CoverWidth = CoverPainter::Width;
constexpr float CoverHeight = CoverPainter::Height;

Paint Flat(Color color) {
    return Paint::Solid(color);
}

// Strength is the opacity at the centre. It drops to 35% of that at 0.4 of the radius and to
// nothing at the rim: 0.8 gives 0.28, then 0. The rim stop keeps the same colour with zero alpha,
// so the light fades without changing hue or leaving an edge.
void Glow(Canvas& canvas, Vector2 center, float radius, Color color, float strength) {
    canvas.Fill(Path::Circle(center, radius), Paint::Radial(center, {radius, radius},
                                                            {{0, color.WithAlpha(strength)},
                                                             {0.4f, color.WithAlpha(strength * 0.35f)},
                                                             {1, color.WithAlpha(0)}}));
}

// Stars lie between the top edge and bottom, across the full width. Each one takes four random
// values: two for the place, one for the radius and one for the opacity.
void Stars(Canvas& canvas, Random& random, int count, float bottom) {
    for (int star = 0; star < count; ++star) {
        canvas.Fill(Path::Circle({random.Uniform(0, CoverWidth), random.Uniform(0, bottom)},
                                 random.Uniform(0.6f, 2.0f)),
                    Flat(Color::FromHex(0xffffff, random.Uniform(0.5f, 1))));
    }
}

// Size is half the width of the crown. The points run from the lower left corner over three tips
// and two notches to the lower right corner, and the polygon closes along the base. With size 70
// the crown is 140 wide and reaches from 42 above the centre to 35 below it.
Path Crown(Vector2 center, float size) {
    std::vector<Vector2> points = {center + Vector2{-size, size * 0.5f},
                                   center + Vector2{-size, -size * 0.3f},
                                   center + Vector2{-size * 0.55f, size * 0.05f},
                                   center + Vector2{0, -size * 0.6f},
                                   center + Vector2{size * 0.55f, size * 0.05f},
                                   center + Vector2{size, -size * 0.3f},
                                   center + Vector2{size, size * 0.5f}};
    return Path::Polygon(points);
}

} // namespace

// Any season above 0 gives the later picture, so 1 and 2 look the same. Inside the members the
// plain name Paint means this function, but a name before :: is looked up only among types and
// namespaces, so Paint::Vertical and its like still reach the paint type.
Canvas CoverPainter::Paint(Book book, int season) {
    Canvas canvas(Width, Height);
    bool later = season > 0;
    switch (book) {
    case Book::AmberGate:
        AmberGate(canvas, later);
        break;
    case Book::GreyTide:
        GreyTide(canvas, later);
        break;
    case Book::SilverOwl:
        SilverOwl(canvas, later);
        break;
    case Book::QuietHeir:
        QuietHeir(canvas, later);
        break;
    case Book::Almanac:
        Almanac(canvas, later);
        break;
    }
    // This has to come after the scene, as it darkens whatever is already on the canvas.
    Vignette(canvas);
    return canvas;
}

void CoverPainter::AmberGate(Canvas& canvas, bool later) {
    Random random(101);
    Color top = later ? Color::FromHex(0x1d2352) : Color::FromHex(0x5a3d7a);
    Color horizon = later ? Color::FromHex(0x7a5a9a) : Color::FromHex(0xffb35c);
    canvas.FillAll(Paint::Vertical(0, top, CoverHeight * 0.62f, horizon));
    // Only the later picture draws stars, and it does so before the ridges. That uses up 640
    // random values first, so the ridges and motes of the two seasons do not match.
    if (later) {
        Stars(canvas, random, 160, CoverHeight * 0.5f);
    }
    // The far ridge comes first, because each ridge is filled down to the bottom and the nearer
    // one must cover it. The nearer one is mixed further towards its dark colour, 0.7 against 0.5,
    // which makes it stand out from the hazier one behind.
    Ridge(canvas, random, CoverHeight * 0.58f, 30, Color::Mix(horizon, Color::FromHex(0x4a3a5a), 0.5f));
    Ridge(canvas, random, CoverHeight * 0.66f, 24, Color::Mix(horizon, Color::FromHex(0x3a2a40), 0.7f));
    // The gate: a stone arch whose opening pours amber light.
    Vector2 center{CoverWidth * 0.5f, CoverHeight * 0.56f};
    // Painted before the stone, so the light shows around the arch as a halo and does not wash
    // over it.
    Glow(canvas, center, 360, Color::FromHex(0xffc35a), 0.85f);
    // Both corner radii are half the width of their shape, 150 of 300 and 95 of 190, so the tops
    // are full half circles. The difference leaves 55 of stone at the sides and at the top.
    Path arch =
        Path::RoundedRectangle({center.x - 150, center.y - 260}, {center.x + 150, center.y + 200}, 150);
    Path opening =
        Path::RoundedRectangle({center.x - 95, center.y - 205}, {center.x + 95, center.y + 205}, 95);
    Path stone = arch;
    stone.AddHole(opening);
    canvas.Fill(opening, Paint::Radial(center + Vector2{0, 40}, {130, 260},
                                       {{0, Color::FromHex(0xfff3c4)},
                                        {0.5f, Color::FromHex(0xffc456)},
                                        {1, Color::FromHex(0xe0801e)}}));
    canvas.Fill(stone, Paint::Linear({center.x - 150, 0}, {center.x + 150, 0},
                                     {{0, Color::FromHex(0x6a5a52)},
                                      {0.5f, Color::FromHex(0x9a8676)},
                                      {1, Color::FromHex(0x4e4240)}}));
    // Nine joints between the arch stones, fanned over the upper half circle from left to right.
    // The ellipses are centred 55 above the gate's centre, so that they meet the curves of the
    // arch: block 4 points straight up, with its inner end at -55 - 150 = -205 and its outer end
    // at -55 - 205 = -260, the tops of the opening and of the arch.
    for (int block = 0; block < 9; ++block) {
        float angle = Pi + Pi * static_cast<float>(block) / 8;
        Vector2 inner = center + Vector2{0, -55} + Vector2{std::cos(angle) * 95, std::sin(angle) * 150};
        Vector2 outer = center + Vector2{0, -55} + Vector2{std::cos(angle) * 150, std::sin(angle) * 205};
        canvas.Fill(Path::Stroke({inner, outer}, 4), Flat(Color::FromHex(0x3e3432)));
    }
    // Drawn after the joints, so the contour runs over their ends.
    canvas.Fill(Path::Outline(stone, 4), Flat(Color::FromHex(0x3e3432)));
    // A path of light towards the gate, and motes drifting out of it.
    canvas.Fill(
        Path::Polygon({{center.x - 60, center.y + 205},
                       {center.x + 60, center.y + 205},
                       {CoverWidth * 0.85f, CoverHeight},
                       {CoverWidth * 0.15f, CoverHeight}}),
        Paint::Vertical(center.y + 200, Color::FromHex(0xffd27a), CoverHeight, Color::FromHex(0x8a5a3a)));
    for (int mote = 0; mote < 60; ++mote) {
        Vector2 position{random.Uniform(CoverWidth * 0.1f, CoverWidth * 0.9f),
                         random.Uniform(CoverHeight * 0.2f, CoverHeight * 0.9f)};
        Glow(canvas, position, random.Uniform(6, 16), Color::FromHex(0xffe08a), 0.8f);
    }
    // A dark haze over the foreground, motes included. It starts with zero alpha at its upper
    // edge, so the rectangle shows no line there, and reaches 0.6 at the bottom.
    canvas.Fill(Path::Rectangle({0, CoverHeight * 0.7f}, {CoverWidth, CoverHeight}),
                Paint::Vertical(CoverHeight * 0.7f, Color::FromHex(0xffe6b0, 0), CoverHeight,
                                Color::FromHex(0x2a1a20, 0.6f)));
}

void CoverPainter::GreyTide(Canvas& canvas, bool later) {
    Random random(202);
    canvas.FillAll(
        later ? Paint::Vertical(0, Color::FromHex(0x8fa6bf), CoverHeight * 0.5f, Color::FromHex(0xf0d8c0))
              : Paint::Vertical(0, Color::FromHex(0x3a4452), CoverHeight * 0.5f, Color::FromHex(0x8c96a3)));
    // Centres may lie up to 50 outside the left and right edges, so clouds are also cut off by the
    // border. Both seasons take the same random values and differ only in colour.
    for (int cloud = 0; cloud < 14; ++cloud) {
        Vector2 center{random.Uniform(-50, CoverWidth + 50), random.Uniform(20, CoverHeight * 0.35f)};
        canvas.FillSoft(Path::Ellipse(center, {random.Uniform(90, 180), random.Uniform(25, 45)}),
                        Flat(later ? Color::FromHex(0xffffff) : Color::FromHex(0x2a323c)), 14,
                        BlendMode::Over, 0.5f);
    }
    // Lighthouse on a rock, its beam sweeping over the water.
    Vector2 foot{CoverWidth * 0.72f, CoverHeight * 0.5f};
    // The rock and the tower come before the waves, which later cover the lower part of the rock
    // and make it stand in the water.
    canvas.Fill(Path::Smooth({{CoverWidth * 0.55f, CoverHeight * 0.54f},
                              {CoverWidth * 0.62f, CoverHeight * 0.47f},
                              {CoverWidth * 0.8f, CoverHeight * 0.46f},
                              {CoverWidth * 0.92f, CoverHeight * 0.53f}}),
                Flat(Color::FromHex(0x2a2a30)));
    canvas.Fill(Path::Polygon({foot + Vector2{-26, 0}, foot + Vector2{26, 0}, foot + Vector2{16, -170},
                               foot + Vector2{-16, -170}}),
                Paint::Linear({foot.x - 26, 0}, {foot.x + 26, 0},
                              {{0, Color::FromHex(0xf2f2f2)}, {1, Color::FromHex(0xa8a8b0)}}));
    // The tower's half width shrinks from 26 to 16 over a height of 170, which is about 3 for each
    // step of 50. Each band is therefore 3 narrower on both sides than the one below: the lower
    // edges have half widths of 24, 21 and 18. Changing the tower's shape means changing these
    // numbers too.
    for (int band = 0; band < 3; ++band) {
        float y = foot.y - 30 - static_cast<float>(band) * 50;
        canvas.Fill(Path::Polygon({{foot.x - 24 + static_cast<float>(band) * 3, y},
                                   {foot.x + 24 - static_cast<float>(band) * 3, y},
                                   {foot.x + 22 - static_cast<float>(band) * 3, y - 20},
                                   {foot.x - 22 + static_cast<float>(band) * 3, y - 20}}),
                    Flat(Color::FromHex(0xc23b3b)));
    }
    Vector2 lamp = foot + Vector2{0, -185};
    // The beam widens from the lamp to a point beyond the left edge, but its gradient already ends
    // at x = 0, so the light is fully faded where the picture stops.
    canvas.Fill(Path::Polygon({lamp, {-40, lamp.y - 70}, {-40, lamp.y + 40}}),
                Paint::Linear(lamp, {0, lamp.y},
                              {{0, Color::FromHex(0xfff6c8, 0.7f)}, {1, Color::FromHex(0xfff6c8, 0)}}));
    Glow(canvas, lamp, 70, Color::FromHex(0xfff2b0), 0.9f);
    canvas.Fill(Path::Rectangle(lamp + Vector2{-14, -12}, lamp + Vector2{14, 14}),
                Flat(Color::FromHex(0xfff2b0)));
    canvas.Fill(Path::Polygon({lamp + Vector2{-20, -12}, lamp + Vector2{20, -12}, lamp + Vector2{0, -34}}),
                Flat(Color::FromHex(0x2a2a30)));
    // Rows of waves, growing and darkening towards the front, the nearest one curling.
    Color sea = later ? Color::FromHex(0x5f7f99) : Color::FromHex(0x3f4f60);
    for (int row = 0; row < 6; ++row) {
        // T runs from 0 at the horizon to 1 in front. Squaring it crowds the far rows together, as
        // distance does: on a cover 900 high the first two rows lie at about 460 and 476, the last
        // two at about 719 and 865. Height grows from 8 to 48 and the waves get longer in the same
        // way.
        float t = static_cast<float>(row) / 5;
        float baseY = CoverHeight * 0.5f + t * t * CoverHeight * 0.45f + 10;
        float amplitude = 8 + 40 * t;
        std::vector<Vector2> crest;
        for (float x = -20; x <= CoverWidth + 20; x += 10) {
            // The absolute value turns the sine into round humps with sharp notches between them.
            // Adding the row number shifts each row by one radian against the one behind, so the
            // crests do not line up.
            crest.push_back(
                {x, baseY - amplitude * std::fabs(std::sin(x / (60 + 80 * t) + static_cast<float>(row)))});
        }
        // The body is a copy, because the two lower corners must not get into crest: the foam line
        // below strokes crest alone and would otherwise run along the side and bottom of the sea.
        std::vector<Vector2> body = crest;
        body.push_back({CoverWidth + 20, CoverHeight + 10});
        body.push_back({-20, CoverHeight + 10});
        Color color = sea.Shaded(0.1f + 0.35f * t);
        canvas.Fill(Path::Polygon(body),
                    Paint::Vertical(baseY - amplitude, color.Lighter(0.15f), baseY + 120, color));
        canvas.Fill(Path::Stroke(crest, 2 + 4 * t), Flat(Color::FromHex(0xe8eef2, 0.75f)));
    }
    Vector2 curl{CoverWidth * 0.25f, CoverHeight * 0.86f};
    // The breaking wave starts outside the left edge, rises and bends over to the right. The width
    // function gives 8 at both ends and 48 in the middle, so the wave swells and then thins out at
    // the lip.
    auto lip = Curve::Cubic(curl + Vector2{-200, 60}, curl + Vector2{-60, -160}, curl + Vector2{140, -120},
                            curl + Vector2{90, 10}, 30);
    canvas.Fill(Path::Ribbon(lip, [](float t) { return 8 + 40 * std::sin(Pi * t); }), Flat(sea.Shaded(0.2f)));
    canvas.Fill(Path::Stroke(lip, 5), Flat(Color::FromHex(0xf2f6f8, 0.9f)));
    for (int drop = 0; drop < 40; ++drop) {
        canvas.Fill(Path::Circle(curl + Vector2{random.Uniform(-40, 160), random.Uniform(-170, -40)},
                                 random.Uniform(2, 5)),
                    Flat(Color::FromHex(0xf2f6f8, 0.85f)));
    }
}

void CoverPainter::SilverOwl(Canvas& canvas, bool later) {
    Random random(303);
    canvas.FillAll(Paint::Vertical(0, Color::FromHex(0x0e1434), CoverHeight,
                                   later ? Color::FromHex(0x5a6a8f) : Color::FromHex(0x2f2a5a)));
    Stars(canvas, random, 180, CoverHeight * 0.7f);
    Vector2 moon{CoverWidth * 0.5f, CoverHeight * 0.34f};
    Glow(canvas, moon, 330, Color::FromHex(0xdde4ff), 0.6f);
    canvas.Fill(Path::Circle(moon, 170),
                Paint::Radial(moon + Vector2{-40, -40}, {230, 230},
                              {{0, Color::FromHex(0xfdfcf2)}, {1, Color::FromHex(0xcfd3dc)}}));
    // Each tree is four overlapping triangles. A tier starts 0.2 of the height above the one
    // below, is 0.4 tall and has a narrower base. For a height of 300 on a cover 900 high, the
    // bases lie at 900, 840, 780 and 720, and the top tier ends at 720 - 120 = 600, exactly 300
    // up.
    for (int tree = 0; tree < 9; ++tree) {
        float x = random.Uniform(-40, CoverWidth + 40);
        float height = random.Uniform(260, 420);
        for (int tier = 0; tier < 4; ++tier) {
            float bottom = CoverHeight - static_cast<float>(tier) * height * 0.2f;
            float half = height * (0.3f - 0.06f * static_cast<float>(tier));
            canvas.Fill(Path::Polygon({{x - half, bottom}, {x + half, bottom}, {x, bottom - height * 0.4f}}),
                        Flat(Color::FromHex(0x0c0f22)));
        }
    }
    // Snow takes its random values after the stars and trees, so those stay in the same places in
    // both seasons. It is also painted before the branch and the owl, which keeps flakes off the
    // bird.
    if (later) {
        for (int flake = 0; flake < 160; ++flake) {
            canvas.Fill(Path::Circle({random.Uniform(0, CoverWidth), random.Uniform(0, CoverHeight)},
                                     random.Uniform(1.5f, 4)),
                        Flat(Color::FromHex(0xffffff, 0.85f)));
        }
    }
    // The branch and the silver owl on it, in front of the moon.
    canvas.Fill(
        Path::Ribbon(Curve::Quadratic({-20, CoverHeight * 0.6f}, {CoverWidth * 0.4f, CoverHeight * 0.5f},
                                      {CoverWidth * 0.9f, CoverHeight * 0.56f}, 20),
                     [](float t) { return 34 - 24 * t; }),
        Paint::Vertical(CoverHeight * 0.5f, Color::FromHex(0x3a2c2a), CoverHeight * 0.62f,
                        Color::FromHex(0x1e1616)));
    Vector2 owl{CoverWidth * 0.5f, CoverHeight * 0.43f};
    Color silver = Color::FromHex(0xc9ced8);
    // The owl gets a canvas of its own, because two later steps depend on what is already painted
    // there: the feather marks are clipped to the bird, and the outline follows its whole
    // silhouette. On the cover, the filled sky would take part in both.
    Canvas bird(Width, Height);
    bird.Fill(Path::Ellipse(owl + Vector2{0, 30}, {88, 110}),
              Paint::Vertical(owl.y - 80, silver.Lighter(0.3f), owl.y + 140, silver.Shaded(0.3f)));
    bird.Fill(Path::Ellipse(owl + Vector2{0, -70}, {80, 66}),
              Paint::Vertical(owl.y - 140, silver.Lighter(0.35f), owl.y - 10, silver));
    // Ear, wing and eye are mirrored by the sign, including the tilt of the wing. The small white
    // highlight is not mirrored, so both eyes catch the light from the upper left.
    for (int side : {-1, 1}) {
        float sign = static_cast<float>(side);
        bird.Fill(Path::Polygon({owl + Vector2{sign * 40, -120}, owl + Vector2{sign * 78, -160},
                                 owl + Vector2{sign * 72, -100}}),
                  Flat(silver));
        bird.Fill(Path::Ellipse(owl + Vector2{sign * 70, 40}, {34, 90}, sign * 0.2f),
                  Flat(silver.Shaded(0.2f)));
        Vector2 eye = owl + Vector2{sign * 34, -72};
        bird.Fill(Path::Circle(eye, 30), Flat(Color::FromHex(0xf4f6fb)));
        bird.Fill(Path::Circle(eye, 20), Flat(Color::FromHex(0xf2b63c)));
        bird.Fill(Path::Circle(eye, 11), Flat(Color::FromHex(0x111111)));
        bird.Fill(Path::Circle(eye + Vector2{-5, -6}, 4), Flat(Color::FromHex(0xffffff)));
    }
    bird.Fill(Path::Polygon({owl + Vector2{-10, -50}, owl + Vector2{10, -50}, owl + Vector2{0, -26}}),
              Flat(Color::FromHex(0xd9a43a)));
    for (int row = 0; row < 4; ++row) {
        for (int column = -2; column <= 2; ++column) {
            // Odd rows move by 12, half the column spacing of 24, so the feathers are staggered
            // like roof tiles.
            Vector2 feather =
                owl + Vector2{static_cast<float>(column) * 24 + static_cast<float>(row % 2) * 12,
                              10 + static_cast<float>(row) * 26};
            // Atop paints only where the bird already has colour, so a mark near the rim cannot
            // spill outside the body.
            bird.Fill(Path::Stroke(Curve::Quadratic(feather + Vector2{-8, 0}, feather + Vector2{0, 8},
                                                    feather + Vector2{8, 0}, 6),
                                   2.5f),
                      Flat(silver.Shaded(0.35f)), BlendMode::Atop);
        }
    }
    for (int talon = -1; talon <= 1; talon += 2) {
        bird.Fill(Path::Ellipse(owl + Vector2{static_cast<float>(talon) * 30, 136}, {16, 8}),
                  Flat(Color::FromHex(0xd9a43a)));
    }
    // The outline comes last, when the silhouette is complete; parts added afterwards would have
    // none.
    bird.AddOutline(Color::FromHex(0x2a2e3a), 3);
    canvas.Draw(bird, 0, 0);
}

void CoverPainter::QuietHeir(Canvas& canvas, bool later) {
    Random random(404);
    canvas.FillAll(
        later ? Paint::Vertical(0, Color::FromHex(0x7fb7e0), CoverHeight * 0.65f, Color::FromHex(0xe8f0e0))
              : Paint::Vertical(0, Color::FromHex(0x2d2147), CoverHeight * 0.65f, Color::FromHex(0xc97a6a)));
    Vector2 emblem{CoverWidth * 0.5f, CoverHeight * 0.2f};
    Glow(canvas, emblem, 160, Color::FromHex(0xffe6a0), later ? 0.4f : 0.6f);
    Path crown = Crown(emblem, 70);
    canvas.Fill(crown, Paint::Vertical(emblem.y - 50, Color::FromHex(0xffe28a), emblem.y + 40,
                                       Color::FromHex(0xd09a30)));
    canvas.Fill(Path::Outline(crown, 4), Flat(Color::FromHex(0x8a5a1a)));
    // The gems sit 18 below the crown's centre with a radius of 8, so their tops stay under the
    // notches, which are 3.5 below the centre. The middle gem has its own colour.
    for (int gem = -1; gem <= 1; ++gem) {
        canvas.Fill(Path::Circle(emblem + Vector2{static_cast<float>(gem) * 40, 18}, 8),
                    Flat(gem == 0 ? Color::FromHex(0xd6336c) : Color::FromHex(0x3f7fd6)));
    }
    Ridge(canvas, random, CoverHeight * 0.7f, 40,
          later ? Color::FromHex(0x6f9a6a) : Color::FromHex(0x3a2a4a));
    // The manor on its hill: wings, towers, and a single lit window.
    Color stone = later ? Color::FromHex(0x8a8494) : Color::FromHex(0x1e1830);
    // The manor is built upwards from this line. Its walls reach 20 below it, and the ground
    // painted later starts 10 below it, so the lawn overlaps the walls and no gap can show between
    // them.
    float ground = CoverHeight * 0.68f;
    canvas.Fill(Path::Rectangle({CoverWidth * 0.18f, ground - 150}, {CoverWidth * 0.82f, ground + 20}),
                Flat(stone));
    canvas.Fill(Path::Polygon({{CoverWidth * 0.15f, ground - 150},
                               {CoverWidth * 0.5f, ground - 240},
                               {CoverWidth * 0.85f, ground - 150}}),
                Flat(stone.Shaded(0.15f)));
    // The towers follow the main roof, so they cover its two pointed ends.
    for (float x : {CoverWidth * 0.14f, CoverWidth * 0.86f}) {
        canvas.Fill(Path::Rectangle({x - 40, ground - 260}, {x + 40, ground + 20}), Flat(stone));
        canvas.Fill(Path::Polygon({{x - 52, ground - 260}, {x + 52, ground - 260}, {x, ground - 360}}),
                    Flat(stone.Shaded(0.2f)));
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6; ++column) {
            float x = CoverWidth * 0.24f + static_cast<float>(column) * 56;
            float y = ground - 120 + static_cast<float>(row) * 62;
            // Just one of the twelve windows is lit, the fourth in the upper row. Its glow is
            // painted inside the loop, so windows drawn after it cover the light, while those
            // before it receive some. Another loop order would change that.
            bool lit = row == 0 && column == 3;
            Path window = Path::RoundedRectangle({x, y}, {x + 26, y + 40}, 12);
            if (lit) {
                Glow(canvas, {x + 13, y + 20}, 60, Color::FromHex(0xffd27a), 0.8f);
            }
            canvas.Fill(window, Flat(lit ? Color::FromHex(0xffe08a) : stone.Shaded(0.35f)));
        }
    }
    canvas.Fill(Path::Rectangle({0, ground + 10}, {CoverWidth, CoverHeight}),
                Paint::Vertical(ground, later ? Color::FromHex(0x5f8a55) : Color::FromHex(0x241a36),
                                CoverHeight, later ? Color::FromHex(0x3f6a3a) : Color::FromHex(0x120c1c)));
    // Petals are painted last and over the full height, so they drift in front of the manor too.
    // Half a turn covers all directions, because an ellipse looks the same after that.
    for (int petal = 0; petal < 50; ++petal) {
        Vector2 position{random.Uniform(0, CoverWidth), random.Uniform(0, CoverHeight)};
        canvas.Fill(Path::Ellipse(position, {5, 3}, random.Uniform(0, Pi)),
                    Flat(Color::FromHex(0xf7b8c8, 0.8f)));
    }
}

void CoverPainter::Almanac(Canvas& canvas, bool later) {
    Random random(505);
    canvas.FillAll(Paint::Radial({CoverWidth * 0.5f, CoverHeight * 0.45f}, {CoverWidth, CoverHeight * 0.7f},
                                 {{0, later ? Color::FromHex(0xe8f0f7) : Color::FromHex(0xf6e9c8)},
                                  {1, later ? Color::FromHex(0x7a94b0) : Color::FromHex(0xb98a4a)}}));
    Vector2 center{CoverWidth * 0.5f, CoverHeight * 0.4f};
    Color ink = Color::FromHex(0x5a3a22);
    // The year wheel: a ring of twelve marks around a sun and a crescent moon.
    canvas.Fill(Path::Outline(Path::Circle(center, 230), 6), Flat(ink));
    canvas.Fill(Path::Outline(Path::Circle(center, 200), 3), Flat(ink));
    // Marks lie 30 degrees apart, starting at the right, with their dots midway between the rings
    // at 215. Every third one is red: marks 0, 3, 6 and 9 point right, down, left and up, towards
    // the four season pictures.
    for (int mark = 0; mark < 12; ++mark) {
        float angle = 2 * Pi * static_cast<float>(mark) / 12;
        Vector2 direction{std::cos(angle), std::sin(angle)};
        canvas.Fill(Path::Stroke({center + direction * 200, center + direction * 230}, 3), Flat(ink));
        canvas.Fill(Path::Circle(center + direction * 215, 5),
                    Flat(mark % 3 == 0 ? Color::FromHex(0xc23b3b) : ink));
    }
    Glow(canvas, center + Vector2{-60, -40}, 120, Color::FromHex(0xffd04a), 0.7f);
    canvas.Fill(Path::Circle(center + Vector2{-60, -40}, 56),
                Paint::Radial(center + Vector2{-70, -50}, {70, 70},
                              {{0, Color::FromHex(0xfff2a0)}, {1, Color::FromHex(0xf0a030)}}));
    // Each ray is a triangle with a base of 18. It starts at 64 from the sun's centre, leaving a
    // gap of 8 to the disc of radius 56, and ends at 90.
    for (int ray = 0; ray < 12; ++ray) {
        float angle = 2 * Pi * static_cast<float>(ray) / 12;
        Vector2 direction{std::cos(angle), std::sin(angle)};
        Vector2 sun = center + Vector2{-60, -40};
        canvas.Fill(Path::Polygon({sun + direction * 64 + direction.Perpendicular() * 9, sun + direction * 90,
                                   sun + direction * 64 - direction.Perpendicular() * 9}),
                    Flat(Color::FromHex(0xf0a030)));
    }
    Path moon = Path::Circle(center + Vector2{80, 60}, 60);
    moon.AddHole(Path::Circle(center + Vector2{104, 44}, 52));
    canvas.Fill(
        moon, Paint::Vertical(center.y, Color::FromHex(0xe8eefa), center.y + 120, Color::FromHex(0xa8b4d0)));
    // The four seasons at the quarters: blossom, sun-leaf, maple leaf and snowflake.
    const Vector2 quarters[] = {{0, -270}, {250, 0}, {0, 270}, {-250, 0}};
    // The later picture turns the seasons by half a circle, wrapping with the remainder: the maple
    // leaf, season 2, moves from the bottom to place (2 + 2) % 4 = 0, the top. The switch goes by
    // season, so the drawings themselves stay the same.
    int first = later ? 2 : 0;
    for (int season = 0; season < 4; ++season) {
        Vector2 place = center + quarters[(season + first) % 4];
        switch (season) {
        case 0:
            for (int petal = 0; petal < 5; ++petal) {
                float angle = static_cast<float>(petal) * 2 * Pi / 5;
                canvas.Fill(Path::Circle(place + Vector2{std::cos(angle), std::sin(angle)} * 16, 14),
                            Flat(Color::FromHex(0xf49ab8)));
            }
            canvas.Fill(Path::Circle(place, 9), Flat(Color::FromHex(0xf2c14e)));
            break;
        case 1:
            canvas.Fill(Path::Ribbon(Curve::Quadratic(place + Vector2{-30, 20}, place + Vector2{0, -40},
                                                      place + Vector2{30, -20}),
                                     [](float t) { return 36 * std::sin(Pi * t); }),
                        Flat(Color::FromHex(0x4f9a4a)));
            break;
        case 2: {
            std::vector<Vector2> leaf;
            // Ten corners alternate between radius 36 and 16, which gives five tips. The first
            // angle is a quarter turn back, so one tip points straight up.
            for (int point = 0; point < 10; ++point) {
                float angle = -Pi / 2 + 2 * Pi * static_cast<float>(point) / 10;
                float radius = point % 2 == 0 ? 36.0f : 16.0f;
                leaf.push_back(place + Vector2{std::cos(angle), std::sin(angle)} * radius);
            }
            canvas.Fill(Path::Polygon(leaf), Flat(Color::FromHex(0xd9632a)));
            break;
        }
        default:
            // Six arms, 60 degrees apart, each with a short barb that leaves it at 20 and leans to
            // one side only, so the flake seems to turn.
            for (int arm = 0; arm < 6; ++arm) {
                float angle = static_cast<float>(arm) * Pi / 3;
                Vector2 direction{std::cos(angle), std::sin(angle)};
                canvas.Fill(Path::Stroke({place, place + direction * 34}, 5), Flat(Color::FromHex(0x6fa8dc)));
                canvas.Fill(
                    Path::Stroke(
                        {place + direction * 20, place + direction * 20 + direction.Rotated(0.8f) * 12}, 4),
                    Flat(Color::FromHex(0x6fa8dc)));
            }
            break;
        }
    }
    // The almanac itself, open at the bottom.
    float top = CoverHeight * 0.76f;
    // The pages mirror each other about the middle of the cover. The fold lies 20 lower than the
    // outer corners and is darker, which makes the book look open; the text lines drop towards the
    // fold as well.
    for (int side : {-1, 1}) {
        float sign = static_cast<float>(side);
        canvas.Fill(Path::Polygon({{CoverWidth * 0.5f, top + 20},
                                   {CoverWidth * 0.5f + sign * 230, top},
                                   {CoverWidth * 0.5f + sign * 240, top + 150},
                                   {CoverWidth * 0.5f, top + 170}}),
                    Paint::Linear({CoverWidth * 0.5f, 0}, {CoverWidth * 0.5f + sign * 240, 0},
                                  {{0, Color::FromHex(0xd9c8a0)}, {1, Color::FromHex(0xfaf2dc)}}));
        for (int line = 0; line < 6; ++line) {
            float y = top + 30 + static_cast<float>(line) * 20;
            canvas.Fill(Path::Stroke(
                            {{CoverWidth * 0.5f + sign * 30, y + 6}, {CoverWidth * 0.5f + sign * 200, y}}, 2),
                        Flat(ink.WithAlpha(0.5f)));
        }
    }
    // The centres stay in the upper three quarters, just above the book, whose pages begin at 0.76
    // of the height.
    for (int sparkle = 0; sparkle < 30; ++sparkle) {
        Glow(canvas, {random.Uniform(0, CoverWidth), random.Uniform(0, CoverHeight * 0.75f)},
             random.Uniform(4, 10), Color::FromHex(0xffffff), 0.7f);
    }
}

// Only the corners get darker. At 600×900 the radii are 510 and 675; the middles of the edges lie
// at 300 / 510 = 0.59 and 450 / 675 = 0.67, inside the clear part that ends at 0.7. A corner lies
// at about 0.89, which gives an opacity of about 0.28.
void CoverPainter::Vignette(Canvas& canvas) {
    canvas.FillAll(Paint::Radial({CoverWidth * 0.5f, CoverHeight * 0.5f},
                                 {CoverWidth * 0.85f, CoverHeight * 0.75f},
                                 {{0, Color::FromHex(0x000000, 0)},
                                  {0.7f, Color::FromHex(0x000000, 0)},
                                  {1, Color::FromHex(0x000000, 0.45f)}}));
}

// The two sine weights add up to 1, so the ridge line stays within the amplitude: base 522 and
// amplitude 30 keep it between 492 and 552. One random value sets the phase of both waves. The
// shape overhangs the sides and the bottom by 10, so its outer edges stay out of the picture.
void CoverPainter::Ridge(Canvas& canvas, Random& random, float baseY, float amplitude, Color color) {
    std::vector<Vector2> ridge;
    float phase = random.Uniform(0, 2 * Pi);
    for (float x = -10; x <= CoverWidth + 10; x += 10) {
        ridge.push_back(
            {x, baseY - amplitude * (std::sin(x / 90 + phase) * 0.6f + std::sin(x / 37 + phase * 2) * 0.4f)});
    }
    ridge.push_back({CoverWidth + 10, CoverHeight + 10});
    ridge.push_back({-10, CoverHeight + 10});
    canvas.Fill(Path::Polygon(ridge), Flat(color));
}
