#pragma once
// A procedure's private fixed pool of worker threads over a first-in-first-out task list.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace qor {

class basic_threadpool {
public:
    explicit basic_threadpool(std::size_t threads);
    // Stops the workers; tasks still queued are destroyed without running.
    ~basic_threadpool();
    basic_threadpool(const basic_threadpool&) = delete;
    basic_threadpool& operator=(const basic_threadpool&) = delete;

    void post(std::function<void()> task);
    // Blocks until every worker waits for work and nothing is queued.
    void wait_until_idle();
    std::size_t size() const { return threads_.size(); }
    // Every worker is running a task and none is queued.
    bool all_busy();

    // The entry of a plain thread that runs one function.
    static void hook_thread(std::function<void()> f) { f(); }

private:
    bool take_task(std::function<void()>& task);

    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::list<std::function<void()>> tasks_;
    std::atomic<bool> stop_{false};
    std::condition_variable task_ready_;
    std::atomic<std::size_t> busy_;
    std::condition_variable idle_changed_;
};

// Thread count of a procedure's pool: 1, or for discovery 3 where the process may use more than
// two CPUs and 2 otherwise.
std::size_t discovery_pool_threads();
// The discovery pool's size for this many usable CPUs.
std::size_t discovery_pool_threads(unsigned cpus);

}  // namespace qor
