/*
 * Paints a character's hair in a chosen style and colour: a front layer, a back layer and a beard.
 * For the first two, FrontElements or BackElements lists masses, locks and puffs in head units,
 * ElementPath turns each into a path on the canvas, and Render fills, shades and outlines them.
 * List order is painting order, so a later element covers an earlier one. Each drawing is built on
 * a canvas of its own and then laid onto the caller's layer, which keeps shading and ink lines off
 * what that layer already holds.
 */
#include "HairArtist.h"

#include "Curve.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

using Element = std::vector<Vector2>;

// The crown that covers the top of the head down to the hairline; locks hang from under it.
std::vector<Vector2> Crown(float width, float height) {
    // Height scales only the upper points; the hairline, from -0.3 at the sides to -0.63 in the
    // middle, stays put. Crown(1.04, 1.02) thus lifts the top to -1.224 without baring or covering
    // more forehead.
    return {{-1.1f * width, 0.05f},
            {-1.12f * width, -0.45f * height},
            {-0.9f * width, -0.93f * height},
            {-0.45f * width, -1.17f * height},
            {0, -1.2f * height},
            {0.45f * width, -1.17f * height},
            {0.9f * width, -0.93f * height},
            {1.12f * width, -0.45f * height},
            {1.1f * width, 0.05f},
            {0.92f * width, -0.3f},
            {0.6f, -0.55f},
            {0, -0.63f},
            {-0.6f, -0.55f},
            {-0.92f * width, -0.3f}};
}

// A closed outline symmetric about the centre line, from one half given top to bottom.
std::vector<Vector2> Symmetric(const std::vector<Vector2>& half) {
    std::vector<Vector2> outline = half;
    for (auto point = half.rbegin(); point != half.rend(); ++point) {
        // Points on the centre line are their own mirror image, so they are left out here to avoid
        // doubling them. A half of six points with both ends on the line gives an outline of ten.
        if (std::fabs(point->x) > 0.001f) {
            outline.push_back({-point->x, point->y});
        }
    }
    return outline;
}

} // namespace

HairArtist::HairArtist(const Figure& figure, Hairstyle style, Color color)
    : _figure(figure), _style(style), _color(color) {}

void HairArtist::DrawFront(Canvas& layer) const {
    Render(layer, FrontElements(), true);
    if (_style == Hairstyle::Updo) {
        // Small flowers pinned beside the bun make the festive style.
        const Vector2 places[] = {{0.62f, -1.02f}, {0.86f, -0.78f}, {0.36f, -1.16f}};
        const Color petals[] = {Color::FromHex(0xffffff), Color::FromHex(0xf7a8c4), Color::FromHex(0xffffff)};
        for (int index = 0; index < 3; ++index) {
            Vector2 center = _figure.OnHead(places[index].x, places[index].y);
            // A fresh canvas for each flower lets AddOutline trace its petals as one shape, apart
            // from the hair and the other flowers.
            Canvas flower(layer.Width(), layer.Height());
            for (int petal = 0; petal < 5; ++petal) {
                // 1.2566 is a fifth of a full turn, and adding the index turns each flower by one
                // more radian so that the three do not look stamped. The sizes are pixels, not
                // head units, so flowers do not scale with the head.
                float angle = static_cast<float>(petal) * 1.2566f + static_cast<float>(index);
                flower.Fill(Path::Circle(center + Vector2{std::cos(angle), std::sin(angle)} * 9, 8),
                            Paint::Solid(petals[index]));
            }
            // The petals, of radius 8 around points 9 pixels out, leave a small hole in the
            // middle, which this disc covers.
            flower.Fill(Path::Circle(center, 5), Paint::Solid(Color::FromHex(0xf2c14e)));
            flower.AddOutline(Palette::LineFor(petals[index]), 2);
            layer.Draw(flower, 0, 0);
        }
    }
}

void HairArtist::DrawBack(Canvas& layer) const {
    Render(layer, BackElements(), false);
}

