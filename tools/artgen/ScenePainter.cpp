/*
 * Draws six procedural illustrations, each onto a fresh Canvas that Paint creates and returns.
 * Paint picks one scene method, which fills the whole background first and then adds shapes from
 * back to front, because later fills cover earlier ones. Shared helpers draw the motifs that
 * recur, such as ridges, trees, glows and windows, on the same canvas. Each scene method seeds its
 * own Random from the scene value and hands it by reference to the helpers that need one, so
 * adding, removing or reordering a single draw shifts the random details that follow in that
 * scene.
 */
#include "ScenePainter.h"

#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// It sits outside the class on purpose of lookup: within ScenePainter the bare name Paint means
// the method, while Paint:: still finds the type, because lookup before :: ignores functions.
Paint Flat(Color color) {
    return Paint::Solid(color);
}

// The seed depends on nothing but the scene value, so it is the same in every run. Neighbouring
// enumerators get seeds 7919 apart; reordering the enumeration therefore changes the seeds of the
// scenes that move.
std::uint64_t SeedOf(Scene scene) {
    return 0x5eed0000u + static_cast<std::uint64_t>(scene) * 7919u;
}

} // namespace

ScenePainter::ScenePainter(int width, int height) : _width(width), _height(height) {}

// The canvas is returned by value and the painter keeps no reference to it, so one painter can
// paint several scenes in turn. There is no default case: a new Scene value needs its own case
// here, or the canvas comes back as it was constructed.
Canvas ScenePainter::Paint(Scene scene) {
    Canvas canvas(_width, _height);
    switch (scene) {
    case Scene::CityStreet:
        CityStreet(canvas);
        break;
    case Scene::Forest:
        Forest(canvas);
        break;
    case Scene::Room:
        Room(canvas);
        break;
    case Scene::SchoolHall:
        SchoolHall(canvas);
        break;
    case Scene::SeaShore:
        SeaShore(canvas);
        break;
    case Scene::NightSky:
        NightSky(canvas);
        break;
    }
    return canvas;
}

// Works from the sky down to the lamps in strict depth order. The far skyline ends near horizon,
// the near buildings stand on street, and the pavement and road are then laid over everything from
// street downwards.
void ScenePainter::CityStreet(Canvas& canvas) {
    Random random(SeedOf(Scene::CityStreet));
    float unit = Unit();
    float horizon = Y(0.62f);
    canvas.FillAll(Paint::Linear(
        {0, 0}, {0, horizon},
        {{0, Color::FromHex(0x2b3a70)}, {0.55f, Color::FromHex(0xb0708a)}, {1, Color::FromHex(0xffc78e)}}));
    // The glow goes in before the skyline, so the buildings stand dark against it instead of being
    // washed out.
    Glow(canvas, {X(0.7f), horizon - 40 * unit}, 420 * unit, Color::FromHex(0xffd59a), 0.7f);
    Color sky = Color::FromHex(0xc98a8c);
    // Far skyline: pale, small, with a scatter of lit windows.
    for (float x = -20 * unit; x < Width();) {
        // Each building draws its width, its height, one number per window cell and then the step
        // to its neighbour. The number of draws so depends on the building's size, and a change to
        // the window grid alters the buildings that follow.
        float width = random.Uniform(60, 150) * unit;
        float top = horizon - random.Uniform(120, 330) * unit;
        Color color = Color::Mix(Color::FromHex(0x4b4f7d), sky, 0.45f);
        canvas.Fill(Path::Rectangle({x, top}, {x + width, horizon + 10}), Flat(color));
        // The grid starts 14 units below the roof and stops short of the horizon. Cells are 20 by
        // 22 units with a lit window of 7 by 9, and about 22 in 100 cells are lit; an unlit cell
        // still uses up a draw.
        for (float wy = top + 14 * unit; wy < horizon - 10 * unit; wy += 22 * unit) {
            for (float wx = x + 10 * unit; wx < x + width - 12 * unit; wx += 20 * unit) {
                if (random.Uniform(0, 1) < 0.22f) {
                    canvas.Fill(Path::Rectangle({wx, wy}, {wx + 7 * unit, wy + 9 * unit}),
                                Flat(Color::FromHex(0xffe7a8, 0.8f)));
                }
            }
        }
        // The next building may overlap this one by up to 10 units or leave a gap of up to 8. With
        // a width of at least 60 units the step is never under 50, so the loop always moves on.
        x += width + random.Uniform(-10, 8) * unit;
    }
    canvas.Fill(Path::Rectangle({0, horizon - 120 * unit}, {Width(), horizon + 20 * unit}),
                Paint::Vertical(horizon - 120 * unit, sky.WithAlpha(0), horizon, sky.WithAlpha(0.55f)));
    // Near buildings along the street, each with its own colour, windows and a shop front.
    const Color facades[] = {Color::FromHex(0xb5654a), Color::FromHex(0x5f8f8b), Color::FromHex(0xd9c29a),
                             Color::FromHex(0x8a6f9e), Color::FromHex(0xc98d4f)};
    // The index ranges used below, 0 to 4 for facades and 0 to 2 for awnings, are written out by
    // hand and must change together with these arrays.
    const Color awnings[] = {Color::FromHex(0xd64545), Color::FromHex(0x3f7fbf), Color::FromHex(0x2e8b57)};
    float street = Y(0.78f);
    for (float x = -40 * unit; x < Width();) {
        float width = random.Uniform(260, 380) * unit;
        float top = Y(random.Uniform(0.12f, 0.3f));
        Color facade = facades[random.Integer(0, 4)];
        canvas.Fill(
            Path::Rectangle({x, top}, {x + width, street}),
            Paint::Linear({x, 0}, {x + width, 0}, {{0, facade.Lighter(0.06f)}, {1, facade.Shaded(0.2f)}}));
        // The cornice overhangs the wall by 8 units on both sides. Where buildings touch, the next
        // facade is painted later and covers the right-hand overhang.
        canvas.Fill(Path::Rectangle({x - 8 * unit, top - 16 * unit}, {x + width + 8 * unit, top}),
                    Flat(facade.Shaded(0.35f)));
        float shopTop = street - 150 * unit;
        // A window takes 72 units of glass and a sill that ends 80 units down, so stopping 80
        // units above shopTop keeps the lowest row clear of the awning.
        for (float wy = top + 30 * unit; wy < shopTop - 80 * unit; wy += 105 * unit) {
            // The test reserves 56 units for pane and sill plus a 20-unit margin. A building 260
            // units wide gets columns at 28 and 112, because 196 is past the limit of 184; one 380
            // units wide gets four.
            for (float wx = x + 28 * unit; wx + 56 * unit < x + width - 20 * unit; wx += 84 * unit) {
                bool lit = random.Uniform(0, 1) < 0.45f;
                Path pane = Path::Rectangle({wx, wy}, {wx + 50 * unit, wy + 72 * unit});
                canvas.Fill(pane, lit ? Paint::Vertical(wy, Color::FromHex(0xffe4a0), wy + 72 * unit,
                                                        Color::FromHex(0xf0a95c))
                                      : Paint::Vertical(wy, Color::FromHex(0x4d5b85), wy + 72 * unit,
                                                        Color::FromHex(0x2c3558)));
                canvas.Fill(Path::Outline(pane, 5 * unit), Flat(facade.Lighter(0.35f)));
                canvas.Fill(
                    Path::Rectangle({wx - 6 * unit, wy + 72 * unit}, {wx + 56 * unit, wy + 80 * unit}),
                    Flat(facade.Shaded(0.3f)));
            }
        }
        // Shop front: glass, door and a striped awning.
        canvas.Fill(Path::Rectangle({x + 20 * unit, shopTop + 30 * unit}, {x + width - 20 * unit, street}),
                    Paint::Vertical(shopTop, Color::FromHex(0xfbe3b0), street, Color::FromHex(0xd99a62)));
        // The door begins at 60 percent of the width and is 60 units wide. Even the narrowest
        // shop, 260 units, ends its door at 216, inside the glass that ends at 240.
        canvas.Fill(
            Path::Rectangle({x + width * 0.6f, shopTop + 40 * unit}, {x + width * 0.6f + 60 * unit, street}),
            Flat(facade.Shaded(0.45f)));
        Color awning = awnings[random.Integer(0, 2)];
        for (int stripe = 0; stripe < 8; ++stripe) {
            // Both edges come from the same formula with stripe and stripe + 1, so the right edge
            // of one stripe is the left edge of the next and no gap opens between them. A 260-unit
            // building has 240 units of awning, or 30 per stripe.
            float left = x + 10 * unit + (width - 20 * unit) * static_cast<float>(stripe) / 8;
            float right = x + 10 * unit + (width - 20 * unit) * static_cast<float>(stripe + 1) / 8;
            canvas.Fill(Path::Polygon({{left, shopTop},
                                       {right, shopTop},
                                       {right + 6 * unit, shopTop + 44 * unit},
                                       {left + 6 * unit, shopTop + 44 * unit}}),
                        Flat(stripe % 2 == 0 ? awning : Color::FromHex(0xf7f1e3)));
        }
        // Near buildings never overlap: they touch or leave up to 20 units, through which the far
        // skyline and haze remain visible.
        x += width + random.Uniform(0, 20) * unit;
    }
    // Pavement, kerb and road.
    canvas.Fill(Path::Rectangle({0, street}, {Width(), Y(0.85f)}),
                Paint::Vertical(street, Color::FromHex(0xb9b3ad), Y(0.85f), Color::FromHex(0x9c958f)));
    // The joints lean 20 units to the left on their way down, which makes the flat strip read as
    // paving seen at an angle.
    for (float x = 0; x < Width(); x += 90 * unit) {
        canvas.Fill(Path::Stroke({{x, street}, {x - 20 * unit, Y(0.85f)}}, 2 * unit),
                    Flat(Color::FromHex(0x857f7a)));
    }
    canvas.Fill(Path::Rectangle({0, Y(0.85f)}, {Width(), Y(0.865f)}), Flat(Color::FromHex(0x6f6a66)));
    canvas.Fill(Path::Rectangle({0, Y(0.865f)}, {Width(), Height()}),
                Paint::Vertical(Y(0.865f), Color::FromHex(0x4a4a55), Height(), Color::FromHex(0x2e2e36)));
    // Road markings repeat every 220 units and are 120 long at the top edge. The lower edge is 6
    // units longer at both ends, a small hint of perspective.
    for (float x = 30 * unit; x < Width(); x += 220 * unit) {
        canvas.Fill(Path::Polygon({{x, Y(0.93f)},
                                   {x + 120 * unit, Y(0.93f)},
                                   {x + 126 * unit, Y(0.945f)},
                                   {x - 6 * unit, Y(0.945f)}}),
                    Flat(Color::FromHex(0xe8e2c8)));
    }
    // Street lamps in front of everything.
    for (float x = 160 * unit; x < Width(); x += 560 * unit) {
        canvas.Fill(Path::Rectangle({x - 6 * unit, Y(0.36f)}, {x + 6 * unit, Y(0.86f)}),
                    Flat(Color::FromHex(0x2d3340)));
        canvas.Fill(Path::Rectangle({x - 16 * unit, Y(0.84f)}, {x + 16 * unit, Y(0.86f)}),
                    Flat(Color::FromHex(0x2d3340)));
        // The glow follows the post but precedes the shade and the bulb, so it lightens the post
        // while the two shapes painted next keep their full colour.
        Glow(canvas, {x, Y(0.35f)}, 110 * unit, Color::FromHex(0xffe3a0), 0.8f);
        canvas.Fill(Path::Polygon({{x - 26 * unit, Y(0.36f)},
                                   {x + 26 * unit, Y(0.36f)},
                                   {x + 14 * unit, Y(0.32f)},
                                   {x - 14 * unit, Y(0.32f)}}),
                    Flat(Color::FromHex(0x2d3340)));
        canvas.Fill(Path::Ellipse({x, Y(0.37f)}, {16 * unit, 12 * unit}), Flat(Color::FromHex(0xfff2c2)));
    }
}

