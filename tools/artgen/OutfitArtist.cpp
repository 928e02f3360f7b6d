/*
 * Draws one outfit onto a canvas layer, fitted to the measurements of a figure. Draw picks the
 * colours and pieces for an outfit, and each piece is cut from the body shape or an outline on its
 * own blank canvas the size of the layer. Patterns and folds are then painted on that canvas with
 * the Atop blend, which keeps them inside the cloth, and Finish shades the piece, outlines it and
 * puts it on the layer. The order of the Finish calls is therefore the stacking order, with later
 * pieces covering earlier ones. Small details such as buttons and drawstrings are painted straight
 * on the layer, so they have to follow the garment they sit on.
 */
#include "OutfitArtist.h"

#include "Curve.h"
#include "Palette.h"
#include "Random.h"

#include <cmath>

namespace {

// Stands in for infinity in the erase shapes and stripes. It must stay larger than any canvas
// coordinate in use, or cuts would stop short and leave strips of cloth behind.
constexpr float Far = 3000;

// Everything on the far side of the line through the point, looking along the direction.
Path HalfPlane(Vector2 point, Vector2 direction) {
    // Only the heading of the direction counts, since its length is replaced by Far. It must not
    // be a zero vector, which has no heading to normalize.
    Vector2 along = direction.Normalized() * Far;
    Vector2 side = along.Perpendicular();
    // The shape is really a rectangle, 6000 wide and 3000 deep, with the point in the middle of
    // its near edge.
    return Path::Polygon({point + side, point + side + along, point - side + along, point - side});
}

// Eight corners alternate between tips on the axes and inner corners a quarter of the radius out
// both ways. A radius of 26 puts the inner corners 6.5 from the centre on each axis, which gives
// the pinched four-pointed star.
Path Sparkle(Vector2 center, float radius) {
    return Path::Polygon({center + Vector2{0, -radius}, center + Vector2{radius * 0.25f, -radius * 0.25f},
                          center + Vector2{radius, 0}, center + Vector2{radius * 0.25f, radius * 0.25f},
                          center + Vector2{0, radius}, center + Vector2{-radius * 0.25f, radius * 0.25f},
                          center + Vector2{-radius, 0}, center + Vector2{-radius * 0.25f, -radius * 0.25f}});
}

} // namespace

OutfitArtist::OutfitArtist(Canvas& layer, const Figure& figure) : _layer(layer), _figure(figure) {}

