#pragma once

#include "Color.h"
#include "Path.h"
#include "Vector2.h"

// The proportions of one character on its portrait canvas: where the head, the features, the
// shoulders, the waist and the limbs are. Every layer of a character is drawn from the same figure,
// which is what makes separately drawn skin, face, dress and hair line up when stacked.
struct Figure {
    static constexpr int CanvasWidth = 600;
    static constexpr int CanvasHeight = 1000;

    static Figure Woman();
    static Figure Man();
    // Broader, heavier and lower-set, for an older man.
    static Figure OlderMan();

    // A point given in head units: x in head half-widths from the centre line, y in head
    // half-heights from the head centre (negative is up).
    Vector2 OnHead(float u, float v) const;
    Vector2 Eye(int side) const;
    // Joints of the arm on a side (-1 the character's right, seen on the left of the picture, +1 the other).
    Vector2 Shoulder(int side) const;
    Vector2 Elbow(int side) const;
    Vector2 Wrist(int side) const;

    Path Head() const;
    Path Ear(int side) const;
    Path Neck(float grow) const;
    // Trunk and legs down past the bottom edge, grown outwards by the amount (for clothes over skin).
    Path Torso(float grow) const;
    // Upper arm, forearm and hand.
    Path Arm(int side, float grow) const;
    Path Hand(int side, float grow) const;

    float centerX = 300;
    Vector2 headCenter{300, 250};
    Vector2 headRadius{95, 110};
    // Width of the jaw as a share of the head width: narrow for a pointed chin.
    float jaw = 0.55f;
    float neckHalfWidth = 22;
    float shoulderY = 440;
    float shoulderHalfWidth = 118;
    float chestY = 545;
    float chestHalfWidth = 104;
    float waistY = 650;
    float waistHalfWidth = 76;
    float hipY = 770;
    float hipHalfWidth = 108;
    float upperArmRadius = 21;
    float forearmRadius = 16;
    bool masculine = false;

    float eyeY = 290;
    float eyeSpacing = 42;
    Vector2 eyeSize{26, 28};
    float browY = 247;
    float noseY = 318;
    float mouthY = 345;
    float mouthHalfWidth = 16;
    Color eyeColor = Color::FromHex(0x2f8f83);
};
