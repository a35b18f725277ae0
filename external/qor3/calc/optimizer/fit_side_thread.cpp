/*
 * Runs one job at a time, numbered by generation_, on a second thread or on the caller. Both claim
 * a job through taken_, so only one of them runs it. Starting, waiting and dropping belong to a
 * single calling thread, as pending_ and outstanding_ are not atomic.
 */
#include "calc/optimizer/fit_side_thread.h"

#include "calc/optimizer/handover.h"

namespace qor::optimizer_detail {

fit_side_thread::fit_side_thread() {
    try {
        thread_ = std::thread([this] { thread_loop(); });
    } catch (...) {
        // No thread: wait() runs each job.
    }
}

fit_side_thread::~fit_side_thread() {
    wait();
    // Set before the generation changes, so that the thread woken by the change sees it.
    stop_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void fit_side_thread::start_job(job_fn fn, void* context) {
    // There is one slot, so an earlier job, even a dropped one, must finish first.
    wait();
    fn_.store(fn, std::memory_order_relaxed);
    context_.store(context, std::memory_order_relaxed);
    pending_ = true;
    // Sequentially consistent with the thread's sleep (see wait_for_change).
    generation_.fetch_add(1);
    if (sleepers_.load() > 0) generation_.notify_all();
}

void fit_side_thread::wait() {
    if (outstanding_ != 0) {
        wait_until_equal(finished_, outstanding_);
        outstanding_ = 0;
    }
    if (!pending_) return;
    pending_ = false;
    const std::uint64_t g = generation_.load(std::memory_order_relaxed);
    if (take(taken_, g)) {
        fn_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed));
        return;
    }
    wait_until_equal(finished_, g);
}

void fit_side_thread::drop() {
    if (!pending_) return;
    pending_ = false;
    const std::uint64_t g = generation_.load(std::memory_order_relaxed);
    // Taken here, it never runs.
    if (take(taken_, g)) return;
    // The job must call inputs_read(), or this never returns. For generation 5, outstanding_
    // becomes 5 and the next wait() holds until finished_ is 5.
    wait_until_equal(inputs_read_, g);
    outstanding_ = g;
}

void fit_side_thread::inputs_read() {
    inputs_read_.store(generation_.load(std::memory_order_relaxed), std::memory_order_release);
}

void fit_side_thread::thread_loop() {
    serve(generation_, stop_, sleepers_, taken_, finished_,
          [this] { fn_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed)); });
}

}  // namespace qor::optimizer_detail
