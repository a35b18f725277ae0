#pragma once
// A virtual clock for the command engine: time moves only when someone advances it (a fake
// connection's silent read, the engine's sleeps), so waits and resends are checked in exact
// milliseconds and no test waits for real.

#include <chrono>
#include <mutex>
#include <vector>

#include "device/engine_clock.h"

namespace qor::test {

class fake_clock : public qor::engine_clock {
public:
    time_point now() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return time_point{} + elapsed_;
    }
    void sleep_for(std::chrono::milliseconds d) override {
        std::lock_guard<std::mutex> lock(mutex_);
        sleeps_.push_back(d);
        elapsed_ += d;
    }
    void advance(std::chrono::milliseconds d) {
        std::lock_guard<std::mutex> lock(mutex_);
        elapsed_ += d;
    }
    std::chrono::milliseconds elapsed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return elapsed_;
    }
    std::vector<std::chrono::milliseconds> sleeps() {
        std::lock_guard<std::mutex> lock(mutex_);
        return sleeps_;
    }

private:
    std::mutex mutex_;
    std::chrono::milliseconds elapsed_{0};
    std::vector<std::chrono::milliseconds> sleeps_;
};

}  // namespace qor::test
