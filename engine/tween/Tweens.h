#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

#include <functional>
#include <memory>

namespace engine {

class Transform;

// Makers of the common tweens; each starts playing on the running application's tween manager and is bound
// to its target, so destroying the target ends it.
namespace Tweens {

TweenHandle Move(Transform& transform, Vector3 to, double duration);
TweenHandle MoveX(Transform& transform, float to, double duration);
TweenHandle MoveY(Transform& transform, float to, double duration);
TweenHandle LocalMove(Transform& transform, Vector3 to, double duration);
TweenHandle LocalMoveX(Transform& transform, float to, double duration);
TweenHandle LocalMoveY(Transform& transform, float to, double duration);
TweenHandle Scale(Transform& transform, Vector3 to, double duration);
TweenHandle Scale(Transform& transform, float to, double duration);
TweenHandle Rotate(Transform& transform, float toDegrees, double duration);

// A tween of any value with a getter and a setter, optionally bound to a target.
template <class T>
TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T to, double duration,
               const AsyncOwner* target = nullptr) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration);
    if (target) {
        tween->SetTarget(*target);
    }
    return TweenManager::Current().Add(std::move(tween));
}

// A plain number from one value to another.
TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter,
                  const AsyncOwner* target = nullptr);

// An empty sequence that is already playing; fill it in the same frame.
class SequenceBuilder {
public:
    SequenceBuilder();
    SequenceBuilder& Append(const TweenHandle& tween);
    SequenceBuilder& Join(const TweenHandle& tween);
    SequenceBuilder& Insert(double time, const TweenHandle& tween);
    SequenceBuilder& AppendInterval(double seconds);
    SequenceBuilder& AppendCallback(std::function<void()> callback);
    SequenceBuilder& InsertCallback(double time, std::function<void()> callback);
    TweenHandle& Handle() { return _handle; }

private:
    std::shared_ptr<Tween> Take(const TweenHandle& tween);

    std::shared_ptr<Sequence> _sequence;
    TweenHandle _handle;
};

inline SequenceBuilder MakeSequence() {
    return SequenceBuilder();
}

} // namespace Tweens

} // namespace engine