// Garments go on from the inside out: the lower half first, then sleeves, then tops, then collars,
// belts and buttons. Moving a Finish call changes which piece hides which, even when the shapes
// stay the same.
void OutfitArtist::Draw(Outfit outfit) {
    const Figure& figure = _figure;
    float middle = figure.centerX;
    switch (outfit) {
    case Outfit::Casual: {
        Color shirt = Color::FromHex(0xf27a6b);
        Color denim = Color::FromHex(0x4a6fa5);
        Canvas skirt = Skirt(figure.waistY - 6, 880, figure.hipHalfWidth + 48, denim);
        Fold(skirt, {{middle - 40, figure.hipY - 20}, {middle - 55, 870}}, denim);
        Fold(skirt, {{middle + 45, figure.hipY - 10}, {middle + 62, 872}}, denim);
        Finish(skirt, denim);
        // Sleeves come before the top so that the body of the shirt covers their upper ends and
        // outlines.
        Sleeves(0.55f, shirt);
        // The hem lies 24 below the start of the skirt, so the overlap hides the waistband and
        // leaves no gap.
        Canvas top = Top(Neckline::Crew, figure.waistY + 18, shirt);
        Vector2 star{middle + 6, figure.chestY - 10};
        top.Fill(Sparkle(star, 26), Paint::Solid(Color::FromHex(0xffe8a3)), BlendMode::Atop);
        Finish(top, shirt);
        break;
    }
    case Outfit::SchoolUniform: {
        Color navy = Color::FromHex(0x2d3a66);
        Color white = Color::FromHex(0xf4f4f8);
        Color red = Color::FromHex(0xd0343f);
        Canvas skirt = Skirt(figure.waistY - 6, 890, figure.hipHalfWidth + 40, navy);
        // The pleats fan out towards the hem: the outermost starts 90 from the middle and ends 90
        // + 27 = 117 from it.
        for (int pleat = -3; pleat <= 3; ++pleat) {
            float x = middle + static_cast<float>(pleat) * 30;
            Fold(skirt, {{x, figure.waistY + 10}, {x + static_cast<float>(pleat) * 9, 892}}, navy);
        }
        // The stripe spans the whole canvas and relies on Atop to trim it to the skirt. It follows
        // the pleats, so it runs over them.
        skirt.Fill(Path::Rectangle({0, 858}, {Far, 866}), Paint::Solid(white), BlendMode::Atop, 0.85f);
        Finish(skirt, navy);
        Sleeves(1.95f, navy);
        Canvas shirt = Top(Neckline::Collar, figure.waistY, white, 3);
        Finish(shirt, white);
        // The shirt is already on the layer at this point, so it shows through the open front of
        // the blazer.
        Canvas blazer = Top(Neckline::Open, figure.hipY - 40, navy);
        Finish(blazer, navy);
        Canvas lapels = Blank();
        lapels.Fill(Lapels(figure.chestY + 40, 52), Paint::Solid(navy.Lighter(0.12f)));
        Finish(lapels, navy);
        Canvas collar = Blank();
        collar.Fill(Collar(34, 46), Paint::Solid(white));
        Finish(collar, white);
        Canvas bow = Blank();
        Vector2 knot{middle, figure.shoulderY + 22};
        bow.Fill(Path::Polygon({knot, knot + Vector2{-40, -16}, knot + Vector2{-38, 20}}), Paint::Solid(red));
        bow.Fill(Path::Polygon({knot, knot + Vector2{40, -16}, knot + Vector2{38, 20}}), Paint::Solid(red));
        bow.Fill(Path::Polygon({knot + Vector2{-6, 4}, knot + Vector2{6, 4}, knot + Vector2{16, 58},
                                knot + Vector2{-16, 58}}),
                 Paint::Solid(red.Shaded(0.1f)));
        // The knot goes last on this canvas to cover the point where both loops and the tails
        // meet.
        bow.Fill(Path::Circle(knot, 9), Paint::Solid(red.Shaded(0.15f)));
        Finish(bow, red);
        Buttons(middle + 26, figure.chestY + 60, figure.hipY - 70, 2, Color::FromHex(0xd9b45a));
        break;
    }
    case Outfit::SummerDress: {
        Color yellow = Color::FromHex(0xf6c945);
        // Skirt and top are both kept unfinished until the flowers are on, because Finish would
        // put them on the layer without the print.
        Canvas skirt = Skirt(figure.waistY - 8, 960, figure.hipHalfWidth + 95, yellow);
        Canvas top = Top(Neckline::Straps, figure.waistY + 4, yellow);
        // The straps are added to the canvas of the top rather than drawn separately, so they
        // share its outline and shading. They start at chestY - 40, near the neckline cut, and run
        // up to the shoulders.
        for (int side : {-1, 1}) {
            float x = middle + static_cast<float>(side) * figure.chestHalfWidth * 0.55f;
            top.Fill(
                Path::Stroke(
                    {{x, figure.chestY - 40}, {x + static_cast<float>(side) * 6, figure.shoulderY - 4}}, 11),
                Paint::Solid(yellow));
        }
        // The constant seed fixes the flower pattern. One generator serves both pieces, the skirt
        // taking the first 70 positions and the top the next 70, so swapping the pieces or
        // changing the count moves the flowers.
        Random random(4711);
        for (Canvas* piece : {&skirt, &top}) {
            for (int flower = 0; flower < 70; ++flower) {
                // Braces make the compiler evaluate x before y. With an ordinary function call the
                // order would be unspecified, and the pattern could differ between compilers.
                Vector2 center{random.Uniform(middle - 260, middle + 260),
                               random.Uniform(figure.chestY - 60, 980)};
                for (int petal = 0; petal < 5; ++petal) {
                    // 1.2566 is a fifth of a full turn in radians, so the five petals sit evenly
                    // around the centre.
                    float angle = static_cast<float>(petal) * 1.2566f;
                    piece->Fill(Path::Circle(center + Vector2{std::cos(angle), std::sin(angle)} * 5, 4),
                                Paint::Solid(Color::FromHex(0xffffff, 0.9f)), BlendMode::Atop);
                }
                piece->Fill(Path::Circle(center, 2.5f), Paint::Solid(Color::FromHex(0xe8703a)),
                            BlendMode::Atop);
            }
        }
        // Folds follow the flowers so that the shadow falls across the print as well as the cloth.
        Fold(skirt, {{middle - 30, figure.hipY}, {middle - 90, 955}}, yellow);
        Fold(skirt, {{middle + 40, figure.hipY}, {middle + 100, 955}}, yellow);
        Finish(skirt, yellow);
        Finish(top, yellow);
        // The belt covers waistY - 9 to waistY + 9, which hides the join between the skirt,
        // starting at waistY - 8, and the top, ending at waistY + 4.
        Belt(figure.waistY, Color::FromHex(0xffffff));
        break;
    }
    case Outfit::Hoodie:
    case Outfit::Cardigan: {
        bool hoodie = outfit == Outfit::Hoodie;
        Color knit = hoodie ? Color::FromHex(0xb79be0) : Color::FromHex(0xf19cb8);
        Color below = hoodie ? Color::FromHex(0x3f5f8f) : Color::FromHex(0x6a7f5a);
        if (hoodie) {
            Canvas jeans = Trousers(figure.waistY, below);
            Fold(jeans, {{middle - 60, figure.hipY + 40}, {middle - 50, 990}}, below);
            Finish(jeans, below);
        } else {
            Canvas skirt = Skirt(figure.waistY - 6, 900, figure.hipHalfWidth + 30, below);
            // The stripes are translucent, so a crossing looks lighter than either stripe alone:
            // 0.6 and 0.5 together cover 1 - 0.4 * 0.5 = 0.8 of the cloth.
            for (float y = figure.waistY + 20; y < 900; y += 36) {
                skirt.Fill(Path::Rectangle({0, y}, {Far, y + 6}), Paint::Solid(below.Lighter(0.3f)),
                           BlendMode::Atop, 0.6f);
            }
            for (float x = middle - 200; x < middle + 200; x += 36) {
                skirt.Fill(Path::Rectangle({x, 0}, {x + 6, Far}), Paint::Solid(below.Lighter(0.3f)),
                           BlendMode::Atop, 0.5f);
            }
            Finish(skirt, below);
            Canvas blouse = Top(Neckline::Collar, figure.waistY + 10, Color::FromHex(0xfaf7f2), 3);
            Finish(blouse, Color::FromHex(0xfaf7f2));
        }
        if (hoodie) {
            // The hood is finished before the sleeves and top, so they overlap its lower part and
            // it reads as lying behind the neck.
            Canvas hood = Blank();
            hood.Fill(Path::Smooth({{middle - 78, figure.shoulderY - 6},
                                    {middle - 60, figure.shoulderY - 40},
                                    {middle, figure.shoulderY - 48},
                                    {middle + 60, figure.shoulderY - 40},
                                    {middle + 78, figure.shoulderY - 6},
                                    {middle, figure.shoulderY + 26}}),
                      Paint::Solid(knit.Shaded(0.15f)));
            Finish(hood, knit);
        }
        Sleeves(1.95f, knit);
        Canvas top = Top(hoodie ? Neckline::Crew : Neckline::Open, figure.hipY - (hoodie ? 30 : 10), knit);
        // The ribbed band reaches from here to the hem set in the call above: 22 high on the
        // hoodie (hipY - 52 to hipY - 30) and 18 on the cardigan (hipY - 28 to hipY - 10).
        top.Fill(Path::Rectangle({0, hoodie ? figure.hipY - 52 : figure.hipY - 28}, {Far, Far}),
                 Paint::Solid(knit.Shaded(0.15f)), BlendMode::Atop);
        Finish(top, knit);
        if (hoodie) {
            Canvas pocket = Blank();
            // The lower edge stops 4 above the ribbed band, so the pocket does not run into it.
            pocket.Fill(Path::Polygon({{middle - 62, figure.waistY + 10},
                                       {middle + 62, figure.waistY + 10},
                                       {middle + 80, figure.hipY - 56},
                                       {middle - 80, figure.hipY - 56}}),
                        Paint::Solid(knit.Shaded(0.06f)));
            Finish(pocket, knit);
            for (int side : {-1, 1}) {
                float x = middle + static_cast<float>(side) * 22;
                // The drawstrings bypass Finish and so get no outline or shading. They must come
                // after the top is on the layer, or it would cover them.
                _layer.Fill(Path::Stroke({{x, figure.shoulderY + 12},
                                          {x + static_cast<float>(side) * 3, figure.shoulderY + 90}},
                                         4),
                            Paint::Solid(Color::FromHex(0xffffff)));
            }
        } else {
            Buttons(middle + 40, figure.chestY - 10, figure.hipY - 40, 4, Color::FromHex(0xffffff));
        }
        break;
    }
    case Outfit::BallGown: {
        Color blue = Color::FromHex(0x2f4fb8);
        // The hem half-width is a fixed 250 here, not derived from the hips as in the other
        // skirts.
        Canvas skirt = Skirt(figure.waistY - 10, 1040, 250, blue);
        // The outermost fold ends 4 * 34 + 4 * 30 = 256 from the middle, beyond the hem half-width
        // of 250. Atop trims whatever falls outside the cloth.
        for (int fold = -4; fold <= 4; ++fold) {
            float x = middle + static_cast<float>(fold) * 34;
            Fold(skirt, {{x, figure.waistY + 20}, {x + static_cast<float>(fold) * 30, 1030}}, blue);
        }
        Canvas bodice = Top(Neckline::OffShoulder, figure.waistY + 10, blue, 3);
        Random random(1789);
        for (Canvas* piece : {&skirt, &bodice}) {
            // The gradient is set in canvas coordinates, not relative to each piece, so skirt and
            // bodice have the same shade where they meet. At 0.6 opacity it also softens the folds
            // already on the skirt.
            piece->FillAll(Paint::Linear({0, figure.chestY}, {0, 1000},
                                         {{0, blue.Lighter(0.15f)}, {1, blue.Shaded(0.25f)}}),
                           BlendMode::Atop, 0.6f);
            for (int sparkle = 0; sparkle < 60; ++sparkle) {
                // Each sparkle draws three random numbers: x, y, then the radius. Adding or
                // reordering a draw shifts every later sparkle, including those on the bodice.
                Vector2 center{random.Uniform(middle - 300, middle + 300),
                               random.Uniform(figure.chestY - 40, 1000)};
                piece->Fill(Sparkle(center, random.Uniform(3, 8)), Paint::Solid({1, 1, 1, 0.9f}),
                            BlendMode::Atop);
            }
        }
        Finish(skirt, blue);
        Finish(bodice, blue);
        Belt(figure.waistY, Color::FromHex(0xe9d27c));
        break;
    }
    case Outfit::WinterCoat: {
        Color red = Color::FromHex(0xb8323a);
        Color fur = Color::FromHex(0xf5efe6);
        Sleeves(1.9f, red);
        Canvas coat = Top(Neckline::Collar, 1040, red, 8);
        Canvas flare = Skirt(figure.waistY, 1040, figure.hipHalfWidth + 70, red);
        // The flare is merged into the coat before Finish, so the two are outlined as one garment
        // with no line across the waist.
        coat.Draw(flare, 0, 0);
        Fold(coat, {{middle - 50, figure.hipY}, {middle - 80, 1000}}, red);
        Fold(coat, {{middle + 55, figure.hipY}, {middle + 90, 1000}}, red);
        coat.Fill(Path::Stroke({{middle, figure.shoulderY + 30}, {middle, 1040}}, 3),
                  Paint::Solid(Palette::LineFor(red)), BlendMode::Atop);
        Finish(coat, red);
        for (int side : {-1, 1}) {
            Canvas cuff = Blank();
            Vector2 elbow = figure.Elbow(side);
            Vector2 wrist = figure.Wrist(side);
            // The cuff ends at 0.9 of the forearm, exactly where the 1.9 sleeve is cut, and is
            // wider than the forearm, so it covers the raw end of the sleeve. Change the two
            // together.
            cuff.Fill(Path::Capsule(Vector2::Lerp(elbow, wrist, 0.78f), figure.forearmRadius + 5,
                                    Vector2::Lerp(elbow, wrist, 0.9f), figure.forearmRadius + 4),
                      Paint::Solid(fur));
            Finish(cuff, fur);
        }
        Canvas collar = Blank();
        Random random(99);
        for (int puff = 0; puff < 26; ++puff) {
            // Dividing by 25, one less than the number of puffs, makes t reach exactly 1 on the
            // last one.
            float t = static_cast<float>(puff) / 25;
            // The angle runs from 9 to 171 degrees. With y growing downwards, the puffs hang in an
            // arc from about 95 left of the middle, down to shoulderY + 36, and back up to 95 on
            // the right.
            float angle = 3.14159f * (0.05f + 0.9f * t);
            Vector2 center{middle - std::cos(angle) * 96, figure.shoulderY - 4 + std::sin(angle) * 40};
            collar.Fill(Path::Circle(center, random.Uniform(17, 24)), Paint::Solid(fur));
        }
        // All the puffs share one canvas, so the outline goes round the whole collar rather than
        // round each puff.
        Finish(collar, fur);
        Belt(figure.waistY, red.Shaded(0.45f));
        Buttons(middle - 26, figure.chestY - 10, figure.waistY - 24, 3, Color::FromHex(0xe9d27c));
        Buttons(middle + 26, figure.chestY - 10, figure.waistY - 24, 3, Color::FromHex(0xe9d27c));
        break;
    }
    case Outfit::Suit:
    case Outfit::Vest: {
        bool suit = outfit == Outfit::Suit;
        Color jacket = suit ? Color::FromHex(0x4a4d57) : Color::FromHex(0x2f5d50);
        Color shirtColor = suit ? Color::FromHex(0xf2f2f4) : Color::FromHex(0xe9eef6);
        Color trousers = suit ? Color::FromHex(0x3b3e47) : Color::FromHex(0x3a3a44);
        Canvas legs = Trousers(figure.waistY, trousers);
        Fold(legs, {{middle - 50, figure.hipY + 20}, {middle - 48, 1000}}, trousers);
        Fold(legs, {{middle + 50, figure.hipY + 20}, {middle + 48, 1000}}, trousers);
        Finish(legs, trousers);
        // The suit sleeve nearly reaches the wrist in jacket cloth. The vest shows the shirt's own
        // sleeve, ending 45% of the way down the forearm.
        Sleeves(suit ? 1.95f : 1.45f, suit ? jacket : shirtColor);
        Canvas shirt = Top(Neckline::Collar, figure.waistY + 20, shirtColor, 3);
        Finish(shirt, shirtColor);
        Canvas collar = Blank();
        collar.Fill(Collar(30, 40), Paint::Solid(shirtColor));
        Finish(collar, shirtColor);
        Canvas tie = Blank();
        Color tieColor = suit ? Color::FromHex(0x8c2a3c) : Color::FromHex(0x1f2a44);
        Vector2 knot{middle, figure.shoulderY + 18};
        tie.Fill(Path::Polygon({knot + Vector2{-10, -8}, knot + Vector2{10, -8}, knot + Vector2{7, 12},
                                knot + Vector2{-7, 12}}),
                 Paint::Solid(tieColor));
        tie.Fill(Path::Polygon({knot + Vector2{-7, 12}, knot + Vector2{7, 12}, knot + Vector2{17, 150},
                                knot + Vector2{0, 172}, knot + Vector2{-17, 150}}),
                 Paint::Solid(tieColor));
        Finish(tie, tieColor);
        // The outer garment goes on after the tie and collar, so they stay visible only within its
        // front opening.
        Canvas outer =
            Top(Neckline::Open, suit ? figure.hipY - 10 : figure.waistY + 30, jacket, suit ? 6 : 4);
        if (!suit) {
            // A vest leaves the shoulders and arms in shirt sleeves.
            for (int side : {-1, 1}) {
                // The erased arm is grown by 10 while the vest is grown by 4, so no rim of vest is
                // left along the arm. This has to happen before Finish for the outline to follow
                // the new armholes.
                outer.Fill(figure.Arm(side, 10), Paint::Solid({}), BlendMode::Erase);
            }
        }
        Finish(outer, jacket);
        if (suit) {
            Canvas lapels = Blank();
            lapels.Fill(Lapels(figure.chestY + 50, 58), Paint::Solid(jacket.Lighter(0.1f)));
            Finish(lapels, jacket);
        }
        Buttons(middle + 30, figure.chestY + 60, figure.waistY + (suit ? 30 : 10), suit ? 2 : 3,
                Color::FromHex(0x1f1f24));
        break;
    }
    case Outfit::LeatherJacket: {
        Color leather = Color::FromHex(0x2b2a31);
        Color shirt = Color::FromHex(0xc9413b);
        Color denim = Color::FromHex(0x35507a);
        Canvas jeans = Trousers(figure.waistY, denim);
        Finish(jeans, denim);
        Canvas tee = Top(Neckline::Crew, figure.waistY + 30, shirt, 3);
        Finish(tee, shirt);
        Sleeves(1.95f, leather);
        Canvas jacket = Top(Neckline::Open, figure.waistY + 40, leather, 7);
        // The waistband is 24 high, from here to the hem at waistY + 40.
        jacket.Fill(Path::Rectangle({0, figure.waistY + 16}, {Far, Far}), Paint::Solid(leather.Lighter(0.1f)),
                    BlendMode::Atop);
        Finish(jacket, leather);
        Canvas lapels = Blank();
        lapels.Fill(Lapels(figure.chestY + 10, 66), Paint::Solid(leather.Lighter(0.15f)));
        Finish(lapels, leather);
        for (int side : {-1, 1}) {
            float x = middle + static_cast<float>(side) * 44;
            _layer.Fill(
                Path::Stroke(
                    {{x, figure.chestY + 20}, {x + static_cast<float>(side) * 4, figure.waistY + 36}}, 3),
                Paint::Solid(Color::FromHex(0xb8b8c0)));
        }
        break;
    }
    case Outfit::Sweater: {
        Color knit = Color::FromHex(0xe08a3c);
        Color trousers = Color::FromHex(0x4a4036);
        Canvas legs = Trousers(figure.waistY, trousers);
        Finish(legs, trousers);
        Sleeves(1.95f, knit);
        Canvas top = Top(Neckline::Crew, figure.hipY - 20, knit);
        // Cable knit: columns of small chevrons.
        for (int column = -2; column <= 2; ++column) {
            float x = middle + static_cast<float>(column) * 46;
            // The chevrons may run past the hem at hipY - 20, since Atop drops what lies off the
            // knit.
            for (float y = figure.shoulderY + 40; y < figure.hipY; y += 22) {
                top.Fill(Path::Stroke({{x - 9, y}, {x, y + 9}, {x + 9, y}}, 3),
                         Paint::Solid(knit.Shaded(0.25f)), BlendMode::Atop, 0.7f);
            }
        }
        // The plain band goes over the chevrons, hiding the cable pattern in the last 26 above the
        // hem.
        top.Fill(Path::Rectangle({0, figure.hipY - 46}, {Far, Far}), Paint::Solid(knit.Shaded(0.12f)),
                 BlendMode::Atop);
        Finish(top, knit);
        // The collar is a separate piece laid along the neckline, so it covers the cut edge of the
        // top and has its own outline.
        Canvas collar = Blank();
        collar.Fill(
            Path::Ribbon(Curve::Quadratic({middle - figure.neckHalfWidth - 14, figure.shoulderY - 14},
                                          {middle, figure.shoulderY + 26},
                                          {middle + figure.neckHalfWidth + 14, figure.shoulderY - 14}),
                         [](float) { return 16.0f; }),
            Paint::Solid(knit.Shaded(0.1f)));
        Finish(collar, knit);
        break;
    }
    }
}

