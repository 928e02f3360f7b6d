#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::Extend(double end) {
    _length = std::max(_length, end);
}

void Sequence::Append(std::shared_ptr<Tween> tween) {
    _lastStart = _cursor;
    double length = std::max(tween->FullDuration(), 0.0);
    _entries.push_back({_cursor, std::move(tween)});
    _cursor += length;
    Extend(_cursor);
}

void Sequence::Join(std::shared_ptr<Tween> tween) {
    double length = std::max(tween->FullDuration(), 0.0);
    Extend(_lastStart + length);
    _entries.push_back({_lastStart, std::move(tween)});
}

void Sequence::Insert(double time, std::shared_ptr<Tween> tween) {
    double length = std::max(tween->FullDuration(), 0.0);
    Extend(time + length);
    _entries.push_back({time, std::move(tween)});
}

void Sequence::InsertCallback(double time, std::function<void()> callback) {
    Extend(time);
    _callbacks.push_back({time, std::move(callback)});
}

bool Sequence::SetTime(double seconds) {
    if (IsKilled() || IsComplete()) {
        return true;
    }
    _time = seconds;
    // Children and callbacks run in timeline order so that a callback sees the tweens before it finished.
    struct Step {
        double time;
        int kind; // 0 tween, 1 callback
        std::size_t index;
    };
    std::vector<Step> steps;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].done && _entries[i].start <= seconds + tweenTimeEpsilon) {
            steps.push_back({_entries[i].start, 0, i});
        }
    }
    for (std::size_t i = 0; i < _callbacks.size(); ++i) {
        if (!_callbacks[i].done && _callbacks[i].time <= seconds + tweenTimeEpsilon) {
            steps.push_back({_callbacks[i].time, 1, i});
        }
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    for (const Step& step : steps) {
        if (IsKilled()) {
            return true;
        }
        if (step.kind == 0) {
            Entry& entry = _entries[step.index];
            entry.done = entry.tween->SetTime(seconds - entry.start);
        } else {
            Callback& callback = _callbacks[step.index];
            callback.done = true;
            callback.callback();
        }
    }
    if (seconds + tweenTimeEpsilon >= _length &&
        std::all_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.done; })) {
        Finish();
        return true;
    }
    return false;
}

} // namespace engine
