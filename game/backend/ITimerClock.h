#pragma once

#include "engine/async/Task.h"

#include <string>

namespace varmo {

// The named timers as the user data service needs them: the cashback side effect of a crystal spend starts
// the next period of a timer. The facade plays this role once the time service stands.
class ITimerClock {
public:
    virtual ~ITimerClock() = default;

    // Sets the timer to expire at the next multiple of its period; fails for a name without a period.
    virtual engine::Task<> SetNextTimer(std::string timerName) = 0;
};

} // namespace varmo
