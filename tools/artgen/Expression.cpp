/*
 * Builds one table of face presets on the first call and returns the same table afterwards. Each
 * entry starts as a default face with a name, and its block sets just the fields that differ.
 * FaceArtist reads these fields, and the eye and mouth shapes decide which of them count: a closed
 * eye ignores lid and gaze, for example, and a cat mouth ignores the curve. An entry's position is
 * its emotion value, so inserting or reordering blocks changes which face an emotion gets.
 */
#include "Expression.h"

const std::vector<Expression>& Expression::All() {
    using Eye = Expression::Eye;
    using Mouth = Expression::Mouth;
    // Returns a fresh object, so assigning it to the shared entry variable resets the fields set
    // by the previous block. Without that, a blush or a tear would leak into the next face.
    auto make = [](std::string name) {
        Expression expression;
        expression.name = std::move(name);
        return expression;
    };
    // A static local is initialised once, even when several threads arrive together, so the lambda
    // runs on the first call only.
    static const std::vector<Expression> table = [&] {
        std::vector<Expression> all;
        Expression entry = make("Normal");
        entry.mouthCurve = 0.25f;
        all.push_back(entry);

        entry = make("Smile");
        entry.lid = 0.12f;
        entry.mouthCurve = 0.8f;
        entry.mouthWidth = 1.1f;
        entry.blush = 0.3f;
        all.push_back(entry);

        entry = make("Sad");
        entry.eyeOpen = 0.85f;
        entry.lid = 0.15f;
        // Gaze y grows downwards like the canvas, so a positive value looks down.
        entry.gaze = {0, 0.18f};
        entry.browTilt = -0.8f;
        entry.mouthCurve = -0.6f;
        entry.mouthWidth = 0.8f;
        all.push_back(entry);

        entry = make("Surprise");
        entry.eyeOpen = 1.2f;
        // A smaller iris leaves more white around it, which together with eyeOpen above 1 reads as
        // a stare.
        entry.iris = 0.78f;
        entry.browRaise = 0.55f;
        entry.mouth = Mouth::Round;
        entry.mouthOpen = 0.9f;
        all.push_back(entry);

        entry = make("Displeased");
        entry.lid = 0.32f;
        entry.gaze = {0.22f, 0};
        entry.browTilt = 0.45f;
        entry.mouthCurve = -0.45f;
        entry.mouthWidth = 0.85f;
        all.push_back(entry);

        entry = make("Embarrassment");
        entry.eyeOpen = 0.95f;
        entry.gaze = {-0.25f, 0.15f};
        entry.browTilt = -0.5f;
        entry.mouth = Mouth::Wavy;
        entry.mouthWidth = 0.8f;
        // A blush of 0.8 or more also gets three slanted strokes on each cheek, so this is more
        // than a stronger tint.
        entry.blush = 1;
        entry.sweat = true;
        all.push_back(entry);

        entry = make("Awkward");
        entry.gaze = {0.3f, 0};
        entry.browTilt = -0.35f;
        entry.browAsymmetry = 0.2f;
        // A smirk moves only the corner on the picture's right: 0.3 lifts it by 0.3 * 11 = 3.3
        // pixels.
        entry.mouth = Mouth::Smirk;
        entry.mouthCurve = 0.3f;
        entry.sweat = true;
        all.push_back(entry);

        entry = make("Angry");
        entry.eyeOpen = 0.95f;
        entry.lid = 0.18f;
        entry.iris = 0.85f;
        // Tilt also slants the upper lid of an open eye, so the eyes narrow towards the nose along
        // with the brows.
        entry.browTilt = 1.1f;
        entry.mouth = Mouth::OpenFrown;
        entry.mouthOpen = 0.55f;
        entry.angerMark = true;
        all.push_back(entry);

        entry = make("Cry");
        // Squeezed eyes are two plain strokes, so eyeOpen, lid, iris and gaze would have no effect
        // here.
        entry.leftEye = entry.rightEye = Eye::Squeezed;
        entry.browTilt = -0.9f;
        entry.mouth = Mouth::OpenFrown;
        entry.mouthOpen = 0.8f;
        entry.mouthWidth = 1.1f;
        entry.tearStreams = true;
        all.push_back(entry);

        entry = make("Laugh");
        entry.leftEye = entry.rightEye = Eye::Happy;
        entry.browRaise = 0.25f;
        entry.mouth = Mouth::Open;
        entry.mouthOpen = 1;
        entry.mouthWidth = 1.25f;
        entry.blush = 0.35f;
        all.push_back(entry);

        entry = make("WideSmile");
        entry.browRaise = 0.15f;
        entry.mouth = Mouth::Open;
        entry.mouthOpen = 0.55f;
        entry.mouthWidth = 1.35f;
        entry.blush = 0.2f;
        all.push_back(entry);

        entry = make("Fear");
        entry.eyeOpen = 1.25f;
        entry.iris = 0.5f;
        entry.browTilt = -1;
        entry.browRaise = 0.3f;
        entry.mouth = Mouth::Wavy;
        // Any opening above 0 turns the wavy line into a filled shape; at 0 it stays a single
        // stroke.
        entry.mouthOpen = 0.4f;
        entry.sweat = true;
        entry.gloom = true;
        all.push_back(entry);

        entry = make("Flirt");
        // Only one eye changes, which makes a wink. The lid below therefore acts on the left eye
        // alone.
        entry.rightEye = Eye::Happy;
        entry.lid = 0.2f;
        entry.browAsymmetry = 0.25f;
        entry.mouth = Mouth::Smirk;
        entry.mouthCurve = 0.8f;
        entry.blush = 0.6f;
        all.push_back(entry);

        entry = make("Contempt");
        entry.lid = 0.48f;
        entry.gaze = {-0.3f, 0.05f};
        entry.browAsymmetry = 0.45f;
        entry.browTilt = 0.2f;
        entry.mouth = Mouth::Smirk;
        // A negative curve lowers the right corner of the smirk, here by 5.5 pixels.
        entry.mouthCurve = -0.5f;
        all.push_back(entry);

        entry = make("HaughtySmile");
        entry.leftEye = entry.rightEye = Eye::Closed;
        entry.browRaise = 0.3f;
        entry.mouth = Mouth::Smirk;
        entry.mouthCurve = 0.75f;
        all.push_back(entry);

        entry = make("Delight");
        entry.eyeOpen = 1.1f;
        entry.browRaise = 0.3f;
        entry.mouth = Mouth::Open;
        entry.mouthOpen = 0.75f;
        entry.blush = 0.6f;
        entry.sparkles = true;
        all.push_back(entry);

        entry = make("Gloat");
        entry.lid = 0.4f;
        entry.gaze = {0.2f, 0};
        entry.browTilt = 0.5f;
        // The cat mouth has a fixed shape and takes only the width.
        entry.mouth = Mouth::Cat;
        entry.mouthWidth = 1.1f;
        all.push_back(entry);

        entry = make("Passion");
        // Heart eyes are still open eyes: lid, gaze and iris size apply to them, but the eye
        // colour and sparkles don't.
        entry.leftEye = entry.rightEye = Eye::Heart;
        entry.mouth = Mouth::Open;
        entry.mouthOpen = 0.4f;
        entry.blush = 0.85f;
        all.push_back(entry);

        entry = make("FakeSmile");
        entry.leftEye = entry.rightEye = Eye::Happy;
        // With curved-shut eyes the tilt reaches the brows only, and the worried brows contradict
        // the smile.
        entry.browTilt = -0.45f;
        entry.mouthCurve = 0.7f;
        entry.mouthWidth = 1.2f;
        entry.sweat = true;
        all.push_back(entry);

        entry = make("EvilSmile");
        entry.lid = 0.42f;
        entry.iris = 0.6f;
        entry.browTilt = 1;
        entry.mouth = Mouth::Grin;
        entry.mouthCurve = 0.9f;
        entry.mouthOpen = 0.5f;
        entry.gloom = true;
        all.push_back(entry);

        entry = make("Disbelief");
        entry.eyeOpen = 1.15f;
        entry.iris = 0.7f;
        // Lifts the right brow by 0.48 of an eye's half height and lowers the left one by 0.2.
        entry.browAsymmetry = 0.8f;
        entry.mouth = Mouth::Round;
        entry.mouthOpen = 0.35f;
        entry.mouthWidth = 0.8f;
        all.push_back(entry);

        entry = make("Doubt");
        entry.lid = 0.3f;
        entry.gaze = {0.28f, -0.15f};
        entry.browAsymmetry = 0.55f;
        entry.mouth = Mouth::Smirk;
        entry.mouthCurve = -0.3f;
        entry.mouthWidth = 0.8f;
        all.push_back(entry);

        entry = make("Thoughtfulness");
        entry.lid = 0.15f;
        // Both parts negative: the eyes look up and to the picture's left.
        entry.gaze = {-0.32f, -0.28f};
        entry.browTilt = -0.2f;
        entry.browAsymmetry = 0.25f;
        entry.mouthCurve = -0.1f;
        entry.mouthWidth = 0.55f;
        all.push_back(entry);

        entry = make("Determination");
        entry.lid = 0.1f;
        entry.browTilt = 0.7f;
        entry.mouth = Mouth::Grin;
        entry.mouthCurve = 0.15f;
        entry.mouthOpen = 0.25f;
        entry.mouthWidth = 0.9f;
        // Sparkles put a star in each iris as well as two beside the head.
        entry.sparkles = true;
        all.push_back(entry);

        entry = make("Boredom");
        // A lid of 0.5 reaches the middle of the eye, so this one hangs slightly below it.
        entry.lid = 0.58f;
        entry.gaze = {0.25f, 0.05f};
        entry.browRaise = -0.1f;
        entry.mouthCurve = -0.15f;
        entry.mouthWidth = 0.7f;
        all.push_back(entry);

        entry = make("TearsSmile");
        entry.leftEye = entry.rightEye = Eye::Happy;
        entry.browTilt = -0.5f;
        entry.mouthCurve = 0.7f;
        entry.blush = 0.4f;
        // Single drops at the outer eye corners; tearStreams draws the long running tears instead.
        entry.tears = true;
        all.push_back(entry);

        entry = make("Crazy");
        entry.leftEye = entry.rightEye = Eye::Spiral;
        entry.browTilt = -0.6f;
        entry.browAsymmetry = 0.4f;
        entry.mouth = Mouth::Wavy;
        entry.mouthOpen = 0.5f;
        entry.mouthWidth = 1.2f;
        entry.sweat = true;
        all.push_back(entry);

        entry = make("Sleep");
        entry.leftEye = entry.rightEye = Eye::Closed;
        entry.browRaise = -0.1f;
        entry.mouth = Mouth::Round;
        entry.mouthOpen = 0.2f;
        entry.mouthWidth = 0.6f;
        entry.sleepMarks = true;
        all.push_back(entry);

        entry = make("Drunk");
        entry.lid = 0.5f;
        entry.gaze = {0.1f, 0.1f};
        entry.browTilt = -0.4f;
        entry.mouth = Mouth::Wavy;
        entry.mouthCurve = 0.4f;
        // Values above 1 are allowed. The tint opacity becomes 0.4 * 1.2 = 0.48, below the cap of
        // 0.75.
        entry.blush = 1.2f;
        all.push_back(entry);

        entry = make("Grin");
        entry.lid = 0.1f;
        entry.browRaise = 0.1f;
        entry.mouth = Mouth::Grin;
        entry.mouthCurve = 0.6f;
        entry.mouthOpen = 0.5f;
        entry.mouthWidth = 1.3f;
        all.push_back(entry);

        entry = make("Disgust");
        entry.lid = 0.38f;
        entry.gaze = {-0.2f, 0.1f};
        entry.browTilt = 0.55f;
        // The one negative asymmetry in the table: it lowers the right brow and lifts the left.
        entry.browAsymmetry = -0.3f;
        entry.mouth = Mouth::OpenFrown;
        entry.mouthOpen = 0.35f;
        entry.gloom = true;
        all.push_back(entry);

        entry = make("Regret");
        entry.eyeOpen = 0.8f;
        entry.lid = 0.25f;
        entry.gaze = {0.1f, 0.3f};
        entry.browTilt = -0.75f;
        entry.mouthCurve = -0.45f;
        entry.mouthWidth = 0.7f;
        entry.tears = true;
        all.push_back(entry);

        entry = make("Audacity");
        entry.lid = 0.2f;
        entry.browAsymmetry = 0.6f;
        entry.browTilt = 0.3f;
        entry.mouth = Mouth::Tongue;
        entry.mouthCurve = 0.5f;
        entry.mouthOpen = 0.4f;
        all.push_back(entry);
        return all;
    }();
    // The reference stays valid until the program ends, so callers may hold it without copying the
    // table.
    return table;
}