void HairArtist::DrawBeard(Canvas& layer) const {
    // The mouth's height in head units, so that the hair around it follows the figure: for Man()
    // it is (352 - 250) / 112 = 0.91.
    float mouth = (_figure.mouthY - _figure.headCenter.y) / _figure.headRadius.y;
    std::vector<Vector2> beard;
    for (const Vector2& point : std::vector<Vector2>{{-0.98f, 0.1f},
                                                     {-0.9f, 0.62f},
                                                     {-0.55f, 1.02f},
                                                     {0, 1.2f},
                                                     {0.55f, 1.02f},
                                                     {0.9f, 0.62f},
                                                     {0.98f, 0.1f},
                                                     {0.8f, 0.3f},
                                                     {0.42f, mouth + 0.22f},
                                                     {0, mouth + 0.3f},
                                                     {-0.42f, mouth + 0.22f},
                                                     {-0.8f, 0.3f}}) {
        beard.push_back(_figure.OnHead(point.x, point.y));
    }
    Canvas hair(layer.Width(), layer.Height());
    hair.Fill(Path::Smooth(beard, 8), Paint::Solid(_color));
    // The moustache, an arch whose lower edge stays 0.08 head units above the mouth in the middle,
    // about 9 pixels for Man().
    hair.Fill(Path::Smooth({_figure.OnHead(-0.5f, mouth - 0.06f), _figure.OnHead(0, mouth - 0.2f),
                            _figure.OnHead(0.5f, mouth - 0.06f), _figure.OnHead(0.3f, mouth - 0.02f),
                            _figure.OnHead(0, mouth - 0.08f), _figure.OnHead(-0.3f, mouth - 0.02f)},
                           6),
              Paint::Solid(_color));
    // Eleven short strokes suggest single hairs. The limit is 0.71 because the repeated additions
    // may land slightly above 0.7 and lose the last one.
    for (float u = -0.7f; u <= 0.71f; u += 0.14f) {
        // Strokes start lower towards the middle, 0.92 against 0.71 at the sides, following the
        // chin, and lean outwards by up to about 4 pixels. Atop drops whatever falls outside the
        // hair.
        Vector2 start = _figure.OnHead(u, 0.62f + 0.3f * (1 - std::fabs(u)));
        hair.Fill(Path::Stroke({start, start + Vector2{u * 6, 14}}, 2), Paint::Solid(_color.Shaded(0.3f)),
                  BlendMode::Atop, 0.7f);
    }
    hair.AddOutline(Palette::LineFor(_color), 2.2f);
    layer.Draw(hair, 0, 0);
}

