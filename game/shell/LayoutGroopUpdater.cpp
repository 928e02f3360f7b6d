/*
 * Runs a two-step layout refresh around one content size fitter as a coroutine. UpdateLayoutGroup
 * cancels a running pass and starts UpdateRoutine, which marks in _fitterSwitchedOff that it
 * turned the fitter off. Normal completion, a restart and OnDisable all undo that through
 * RestoreFitter.
 */
#include "game/shell/LayoutGroopUpdater.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varmo {

LayoutGroopUpdater::LayoutGroopUpdater(engine::GameObject& owner,
                                       engine::ContentSizeFitter* contentSizeFitter)
    : engine::Behaviour(owner), _contentSizeFitter(contentSizeFitter) {}

void LayoutGroopUpdater::SetContentSizeFitter(engine::ContentSizeFitter* contentSizeFitter) {
    _contentSizeFitter = contentSizeFitter;
}

void LayoutGroopUpdater::OnEnable() {
    UpdateLayoutGroup();
}

void LayoutGroopUpdater::OnDisable() {
    RestoreFitter();
    // Cleared here as well, so that IsUpdating does not stay true when the routine does not reach
    // its last line.
    _updating = false;
}

void LayoutGroopUpdater::UpdateLayoutGroup() {
    if (!isActiveAndEnabled() || !_contentSizeFitter) {
        return;
    }
    // One update at a time: a later call starts over with the fitter on, so its rebuild sizes the rect.
    StopAllCoroutines();
    RestoreFitter();
    _updating = true;
    const engine::Task<void> routine = StartCoroutine([this] { return UpdateRoutine(); });
}

engine::Task<void> LayoutGroopUpdater::UpdateRoutine() {
    co_await engine::EndOfFrame();
    if (engine::ContentSizeFitter* fitter = _contentSizeFitter.Get()) {
        engine::LayoutRebuilder::ForceRebuildImmediate(fitter->rectTransform());
        fitter->SetEnabled(false);
        _fitterSwitchedOff = true;
    }
    co_await engine::EndOfFrame();
    RestoreFitter();
    _updating = false;
}

// Acts on the flag, not on the fitter's own state, so a fitter that other code disabled is not
// switched on by a restart or by hiding the object.
void LayoutGroopUpdater::RestoreFitter() {
    if (!_fitterSwitchedOff) {
        return;
    }
    _fitterSwitchedOff = false;
    if (engine::ContentSizeFitter* fitter = _contentSizeFitter.Get()) {
        fitter->SetEnabled(true);
    }
}

} // namespace varmo
