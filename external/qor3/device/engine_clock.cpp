#include "device/engine_clock.h"

#include <thread>

namespace qor {

namespace {
class system_clock_impl : public engine_clock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep_for(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};
}  // namespace

std::shared_ptr<engine_clock> engine_clock::system() {
    static const auto clock = std::make_shared<system_clock_impl>();
    return clock;
}

}  // namespace qor