// Depth comes from layering: pale ridges, small hazy trees, a mist band, then the meadow, and
// large saturated trees last. The meadow starts at ground and hides the feet of the
// middle-distance trees, which stand 10 units lower.
void ScenePainter::Forest(Canvas& canvas) {
    Random random(SeedOf(Scene::Forest));
    float unit = Unit();
    float ground = Y(0.62f);
    canvas.FillAll(Paint::Linear(
        {0, 0}, {0, ground},
        {{0, Color::FromHex(0x9fd3c7)}, {0.7f, Color::FromHex(0xe6f2cf)}, {1, Color::FromHex(0xf6efc8)}}));
    Glow(canvas, {X(0.3f), Y(0.18f)}, 380 * unit, Color::FromHex(0xfff7d1), 0.8f);
    Hills(canvas, random, ground - 150 * unit, 60 * unit, 170 * unit, Color::FromHex(0xa6c9b3),
          Color::FromHex(0xb9d4ba));
    Hills(canvas, random, ground - 80 * unit, 50 * unit, 120 * unit, Color::FromHex(0x7fae8c),
          Color::FromHex(0x8fb996));
    // Middle distance trees, hazy and small.
    for (float x = random.Uniform(0, 80) * unit; x < Width(); x += random.Uniform(120, 190) * unit) {
        // The x position comes from the loop, whose step is drawn anew after each tree. Tree then
        // takes its own draws from the same generator, so changing the number of puffs there would
        // move the trees that follow here.
        Tree(canvas, random, x, ground + 10 * unit, random.Uniform(230, 300) * unit, Color::FromHex(0x6f9f78),
             Color::FromHex(0x7c6d5d));
    }
    canvas.Fill(Path::Rectangle({0, ground - 100 * unit}, {Width(), ground + 40 * unit}),
                Paint::Vertical(ground - 100 * unit, Color::FromHex(0xe8f0d0, 0), ground + 20 * unit,
                                Color::FromHex(0xe8f0d0, 0.6f)));
    // Meadow and the path that winds towards the horizon.
    canvas.Fill(Path::Rectangle({0, ground}, {Width(), Height()}),
                Paint::Vertical(ground, Color::FromHex(0x8fbf63), Height(), Color::FromHex(0x4f8a3b)));
    std::vector<Vector2> pathLeft;
    std::vector<Vector2> pathRight;
    // Samples 21 cross-sections of the path from ground (t = 0) to the bottom edge (t = 1). The
    // half-width grows with the square of t, giving perspective: 12 units at the top, 77 at t =
    // 0.5 and 272 at the bottom. The sideways swing is also scaled by t, so it starts at zero and
    // is about 54 units to the right at t = 0.5.
    for (int index = 0; index <= 20; ++index) {
        float t = static_cast<float>(index) / 20;
        float y = ground + (Height() - ground) * t;
        float center = X(0.5f) + std::sin(t * 4.5f) * 140 * unit * t;
        float half = (12 + 260 * t * t) * unit;
        pathLeft.push_back({center - half, y});
        pathRight.push_back({center + half, y});
    }
    // Both edges continue 10 pixels below the canvas, so the closing side of the polygon falls out
    // of sight.
    pathLeft.push_back({pathLeft.back().x, Height() + 10});
    pathRight.push_back({pathRight.back().x, Height() + 10});
    std::vector<Vector2> path = pathLeft;
    // The right edge is appended in reverse: down the left side, then up the right. Appending it
    // top to bottom would make the outline cross itself.
    path.insert(path.end(), pathRight.rbegin(), pathRight.rend());
    canvas.Fill(Path::Polygon(path),
                Paint::Vertical(ground, Color::FromHex(0xe2cc97), Height(), Color::FromHex(0xc49a62)));
    // Near trees frame the picture; bushes and flowers dot the meadow.
    for (float x = random.Uniform(-60, 40) * unit; x < Width(); x += random.Uniform(360, 520) * unit) {
        // Trees within 140 units of the middle are left out to keep the path in view. The continue
        // still runs the loop's step, so x advances, but the draws for height, position and crown
        // are not made.
        if (std::fabs(x - X(0.5f)) < 140 * unit) {
            continue;
        }
        Tree(canvas, random, x, Height() - random.Uniform(60, 130) * unit, random.Uniform(640, 820) * unit,
             Color::FromHex(0x3f7f45), Color::FromHex(0x5a4432));
    }
    // The number of bushes follows the width measured in units, so it stays the same when a
    // picture is scaled up: 1920 units give 21.
    for (int bush = 0; bush < static_cast<int>(Width() / (90 * unit)); ++bush) {
        float x = random.Uniform(0, Width());
        float y = random.Uniform(ground + 40 * unit, Height());
        // A lower position on the canvas means nearer to the viewer, so size grows with the
        // distance below ground. With a unit of 1, a bush 300 pixels down has a radius of 20 + 36
        // = 56.
        float size = (20 + (y - ground) * 0.12f) * unit;
        for (int puff = 0; puff < 4; ++puff) {
            // The four circles sit at -1.2, -0.4, 0.4 and 1.2 times size from x. Their centres are
            // 0.8 of a radius apart, so they merge into one clump even when their random lifts
            // differ.
            canvas.Fill(
                Path::Circle(
                    {x + (static_cast<float>(puff) - 1.5f) * size * 0.8f, y - random.Uniform(0, size * 0.6f)},
                    size),
                Paint::Vertical(y - size * 2, Color::FromHex(0x6fae55), y + size, Color::FromHex(0x3d7a35)));
        }
        const Color blossoms[] = {Color::FromHex(0xffffff), Color::FromHex(0xffd34d),
                                  Color::FromHex(0xf28bb0)};
        // Flowers are painted after the puffs of their own bush and scattered up to two sizes
        // sideways, so some lie on the leaves and some on the grass beside them.
        for (int flower = 0; flower < 5; ++flower) {
            canvas.Fill(Path::Circle({x + random.Uniform(-size * 2, size * 2), y - random.Uniform(0, size)},
                                     3.5f * unit),
                        Flat(blossoms[random.Integer(0, 2)]));
        }
    }
    // Light falling through the canopy.
    for (float x = X(0.1f); x < Width(); x += 420 * unit) {
        // The shafts widen from 90 units at the top to 170 at the bottom while their alpha falls
        // from 0.3 to 0. They are painted last so that they tint trees, bushes and path alike.
        canvas.Fill(
            Path::Polygon(
                {{x, 0}, {x + 90 * unit, 0}, {x + 300 * unit, Height()}, {x + 130 * unit, Height()}}),
            Paint::Vertical(0, Color::FromHex(0xfffbe0, 0.3f), Height(), Color::FromHex(0xfffbe0, 0)));
    }
}

