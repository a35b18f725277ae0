#include "device/engine_clock.h"

#include <thread>

namespace qor {

namespace {
class system_clock_impl : public engine_clock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep_for(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};

// Each engine runs on one thread at a time, so the running clock is per thread.
thread_local engine_clock* running_clock = nullptr;
}  // namespace

std::shared_ptr<engine_clock> engine_clock::system() {
    static const auto clock = std::make_shared<system_clock_impl>();
    return clock;
}

engine_clock& engine_clock::running() { return running_clock ? *running_clock : *system(); }

engine_clock::running_scope::running_scope(engine_clock& clock) : previous_(running_clock) {
    running_clock = &clock;
}

engine_clock::running_scope::~running_scope() { running_clock = previous_; }

}  // namespace qor