Canvas OutfitArtist::Blank() const {
    // Matching the layer's size means every piece uses layer coordinates and can be drawn back at
    // 0, 0 without an offset.
    return Canvas(_layer.Width(), _layer.Height());
}

// Starts from the body shape widened by grow, then erases what lies below the hem and above the
// neckline. A larger grow lets an outer garment cover an inner one, such as 3 for the uniform
// shirt or the suit's 6 over its shirt's 3. The caller still has to call Finish.
Canvas OutfitArtist::Top(Neckline neckline, float hemY, Color cloth, float grow) const {
    const Figure& figure = _figure;
    float middle = figure.centerX;
    Canvas piece = Blank();
    piece.Fill(figure.Torso(grow), Paint::Solid(cloth));
    piece.Fill(Path::Rectangle({-Far, hemY}, {Far, Far}), Paint::Solid({}), BlendMode::Erase);
    float neck = figure.neckHalfWidth + 6;
    float top = figure.shoulderY - 40;
    // Erases everything above the row at top, plus the dip described by the line. The line must
    // run from right to left, because the region arrives from the right edge and closes on the
    // left; the other way round, the polygon would cross itself.
    auto cutAbove = [&](const std::vector<Vector2>& line) {
        std::vector<Vector2> region = {{-Far, -Far}, {Far, -Far}, {Far, top}};
        region.insert(region.end(), line.begin(), line.end());
        region.push_back({-Far, top});
        piece.Fill(Path::Polygon(region), Paint::Solid({}), BlendMode::Erase);
    };
    switch (neckline) {
    // A quadratic curve passes halfway between its ends and its control point. The ends at
    // shoulderY - 40 and the control at shoulderY + 36 put the lowest point of the neckline at
    // shoulderY - 2, not at + 36.
    case Neckline::Crew:
        cutAbove(Curve::Quadratic({middle + neck + 10, top}, {middle, figure.shoulderY + 36},
                                  {middle - neck - 10, top}));
        break;
    case Neckline::Vee:
        cutAbove({{middle + neck + 8, top}, {middle, figure.shoulderY + 70}, {middle - neck - 8, top}});
        break;
    case Neckline::Collar:
        cutAbove(
            Curve::Quadratic({middle + neck, top}, {middle, figure.shoulderY + 12}, {middle - neck, top}));
        break;
    case Neckline::Straps:
    case Neckline::OffShoulder: {
        float cut = neckline == Neckline::Straps ? figure.chestY - 42 : figure.chestY - 52;
        // These necklines cut across the full width, shoulders included, so there is no dip from
        // the top row as in the other cases. The edge is lowest in the middle, where two curves
        // meet at cut + 8.
        std::vector<Vector2> line =
            Curve::Quadratic({Far, cut - 6}, {middle + 40, cut - 10}, {middle, cut + 8}, 8);
        auto other = Curve::Quadratic({middle, cut + 8}, {middle - 40, cut - 10}, {-Far, cut - 6}, 8);
        // The first point of the second curve repeats the last point of the first, so it is
        // skipped.
        line.insert(line.end(), other.begin() + 1, other.end());
        piece.Fill(Path::Polygon([&] {
                       std::vector<Vector2> region = {{-Far, -Far}, {Far, -Far}};
                       region.insert(region.end(), line.begin(), line.end());
                       return region;
                   }()),
                   Paint::Solid({}), BlendMode::Erase);
        break;
    }
    // The front opening narrows to 8 either side at waistY - 10 and to a point 10 below the hem.
    // Because the point lies past the hem, a thin slit still splits the hem itself and the two
    // fronts stay apart.
    case Neckline::Open:
        cutAbove({{middle + neck + 16, top},
                  {middle + 8, figure.waistY - 10},
                  {middle, hemY + 10},
                  {middle - 8, figure.waistY - 10},
                  {middle - neck - 16, top}});
        break;
    }
    return piece;
}