// Paints walls and floor, then works out which furniture fits, then draws it from left to right
// with equal gaps. The rug comes last. Windows use a generator of their own, so they take nothing
// from the sequence shared by floorboards, books and leaves.
void ScenePainter::Room(Canvas& canvas) {
    Random random(SeedOf(Scene::Room));
    float unit = Unit();
    float floor = Y(0.76f);
    canvas.FillAll(Paint::Vertical(0, Color::FromHex(0xf1d3bd), floor, Color::FromHex(0xe2b79b)));
    for (float x = 0; x < Width(); x += 64 * unit) {
        canvas.Fill(Path::Rectangle({x, 0}, {x + 26 * unit, floor}), Flat(Color::FromHex(0xffffff, 0.12f)));
    }
    canvas.Fill(Path::Rectangle({0, floor}, {Width(), Height()}),
                Paint::Vertical(floor, Color::FromHex(0xa8683f), Height(), Color::FromHex(0x7a4528)));
    // Board lines move apart towards the viewer. The header enlarges step before adding it to y:
    // the first line is 24 units below the wall, the second 28.32 units further. In the body, y -
    // step is therefore exactly the line above, or the wall for the first board, and the short
    // joints span one board.
    for (float y = floor + 24 * unit, step = 24 * unit; y < Height(); step *= 1.18f, y += step) {
        canvas.Fill(Path::Rectangle({0, y}, {Width(), y + 2 * unit}), Flat(Color::FromHex(0x5e3520, 0.6f)));
        for (float x = random.Uniform(0, 300) * unit; x < Width(); x += random.Uniform(250, 420) * unit) {
            canvas.Fill(Path::Rectangle({x, y - step}, {x + 2 * unit, y}),
                        Flat(Color::FromHex(0x5e3520, 0.5f)));
        }
    }
    canvas.Fill(Path::Rectangle({0, floor - 18 * unit}, {Width(), floor}), Flat(Color::FromHex(0xfaf1e6)));
    // Furniture placed in turn from the left, each piece as wide as it needs.
    enum class Piece { Window, Bed, Desk, Shelf, Plant };
    // This is an order of preference as well as of position, since pieces are offered space in
    // this sequence. Values may repeat, as the shelf and window do.
    const Piece order[] = {Piece::Shelf,  Piece::Window, Piece::Bed,  Piece::Desk,
                           Piece::Window, Piece::Plant,  Piece::Shelf};
    // Indexed by the numeric value of Piece, so the entries must stay in the order of the
    // enumeration: window 300, bed 420, desk 520, shelf 360, plant 220.
    const float widths[] = {300, 420, 520, 360, 220};
    std::vector<Piece> chosen;
    float used = 0;
    for (Piece piece : order) {
        float width = widths[static_cast<int>(piece)] * unit;
        // A piece that does not fit is skipped, and later, narrower ones still get a try. For 1920
        // units the limit is 1840: shelf, window, bed and desk reach 1600, the second window would
        // make 1900 and is skipped, the plant brings it to 1820, and the last shelf is skipped.
        // The empty() test lets the first piece in regardless of width, so chosen is never empty.
        if (used + width > Width() - 80 * unit && !chosen.empty()) {
            continue;
        }
        chosen.push_back(piece);
        used += width;
    }
    // The window and bed belong to every width; narrow rooms keep those two only.
    if (Width() < 1000 * unit) {
        // This replaces the selection made above, so used has to be computed again or the gaps
        // would be wrong. A room of 900 units then has 720 in use and three gaps of 60.
        chosen = {Piece::Window, Piece::Bed};
        used = widths[0] * unit + widths[1] * unit;
    }
    // There is one more gap than there are pieces, counting both ends. In the 1920-unit case, 100
    // spare units over six gaps give about 16.7 each.
    float gap = (Width() - used) / static_cast<float>(chosen.size() + 1);
    float x = gap;
    for (Piece piece : chosen) {
        float width = widths[static_cast<int>(piece)] * unit;
        switch (piece) {
        case Piece::Window: {
            Window(canvas, x + 30 * unit, Y(0.12f), width - 60 * unit, Y(0.38f), Color::FromHex(0xfaf4ea));
            // One formula serves both curtains: subtracting side times a distance moves inwards
            // from either edge, and adding it moves outwards. The inner hem runs from 90 units in
            // at the rail, pulled towards 30, to 70 at the bottom, while the outer corner flares
            // 10 units beyond the edge.
            for (int side : {-1, 1}) {
                float edge = side < 0 ? x : x + width;
                std::vector<Vector2> curtain = {{edge, Y(0.08f)},
                                                {edge - static_cast<float>(side) * 90 * unit, Y(0.08f)}};
                auto drape = Curve::Quadratic({edge - static_cast<float>(side) * 90 * unit, Y(0.08f)},
                                              {edge - static_cast<float>(side) * 30 * unit, Y(0.35f)},
                                              {edge - static_cast<float>(side) * 70 * unit, Y(0.62f)});
                curtain.insert(curtain.end(), drape.begin(), drape.end());
                curtain.push_back({edge + static_cast<float>(side) * 10 * unit, Y(0.62f)});
                canvas.Fill(Path::Polygon(curtain),
                            Paint::Linear({edge - 90 * unit, 0}, {edge + 90 * unit, 0},
                                          {{0, Color::FromHex(0xc25b6e)},
                                           {0.5f, Color::FromHex(0xe07f8f)},
                                           {1, Color::FromHex(0xb04a5e)}}));
            }
            // The rail is painted after the curtains and reaches slightly below their top edge, so
            // it hides where they begin.
            canvas.Fill(Path::Rectangle({x - 20 * unit, Y(0.07f)}, {x + width + 20 * unit, Y(0.085f)}),
                        Flat(Color::FromHex(0x7a4a2e)));
            break;
        }
        case Piece::Bed: {
            float top = Y(0.5f);
            canvas.Fill(Path::RoundedRectangle({x, Y(0.38f)}, {x + 60 * unit, floor + 20 * unit}, 12 * unit),
                        Flat(Color::FromHex(0x8a5a3a)));
            canvas.Fill(
                Path::RoundedRectangle({x + 20 * unit, top}, {x + width, floor + 10 * unit}, 16 * unit),
                Paint::Vertical(top, Color::FromHex(0xffffff), floor, Color::FromHex(0xd9d4e6)));
            // The pillow spans 50 to 210 units from x. The blanket painted next starts at 200, so
            // it overlaps the pillow's end and looks pulled up over it.
            canvas.Fill(Path::Ellipse({x + 130 * unit, top + 10 * unit}, {80 * unit, 34 * unit}),
                        Flat(Color::FromHex(0xf7f4ff)));
            canvas.Fill(Path::Polygon({{x + 200 * unit, top - 6 * unit},
                                       {x + width + 6 * unit, top - 6 * unit},
                                       {x + width + 12 * unit, floor + 24 * unit},
                                       {x + 180 * unit, floor + 24 * unit}}),
                        Paint::Vertical(top, Color::FromHex(0x6d8fd1), floor, Color::FromHex(0x4a67a8)));
            // Folds begin to the right of the blanket's slanted edge. With the bed's 420 units
            // they fall at 260 and 350; the next would be at 440, past the end.
            for (float fold = x + 260 * unit; fold < x + width; fold += 90 * unit) {
                canvas.Fill(
                    Path::Stroke({{fold, top + 10 * unit}, {fold - 20 * unit, floor + 10 * unit}}, 4 * unit),
                    Flat(Color::FromHex(0x3c5691, 0.6f)));
            }
            break;
        }
        case Piece::Desk: {
            float top = Y(0.56f);
            canvas.Fill(Path::Rectangle({x, top}, {x + width, top + 22 * unit}),
                        Flat(Color::FromHex(0x9a6a45)));
            canvas.Fill(Path::Rectangle({x + 14 * unit, top + 22 * unit}, {x + 34 * unit, floor + 14 * unit}),
                        Flat(Color::FromHex(0x7a5033)));
            canvas.Fill(Path::Rectangle({x + width - 130 * unit, top + 22 * unit},
                                        {x + width - 14 * unit, floor + 14 * unit}),
                        Flat(Color::FromHex(0x86583a)));
            canvas.Fill(Path::Rectangle({x + width - 120 * unit, top + 50 * unit},
                                        {x + width - 24 * unit, top + 90 * unit}),
                        Flat(Color::FromHex(0x9a6a45)));
            Vector2 lamp{x + 70 * unit, top};
            canvas.Fill(Path::Stroke({lamp, lamp + Vector2{0, -90 * unit}}, 6 * unit),
                        Flat(Color::FromHex(0x3a3a44)));
            // The light is painted over the wall and the stem but before the shade and the books,
            // which keep their own colours.
            Glow(canvas, lamp + Vector2{0, -70 * unit}, 170 * unit, Color::FromHex(0xffe09a), 0.85f);
            canvas.Fill(
                Path::Polygon({lamp + Vector2{-40 * unit, -70 * unit}, lamp + Vector2{40 * unit, -70 * unit},
                               lamp + Vector2{22 * unit, -120 * unit},
                               lamp + Vector2{-22 * unit, -120 * unit}}),
                Flat(Color::FromHex(0xf2c46d)));
            const Color covers[] = {Color::FromHex(0x3f6fb5), Color::FromHex(0xc94c4c),
                                    Color::FromHex(0x4f9a6a)};
            for (int book = 0; book < 3; ++book) {
                // Books are 22 units wide on a 26-unit pitch, and each is 8 units shorter than the
                // one before: 70, 62 and 54. The loop count matches the three covers.
                float bx = x + 150 * unit + static_cast<float>(book) * 26 * unit;
                canvas.Fill(Path::Rectangle({bx, top - 70 * unit + static_cast<float>(book) * 8 * unit},
                                            {bx + 22 * unit, top}),
                            Flat(covers[book]));
            }
            break;
        }
        case Piece::Shelf: {
            float top = Y(0.22f);
            canvas.Fill(Path::Rectangle({x, top}, {x + width, floor + 10 * unit}),
                        Flat(Color::FromHex(0x8a5a3a)));
            canvas.Fill(Path::Rectangle({x + 14 * unit, top + 14 * unit}, {x + width - 14 * unit, floor}),
                        Flat(Color::FromHex(0x5e3b24)));
            // A compartment is 120 units high, its lower 12 being the board. The condition asks
            // for a whole compartment above the floor, so a leftover space at the bottom stays
            // empty.
            for (float shelf = top + 14 * unit; shelf + 120 * unit < floor; shelf += 120 * unit) {
                canvas.Fill(Path::Rectangle({x + 14 * unit, shelf + 108 * unit},
                                            {x + width - 14 * unit, shelf + 120 * unit}),
                            Flat(Color::FromHex(0x9a6a45)));
                // Books are at most 30 units wide and none starts within 40 units of the case's
                // right edge, so the last one cannot stick out of the case. At up to 100 units
                // tall they also stay under the board above, as 108 are free.
                for (float bx = x + 20 * unit; bx < x + width - 40 * unit;) {
                    float bookWidth = random.Uniform(16, 30) * unit;
                    float bookHeight = random.Uniform(70, 100) * unit;
                    const Color tones[] = {Color::FromHex(0xc25050), Color::FromHex(0x5a78b8),
                                           Color::FromHex(0xe0b040), Color::FromHex(0x4f9a6a),
                                           Color::FromHex(0x8a5aa8)};
                    Color color = tones[random.Integer(0, 4)];
                    canvas.Fill(Path::Rectangle({bx, shelf + 108 * unit - bookHeight},
                                                {bx + bookWidth, shelf + 108 * unit}),
                                Paint::Linear({bx, 0}, {bx + bookWidth, 0},
                                              {{0, color.Lighter(0.15f)}, {1, color.Shaded(0.25f)}}));
                    bx += bookWidth + 2 * unit;
                }
            }
            break;
        }
        case Piece::Plant: {
            float pot = floor - 10 * unit;
            for (int leaf = 0; leaf < 9; ++leaf) {
                // The leaves fan out around straight up, which is -Pi / 2 because y grows
                // downwards. Leaf 4 is upright, and leaves 0 and 8 lean 1.12 radians to either
                // side.
                float angle = -Pi / 2 + (static_cast<float>(leaf) - 4) * 0.28f;
                Vector2 base{x + width / 2, pot - 110 * unit};
                Vector2 tip =
                    base + Vector2{std::cos(angle), std::sin(angle)} * random.Uniform(160, 230) * unit;
                canvas.Fill(
                    Path::Ribbon(
                        Curve::Quadratic(base, Vector2::Lerp(base, tip, 0.5f) + Vector2{20 * unit, 0}, tip),
                        [unit](float t) { return 34 * unit * std::sin(Pi * t); }),
                    Paint::Vertical(tip.y, Color::FromHex(0x5fa85a), base.y, Color::FromHex(0x2f6b3a)));
            }
            // Painted after the leaves on purpose: they start 10 units below the rim, and the pot
            // hides their bases.
            canvas.Fill(
                Path::Polygon({{x + 40 * unit, pot - 120 * unit},
                               {x + width - 40 * unit, pot - 120 * unit},
                               {x + width - 64 * unit, pot + 20 * unit},
                               {x + 64 * unit, pot + 20 * unit}}),
                Paint::Vertical(pot - 120 * unit, Color::FromHex(0xd9744a), pot, Color::FromHex(0xa8502e)));
            break;
        }
        }
        x += width + gap;
    }
    // The rug shrinks with the room, but its gradient keeps a horizontal radius of 500 units. At
    // 1000 units wide the rug's radius is 400, so the darkest border colour is not reached at its
    // left and right ends.
    canvas.Fill(
        Path::Ellipse({X(0.5f), floor + 140 * unit}, {std::min(Width() * 0.4f, 500 * unit), 60 * unit}),
        Paint::Radial({X(0.5f), floor + 140 * unit}, {500 * unit, 60 * unit},
                      {{0, Color::FromHex(0xe8c65a)},
                       {0.6f, Color::FromHex(0xd9a640)},
                       {1, Color::FromHex(0xb5832e)}}));
}

