/*
 * Turns elapsed time into loop, direction and eased progress, then shows it through Apply. SetTime
 * is the one path for frame updates and for jumping to the end: it waits out the delay, calls
 * Begin once, applies the value, runs the update callback and finally Finish. Killed and complete
 * are end states that stop further playing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Guarded.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Tween::SetTarget(const AsyncOwner& target) {
    _hasTarget = true;
    // The address only serves to recognise the target; the lifetime token tells whether it still
    // exists.
    _targetIdentity = &target;
    _targetLifetime = target.LifetimeToken();
}

double Tween::FullDuration() const {
    if (_loops < 0) {
        return -1.0;
    }
    return _delay + _duration * _loops;
}

void Tween::Kill(bool complete) {
    if (_killed || _complete) {
        _killed = true;
        return;
    }
    if (complete && !TargetDied()) {
        double end = FullDuration();
        if (end >= 0.0) {
            // The jump must come before _killed is set, since SetTime does nothing on a killed
            // tween.
            SetTime(end);
        } else {
            Finish();
        }
    }
    _killed = true;
}

void Tween::Finish() {
    if (_complete) {
        return;
    }
    // Set before the callback, so a Kill or SetTime from inside it returns early.
    _complete = true;
    if (_onComplete) {
        // The callback may start new tweens or kill this one; it runs once.
        auto callback = std::move(_onComplete);
        RunGuarded("a tween's completion", callback);
    }
}

bool Tween::SetTime(double seconds) {
    if (_killed || _complete) {
        return true;
    }
    if (TargetDied()) {
        _killed = true;
        return true;
    }
    _time = seconds;
    if (_time + tweenTimeEpsilon < _delay) {
        return false;
    }
    if (!_begun) {
        _begun = true;
        Begin();
    }
    double playing = std::max(_time - _delay, 0.0);
    bool finished = false;
    double loopIndex = 0.0;
    double local = 0.0;
    if (_duration <= 0.0) {
        // Without a duration there is nothing to divide by: the tween goes straight to the end of
        // its last loop.
        finished = _loops >= 0;
        loopIndex = _loops > 0 ? _loops - 1 : 0;
        local = 1.0;
    } else if (_loops >= 0 && playing + tweenTimeEpsilon >= _duration * _loops) {
        finished = true;
        loopIndex = _loops - 1;
        local = 1.0;
    } else {
        // With a duration of 2 and 2.5 seconds played, loopIndex is 1 and local 0.25; Yoyo runs
        // odd loops backwards and shows 0.75.
        loopIndex = std::floor(playing / _duration);
        local = (playing - loopIndex * _duration) / _duration;
    }
    bool backwards = _loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1;
    float progress = static_cast<float>(backwards ? 1.0 - local : local);
    Apply(EaseProgress(_ease, progress));
    if (_onUpdate) {
        RunGuarded("a tween's update", _onUpdate);
    }
    if (finished) {
        Finish();
    }
    return finished;
}

} // namespace engine
