/*
 * Holds the body measurements of three characters and turns them into joint positions and outlines
 * on the portrait canvas. The presets are plain sets of numbers, and the shape methods keep no
 * state, so an outline follows a changed measurement at once. Head and ears are placed through
 * OnHead, limbs through Shoulder, Elbow and Wrist, and the trunk by offsets from centerX. Where a
 * shape takes a grow amount, the same outline is drawn larger by that many pixels.
 */
#include "Figure.h"

#include "Curve.h"

#include <vector>

Figure Figure::Woman() {
    return {};
}

// Starts from the defaults in the header, so what is not set here, such as waistY 650 and hipY
// 770, is shared with Woman().
Figure Figure::Man() {
    Figure figure;
    figure.headRadius = {93, 112};
    figure.jaw = 0.68f;
    figure.neckHalfWidth = 30;
    figure.shoulderY = 445;
    figure.shoulderHalfWidth = 142;
    figure.chestY = 550;
    figure.chestHalfWidth = 124;
    figure.waistHalfWidth = 98;
    figure.hipHalfWidth = 104;
    figure.upperArmRadius = 26;
    figure.forearmRadius = 20;
    figure.masculine = true;
    figure.eyeY = 292;
    figure.eyeSpacing = 42;
    figure.eyeSize = {25, 19};
    figure.browY = 258;
    figure.noseY = 322;
    figure.mouthY = 352;
    figure.mouthHalfWidth = 18;
    figure.eyeColor = Color::FromHex(0x5a3a22);
    return figure;
}

// Built on Man(), so a change there also reaches this figure wherever it is not overridden, as
// with the neck and the arm radii.
Figure Figure::OlderMan() {
    Figure figure = Man();
    figure.headCenter = {300, 262};
    figure.headRadius = {96, 108};
    figure.jaw = 0.74f;
    figure.shoulderY = 455;
    figure.shoulderHalfWidth = 148;
    figure.chestHalfWidth = 132;
    figure.waistHalfWidth = 118;
    figure.hipHalfWidth = 116;
    figure.eyeY = 300;
    figure.eyeSize = {24, 20};
    figure.browY = 264;
    figure.noseY = 334;
    figure.mouthY = 362;
    figure.eyeColor = Color::FromHex(0x46566b);
    return figure;
}

Vector2 Figure::OnHead(float u, float v) const {
    return {headCenter.x + u * headRadius.x, headCenter.y + v * headRadius.y};
}

Vector2 Figure::Eye(int side) const {
    return {centerX + static_cast<float>(side) * eyeSpacing, eyeY};
}

// The joint is set in by 0.9 of the arm radius, so the round end of the arm passes the shoulder
// edge by only a tenth of it: by default the arm reaches x 420.1 against a shoulder at 418.
Vector2 Figure::Shoulder(int side) const {
    return {centerX + static_cast<float>(side) * (shoulderHalfWidth - upperArmRadius * 0.9f),
            shoulderY + upperArmRadius + 6};
}

Vector2 Figure::Elbow(int side) const {
    return {centerX + static_cast<float>(side) * (shoulderHalfWidth - upperArmRadius * 0.35f), waistY - 40};
}

Vector2 Figure::Wrist(int side) const {
    return {centerX + static_cast<float>(side) * (shoulderHalfWidth - forearmRadius * 0.2f), hipY - 20};
}

Path Figure::Head() const {
    // One half of the outline in head units, top to chin; the jaw narrows the lower points.
    std::vector<Vector2> half = {{0.0f, -1.0f},  {0.58f, -0.9f}, {0.92f, -0.55f}, {1.0f, -0.1f},
                                 {0.97f, 0.25f}, {0.86f, 0.55f}, {0.62f, 0.84f},  {0.28f, 1.02f}};
    std::vector<Vector2> outline;
    for (const Vector2& point : half) {
        // The factor is exactly 1 at y 0.2, so the cheek runs into the jaw without a step. With
        // jaw 0.55 the point (0.62, 0.84) gets 1 - 0.45 * 0.64 * 0.9 = 0.74 and moves in to x
        // 0.46. The mirrored loop must use the same formula to keep the face symmetric.
        float narrowing = point.y > 0.2f ? 1 - (1 - jaw) * (point.y - 0.2f) * 0.9f : 1.0f;
        outline.push_back(OnHead(point.x * narrowing, point.y));
    }
    outline.push_back(OnHead(0, 1.07f));
    // Stops short of the topmost point, which lies on the centre line and would otherwise enter
    // the outline twice.
    for (auto point = half.rbegin(); point != half.rend() - 1; ++point) {
        float narrowing = point->y > 0.2f ? 1 - (1 - jaw) * (point->y - 0.2f) * 0.9f : 1.0f;
        outline.push_back(OnHead(-point->x * narrowing, point->y));
    }
    return Path::Smooth(outline, 10);
}

