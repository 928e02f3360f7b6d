#pragma once

#include "game/backend/ITimerClock.h"

#include <string>
#include <vector>

namespace varmo::test {

// Keeps the names of the timers whose next period was set; every call succeeds.
class RecordingTimerClock : public ITimerClock {
public:
    engine::Task<> SetNextTimer(std::string timerName) override {
        nextTimers.push_back(std::move(timerName));
        return engine::Task<>::Completed();
    }

    std::vector<std::string> nextTimers;
};

} // namespace varmo::test