// In most styles the crown is added last so that it hides the blunt roots of the locks, which
// start above or near the hairline. Moving it earlier would lay those roots open.
std::vector<HairArtist::Element> HairArtist::FrontElements() const {
    using Kind = Element::Kind;
    std::vector<Element> elements;
    // Root, bend and tip are in head units, and the width is a share of the head's half-width.
    // ElementPath and Render both rely on a lock having these three points.
    auto lock = [&](Vector2 root, Vector2 bend, Vector2 tip, float width) {
        elements.push_back({Kind::Lock, {root, bend, tip}, width});
    };
    auto mirroredLock = [&](Vector2 root, Vector2 bend, Vector2 tip, float width) {
        lock(root, bend, tip, width);
        lock({-root.x, root.y}, {-bend.x, bend.y}, {-tip.x, tip.y}, width);
    };
    auto crown = [&](float width, float height) {
        elements.push_back({Kind::Mass, Crown(width, height), 0});
    };
    switch (_style) {
    case Hairstyle::Long:
        // The long side locks end at 2.55, which by default is y 530, well below the shoulders at
        // 440. The five fringe locks further down stop between -0.06 and 0.06, close to the brows.
        mirroredLock({1.0f, -0.3f}, {1.2f, 1.0f}, {1.22f, 2.55f}, 0.42f);
        mirroredLock({0.95f, -0.45f}, {1.02f, 0.3f}, {0.92f, 1.05f}, 0.36f);
        lock({-0.75f, -0.55f}, {-0.86f, -0.3f}, {-0.9f, 0.06f}, 0.46f);
        lock({-0.4f, -0.62f}, {-0.46f, -0.3f}, {-0.52f, -0.02f}, 0.46f);
        lock({-0.05f, -0.66f}, {-0.08f, -0.35f}, {-0.14f, -0.06f}, 0.44f);
        lock({0.3f, -0.63f}, {0.32f, -0.3f}, {0.3f, 0.0f}, 0.46f);
        lock({0.66f, -0.56f}, {0.78f, -0.28f}, {0.84f, 0.04f}, 0.46f);
        crown(1, 1);
        break;
    case Hairstyle::Bob:
        mirroredLock({0.92f, -0.5f}, {1.06f, 0.3f}, {0.8f, 0.98f}, 0.5f);
        // The fringe is a single mass with a wavy lower edge, between -0.07 and 0.02. As a mass it
        // gets no ink edge of its own and no strand line in Render, so it reads as one blunt cut.
        elements.push_back({Kind::Mass,
                            {{-0.98f, -0.55f},
                             {0.98f, -0.55f},
                             {0.9f, -0.02f},
                             {0.6f, -0.06f},
                             {0.45f, 0.02f},
                             {0.2f, -0.07f},
                             {0, 0.0f},
                             {-0.25f, -0.07f},
                             {-0.45f, 0.01f},
                             {-0.65f, -0.06f},
                             {-0.9f, -0.02f}},
                            0});
        crown(1.04f, 1.02f);
        break;
    case Hairstyle::Ponytail:
        mirroredLock({0.95f, -0.45f}, {1.02f, 0.1f}, {0.92f, 0.6f}, 0.34f);
        // These four locks all lean the same way, each tip lying further right than its root,
        // which gives a side-swept fringe.
        lock({-0.85f, -0.5f}, {-0.75f, -0.2f}, {-0.52f, 0.02f}, 0.5f);
        lock({-0.5f, -0.62f}, {-0.35f, -0.3f}, {-0.08f, -0.06f}, 0.52f);
        lock({-0.1f, -0.64f}, {0.1f, -0.35f}, {0.38f, -0.1f}, 0.52f);
        lock({0.3f, -0.62f}, {0.5f, -0.4f}, {0.76f, -0.16f}, 0.5f);
        crown(1, 1);
        break;
    case Hairstyle::Curly:
        // The sine shifts each pair of curls by up to 0.05 so that the columns do not hang
        // straight. Rows are 33 pixels apart by default and a puff is 38 across, so neighbours
        // overlap into one strip.
        for (float v = -0.1f; v < 1.7f; v += 0.3f) {
            for (float side : {-1.0f, 1.0f}) {
                elements.push_back({Kind::Puff, {{side * (1.05f + 0.05f * std::sin(v * 5)), v}}, 0.2f});
            }
        }
        // Each lock bends 0.22 to the left and comes back almost under its root, which makes a
        // curl; the outer ones hang slightly lower.
        for (float u : {-0.78f, -0.45f, -0.12f, 0.2f, 0.52f, 0.8f}) {
            lock({u, -0.62f}, {u - 0.22f, -0.3f}, {u + 0.02f, -0.08f + 0.06f * std::fabs(u)}, 0.44f);
        }
        crown(1.04f, 1.04f);
        break;
    case Hairstyle::Updo:
        mirroredLock({0.92f, -0.35f}, {1.05f, 0.2f}, {0.92f, 0.75f}, 0.14f);
        elements.push_back({Kind::Mass, Crown(1.0f, 1.0f), 0});
        // Here the crown comes first, because this lock is meant to be seen lying across it,
        // sweeping from one temple to the other.
        lock({-0.75f, -0.7f}, {0.0f, -0.55f}, {0.72f, -0.3f}, 0.38f);
        break;
    case Hairstyle::Short:
        mirroredLock({0.97f, -0.45f}, {1.0f, -0.1f}, {0.94f, 0.22f}, 0.28f);
        for (float u : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f}) {
            lock({u, -0.7f}, {u + 0.12f, -0.5f}, {u + 0.22f, -0.3f}, 0.42f);
        }
        crown(1.02f, 0.98f);
        break;
    case Hairstyle::Spiky:
        mirroredLock({0.97f, -0.45f}, {1.02f, -0.05f}, {0.96f, 0.3f}, 0.3f);
        for (float u : {-0.75f, -0.4f, -0.05f, 0.3f, 0.65f}) {
            lock({u, -0.72f}, {u - 0.05f, -0.4f}, {u + 0.1f, -0.08f}, 0.42f);
        }
        // Since y grows downwards, these negative angles fan seven spikes over the top of the
        // head. Bases lie within the crown and tips beyond it: at -1.56 the tip is at -1.46, while
        // the crown ends at about -1.22.
        for (float angle = -2.7f; angle <= -0.4f; angle += 0.38f) {
            Vector2 base{std::cos(angle) * 0.8f, std::sin(angle) * 0.9f - 0.05f};
            Vector2 tip{std::cos(angle) * 1.38f, std::sin(angle) * 1.36f - 0.1f};
            lock(base, Vector2::Lerp(base, tip, 0.5f) + Vector2{0.08f, 0}, tip, 0.5f);
        }
        crown(1.04f, 1.02f);
        break;
    case Hairstyle::Swept:
        mirroredLock({0.96f, -0.45f}, {1.03f, 0.05f}, {0.95f, 0.42f}, 0.32f);
        lock({-0.95f, -0.6f}, {-0.2f, -0.45f}, {0.55f, 0.02f}, 0.62f);
        lock({-0.55f, -0.7f}, {0.2f, -0.55f}, {0.85f, -0.2f}, 0.5f);
        crown(1.03f, 1.02f);
        break;
    }
    return elements;
}

