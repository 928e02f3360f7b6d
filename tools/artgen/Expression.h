#pragma once

#include "Vector2.h"

#include <string>
#include <vector>

// How one emotion shows on a face: the shape of each eye, lids, gaze, brows, mouth and the small
// signs around the face (blush, tears, sweat). The table holds one entry per emotion of the story
// format, in the order of its values, so the entry index is the emotion value.
struct Expression {
    enum class Eye { Open, Happy, Closed, Squeezed, Spiral, Heart };
    enum class Mouth { Line, Open, OpenFrown, Round, Wavy, Smirk, Grin, Cat, Tongue };

    static const std::vector<Expression>& All();

    std::string name;
    Eye leftEye = Eye::Open;
    Eye rightEye = Eye::Open;
    // Height of an open eye relative to its usual height.
    float eyeOpen = 1;
    // Share of the open eye hidden under the upper lid.
    float lid = 0;
    // Iris size relative to the usual.
    float iris = 1;
    // Where the eyes look, in eye sizes.
    Vector2 gaze;
    // Positive pulls the inner ends of the brows down (anger), negative lifts them (worry).
    float browTilt = 0;
    // Lift of both brows, in eye heights.
    float browRaise = 0;
    // Extra lift of the brow on the picture's right, lowering the other: doubt.
    float browAsymmetry = 0;
    Mouth mouth = Mouth::Line;
    // Curve of the mouth: positive smiles, negative frowns.
    float mouthCurve = 0;
    float mouthOpen = 0;
    float mouthWidth = 1;
    float blush = 0;
    bool tears = false;
    bool tearStreams = false;
    bool sweat = false;
    bool angerMark = false;
    bool gloom = false;
    bool sparkles = false;
    bool sleepMarks = false;
};
