#pragma once
// A discovery clock that moves in lockstep with the test: every sleep of the scan waits until
// the test grants one more loop pass, so the test knows the virtual time of every pass and
// 30 s of silence pass in a moment. Once released, sleeps only advance the time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "procedures/discovery_and_query_proc.h"

namespace qor::test {

class stepped_clock {
public:
    qor::discovery_clock make() {
        qor::discovery_clock c;
        c.now = [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms_));
        };
        c.sleep = [this](std::chrono::milliseconds d) {
            std::unique_lock<std::mutex> lock(mutex_);
            waiting_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_ || permits_ > 0; });
            if (!released_) {
                --permits_;
            }
            ms_ += d.count();
            waiting_ = false;
            changed_.notify_all();
        };
        return c;
    }

    // Lets the scan run until it sleeps again; returns the virtual time of the pass it ran.
    std::chrono::milliseconds step() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The limits are only reached when the scan has ended; the test's checks then fail.
        if (!changed_.wait_for(lock, limit, [this] { return waiting_ || released_; })) {
            return std::chrono::milliseconds(ms_);
        }
        ++permits_;
        changed_.notify_all();
        changed_.wait_for(lock, limit, [this] { return (waiting_ && permits_ == 0) || released_; });
        return std::chrono::milliseconds(ms_);
    }

    // From now on sleeps return at once (for the end of a test).
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::chrono::milliseconds now() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::chrono::milliseconds(ms_);
    }

private:
    static constexpr std::chrono::seconds limit{20};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::int64_t ms_ = 1'000'000;
    int permits_ = 0;
    bool waiting_ = false;
    bool released_ = false;
};

}  // namespace qor::test