std::vector<HairArtist::Element> HairArtist::BackElements() const {
    using Kind = Element::Kind;
    std::vector<Element> elements;
    auto mass = [&](std::vector<Vector2> points) { elements.push_back({Kind::Mass, std::move(points), 0}); };
    switch (_style) {
    case Hairstyle::Long:
        // The uneven hem, between 2.72 and 3.0, looks like separate ends of hair. Its lowest
        // points match the bottom of the colour gradient in Render, so a longer style would need
        // that range extended.
        mass(Symmetric({{0, -1.22f},
                        {0.82f, -1.05f},
                        {1.22f, -0.5f},
                        {1.3f, 0.3f},
                        {1.38f, 1.2f},
                        {1.48f, 2.2f},
                        {1.42f, 2.9f},
                        {1.15f, 2.72f},
                        {0.95f, 3.0f},
                        {0.62f, 2.74f},
                        {0.32f, 2.95f},
                        {0, 2.74f}}));
        break;
    case Hairstyle::Bob:
        mass(Symmetric({{0, -1.24f},
                        {0.88f, -1.02f},
                        {1.25f, -0.4f},
                        {1.32f, 0.4f},
                        {1.22f, 0.98f},
                        {0.98f, 1.14f},
                        {0.6f, 1.02f},
                        {0, 1.0f}}));
        break;
    case Hairstyle::Ponytail:
        mass(Symmetric(
            {{0, -1.22f}, {0.85f, -1.02f}, {1.18f, -0.45f}, {1.16f, 0.35f}, {0.9f, 0.6f}, {0, 0.6f}}));
        // The tail hangs on one side only, so it is written as a full outline, down the outer edge
        // and back up the inner one, instead of going through Symmetric.
        mass({{0.8f, -0.92f},
              {1.35f, -0.8f},
              {1.68f, -0.2f},
              {1.66f, 0.7f},
              {1.5f, 1.7f},
              {1.3f, 2.45f},
              {1.22f, 1.7f},
              {1.25f, 0.8f},
              {1.18f, 0.0f},
              {0.98f, -0.45f}});
        break;
    case Hairstyle::Curly:
        mass(Symmetric({{0, -1.25f},
                        {0.9f, -1.05f},
                        {1.3f, -0.4f},
                        {1.38f, 0.5f},
                        {1.34f, 1.5f},
                        {1.0f, 1.85f},
                        {0, 1.7f}}));
        // Puffs along the sides, and the row below along the bottom, break up the smooth edge of
        // the mass into curls.
        for (float v = -0.6f; v < 1.9f; v += 0.32f) {
            for (float side : {-1.0f, 1.0f}) {
                elements.push_back({Kind::Puff, {{side * (1.3f + 0.08f * std::cos(v * 4)), v}}, 0.3f});
            }
        }
        for (float u = -1.0f; u <= 1.01f; u += 0.4f) {
            elements.push_back({Kind::Puff, {{u, 1.75f + 0.1f * std::cos(u * 3)}}, 0.28f});
        }
        break;
    case Hairstyle::Updo:
        mass(Symmetric(
            {{0, -1.2f}, {0.85f, -1.0f}, {1.12f, -0.45f}, {1.08f, 0.3f}, {0.8f, 0.55f}, {0, 0.55f}}));
        // The bun is a large puff with a smaller, lower one painted over it; each brings its own
        // crescent of shadow from Render, which gives the knot some depth.
        elements.push_back({Kind::Puff, {{0.0f, -1.28f}}, 0.5f});
        elements.push_back({Kind::Puff, {{0.0f, -1.12f}}, 0.38f});
        break;
    case Hairstyle::Short:
        mass(Symmetric(
            {{0, -1.15f}, {0.85f, -0.95f}, {1.1f, -0.4f}, {1.08f, 0.3f}, {0.9f, 0.62f}, {0, 0.62f}}));
        break;
    case Hairstyle::Spiky:
        mass(Symmetric({{0, -1.2f},
                        {0.75f, -1.1f},
                        {1.25f, -0.55f},
                        {1.12f, -0.2f},
                        {1.3f, 0.15f},
                        {1.05f, 0.35f},
                        {1.12f, 0.72f},
                        {0.7f, 0.6f},
                        {0, 0.7f}}));
        break;
    case Hairstyle::Swept:
        mass(Symmetric({{0, -1.2f},
                        {0.88f, -1.0f},
                        {1.16f, -0.4f},
                        {1.12f, 0.35f},
                        {0.95f, 0.7f},
                        {0.5f, 0.66f},
                        {0, 0.7f}}));
        break;
    }
    return elements;
}

