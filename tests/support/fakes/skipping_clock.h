#pragma once
// An engine clock on which every pause passes at once: a sleep moves the clock on by its length
// instead of waiting, so the deadlines the engine and the families measure still see the time
// go by, and a whole correction over the simulated devices spends no time in the families'
// settling pauses. Safe to share between engines on several threads.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "device/engine_clock.h"

namespace qor::test {

class skipping_clock : public engine_clock {
public:
    time_point now() override {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(skipped_.load());
    }
    void sleep_for(std::chrono::milliseconds d) override {
        if (d.count() > 0) {
            skipped_ += d.count();
        }
        std::this_thread::yield();
    }
    // The time all sleeps together skipped.
    std::chrono::milliseconds skipped() const { return std::chrono::milliseconds(skipped_.load()); }

private:
    std::atomic<std::int64_t> skipped_{0};
};

}  // namespace qor::test
