#pragma once

#include <vector>

namespace engine {

// A curve through keyframes, each with the slopes the curve leaves and enters it with, joined by cubic
// Hermite segments: effects read a strength from it over a normalised time. Before the first key and after
// the last the curve holds their values; an infinite tangent makes a step.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keeps the keys in time order; a key at the time of another replaces it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
