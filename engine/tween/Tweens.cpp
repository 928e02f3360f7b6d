/*
 * Makes ready-to-play tweens for transforms and plain numbers, and builds sequences out of them.
 * Each transform function supplies a getter, a setter and the game object as target, so the tween
 * stops when that object is gone. A new tween belongs to the manager at once; SequenceBuilder
 * takes it back out and hands it to its Sequence, which from then on is the only one to advance
 * it.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"

namespace engine::Tweens {

namespace {
// The getter and setter hold the transform by reference. Passing its game object as the target
// ties the tween to that object's life, which those references depend on.
TweenHandle Vector(Transform& transform, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   Vector3 to, double duration) {
    return To<Vector3>(std::move(getter), std::move(setter), to, duration, &transform.gameObject());
}
TweenHandle Number(Transform& transform, std::function<float()> getter, std::function<void(float)> setter,
                   float to, double duration) {
    return To<float>(std::move(getter), std::move(setter), to, duration, &transform.gameObject());
}
enum class Space { World, Local };

// Moves one coordinate of the position, in world or local space, leaving the others as they are then.
TweenHandle MoveAxis(Transform& transform, Space space, float Vector3::*axis, float to, double duration) {
    // Copied into both the getter and the setter below, so they read from the same space.
    auto read = [&transform, space] {
        return space == Space::World ? transform.Position() : transform.LocalPosition();
    };
    return Number(
        transform, [read, axis] { return read().*axis; },
        [&transform, read, space, axis](float value) {
            // The whole position is read again on every step and only one coordinate replaced. If
            // something else moves y from 2 to 5 while x is tweened, the write keeps y at 5, so
            // MoveX and MoveY can run together.
            Vector3 position = read();
            position.*axis = value;
            if (space == Space::World) {
                transform.SetPosition(position);
            } else {
                transform.SetLocalPosition(position);
            }
        },
        to, duration);
}
} // namespace

TweenHandle Move(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.Position(); },
        [&transform](Vector3 value) { transform.SetPosition(value); }, to, duration);
}

TweenHandle MoveX(Transform& transform, float to, double duration) {
    return MoveAxis(transform, Space::World, &Vector3::x, to, duration);
}

TweenHandle MoveY(Transform& transform, float to, double duration) {
    return MoveAxis(transform, Space::World, &Vector3::y, to, duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.LocalPosition(); },
        [&transform](Vector3 value) { transform.SetLocalPosition(value); }, to, duration);
}

TweenHandle LocalMoveX(Transform& transform, float to, double duration) {
    return MoveAxis(transform, Space::Local, &Vector3::x, to, duration);
}

TweenHandle LocalMoveY(Transform& transform, float to, double duration) {
    return MoveAxis(transform, Space::Local, &Vector3::y, to, duration);
}

TweenHandle Scale(Transform& transform, Vector3 to, double duration) {
    return Vector(
        transform, [&transform] { return transform.LocalScale(); },
        [&transform](Vector3 value) { transform.SetLocalScale(value); }, to, duration);
}

TweenHandle Scale(Transform& transform, float to, double duration) {
    // One factor for all three axes, z included: 2 becomes {2, 2, 2}.
    return Scale(transform, {to, to, to}, duration);
}

TweenHandle Rotate(Transform& transform, float toDegrees, double duration) {
    // The angle is handled as a plain number. Nothing here wraps it at 360 or picks the shorter
    // way round.
    return Number(
        transform, [&transform] { return transform.LocalRotation(); },
        [&transform](float degrees) { transform.SetLocalRotation(degrees); }, toDegrees, duration);
}

TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter,
                  const AsyncOwner* target) {
    auto tween =
        std::make_shared<ValueTween<float>>([from] { return from; }, std::move(setter), to, duration);
    // With the start set, Begin doesn't call the getter, and the tween runs from this value
    // whatever the setter's variable holds. Without a target, it plays until it finishes or is
    // killed.
    tween->SetFrom(from);
    if (target) {
        tween->SetTarget(*target);
    }
    return TweenManager::Current().Add(std::move(tween));
}

SequenceBuilder::SequenceBuilder() : _sequence(std::make_shared<Sequence>()) {
    // The sequence is in the manager before it has any steps. An update that finds it empty
    // completes it at once, so steps must be added before the next update.
    _handle = TweenManager::Current().Add(_sequence);
}

std::shared_ptr<Tween> SequenceBuilder::Take(const TweenHandle& tween) {
    auto taken = tween.Lock();
    if (taken) {
        // Without this, the manager and the sequence would both advance the tween. The manager may
        // be its last owner, so the pointer locked above keeps it alive through the removal.
        TweenManager::Current().Detach(taken);
    }
    return taken;
}

SequenceBuilder& SequenceBuilder::Append(const TweenHandle& tween) {
    // A tween that no longer exists is skipped and takes no time: the next append starts where
    // this one would have.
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
        // Placed at an absolute time; later appends and joins go where they would have gone
        // without it.
        _sequence->Insert(time, std::move(taken));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(double seconds) {
    // Moves only the cursor, so a following Join still starts with the last appended tween, not
    // after the pause.
    _sequence->AppendInterval(seconds);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> callback) {
    // Placed at the cursor without moving it: the next appended tween starts at the same time and,
    // as tweens sort first, is updated before the callback runs.
    _sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceBuilder& SequenceBuilder::InsertCallback(double time, std::function<void()> callback) {
    _sequence->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace engine::Tweens