// The wall is divided into equal bays that each hold a window and a locker row. The generator is
// used for nothing but the heights of the pinned notes.
void ScenePainter::SchoolHall(Canvas& canvas) {
    Random random(SeedOf(Scene::SchoolHall));
    float unit = Unit();
    float floor = Y(0.8f);
    canvas.FillAll(Paint::Vertical(0, Color::FromHex(0xf4ecd8), floor, Color::FromHex(0xe6dcc2)));
    canvas.Fill(Path::Rectangle({0, 0}, {Width(), Y(0.07f)}), Flat(Color::FromHex(0xd8cfb8)));
    canvas.Fill(Path::Rectangle({0, Y(0.07f)}, {Width(), Y(0.08f)}), Flat(Color::FromHex(0xbfb59c)));
    canvas.Fill(Path::Rectangle({0, Y(0.56f)}, {Width(), floor}),
                Paint::Vertical(Y(0.56f), Color::FromHex(0x9cc9b4), floor, Color::FromHex(0x7fb09b)));
    canvas.Fill(Path::Rectangle({0, Y(0.555f)}, {Width(), Y(0.57f)}), Flat(Color::FromHex(0x6f9c88)));
    // The positions 120, 600, 1080 and so on are repeated in the last loop of this method for the
    // reflections. Both loops must use the same start and step, or lights and reflections drift
    // apart.
    for (float x = 120 * unit; x < Width(); x += 480 * unit) {
        canvas.Fill(Path::Rectangle({x, Y(0.02f)}, {x + 200 * unit, Y(0.05f)}),
                    Flat(Color::FromHex(0xfffdf0)));
        Glow(canvas, {x + 100 * unit, Y(0.05f)}, 160 * unit, Color::FromHex(0xfffbe6), 0.5f);
    }
    // Bays along the wall: a window above a block of lockers, with a notice board between some bays.
    float bay = 600 * unit;
    // The width is rounded to a whole number of bays, at least one, and the bay is then stretched
    // or squeezed to fill the wall exactly. For 1920 units, 3.2 rounds to 3 and each bay becomes
    // 640 units wide.
    int bays = std::max(1, static_cast<int>(std::round(Width() / bay)));
    bay = Width() / static_cast<float>(bays);
    for (int index = 0; index < bays; ++index) {
        float left = static_cast<float>(index) * bay;
        Window(canvas, left + 60 * unit, Y(0.12f), bay - 120 * unit, Y(0.25f), Color::FromHex(0xf8f8f4));
        // Every other bay gives part of its locker row to a notice board.
        bool board = index % 2 == 1 || bays == 1;
        float lockersLeft = left + 50 * unit;
        // Lockers are counted on a 70-unit pitch between 50-unit margins, rounding down. A
        // 640-unit bay holds 7, or 3 with a board: the four given up free 280 units, and the board
        // uses 250 of them, 30 for spacing and 220 for itself.
        int count = static_cast<int>((bay - 100 * unit) / (70 * unit)) - (board ? 4 : 0);
        for (int locker = 0; locker < count; ++locker) {
            float lx = lockersLeft + static_cast<float>(locker) * 70 * unit;
            // Doors are 66 units wide on the 70-unit pitch, which leaves 4 units of wall between
            // neighbours.
            Path door = Path::Rectangle({lx, Y(0.42f)}, {lx + 66 * unit, floor - 4 * unit});
            canvas.Fill(door, Paint::Linear({lx, 0}, {lx + 66 * unit, 0},
                                            {{0, Color::FromHex(0x5b8fd6)}, {1, Color::FromHex(0x3f6fb5)}}));
            canvas.Fill(Path::Outline(door, 3 * unit), Flat(Color::FromHex(0x2f528a)));
            for (int vent = 0; vent < 4; ++vent) {
                float vy = Y(0.45f) + static_cast<float>(vent) * 10 * unit;
                canvas.Fill(Path::Rectangle({lx + 16 * unit, vy}, {lx + 50 * unit, vy + 4 * unit}),
                            Flat(Color::FromHex(0x2f528a)));
            }
            canvas.Fill(
                Path::RoundedRectangle({lx + 48 * unit, Y(0.6f)}, {lx + 56 * unit, Y(0.64f)}, 3 * unit),
                Flat(Color::FromHex(0xd6dce6)));
        }
        if (board) {
            float boardLeft = lockersLeft + static_cast<float>(count) * 70 * unit + 30 * unit;
            Path cork = Path::Rectangle({boardLeft, Y(0.44f)}, {boardLeft + 220 * unit, Y(0.62f)});
            canvas.Fill(cork, Flat(Color::FromHex(0xc99a66)));
            canvas.Fill(Path::Outline(cork, 8 * unit), Flat(Color::FromHex(0x8a5a3a)));
            const Color notes[] = {Color::FromHex(0xfff27a), Color::FromHex(0xff9fb8),
                                   Color::FromHex(0xa8e0ff), Color::FromHex(0xffffff)};
            for (int note = 0; note < 6; ++note) {
                // The six notes form two rows of three. Columns are 64 units apart for 50-unit
                // notes, so the last ends at 198 of the board's 220. Rows are 80 apart for 60-unit
                // notes, so a shift of up to 10 cannot make them collide.
                float nx = boardLeft + 20 * unit + static_cast<float>(note % 3) * 64 * unit;
                float ny = Y(0.46f) + static_cast<float>(note / 3) * 80 * unit + random.Uniform(0, 10) * unit;
                // Four colours serve six notes, so the last two reuse the first two.
                canvas.Fill(Path::Rectangle({nx, ny}, {nx + 50 * unit, ny + 60 * unit}),
                            Flat(notes[note % 4]));
                canvas.Fill(Path::Circle({nx + 25 * unit, ny + 6 * unit}, 5 * unit),
                            Flat(Color::FromHex(0xd64545)));
            }
        }
    }
    // Polished floor in tiles, with the ceiling lights reflected.
    canvas.Fill(Path::Rectangle({0, floor}, {Width(), Height()}),
                Paint::Vertical(floor, Color::FromHex(0xc9c2b4), Height(), Color::FromHex(0xa49b8c)));
    // The first line lies on the wall's foot. As step grows before it is added, the next ones
    // follow after 37.5 and then about 46.9 units, and the tiles appear larger towards the viewer.
    for (float y = floor, step = 30 * unit; y < Height(); step *= 1.25f, y += step) {
        canvas.Fill(Path::Rectangle({0, y}, {Width(), y + 2 * unit}), Flat(Color::FromHex(0x8f877a)));
    }
    for (float x = -Width(); x < Width() * 2; x += 120 * unit) {
        // Lines fan out from the middle in proportion to their distance from it: one that starts
        // 100 pixels to the right of X(0.5f) shifts another 220 and reaches the bottom edge 320
        // pixels away.
        float spread = (x - X(0.5f)) * 2.2f;
        canvas.Fill(Path::Stroke({{x, floor}, {x + spread, Height()}}, 2 * unit),
                    Flat(Color::FromHex(0x8f877a)));
    }
    for (float x = 120 * unit; x < Width(); x += 480 * unit) {
        // Each reflection is 40 units narrower than its light on both sides and fades to nothing
        // at the bottom edge. It is drawn over the tile lines, which show through.
        canvas.Fill(
            Path::Rectangle({x + 40 * unit, floor + 20 * unit}, {x + 160 * unit, Height()}),
            Paint::Vertical(floor, Color::FromHex(0xffffff, 0.35f), Height(), Color::FromHex(0xffffff, 0)));
    }
}

