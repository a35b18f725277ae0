#pragma once
// A gate that tasks wait at until the test opens it, and a bounded wait for a condition that
// other threads make true (a liveness check, not a timing assertion).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace qor::test {

class gate {
public:
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Holds every worker of the pool at the gate until it opens, so that what is queued next waits in
// the queue. The futures must outlive the gate's opening.
template <class Pool>
std::vector<std::future<void>> hold_workers(Pool& pool, gate& g) {
    std::vector<std::future<void>> held;
    for (std::size_t i = 0; i < pool.max_workers(); ++i) held.push_back(pool.emplace([&g] { g.wait(); }));
    return held;
}

// Polls until the condition holds; false if it still does not after a generous while.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace qor::test
