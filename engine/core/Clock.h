#pragma once

#include <chrono>

namespace engine {

// Where the application reads the passing of real time from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
};

// The machine's monotonic clock; used by the program.
class SystemClock : public Clock {
public:
    SystemClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// A clock that moves only when told; tests and the headless runner step frames on it deterministically.
class ManualClock : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

} // namespace engine