// The layers run from sky to headland, sea, sand and palms, and each one hides the lower edge of
// what lies behind it. Only the birds are added after the foreground.
void ScenePainter::SeaShore(Canvas& canvas) {
    Random random(SeedOf(Scene::SeaShore));
    float unit = Unit();
    float horizon = Y(0.5f);
    canvas.FillAll(Paint::Vertical(0, Color::FromHex(0x4d9be0), horizon, Color::FromHex(0xd3eefa)));
    Glow(canvas, {X(0.78f), Y(0.16f)}, 200 * unit, Color::FromHex(0xfffbe0), 0.9f);
    canvas.Fill(Path::Circle({X(0.78f), Y(0.16f)}, 46 * unit), Flat(Color::FromHex(0xfffbe8)));
    for (float x = random.Uniform(0, 200) * unit; x < Width(); x += random.Uniform(380, 560) * unit) {
        Cloud(canvas, random, {x, Y(random.Uniform(0.1f, 0.32f))}, random.Uniform(60, 100) * unit,
              Color::FromHex(0xffffff));
    }
    // A hazy headland on the horizon.
    canvas.Fill(Path::Smooth({{X(0.05f), horizon + 2},
                              {X(0.12f), horizon - 50 * unit},
                              {X(0.22f), horizon - 70 * unit},
                              {X(0.3f), horizon - 30 * unit},
                              {X(0.36f), horizon + 2}}),
                Flat(Color::FromHex(0x8fb4c4)));
    // The headland was drawn down to 2 pixels below the horizon; the sea now covers that strip, so
    // the two meet without a gap.
    canvas.Fill(Path::Rectangle({0, horizon}, {Width(), Y(0.74f)}),
                Paint::Linear({0, horizon}, {0, Y(0.74f)},
                              {{0, Color::FromHex(0x2f6fb5)},
                               {0.6f, Color::FromHex(0x2f9bb5)},
                               {1, Color::FromHex(0x58c7c0)}}));
    for (int wave = 0; wave < static_cast<int>(Width() / (30 * unit)); ++wave) {
        float t = random.Uniform(0, 1);
        // Squaring t crowds the waves towards the horizon: t = 0.5 lands just a quarter of the way
        // down. The same t sets the length and thickness, so near waves are larger, here 60 units
        // long against 20 at the horizon.
        float y = horizon + 6 * unit + (Y(0.72f) - horizon) * t * t;
        float x = random.Uniform(0, Width());
        float length = (20 + 80 * t) * unit;
        canvas.Fill(
            Path::Ribbon(Curve::Quadratic({x, y}, {x + length / 2, y - 4 * unit * (1 + t)}, {x + length, y}),
                         [unit, t](float s) { return (1 + 3 * t) * unit * std::sin(Pi * s); }),
            Flat(Color::FromHex(0xe8fbff, 0.7f)));
    }
    // Wet sand, the foam line and the dry beach.
    std::vector<Vector2> shore;
    // Dividing by 40 with 41 points puts the first exactly on the left edge and the last exactly
    // on the right, so the beach reaches both sides. The line swings 10 units up and down.
    for (int index = 0; index <= 40; ++index) {
        float x = Width() * static_cast<float>(index) / 40;
        shore.push_back({x, Y(0.72f) + std::sin(static_cast<float>(index) * 0.9f) * 10 * unit});
    }
    // A copy is closed through the bottom right and then the bottom left corner, in that order so
    // the outline does not cross. The open shore line is kept, as the two foam strokes still need
    // it.
    std::vector<Vector2> sand = shore;
    sand.push_back({Width(), Height()});
    sand.push_back({0, Height()});
    canvas.Fill(Path::Polygon(sand),
                Paint::Vertical(Y(0.72f), Color::FromHex(0xd9c08f), Height(), Color::FromHex(0xf2dcae)));
    canvas.Fill(Path::Stroke(shore, 9 * unit), Flat(Color::FromHex(0xffffff, 0.9f)));
    std::vector<Vector2> foam;
    for (const Vector2& point : shore) {
        foam.push_back(point + Vector2{0, 22 * unit});
    }
    canvas.Fill(Path::Stroke(foam, 4 * unit), Flat(Color::FromHex(0xffffff, 0.5f)));
    for (int shell = 0; shell < static_cast<int>(Width() / (60 * unit)); ++shell) {
        canvas.Fill(Path::Ellipse({random.Uniform(0, Width()), random.Uniform(Y(0.8f), Height())},
                                  {4 * unit, 3 * unit}),
                    Flat(Color::FromHex(0xfff4e6)));
    }
    for (float x = X(0.15f); x < Width(); x += 700 * unit) {
        // Rocks in a group shrink from 50 by 30 to 40 by 25 and 30 by 20 units, while their
        // centres are 50 apart, so they overlap. The middle one sits 12 units lower.
        for (int rock = 0; rock < 3; ++rock) {
            Vector2 center{x + static_cast<float>(rock) * 50 * unit,
                           Y(0.76f) + static_cast<float>(rock % 2) * 12 * unit};
            canvas.Fill(Path::Ellipse(center, {(50 - 10 * static_cast<float>(rock)) * unit,
                                               (30 - 5 * static_cast<float>(rock)) * unit}),
                        Paint::Vertical(center.y - 30 * unit, Color::FromHex(0x9a9590), center.y + 20 * unit,
                                        Color::FromHex(0x5f5a57)));
        }
    }
    // Palms in the foreground, leaning in towards the middle.
    for (float x = X(0.08f); x < Width(); x += 900 * unit) {
        // The sign is 1 left of X(0.5f) and -1 otherwise. It is applied to both the crown and the
        // curve's control point, so a trunk bends and leans to the same side.
        float lean = x < X(0.5f) ? 1.0f : -1.0f;
        Vector2 base{x, Height() - 40 * unit};
        Vector2 crown = base + Vector2{lean * 120 * unit, -620 * unit};
        auto trunk = Curve::Quadratic(base, base + Vector2{lean * 10 * unit, -330 * unit}, crown, 20);
        // The trunk's width tapers from 34 units at the base to 18 under the crown.
        canvas.Fill(Path::Ribbon(trunk, [unit](float t) { return (34 - 16 * t) * unit; }),
                    Paint::Linear({x - 20 * unit, 0}, {x + 20 * unit, 0},
                                  {{0, Color::FromHex(0x9a7048)}, {1, Color::FromHex(0x6e4c2e)}}));
        // Rings are placed on every second point of the trunk curve, starting at index 2 to leave
        // the foot plain. Using the curve's own points keeps them on the trunk when its bend is
        // changed.
        for (std::size_t ring = 2; ring < trunk.size(); ring += 2) {
            canvas.Fill(Path::Stroke({trunk[ring] + Vector2{-14 * unit, 0},
                                      trunk[ring] + Vector2{14 * unit, 4 * unit}},
                                     3 * unit),
                        Flat(Color::FromHex(0x5a3e26)));
        }
        for (int frond = 0; frond < 7; ++frond) {
            // Seven angles from -Pi to 0 in steps of Pi / 6 spread the fronds from left over the
            // top to right. The 120 units added to the tip's y make them droop: side tips hang 120
            // below the crown and the middle one 30, while the control point 60 above it makes
            // each rise first.
            float angle = -Pi + static_cast<float>(frond) * Pi / 6;
            Vector2 tip =
                crown + Vector2{std::cos(angle) * 250 * unit, std::sin(angle) * 90 * unit + 120 * unit};
            auto line =
                Curve::Quadratic(crown, crown + Vector2{std::cos(angle) * 150 * unit, -60 * unit}, tip, 16);
            canvas.Fill(
                Path::Ribbon(line,
                             [unit](float t) { return 46 * unit * std::sin(Pi * std::min(1.0f, t * 1.1f)); }),
                Paint::Vertical(crown.y - 80 * unit, Color::FromHex(0x4fa84a), crown.y + 120 * unit,
                                Color::FromHex(0x2d7a38)));
        }
    }
    for (int bird = 0; bird < 4; ++bird) {
        Vector2 center{random.Uniform(0, Width()), Y(random.Uniform(0.1f, 0.35f))};
        float size = random.Uniform(10, 18) * unit;
        // A bird is two curves that meet at center. The control points are higher than the wing
        // tips, so both wings arch upwards.
        canvas.Fill(Path::Stroke(Curve::Quadratic(center + Vector2{-size, -size * 0.3f},
                                                  center + Vector2{-size * 0.4f, -size * 0.6f}, center),
                                 2.5f * unit),
                    Flat(Color::FromHex(0x3a4a5a)));
        canvas.Fill(Path::Stroke(Curve::Quadratic(center, center + Vector2{size * 0.4f, -size * 0.6f},
                                                  center + Vector2{size, -size * 0.3f}),
                                 2.5f * unit),
                    Flat(Color::FromHex(0x3a4a5a)));
    }
}

