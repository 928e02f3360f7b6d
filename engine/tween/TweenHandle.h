#pragma once

#include "engine/tween/Tween.h"

#include <memory>

namespace engine {

class Sequence;

// A weak handle to a playing tween: configure it after making it, kill it later. Calls on a tween that has
// finished or died do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : _tween(tween) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(double seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& SetTarget(const AsyncOwner& target);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    std::shared_ptr<Tween> Lock() const { return _tween.lock(); }

private:
    std::weak_ptr<Tween> _tween;
};

} // namespace engine