// Length counts arm segments: up to 1 is a share of the upper arm, and from 1 to 2 adds a share of
// the forearm. So 0.55 cuts just below the middle of the upper arm, and 1.95 cuts 95% of the way
// from elbow to wrist.
Canvas OutfitArtist::Sleeve(int side, float length, Color cloth, float grow) const {
    const Figure& figure = _figure;
    Canvas piece = Blank();
    piece.Fill(figure.Arm(side, grow), Paint::Solid(cloth));
    Vector2 start = length <= 1 ? figure.Shoulder(side) : figure.Elbow(side);
    Vector2 end = length <= 1 ? figure.Elbow(side) : figure.Wrist(side);
    float t = length <= 1 ? length : length - 1;
    Vector2 cut = Vector2::Lerp(start, end, t);
    // The cut is square to the arm segment and removes everything beyond it, so a short sleeve
    // loses the forearm too, as long as the arm does not fold back across the cut.
    piece.Fill(HalfPlane(cut, end - start), Paint::Solid({}), BlendMode::Erase);
    return piece;
}

void OutfitArtist::Sleeves(float length, Color cloth) const {
    for (int side : {-1, 1}) {
        Canvas sleeve = Sleeve(side, length, cloth);
        Vector2 elbow = _figure.Elbow(side);
        // Creases belong to the bend of the elbow, so sleeves that end above it get none.
        if (length > 1) {
            Fold(sleeve, {elbow + Vector2{-10, -12}, elbow + Vector2{8, -4}}, cloth);
            Fold(sleeve, {elbow + Vector2{-8, 8}, elbow + Vector2{10, 14}}, cloth);
        }
        Finish(sleeve, cloth);
    }
}