void ScenePainter::NightSky(Canvas& canvas) {
    Random random(SeedOf(Scene::NightSky));
    float unit = Unit();
    canvas.FillAll(Paint::Linear({0, 0}, {0, Height()},
                                 {{0, Color::FromHex(0x0b1030)},
                                  {0.5f, Color::FromHex(0x26307a)},
                                  {0.75f, Color::FromHex(0x5a3d7a)},
                                  {1, Color::FromHex(0x2a1d40)}}));
    // The faint band is laid down before the stars, which keeps them crisp on top of it.
    canvas.FillSoft(Path::Ellipse({X(0.45f), Y(0.3f)}, {Width() * 0.7f, 60 * unit}, -0.25f),
                    Flat(Color::FromHex(0xc9c3ff)), 40 * unit, BlendMode::Over, 0.18f);
    // Dividing the area by the square of the unit keeps the count steady when the picture is
    // scaled: 1920 by 1080 with a unit of 1 gives 797 stars, and so does twice the size with a
    // unit of 2.
    for (int star = 0; star < static_cast<int>(Width() * Height() / (2600 * unit * unit)); ++star) {
        // Braced initialisers are evaluated from left to right, so x takes the first draw and y
        // the second.
        Vector2 center{random.Uniform(0, Width()), random.Uniform(0, Y(0.7f))};
        float size = random.Uniform(0.6f, 2.2f) * unit;
        // About 6 stars in 100 get a halo and grow by a factor of 1.6. The halo is painted before
        // the star so that the star stays bright.
        if (random.Uniform(0, 1) < 0.06f) {
            Glow(canvas, center, 14 * unit, Color::FromHex(0xdfe6ff), 0.6f);
            size *= 1.6f;
        }
        canvas.Fill(Path::Circle(center, size), Flat(Color::FromHex(0xffffff, random.Uniform(0.6f, 1))));
    }
    Vector2 moon{X(0.72f), Y(0.2f)};
    Glow(canvas, moon, 240 * unit, Color::FromHex(0xe8e6ff), 0.55f);
    // The gradient's centre is moved 20 units up and to the left of the disc's, which shades the
    // lower right. The opaque disc also covers stars that fell behind it.
    canvas.Fill(Path::Circle(moon, 70 * unit),
                Paint::Radial(moon + Vector2{-20 * unit, -20 * unit}, {110 * unit, 110 * unit},
                              {{0, Color::FromHex(0xfffbea)}, {1, Color::FromHex(0xd9d2b8)}}));
    for (int crater = 0; crater < 6; ++crater) {
        // Offsets of at most 40 per axis keep a crater's centre within about 57 units of the
        // moon's. With the largest radius of 14 it reaches roughly to the rim at 70.
        Vector2 offset{random.Uniform(-40, 40) * unit, random.Uniform(-40, 40) * unit};
        canvas.Fill(Path::Circle(moon + offset, random.Uniform(6, 14) * unit),
                    Flat(Color::FromHex(0xc9c0a2, 0.55f)));
    }
    // The farther ridge has to come first, since each ridge is filled down past the bottom edge
    // and the nearer one covers its lower part.
    Hills(canvas, random, Y(0.66f), 60 * unit, 300 * unit, Color::FromHex(0x3a2f6a),
          Color::FromHex(0x2c2452));
    Hills(canvas, random, Y(0.76f), 50 * unit, 220 * unit, Color::FromHex(0x231c44),
          Color::FromHex(0x1a1533));
    // A cottage on the near hill, its window lit.
    for (float x = X(0.3f); x < Width(); x += 1400 * unit) {
        float ground = Y(0.76f);
        // The wall goes 20 units below the ridge's base line, because the hill's outline rises and
        // falls around that line.
        canvas.Fill(Path::Rectangle({x, ground - 90 * unit}, {x + 130 * unit, ground + 20 * unit}),
                    Flat(Color::FromHex(0x1a1430)));
        canvas.Fill(Path::Polygon({{x - 20 * unit, ground - 88 * unit},
                                   {x + 65 * unit, ground - 160 * unit},
                                   {x + 150 * unit, ground - 88 * unit}}),
                    Flat(Color::FromHex(0x140f26)));
        // The light lies over the dark wall, and the pane is painted on top so that its edges
        // remain sharp.
        Glow(canvas, {x + 45 * unit, ground - 50 * unit}, 70 * unit, Color::FromHex(0xffd27a), 0.7f);
        canvas.Fill(Path::Rectangle({x + 30 * unit, ground - 66 * unit}, {x + 62 * unit, ground - 34 * unit}),
                    Flat(Color::FromHex(0xffd98a)));
    }
    for (float x = random.Uniform(0, 60) * unit; x < Width(); x += random.Uniform(50, 110) * unit) {
        // Just over half of the places get a tree, which leaves irregular gaps. Position and
        // height are drawn only when a tree is planted.
        if (random.Uniform(0, 1) < 0.55f) {
            Pine(canvas, x, Height() - random.Uniform(20, 110) * unit, random.Uniform(170, 320) * unit,
                 Color::FromHex(0x100c20));
        }
    }
    for (int firefly = 0; firefly < static_cast<int>(Width() / (80 * unit)); ++firefly) {
        Vector2 center{random.Uniform(0, Width()), random.Uniform(Y(0.8f), Height())};
        Glow(canvas, center, 10 * unit, Color::FromHex(0xe8ff8a), 0.8f);
    }
}

