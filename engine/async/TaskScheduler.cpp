/*
 * Waiting coroutines sit in separate lists for a clock time, a frame number or the end of the
 * frame, and move into one ready list from which they are resumed. BeginFrame has to come first in
 * a frame, because due checks compare against the frame number and clocks it stores. RunReady then
 * drains the ready work, and RunEndOfFrame resumes its own list before draining once more.
 * Schedulers nest: the constructor saves the former current one and the destructor puts it back,
 * so they must be destroyed in reverse order of creation.
 */
#include "engine/async/TaskScheduler.h"

#include <algorithm>

namespace engine {

namespace {
TaskScheduler* currentScheduler = nullptr;
// Absorbs rounding in summed times: 0.1 + 0.2 gives 0.30000000000000004, which must still count as
// due when the clock reads 0.3.
constexpr double timeEpsilon = 1e-9;
} // namespace

TaskScheduler::TaskScheduler() : _previous(currentScheduler) {
    currentScheduler = this;
}

TaskScheduler::~TaskScheduler() {
    // Set before discarding, so a Schedule call made while a frame is being destroyed discards its
    // resumption at once instead of queuing it.
    _shuttingDown = true;
    DiscardAll();
    currentScheduler = _previous;
}

TaskScheduler* TaskScheduler::Current() {
    return currentScheduler;
}

void TaskScheduler::Schedule(Resumption resumption) {
    if (_shuttingDown) {
        resumption.Discard();
        return;
    }
    _ready.push_back(std::move(resumption));
}

void TaskScheduler::ScheduleAfter(double seconds, bool unscaled, Resumption resumption) {
    double now = unscaled ? _unscaledTime : _gameTime;
    _timers.push_back({now + seconds, unscaled, _timerOrder++, std::move(resumption)});
}

void TaskScheduler::ScheduleFrames(int frames, Resumption resumption) {
    // At least one frame ahead: asking for 0 frames in frame 10 waits for frame 11. Otherwise a
    // coroutine that keeps waiting 0 frames would hold RunReady in its loop.
    _frameWaits.push_back({_frame + std::max(frames, 1), std::move(resumption)});
}

void TaskScheduler::ScheduleEndOfFrame(Resumption resumption) {
    _endOfFrame.push_back(std::move(resumption));
}

void TaskScheduler::BeginFrame(std::int64_t frame, double gameTime, double unscaledTime) {
    _frame = frame;
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
}

bool TaskScheduler::MoveDueToReady() {
    bool moved = false;
    // Timers wake in the order of their wake time, ties in the order they were set.
    std::vector<Timer> due;
    auto isDue = [&](const Timer& timer) {
        double now = timer.unscaled ? _unscaledTime : _gameTime;
        return timer.wakeTime <= now + timeEpsilon;
    };
    // The predicate is negated so that due timers gather at the tail, where they can be moved out
    // and erased in one piece.
    auto firstDue =
        std::stable_partition(_timers.begin(), _timers.end(), [&](const Timer& t) { return !isDue(t); });
    if (firstDue != _timers.end()) {
        due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(_timers.end()));
        _timers.erase(firstDue, _timers.end());
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.wakeTime != b.wakeTime ? a.wakeTime < b.wakeTime : a.order < b.order;
        });
        for (Timer& timer : due) {
            _ready.push_back(std::move(timer.resumption));
        }
        moved = true;
    }
    auto firstFrameDue = std::stable_partition(_frameWaits.begin(), _frameWaits.end(),
                                               [&](const FrameWait& wait) { return wait.frame > _frame; });
    if (firstFrameDue != _frameWaits.end()) {
        for (auto it = firstFrameDue; it != _frameWaits.end(); ++it) {
            _ready.push_back(std::move(it->resumption));
        }
        _frameWaits.erase(firstFrameDue, _frameWaits.end());
        moved = true;
    }
    return moved;
}

int TaskScheduler::RunReady() {
    int count = 0;
    MoveDueToReady();
    while (!_ready.empty()) {
        // Resumed coroutines may push to _ready, so the loop walks a swapped-out batch whose
        // iterators stay valid.
        _running.swap(_ready);
        for (Resumption& resumption : _running) {
            resumption.Run();
            ++count;
        }
        _running.clear();
        // Picks up waits that the batch itself set and that are already due, such as a timer of 0
        // seconds.
        MoveDueToReady();
    }
    return count;
}

void TaskScheduler::RunEndOfFrame() {
    std::vector<Resumption> waiting;
    // Swapped out first, so a coroutine that awaits the end of frame again waits for the next
    // call.
    waiting.swap(_endOfFrame);
    for (Resumption& resumption : waiting) {
        resumption.Run();
    }
    RunReady();
}

std::size_t TaskScheduler::PendingCount() const {
    return _ready.size() + _timers.size() + _frameWaits.size() + _endOfFrame.size();
}

void TaskScheduler::DiscardAll() {
    // Destroying a frame can cancel the tasks that others await, which schedules more; loop until quiet.
    while (PendingCount() > 0) {
        // Emptying the lists into a local one first lets Discard add new entries without
        // disturbing this loop.
        std::vector<Resumption> all;
        all.swap(_ready);
        for (Timer& timer : _timers) {
            all.push_back(std::move(timer.resumption));
        }
        _timers.clear();
        for (FrameWait& wait : _frameWaits) {
            all.push_back(std::move(wait.resumption));
        }
        _frameWaits.clear();
        for (Resumption& resumption : _endOfFrame) {
            all.push_back(std::move(resumption));
        }
        _endOfFrame.clear();
        for (Resumption& resumption : all) {
            resumption.Discard();
        }
    }
}

} // namespace engine