Path Figure::Ear(int side) const {
    Vector2 center = OnHead(static_cast<float>(side) * 0.97f, 0.2f);
    return Path::Ellipse(center, {headRadius.x * 0.15f, headRadius.y * 0.22f},
                         static_cast<float>(side) * 0.15f);
}

// Starts inside the head and ends inside the trunk so that no gap shows: by default it runs from y
// 310.5, above the chin at about 368, to 450, below the trunk's top at 430.
Path Figure::Neck(float grow) const {
    float top = headCenter.y + headRadius.y * 0.55f;
    float half = neckHalfWidth + grow;
    return Path::Polygon({{centerX - half, top},
                          {centerX + half, top},
                          {centerX + half + 4, shoulderY + 10},
                          {centerX - half - 4, shoulderY + 10}});
}

Path Figure::Torso(float grow) const {
    float bottom = static_cast<float>(CanvasHeight) + 30;
    float neck = neckHalfWidth + 2;
    std::vector<Vector2> right = {
        {neck, shoulderY - 10},
        {neck + (shoulderHalfWidth - neck) * 0.45f, shoulderY - 3},
        {shoulderHalfWidth - 16, shoulderY + 2},
        {shoulderHalfWidth + 2, shoulderY + 24},
        {shoulderHalfWidth - 6, shoulderY + 70},
        {chestHalfWidth, chestY},
        {waistHalfWidth, waistY},
        {hipHalfWidth, hipY},
        {hipHalfWidth - 8, hipY + 100},
        {hipHalfWidth - 20, bottom},
        {10, bottom},
        {5, hipY + 90},
    };
    std::vector<Vector2> outline;
    for (const Vector2& point : right) {
        // The inner leg points, at x 10 and 5, do not grow, which keeps the gap between the legs
        // open under clothes.
        float outward = point.x > 12 ? grow : 0;
        outline.push_back({centerX + point.x + outward, point.y - (point.y < shoulderY + 5 ? grow : 0)});
    }
    outline.push_back({centerX, hipY + 84});
    for (auto point = right.rbegin(); point != right.rend(); ++point) {
        float outward = point->x > 12 ? grow : 0;
        outline.push_back({centerX - point->x - outward, point->y - (point->y < shoulderY + 5 ? grow : 0)});
    }
    return Path::Polygon(Curve::Through(outline, true, 6));
}

Path Figure::Arm(int side, float grow) const {
    // Both capsules have the same radius at the elbow, so the arm bends without a step. The grow
    // amount is added after the scaling, which keeps the margin even along the tapering arm.
    Path arm =
        Path::Capsule(Shoulder(side), upperArmRadius + grow, Elbow(side), upperArmRadius * 0.8f + grow);
    arm.Add(
        Path::Capsule(Elbow(side), upperArmRadius * 0.8f + grow, Wrist(side), forearmRadius * 0.75f + grow));
    return arm;
}

Path Figure::Hand(int side, float grow) const {
    Vector2 wrist = Wrist(side);
    float size = forearmRadius * (masculine ? 1.15f : 1.0f);
    float tilt = static_cast<float>(side) * -0.12f;
    // The top of this ellipse lies just 0.05 of the size below the wrist, inside the rounded end
    // of the forearm, so hand and arm join.
    Path hand = Path::Ellipse(wrist + Vector2{static_cast<float>(side) * 1.0f, size * 1.55f},
                              {size * 0.95f + grow, size * 1.5f + grow}, tilt);
    // The thumb rests forward, on the inner side of the hand.
    hand.Add(Path::Ellipse(wrist + Vector2{static_cast<float>(-side) * size * 0.75f, size * 1.15f},
                           {size * 0.38f + grow, size * 0.85f + grow}, static_cast<float>(side) * 0.35f));
    return hand;
}