// Draws a ridge as the sum of two sine waves and fills everything beneath it. It takes exactly two
// draws, one phase for each wave, so ridges with equal settings still differ.
void ScenePainter::Hills(Canvas& canvas, Random& random, float baseY, float amplitude, float bumpWidth,
                         Color top, Color bottom) {
    std::vector<Vector2> ridge;
    float phase = random.Uniform(0, 2 * Pi);
    float second = random.Uniform(0, 2 * Pi);
    // The samples are 12 pixels apart and run past both sides of the canvas, so the ridge never
    // ends in view. The weights 0.6 and 0.4 add up to 1, which keeps y within amplitude of baseY,
    // and the gradient below starts at that highest possible point.
    for (float x = -20; x <= Width() + 20; x += 12) {
        float y = baseY - amplitude * (0.6f * std::sin(x / bumpWidth + phase) +
                                       0.4f * std::sin(x / (bumpWidth * 0.43f) + second));
        ridge.push_back({x, y});
    }
    ridge.push_back({Width() + 20, Height() + 10});
    ridge.push_back({-20, Height() + 10});
    canvas.Fill(Path::Polygon(ridge), Paint::Vertical(baseY - amplitude, top, Height(), bottom));
}

// Draws a tapering trunk and then a crown of overlapping circles that hides its top. All
// proportions derive from height, and the seven puffs take two draws each, 14 per tree.
void ScenePainter::Tree(Canvas& canvas, Random& random, float x, float groundY, float height, Color leaves,
                        Color trunk) {
    // Used as a half-width: a tree 300 pixels high gets 18, so its trunk is 36 across at the
    // ground.
    float trunkWidth = height * 0.06f;
    canvas.Fill(Path::Polygon({{x - trunkWidth, groundY},
                               {x + trunkWidth, groundY},
                               {x + trunkWidth * 0.6f, groundY - height * 0.6f},
                               {x - trunkWidth * 0.6f, groundY - height * 0.6f}}),
                Paint::Linear({x - trunkWidth, 0}, {x + trunkWidth, 0},
                              {{0, trunk.Lighter(0.1f)}, {1, trunk.Shaded(0.3f)}}));
    Vector2 crown{x, groundY - height * 0.68f};
    float radius = height * 0.3f;
    for (int puff = 0; puff < 7; ++puff) {
        // Steps of 0.9 radians plus up to 0.5 take the puffs almost once around the crown, at
        // uneven distances.
        float angle = static_cast<float>(puff) * 0.9f + random.Uniform(0, 0.5f);
        Vector2 center = crown + Vector2{std::cos(angle) * radius * 0.7f, std::sin(angle) * radius * 0.5f};
        float size = radius * random.Uniform(0.55f, 0.75f);
        canvas.Fill(Path::Circle(center, size),
                    Paint::Radial(center + Vector2{-size * 0.3f, -size * 0.4f}, {size * 1.4f, size * 1.4f},
                                  {{0, leaves.Lighter(0.18f)}, {1, leaves.Shaded(0.25f)}}));
    }
    // The ring of puffs can leave its middle open, so one more circle, lighter than the rest,
    // closes it.
    canvas.Fill(Path::Circle(crown + Vector2{0, -radius * 0.2f}, radius * 0.7f),
                Paint::Radial(crown + Vector2{-radius * 0.3f, -radius * 0.5f}, {radius * 1.2f, radius * 1.2f},
                              {{0, leaves.Lighter(0.25f)}, {1, leaves.Shaded(0.1f)}}));
}

