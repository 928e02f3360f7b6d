#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"

namespace engine::Tweens {

namespace {
TweenHandle Vector(Transform& transform, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   Vector3 to, double duration) {
    return To<Vector3>(std::move(getter), std::move(setter), to, duration, &transform.gameObject());
}
TweenHandle Number(Transform& transform, std::function<float()> getter, std::function<void(float)> setter,
                   float to, double duration) {
    return To<float>(std::move(getter), std::move(setter), to, duration, &transform.gameObject());
}
} // namespace

TweenHandle Move(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.Position(); },
        [&transform](Vector3 value) { transform.SetPosition(value); }, to, duration);
}

TweenHandle MoveX(Transform& transform, float to, double duration) {
    return Number(
        transform, [&transform] { return transform.Position().x; },
        [&transform](float x) {
            Vector3 position = transform.Position();
            position.x = x;
            transform.SetPosition(position);
        },
        to, duration);
}

TweenHandle MoveY(Transform& transform, float to, double duration) {
    return Number(
        transform, [&transform] { return transform.Position().y; },
        [&transform](float y) {
            Vector3 position = transform.Position();
            position.y = y;
            transform.SetPosition(position);
        },
        to, duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.LocalPosition(); },
        [&transform](Vector3 value) { transform.SetLocalPosition(value); }, to, duration);
}

TweenHandle LocalMoveX(Transform& transform, float to, double duration) {
    return Number(
        transform, [&transform] { return transform.LocalPosition().x; },
        [&transform](float x) {
            Vector3 position = transform.LocalPosition();
            position.x = x;
            transform.SetLocalPosition(position);
        },
        to, duration);
}

TweenHandle LocalMoveY(Transform& transform, float to, double duration) {
    return Number(
        transform, [&transform] { return transform.LocalPosition().y; },
        [&transform](float y) {
            Vector3 position = transform.LocalPosition();
            position.y = y;
            transform.SetLocalPosition(position);
        },
        to, duration);
}

TweenHandle Scale(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.LocalScale(); },
        [&transform](Vector3 value) { transform.SetLocalScale(value); }, to, duration);
}

TweenHandle Scale(Transform& transform, float to, double duration) {
    return Scale(transform, {to, to, to}, duration);
}

TweenHandle Rotate(Transform& transform, float toDegrees, double duration) {
    return Number(
        transform, [&transform] { return transform.LocalRotation(); },
        [&transform](float degrees) { transform.SetLocalRotation(degrees); }, toDegrees, duration);
}

TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter,
                  const AsyncOwner* target) {
    auto tween =
        std::make_shared<ValueTween<float>>([from] { return from; }, std::move(setter), to, duration);
    tween->SetFrom(from);
    if (target) {
        tween->SetTarget(*target);
    }
    return TweenManager::Current().Add(std::move(tween));
}

SequenceBuilder::SequenceBuilder() : _sequence(std::make_shared<Sequence>()) {
    _handle = TweenManager::Current().Add(_sequence);
}

std::shared_ptr<Tween> SequenceBuilder::Take(const TweenHandle& tween) {
    auto taken = tween.Lock();
    if (taken) {
        TweenManager::Current().Detach(taken);
    }
    return taken;
}

SequenceBuilder& SequenceBuilder::Append(const TweenHandle& tween) {
    if (auto taken = Take(tween)) {
        _sequence->Append(std::move(taken));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::Join(const TweenHandle& tween) {
    if (auto taken = Take(tween)) {
        _sequence->Join(std::move(taken));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::Insert(double time, const TweenHandle& tween) {
    if (auto taken = Take(tween)) {
        _sequence->Insert(time, std::move(taken));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(double seconds) {
    _sequence->AppendInterval(seconds);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> callback) {
    _sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceBuilder& SequenceBuilder::InsertCallback(double time, std::function<void()> callback) {
    _sequence->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace engine::Tweens