Canvas OutfitArtist::Skirt(float topY, float hemY, float hemHalfWidth, Color cloth) const {
    const Figure& figure = _figure;
    float middle = figure.centerX;
    float waist = figure.waistHalfWidth + 6;
    // The side curve is pulled out by whichever is larger: the hips with some ease, or 45% of the
    // way from waist to hem. For example, a waist of 60 and a hem of 250 give 145.5, which wins
    // over hips of 90 + 8, so wide skirts flare early and narrow ones still clear the hips.
    float hip = std::max(figure.hipHalfWidth + 8, waist + (hemHalfWidth - waist) * 0.45f);
    // The outline runs clockwise on screen from the left of the waist: right side down, hem, left
    // side up. Each curve drops its first point because the previous one already ended there.
    std::vector<Vector2> outline = {{middle - waist, topY}, {middle + waist, topY}};
    auto right = Curve::Quadratic({middle + waist, topY}, {middle + hip + 6, figure.hipY - 30},
                                  {middle + hemHalfWidth, hemY}, 12);
    outline.insert(outline.end(), right.begin() + 1, right.end());
    // The control point 28 below the hem makes the middle sag by half of that, so a hemY of 880
    // reaches 894 at its lowest.
    auto hem = Curve::Quadratic({middle + hemHalfWidth, hemY}, {middle, hemY + 28},
                                {middle - hemHalfWidth, hemY}, 16);
    outline.insert(outline.end(), hem.begin() + 1, hem.end());
    auto left = Curve::Quadratic({middle - hemHalfWidth, hemY}, {middle - hip - 6, figure.hipY - 30},
                                 {middle - waist, topY}, 12);
    // The last point is dropped as well, since it equals the point the outline started from.
    outline.insert(outline.end(), left.begin() + 1, left.end() - 1);
    Canvas piece = Blank();
    piece.Fill(Path::Polygon(outline), Paint::Solid(cloth));
    return piece;
}

