/*
 * Owns the playing tweens and advances them once per Update. While a pass runs, new tweens wait in
 * a second list, which is merged after the finished and killed ones are removed. Callbacks may
 * call back into the manager at nearly any point, so the methods work on copies or held
 * references.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Application.h"

#include <algorithm>

namespace engine {

TweenManager& TweenManager::Current() {
    return Application::Current().Tweens();
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    (_updating ? _added : _tweens).push_back(std::move(tween));
    return handle;
}

void TweenManager::Detach(const std::shared_ptr<Tween>& tween) {
    auto drop = [&](std::vector<std::shared_ptr<Tween>>& list) {
        list.erase(std::remove(list.begin(), list.end(), tween), list.end());
    };
    // Both lists are searched, because a tween made during an update may still be waiting in
    // _added.
    drop(_tweens);
    drop(_added);
}

int TweenManager::KillTarget(const AsyncOwner& target, bool complete) {
    int killed = 0;
    // Copies: a completion callback may add or kill tweens.
    auto all = _tweens;
    all.insert(all.end(), _added.begin(), _added.end());
    for (const auto& tween : all) {
        // Tweens already over are skipped, so the count covers only those this call stopped.
        if (tween->TargetIdentity() == &target && !tween->IsKilled() && !tween->IsComplete()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    auto all = std::move(_tweens);
    all.insert(all.end(), _added.begin(), _added.end());
    // Both lists are emptied before the kills; the local copy keeps the tweens alive until they
    // are done.
    _tweens.clear();
    _added.clear();
    for (const auto& tween : all) {
        tween->Kill(false);
    }
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    _updating = true;
    // An index with the size read anew each time, as a callback can shrink the list and would
    // invalidate iterators.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // Hold a reference: a callback may detach the tween from the list.
        std::shared_ptr<Tween> tween = _tweens[i];
        tween->Advance(tween->IsUnscaled() ? unscaledDeltaTime : deltaTime);
    }
    _updating = false;
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const auto& tween) { return tween->IsKilled() || tween->IsComplete(); }),
                  _tweens.end());
    // Merged after the pass, so a new tween's first step is the next frame's.
    _tweens.insert(_tweens.end(), std::make_move_iterator(_added.begin()),
                   std::make_move_iterator(_added.end()));
    _added.clear();
}

} // namespace engine