// Stacks four triangles in one flat colour, each narrower than the one below. For a height of 200
// their bases are 20, 60, 100 and 140 above the ground and each is 76 tall, so they overlap and
// the tip reaches 216. No random numbers are used.
void ScenePainter::Pine(Canvas& canvas, float x, float groundY, float height, Color color) {
    canvas.Fill(
        Path::Rectangle({x - height * 0.025f, groundY - height * 0.15f}, {x + height * 0.025f, groundY}),
        Flat(color));
    for (int tier = 0; tier < 4; ++tier) {
        float bottom = groundY - height * (0.1f + 0.2f * static_cast<float>(tier));
        float half = height * (0.28f - 0.05f * static_cast<float>(tier));
        canvas.Fill(Path::Polygon({{x - half, bottom}, {x + half, bottom}, {x, bottom - height * 0.38f}}),
                    Flat(color));
    }
}

void ScenePainter::Cloud(Canvas& canvas, Random& random, Vector2 center, float size, Color color) {
    // The ellipse and five circles are collected in one Path and filled once. Filling them one by
    // one would apply the 0.92 opacity again wherever they overlap and make the parts visible.
    Path cloud = Path::Ellipse(center + Vector2{0, size * 0.3f}, {size * 2.2f, size * 0.45f});
    for (int puff = 0; puff < 5; ++puff) {
        float offset = (static_cast<float>(puff) - 2) * size * 0.8f;
        cloud.Add(Path::Circle(center + Vector2{offset, -random.Uniform(0, size * 0.4f)},
                               size * random.Uniform(0.55f, 0.85f)));
    }
    canvas.Fill(cloud, Paint::Vertical(center.y - size, color, center.y + size * 0.7f, color.Shaded(0.12f)),
                BlendMode::Over, 0.92f);
}

// Fades a colour out from center. With a strength of 0.8 the alpha is 0.8 in the middle, 0.28 at
// 35 percent of the radius and 0 at the rim, so the circle shows no edge. Callers paint it before
// the object that should stay sharp.
void ScenePainter::Glow(Canvas& canvas, Vector2 center, float radius, Color color, float strength) {
    canvas.Fill(Path::Circle(center, radius), Paint::Radial(center, {radius, radius},
                                                            {{0, color.WithAlpha(strength)},
                                                             {0.35f, color.WithAlpha(strength * 0.35f)},
                                                             {1, color.WithAlpha(0)}}));
}

// Expects left, top, width and height in canvas pixels, already scaled. The view is painted first,
// then the frame and bars over its edges, and the sill is added below the given height.
void ScenePainter::Window(Canvas& canvas, float left, float top, float width, float height, Color frame) {
    float unit = Unit();
    // The view is painted on its own small canvas, so the trees outside stay inside the frame.
    Canvas view(static_cast<int>(width), static_cast<int>(height));
    view.FillAll(Paint::Vertical(0, Color::FromHex(0x7ec0ee), height, Color::FromHex(0xd8f0fb)));
    // Seeding from the position gives windows in different places different trees and leaves the
    // caller's sequence untouched. For left = 60 and top = 100 the seed is 880.
    Random random(static_cast<std::uint64_t>(left * 13 + top));
    for (float x = random.Uniform(0, 40) * unit; x < width; x += random.Uniform(50, 90) * unit) {
        float size = random.Uniform(30, 55) * unit;
        // Coordinates here are relative to the small canvas, so left and top are not added. The
        // grass painted next hides the lower part of these circles.
        view.Fill(Path::Circle({x, height * 0.78f - size * 0.3f}, size), Flat(Color::FromHex(0x8fc48a)));
    }
    view.Fill(Path::Rectangle({0, height * 0.78f}, {width, height}), Flat(Color::FromHex(0x6fa86a)));
    // Size and position are cut to whole pixels, so the view can fall short of the exact rectangle
    // by a fraction; the frame is drawn afterwards along that edge.
    canvas.Draw(view, static_cast<int>(left), static_cast<int>(top));
    Path pane = Path::Rectangle({left, top}, {left + width, top + height});
    canvas.Fill(Path::Outline(pane, 12 * unit), Flat(frame));
    canvas.Fill(
        Path::Rectangle({left + width / 2 - 5 * unit, top}, {left + width / 2 + 5 * unit, top + height}),
        Flat(frame));
    canvas.Fill(
        Path::Rectangle({left, top + height / 2 - 5 * unit}, {left + width, top + height / 2 + 5 * unit}),
        Flat(frame));
    canvas.Fill(Path::Rectangle({left - 16 * unit, top + height},
                                {left + width + 16 * unit, top + height + 14 * unit}),
                Flat(frame.Shaded(0.1f)));
}