Canvas OutfitArtist::Trousers(float topY, Color cloth) const {
    Canvas piece = Blank();
    // Uses the same body shape as the tops, and keeps only what lies below topY. The small grow of
    // 4 lets looser garments cover the waistband.
    piece.Fill(_figure.Torso(4), Paint::Solid(cloth));
    piece.Fill(Path::Rectangle({-Far, -Far}, {Far, topY}), Paint::Solid({}), BlendMode::Erase);
    return piece;
}

// Must be the last step for a piece, because it puts the result on the layer and later painting on
// the piece would not show.
void OutfitArtist::Finish(Canvas& piece, Color cloth) const {
    float left = _figure.centerX - _figure.shoulderHalfWidth - 20;
    float right = _figure.centerX + _figure.shoulderHalfWidth + 20;
    // Darkens both sides and leaves the band from 0.3 to 0.6 of the width untouched. The span
    // comes from the shoulders, not the piece, so the shading lines up across all garments. The
    // clear stops keep a cloth colour, so only the opacity fades and no foreign tint creeps in.
    piece.FillAll(Paint::Linear({left, 0}, {right, 0},
                                {{0, cloth.Shaded(0.25f)},
                                 {0.3f, cloth.Shaded(0.25f).WithAlpha(0)},
                                 {0.6f, cloth.Shaded(0.3f).WithAlpha(0)},
                                 {1, cloth.Shaded(0.32f)}}),
                  BlendMode::Atop);
    // The outline follows the shading so that the gradient does not tint it.
    piece.AddOutline(Palette::LineFor(cloth), 2.5f);
    _layer.Draw(piece, 0, 0);
}

