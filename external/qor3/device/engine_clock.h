#pragma once
// The time source of the command engine: its waits, resends and sleeps all go through it, so
// tests can run the engine's timing in virtual milliseconds.

#include <chrono>
#include <memory>

namespace qor {

class engine_clock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~engine_clock() = default;
    virtual time_point now() = 0;
    virtual void sleep_for(std::chrono::milliseconds d) = 0;

    // The steady clock and a real sleep.
    static std::shared_ptr<engine_clock> system();
};

}  // namespace qor
