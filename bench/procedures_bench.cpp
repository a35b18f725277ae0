// Procedure framework costs: how long a cancel takes to reach on_canceled when the task sits in
// a blocking read, and what starting, finishing and destroying a procedure costs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "procedures/async_base.h"

namespace {

// The application's dispatcher in miniature: one thread running queued functions in order.
class queue_dispatcher : public qor::dispatcher_t {
public:
    queue_dispatcher() : thread_([this] { run(); }) {}
    ~queue_dispatcher() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the change cannot fall between the thread's test of its
            // condition and its sleep, where the wake-up would be lost.
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Queues f behind whatever is waiting and blocks until it has run, which is why the captures
    // can be references. Called on the dispatcher's own thread it would wait for itself.
    void sync_impl(std::function<void()>&& f) override {
        std::promise<void> done;
        async_impl([&] {
            f();
            done.set_value();
        });
        done.get_future().wait();
    }
    void async_impl(std::function<void()>&& f) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(f));
        }
        wake_.notify_one();
    }
    void run_until(std::function<bool()>) override {}

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // An empty queue after the wait means stopping_ is set. Functions still queued at that
            // moment are run first, so the destructor's join also waits for them.
            if (queue_.empty()) {
                return;
            }
            auto f = std::move(queue_.front());
            queue_.pop_front();
            // Released while f runs, because f may queue more work and async_impl takes this same
            // non-recursive mutex.
            lock.unlock();
            f();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    // Declared last so that the mutex, the condition variable, the queue and stopping_ exist
    // before run() starts using them.
    std::thread thread_;
};

// A read that blocks until its time-out unless the hook's cancel action ends it, as the
// platform's reads do.
class blocking_read {
public:
    void read(qor::mini_pals::discovery_and_connection::device_connection_interruption_hook& hook) {
        // Registered before the wait begins: a cancel arriving in between leaves aborted_ set, and
        // the wait then returns at once instead of missing it.
        hook.register_cancel([this] {
            std::lock_guard<std::mutex> lock(mutex_);
            aborted_ = true;
            wake_.notify_all();
        });
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The mutex is held from here until wait_for gives it up, so a caller that sees
            // blocked_ true knows the reader is really waiting.
            blocked_ = true;
            entered_.notify_all();
            wake_.wait_for(lock, std::chrono::seconds(10), [this] { return aborted_; });
            blocked_ = false;
            // Reset for the next read on this object, which a leftover true would end immediately.
            aborted_ = false;
        }
        hook.clear_cancel();
    }
    void wait_until_blocked() {
        std::unique_lock<std::mutex> lock(mutex_);
        entered_.wait(lock, [this] { return blocked_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable entered_;
    bool blocked_ = false;
    bool aborted_ = false;
};

class bench_proc : public qor::async_base<qor::async_proc> {
public:
    bench_proc(qor::dispatcher_t* d, std::function<void()> canceled, std::function<void()> done)
        : async_base(d, 1), done_(std::move(done)) {
        on_canceled = std::move(canceled);
    }
    // Must happen in this destructor: the task uses read_ and done_, which are destroyed before
    // the base class's destructor runs.
    ~bench_proc() override { stop_for_destruction(log_, "bench_proc"); }

    // A task that reads until canceled.
    void start_reading() {
        start_async_task([this] {
            run_guarded(
                log_,
                [this] {
                    auto hook = token.make_hook();
                    // The loop has no exit of its own. A read that merely times out is started
                    // again; after a cancel, check_point() has to leave by throwing.
                    for (;;) {
                        read_.read(hook);
                        token.check_point();
                    }
                },
                [](std::string) {});
        });
    }
    // A task with nothing to do.
    void start_empty() {
        start_async_task([this] {
            run_guarded(
                log_, [this] { end_completed(done_); }, [](std::string) {});
        });
    }
    blocking_read read_;

private:
    std::function<void()> done_;
    const qor::mini_pals::logging::LocalLogger& log_ = logger();
    static const qor::mini_pals::logging::LocalLogger& logger() {
        static qor::mini_pals::logging::LocalLogger log("BENCH");
        return log;
    }
};

// Waits for the flag the dispatcher thread sets.
void wait_flag(std::atomic<bool>& flag) {
    // The acquire load pairs with the callbacks' release store. Yielding instead of sleeping keeps
    // a sleep interval out of the measured times.
    while (!flag.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    flag.store(false, std::memory_order_relaxed);
}

void BM_cancel_to_on_canceled_in_blocking_read(benchmark::State& state) {
    queue_dispatcher dispatcher;
    std::atomic<bool> canceled{false};
    // Declared after the dispatcher and the flag, so it is destroyed first, while both still
    // exist.
    bench_proc proc(&dispatcher, [&] { canceled.store(true, std::memory_order_release); }, [] {});
    for (auto _ : state) {
        proc.start_reading();
        // The clock starts only once the read is blocked, so the task's start-up is left out and
        // the manual time runs from cancel() to the flag.
        proc.read_.wait_until_blocked();
        const auto t0 = std::chrono::steady_clock::now();
        proc.cancel();
        wait_flag(canceled);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_cancel_to_on_canceled_in_blocking_read)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_start_to_result(benchmark::State& state) {
    queue_dispatcher dispatcher;
    std::atomic<bool> done{false};
    bench_proc proc(&dispatcher, [] {}, [&] { done.store(true, std::memory_order_release); });
    for (auto _ : state) {
        // The same procedure is started again each time, so building and destroying it are not
        // counted here.
        proc.start_empty();
        wait_flag(done);
    }
}
BENCHMARK(BM_start_to_result)->Unit(benchmark::kMicrosecond);

void BM_create_start_and_destroy(benchmark::State& state) {
    queue_dispatcher dispatcher;
    std::atomic<bool> done{false};
    for (auto _ : state) {
        auto proc = std::make_unique<bench_proc>(&dispatcher, [] {}, [&] { done.store(true, std::memory_order_release); });
        proc->start_empty();
        wait_flag(done);
        // Reset inside the loop so that destruction is timed too, after the result has arrived.
        proc.reset();
    }
}
BENCHMARK(BM_create_start_and_destroy)->Unit(benchmark::kMicrosecond);

// Destroying a procedure whose task is still in its blocking read: the destructor cancels it
// and waits for the pool.
void BM_destroy_while_reading(benchmark::State& state) {
    queue_dispatcher dispatcher;
    for (auto _ : state) {
        auto proc = std::make_unique<bench_proc>(&dispatcher, [] {}, [] {});
        proc->start_reading();
        // Without this the destructor could run before the task reaches its read, and a different
        // case would be timed.
        proc->read_.wait_until_blocked();
        proc.reset();
    }
}
BENCHMARK(BM_destroy_while_reading)->Unit(benchmark::kMicrosecond);

}  // namespace
