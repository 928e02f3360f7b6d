#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace varmo {

// A loading circle that pulses between two colours without end.
class LoadingCircleAnimation : public engine::Behaviour {
public:
    static constexpr double halfPulseSeconds = 0.5;
    static constexpr double pulseStartDelaySeconds = 1.0;

    // What the scene builder sets.
    struct Fields {
        engine::Color colorMin{1.0f, 1.0f, 1.0f, 0.3f};
        engine::Color colorMax{1.0f, 1.0f, 1.0f, 1.0f};
        // Seconds before the pulse is started.
        float delay = 0.0f;
    };

    LoadingCircleAnimation(engine::GameObject& owner, Fields fields);

    // Builds a circle of the given diameter centred in the parent.
    static LoadingCircleAnimation& Create(engine::GameObject& parent, float diameter, Fields fields);

    void Start() override;
    void OnDestroy() override;

    bool IsPulsing() const { return _sequence.IsActive(); }

private:
    void StartPulse();

    Fields _fields;
    engine::Ref<engine::Image> _image;
    engine::TweenHandle _sequence;
};

} // namespace varmo