// Masses may have many points, but a lock needs three and a puff one, and no count is checked
// here.
Path HairArtist::ElementPath(const Element& element) const {
    auto place = [&](Vector2 point) { return _figure.OnHead(point.x, point.y); };
    switch (element.kind) {
    case Element::Kind::Mass: {
        std::vector<Vector2> points;
        for (const Vector2& point : element.points) {
            points.push_back(place(point));
        }
        return Path::Smooth(points, 8);
    }
    case Element::Kind::Lock: {
        float width = element.size * _figure.headRadius.x;
        auto line = Curve::Quadratic(place(element.points[0]), place(element.points[1]),
                                     place(element.points[2]), 18);
        // The lock narrows from root to tip, and the added 1 keeps the tip from vanishing. A size
        // of 0.46 on the default head gives 43.7, so the width goes from 44.7 at the root through
        // about 25 halfway to 1.
        return Path::Ribbon(line, [width](float t) { return width * std::pow(1 - t, 0.85f) + 1; });
    }
    case Element::Kind::Puff:
        // Only the horizontal head radius is used, so a puff stays round although the head is
        // taller than it is wide.
        return Path::Circle(place(element.points[0]), element.size * _figure.headRadius.x);
    }
    return {};
}

void HairArtist::Render(Canvas& layer, const std::vector<Element>& elements, bool front) const {
    // Back hair starts from a slightly darker base, so it recedes behind the front, and the ink
    // line is derived from that same base.
    Color base = front ? _color : _color.Shaded(0.12f);
    Color line = Palette::LineFor(base);
    float top = _figure.headCenter.y - _figure.headRadius.y * 1.3f;
    float bottom = _figure.headCenter.y + _figure.headRadius.y * 3.0f;
    // The gradient spans the canvas from above the head to three half-heights below its centre,
    // not each element, so neighbouring locks have the same tone at the same height. Short styles
    // use only its lighter upper part.
    Paint fill = Paint::Linear({0, top}, {0, bottom},
                               {{0, base.Lighter(0.1f)}, {0.35f, base}, {1, base.Shaded(0.3f)}});
    Canvas hair(layer.Width(), layer.Height());
    for (const Element& element : elements) {
        Path path = ElementPath(element);
        hair.Fill(path, fill);
        if (element.kind == Element::Kind::Lock) {
            // Inked straight after its own fill, so that a later lock covers the line where they
            // overlap and the locks appear stacked.
            hair.Fill(Path::Outline(path, 1.6f), Paint::Solid(line), BlendMode::Over, 0.7f);
        } else if (element.kind == Element::Kind::Puff) {
            // A curl reads as a crescent of shadow, not as a ring around a ball.
            float radius = element.size * _figure.headRadius.x;
            Vector2 center = _figure.OnHead(element.points[0].x, element.points[0].y);
            auto curl = Curve::Arc(center, {radius * 0.72f, radius * 0.72f}, 0.2f, 2.4f, 12);
            // The crescent is 1 wide at its ends and 5 in the middle.
            hair.Fill(Path::Ribbon(curl, [](float t) { return 1 + 4 * std::sin(3.14159f * t); }),
                      Paint::Solid(base.Shaded(0.35f)), BlendMode::Atop, 0.8f);
        }
    }
    // Darker where the hair turns away from the light, near the tips and the sides.
    hair.FillAll(Paint::Radial(_figure.OnHead(-0.25f, -0.7f), _figure.headRadius * 2.6f,
                               {{0, base.WithAlpha(0)}, {0.55f, base.WithAlpha(0)}, {1, base.Shaded(0.45f)}}),
                 BlendMode::Atop, 0.7f);
    // A second pass, because strands drawn in the first would be buried under later fills. It also
    // lets a strand show on over the crown that hides its root.
    for (const Element& element : elements) {
        // Besides sparing the smooth shapes, this protects the indexing below: a puff has a single
        // point.
        if (element.kind != Element::Kind::Lock) {
            continue;
        }
        auto place = [&](Vector2 point) { return _figure.OnHead(point.x, point.y); };
        auto strand = Curve::Quadratic(place(element.points[0]), place(element.points[1]),
                                       place(element.points[2]), 14);
        hair.Fill(Path::Ribbon(strand, [](float t) { return 2.4f * std::sin(3.14159f * t); }),
                  Paint::Solid(base.Shaded(0.4f)), BlendMode::Atop, 0.6f);
    }
    if (front) {
        // The glossy ring where light catches the crown.
        std::vector<Vector2> ring;
        // Seventeen points form an arch that follows the skull, from -0.82 in the middle down to
        // about -0.66 at both ends.
        for (int index = 0; index <= 16; ++index) {
            float u = -0.75f + 1.5f * static_cast<float>(index) / 16;
            ring.push_back(_figure.OnHead(u, -0.82f + 0.28f * u * u));
        }
        hair.Fill(Path::Ribbon(ring,
                               [](float t) {
                                   // The fast sine makes the width ripple so that the shine looks
                                   // streaked; it stays between 3 at the ends and at most 12.
                                   return 3 + 9 * std::sin(3.14159f * t) * (0.6f + 0.4f * std::sin(t * 40));
                               }),
                  Paint::Solid(base.Lighter(0.45f)), BlendMode::Atop, 0.6f);
    }
    // The contour comes last, since the Atop shading and highlights would otherwise paint over the
    // ink.
    hair.AddOutline(line, 2.5f);
    layer.Draw(hair, 0, 0);
}
