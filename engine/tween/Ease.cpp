/*
 * Turns a tween's linear progress into curved progress by picking the tweeny function for an Ease
 * value and running it from 0 to 1. Tween::SetTime calls it just before Apply, so the tweens
 * themselves only ever interpolate with the number it returns. It keeps no state, and the same
 * input gives the same result.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

// With the fixed ends 0 and 1, tweeny's result is itself the fraction of the way from start to
// end, whatever type the tween changes. Progress isn't clamped here; Tween::SetTime works out a
// value for one loop before calling.
float EaseProgress(Ease ease, float progress) {
    using tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return easing::linear.run(progress, 0.0f, 1.0f);
    case Ease::InSine:
        return easing::sinusoidalIn.run(progress, 0.0f, 1.0f);
    case Ease::OutSine:
        return easing::sinusoidalOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutSine:
        return easing::sinusoidalInOut.run(progress, 0.0f, 1.0f);
    // The three variants differ in where they are slow: at progress 0.5, InQuad gives 0.25 (slow
    // start) and OutQuad 0.75 (slow end). InOutQuad is slow at both ends, giving 0.125 at 0.25.
    case Ease::InQuad:
        return easing::quadraticIn.run(progress, 0.0f, 1.0f);
    case Ease::OutQuad:
        return easing::quadraticOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return easing::quadraticInOut.run(progress, 0.0f, 1.0f);
    case Ease::InCubic:
        return easing::cubicIn.run(progress, 0.0f, 1.0f);
    case Ease::OutCubic:
        return easing::cubicOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return easing::cubicInOut.run(progress, 0.0f, 1.0f);
    case Ease::InQuart:
        return easing::quarticIn.run(progress, 0.0f, 1.0f);
    case Ease::OutQuart:
        return easing::quarticOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutQuart:
        return easing::quarticInOut.run(progress, 0.0f, 1.0f);
    case Ease::InQuint:
        return easing::quinticIn.run(progress, 0.0f, 1.0f);
    case Ease::OutQuint:
        return easing::quinticOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutQuint:
        return easing::quinticInOut.run(progress, 0.0f, 1.0f);
    case Ease::InExpo:
        return easing::exponentialIn.run(progress, 0.0f, 1.0f);
    case Ease::OutExpo:
        return easing::exponentialOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutExpo:
        return easing::exponentialInOut.run(progress, 0.0f, 1.0f);
    case Ease::InCirc:
        return easing::circularIn.run(progress, 0.0f, 1.0f);
    case Ease::OutCirc:
        return easing::circularOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutCirc:
        return easing::circularInOut.run(progress, 0.0f, 1.0f);
    // InBack dips below 0 before it rises, to about -0.09 at progress 0.5, so a setter must accept
    // values outside the range between start and end.
    case Ease::InBack:
        return easing::backIn.run(progress, 0.0f, 1.0f);
    case Ease::OutBack:
        return easing::backOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutBack:
        return easing::backInOut.run(progress, 0.0f, 1.0f);
    case Ease::InElastic:
        return easing::elasticIn.run(progress, 0.0f, 1.0f);
    case Ease::OutElastic:
        return easing::elasticOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutElastic:
        return easing::elasticInOut.run(progress, 0.0f, 1.0f);
    case Ease::InBounce:
        return easing::bounceIn.run(progress, 0.0f, 1.0f);
    case Ease::OutBounce:
        return easing::bounceOut.run(progress, 0.0f, 1.0f);
    case Ease::InOutBounce:
        return easing::bounceInOut.run(progress, 0.0f, 1.0f);
    }
    // Reached only by a value that names no enumerator, which then plays as linear.
    return progress;
}

} // namespace engine
