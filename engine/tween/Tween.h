#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

enum class LoopType { Restart, Yoyo };

// Frame times add up with rounding error; a tween counts as at a time point this close to it.
inline constexpr double tweenTimeEpsilon = 1e-6;

// One timed change of a value, played on game time by the application's TweenManager.
// Start values are read when the tween starts (after its delay), so a tween made now follows whatever
// happened to its target in between. A tween bound to a target dies quietly with it.
class Tween {
public:
    explicit Tween(double duration) : _duration(duration < 0.0 ? 0.0 : duration) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(double seconds) { _delay = seconds < 0.0 ? 0.0 : seconds; }
    // loops < 0 plays forever.
    void SetLoops(int loops, LoopType type) {
        _loops = loops == 0 ? 1 : loops;
        _loopType = type;
    }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetTarget(const AsyncOwner& target);
    void OnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void OnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }

    // Stops the tween; with complete, jumps to its end first and runs its completion callback.
    void Kill(bool complete = false);

    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsUnscaled() const { return _unscaled; }
    // Delay plus every loop; negative when it loops forever.
    double FullDuration() const;
    const void* TargetIdentity() const { return _targetIdentity; }
    bool TargetDied() const { return _hasTarget && _targetLifetime.expired(); }

    // Moves the tween to this many seconds after it was started (delay included); returns true when done.
    virtual bool SetTime(double seconds);
    bool Advance(double seconds) { return SetTime(_time + seconds); }

protected:
    // Reads the start values.
    virtual void Begin() {}
    // Shows the value at this eased progress.
    virtual void Apply(float easedProgress) = 0;
    void Finish();

    double _time = 0.0;

private:
    double _duration;
    double _delay = 0.0;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    bool _hasTarget = false;
    const void* _targetIdentity = nullptr;
    std::weak_ptr<void> _targetLifetime;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

// A tween that changes one value through a getter and a setter.
template <class T> class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}

    void SetFrom(T from) {
        _from = from;
        _fromSet = true;
    }

protected:
    void Begin() override {
        if (!_fromSet) {
            _from = _getter();
        }
    }
    void Apply(float easedProgress) override { _setter(Interpolate(_from, _to, easedProgress)); }

private:
    static T Interpolate(const T& from, const T& to, float t) {
        if constexpr (requires { T::Lerp(from, to, t); }) {
            return T::Lerp(from, to, t);
        } else {
            return static_cast<T>(from + (to - from) * t);
        }
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _to;
    T _from{};
    bool _fromSet = false;
};

} // namespace engine
