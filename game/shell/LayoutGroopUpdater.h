#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ContentSizeFitter;
class GameObject;
} // namespace engine

namespace varmo {

// Brings an auto-sized layout up to date after its texts or contained objects changed: at the end of the
// frame it lays the fitter's rect out at once and switches the fitter off, and at the end of the next frame
// switches it on again, so the fitter sizes the rect anew from the laid-out content. It runs when enabled and
// on every UpdateLayoutGroup while its object is active; a call on an inactive object does nothing.
class LayoutGroopUpdater : public engine::Behaviour {
public:
    explicit LayoutGroopUpdater(engine::GameObject& owner,
                                engine::ContentSizeFitter* contentSizeFitter = nullptr);

    void SetContentSizeFitter(engine::ContentSizeFitter* contentSizeFitter);
    engine::ContentSizeFitter* contentSizeFitter() const { return _contentSizeFitter.Get(); }

    void UpdateLayoutGroup();
    // True from a call until the fitter is on again.
    bool IsUpdating() const { return _updating; }

    void OnEnable() override;
    // Never leaves the fitter switched off when hidden half-way.
    void OnDisable() override;

private:
    engine::Task<void> UpdateRoutine();
    void RestoreFitter();

    engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;
    bool _updating = false;
    bool _fitterSwitchedOff = false;
};

} // namespace varmo