void OutfitArtist::Buttons(float x, float fromY, float toY, int count, Color color) const {
    for (int index = 0; index < count; ++index) {
        // A single button sits at fromY, which also avoids dividing by zero. Otherwise both ends
        // are included: four buttons land at 0, 1/3, 2/3 and 1 of the way.
        float y = count == 1
                      ? fromY
                      : fromY + (toY - fromY) * static_cast<float>(index) / static_cast<float>(count - 1);
        Path button = Path::Circle({x, y}, 6);
        _layer.Fill(button, Paint::Solid(color));
        _layer.Fill(Path::Outline(button, 1.8f), Paint::Solid(Palette::LineFor(color)));
    }
}

Path OutfitArtist::Collar(float depth, float spread) const {
    float middle = _figure.centerX;
    float top = _figure.shoulderY - 18;
    // Two mirrored triangles leave a gap of 8 at the front. With a depth of 34 and a spread of 46,
    // the inner tips are at shoulderY + 24 and the outer ones 58 from the middle at shoulderY +
    // 30.
    Path collar = Path::Polygon({{middle - 4, top + depth + 8},
                                 {middle - _figure.neckHalfWidth - 6, top},
                                 {middle - spread - 12, top + depth + 14}});
    collar.Add(Path::Polygon({{middle + 4, top + depth + 8},
                              {middle + spread + 12, top + depth + 14},
                              {middle + _figure.neckHalfWidth + 6, top}}));
    return collar;
}

