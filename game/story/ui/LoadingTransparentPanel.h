#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace varmo {

// A transparent blocker that takes every tap while enabled (a purchase runs); when the wait lasts it turns
// into the darkened loader of the facade.
class LoadingTransparentPanel : public engine::Behaviour {
public:
    // Seconds of blocking before the darkened loader shows.
    static constexpr double showLoaderSeconds = 3.0;

    using engine::Behaviour::Behaviour;

    // Builds the disabled full-screen blocker under the parent.
    static LoadingTransparentPanel& Create(engine::GameObject& parent);

    bool isNeeded = false;

    // Shows the darkened loader when still needed, else hides it.
    void ShowLoading();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> ShowLoadingLater();
};

} // namespace varmo
