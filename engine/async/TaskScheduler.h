#pragma once

#include "engine/async/Resumption.h"

#include <cstdint>
#include <vector>

namespace engine {

// Main-thread home of every suspended coroutine that waits for time, a frame or a completion.
// The application drives it: ready continuations and due timers run in the frame's task phase,
// end-of-frame waits after LateUpdate. On destruction every frame still waiting is destroyed unresumed.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the running application, or null when none runs.
    static TaskScheduler* Current();

    // Continues in the next task phase (this frame's, if it has not passed yet).
    void Schedule(Resumption resumption);
    void ScheduleAfter(double seconds, bool unscaled, Resumption resumption);
    void ScheduleFrames(int frames, Resumption resumption);
    void ScheduleEndOfFrame(Resumption resumption);

    // Called by the application once per frame, before anything else runs.
    void BeginFrame(std::int64_t frame, double gameTime, double unscaledTime);
    // Runs ready continuations, due timers and frame waits until none is left; returns how many ran.
    int RunReady();
    void RunEndOfFrame();

    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::size_t PendingCount() const;

private:
    struct Timer {
        double wakeTime;
        bool unscaled;
        std::uint64_t order;
        Resumption resumption;
    };
    struct FrameWait {
        std::int64_t frame;
        Resumption resumption;
    };

    bool MoveDueToReady();
    void DiscardAll();

    std::vector<Resumption> _ready;
    std::vector<Resumption> _running;
    std::vector<Timer> _timers;
    std::vector<FrameWait> _frameWaits;
    std::vector<Resumption> _endOfFrame;
    std::int64_t _frame = 0;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    std::uint64_t _timerOrder = 0;
    TaskScheduler* _previous = nullptr;
    bool _shuttingDown = false;
};

} // namespace engine
