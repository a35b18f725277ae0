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

    // The clock of the engine that runs commands on the calling thread; the system clock when
    // no engine is running there. Commands that pause sleep on it, so a virtual clock sees
    // their pauses too.
    static engine_clock& running();
    static void sleep_on_running(std::chrono::milliseconds d) { running().sleep_for(d); }

    // Makes a clock the calling thread's running one for the scope's life; scopes nest.
    class running_scope {
    public:
        explicit running_scope(engine_clock& clock);
        ~running_scope();
        running_scope(const running_scope&) = delete;
        running_scope& operator=(const running_scope&) = delete;

    private:
        engine_clock* previous_;
    };
};

}  // namespace qor
