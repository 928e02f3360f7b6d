/*
 * Keeps keyframes sorted by time, no two at the same time, and evaluates by blending the two keys
 * around a time.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

void AnimationCurve::AddKey(Keyframe key) {
    auto later = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                  [](const Keyframe& existing, float time) { return existing.time < time; });
    if (later != _keys.end() && later->time == key.time) {
        *later = key;
    } else {
        _keys.insert(later, key);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The first key later than time ends the segment, so a time equal to a key's starts from that
    // key.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float value, const Keyframe& key) { return value < key.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    // A step holds the earlier value until the next key's time; an infinite tangent in the
    // polynomial would give infinity or NaN.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) {
        return from.value;
    }
    // Tangents are slopes per unit of time, hence the factor span. From value 0 at time 0 to 1 at
    // time 2 with flat tangents, time 0.5 gives s = 0.25 and 0.1875 - 0.03125 = 0.15625.
    float span = to.time - from.time;
    float s = (time - from.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * span * from.outTangent +
           (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

} // namespace engine
