/*
 * Forwards configuration and kills to a tween through a weak reference, so a handle never keeps a
 * tween alive. Each setter goes through With, which returns the same handle whether or not the
 * tween still exists, so a chain of calls can't break halfway.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

namespace {
template <class Action> TweenHandle& With(TweenHandle& handle, Action action) {
    // The locked pointer owns the tween during the action, even if its other owners let go
    // meanwhile.
    if (auto tween = handle.Lock()) {
        action(*tween);
    }
    return handle;
}
} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return With(*this, [&](Tween& tween) { tween.SetEase(ease); });
}
TweenHandle& TweenHandle::SetDelay(double seconds) {
    return With(*this, [&](Tween& tween) { tween.SetDelay(seconds); });
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    return With(*this, [&](Tween& tween) { tween.SetLoops(loops, type); });
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    return With(*this, [&](Tween& tween) { tween.SetUnscaled(unscaled); });
}
TweenHandle& TweenHandle::SetTarget(const AsyncOwner& target) {
    return With(*this, [&](Tween& tween) { tween.SetTarget(target); });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    return With(*this, [&](Tween& tween) { tween.OnComplete(std::move(callback)); });
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    return With(*this, [&](Tween& tween) { tween.OnUpdate(std::move(callback)); });
}

void TweenHandle::Kill(bool complete) {
    if (auto tween = Lock()) {
        tween->Kill(complete);
    }
}

bool TweenHandle::IsActive() const {
    auto tween = Lock();
    // A killed or finished tween can still be locked while something owns it, so its flags count
    // too.
    return tween && !tween->IsKilled() && !tween->IsComplete();
}

bool TweenHandle::IsComplete() const {
    // False once the tween has been released, even if it had completed.
    auto tween = Lock();
    return tween && tween->IsComplete();
}

} // namespace engine