Path OutfitArtist::Lapels(float bottomY, float width) const {
    float middle = _figure.centerX;
    float top = _figure.shoulderY - 12;
    float neck = _figure.neckHalfWidth + 18;
    // The inner corners end 8 either side of the middle, the same half-width the open neckline has
    // at waistY - 10, so the lapels frame the opening. The right half mirrors the left.
    Path lapels = Path::Polygon({{middle - neck, top},
                                 {middle - 8, bottomY},
                                 {middle - width, _figure.shoulderY + 60},
                                 {middle - neck - 18, _figure.shoulderY + 30}});
    lapels.Add(Path::Polygon({{middle + neck, top},
                              {middle + neck + 18, _figure.shoulderY + 30},
                              {middle + width, _figure.shoulderY + 60},
                              {middle + 8, bottomY}}));
    return lapels;
}

// Keeps an 18-high strip of the body shape centred on y, so the belt follows the waist. It
// finishes itself, so it should be called after the garments it goes over.
void OutfitArtist::Belt(float y, Color color) const {
    Canvas belt = Blank();
    belt.Fill(_figure.Torso(8), Paint::Solid(color));
    belt.Fill(Path::Rectangle({-Far, -Far}, {Far, y - 9}), Paint::Solid({}), BlendMode::Erase);
    belt.Fill(Path::Rectangle({-Far, y + 9}, {Far, Far}), Paint::Solid({}), BlendMode::Erase);
    Finish(belt, color);
}

void OutfitArtist::Fold(Canvas& piece, std::vector<Vector2> points, Color cloth) const {
    // The stroke swells from a width value of 1 at each end to 4.5 halfway, like a brush mark.
    // Atop limits it to cloth already on the piece, so the cloth must be filled first and Finish
    // called afterwards.
    piece.Fill(Path::Ribbon(points, [](float t) { return 1 + 3.5f * std::sin(3.14159f * t); }),
               Paint::Solid(cloth.Shaded(0.35f)), BlendMode::Atop, 0.65f);
}
