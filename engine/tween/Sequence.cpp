/*
 * Plays child tweens and callbacks from a timeline sorted by start time. Building places steps
 * with a cursor (where the next append goes) and the start of the last appended tween (where a
 * join goes). Playing walks the steps already due, gives each tween its own local time and runs
 * each callback once.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::Place(Step step) {
    auto before = [](const Step& a, const Step& b) {
        return a.start != b.start ? a.start < b.start : a.tween && !b.tween;
    };
    // upper_bound puts a step after its equals, so callbacks at one time run in the order they
    // were added.
    _timeline.insert(std::upper_bound(_timeline.begin(), _timeline.end(), step, before), std::move(step));
}

void Sequence::Extend(double end) {
    _length = std::max(_length, end);
}

void Sequence::Append(std::shared_ptr<Tween> tween) {
    _lastStart = _cursor;
    // A tween that loops forever reports -1 and takes no room here: the next append starts
    // together with it, and the sequence can't finish while it plays.
    double length = std::max(tween->FullDuration(), 0.0);
    Place({_cursor, std::move(tween), nullptr});
    _cursor += length;
    Extend(_cursor);
}

void Sequence::Join(std::shared_ptr<Tween> tween) {
    // The length must be read before the tween is moved into its step. Joining leaves the cursor
    // alone: after appends of 2 and 3 seconds, a join starts at 2 and the next append at 5.
    double length = std::max(tween->FullDuration(), 0.0);
    Extend(_lastStart + length);
    Place({_lastStart, std::move(tween), nullptr});
}

void Sequence::Insert(double time, std::shared_ptr<Tween> tween) {
    double length = std::max(tween->FullDuration(), 0.0);
    Extend(time + length);
    Place({time, std::move(tween), nullptr});
}

void Sequence::InsertCallback(double time, std::function<void()> callback) {
    Extend(time);
    Place({time, nullptr, std::move(callback)});
}

bool Sequence::SetTime(double seconds) {
    if (IsKilled() || IsComplete()) {
        return true;
    }
    // A sequence bound to a target that is gone stops like any tween: none of its callbacks runs into it.
    if (TargetDied()) {
        Kill(false);
        return true;
    }
    _time = seconds;
    for (std::size_t i = 0; i < _timeline.size() && _timeline[i].start <= seconds + tweenTimeEpsilon; ++i) {
        if (IsKilled()) {
            return true;
        }
        Step& step = _timeline[i];
        if (step.done) {
            continue;
        }
        if (step.tween) {
            step.done = step.tween->SetTime(seconds - step.start);
        } else {
            // Marked before the call, so a callback that moves the sequence's time again can't run
            // itself twice.
            step.done = true;
            step.callback();
        }
    }
    if (seconds + tweenTimeEpsilon >= _length &&
        std::all_of(_timeline.begin(), _timeline.end(), [](const Step& step) { return step.done; })) {
        Finish();
        return true;
    }
    return false;
}

} // namespace engine
