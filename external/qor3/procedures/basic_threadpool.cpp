/*
 * Runs queued tasks on a fixed set of worker threads, oldest first. post appends a task under the
 * mutex and wakes one worker; each worker loops through take_task, which counts it idle while it
 * waits and busy once it holds a task. wait_until_idle and all_busy read that count and the list
 * under the same mutex.
 */
#include "procedures/basic_threadpool.h"

#include "foundation/usable_cpus.h"

namespace qor {

// The count starts at the full thread number because the first take_task of each worker decrements
// it; from 0 the unsigned count would wrap.
basic_threadpool::basic_threadpool(std::size_t threads) : busy_(threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            std::function<void()> task;
            while (take_task(task)) {
                task();
                // Frees what the task captured before take_task counts this worker idle, so
                // wait_until_idle also waits for those destructors.
                task = nullptr;
            }
        });
    }
}

basic_threadpool::~basic_threadpool() {
    // Declared before the last lock and so destroyed after it: tasks that never ran are freed with
    // the mutex released.
    std::list<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    task_ready_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(tasks_);
}

void basic_threadpool::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    task_ready_.notify_one();
}

bool basic_threadpool::take_task(std::function<void()>& task) {
    std::unique_lock<std::mutex> lock(mutex_);
    --busy_;
    idle_changed_.notify_all();
    task_ready_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    if (stop_) {
        return false;
    }
    task = std::move(tasks_.front());
    tasks_.pop_front();
    ++busy_;
    idle_changed_.notify_all();
    return true;
}

void basic_threadpool::wait_until_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_changed_.wait(lock, [this] { return busy_ == 0 && tasks_.empty(); });
}

bool basic_threadpool::all_busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_ == threads_.size() && tasks_.empty();
}

std::size_t discovery_pool_threads(unsigned cpus) { return cpus > 2 ? 3 : 2; }

std::size_t discovery_pool_threads() { return discovery_pool_threads(usable_cpus()); }

}  // namespace qor
