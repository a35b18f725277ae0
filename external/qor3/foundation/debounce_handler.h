#pragma once
// Runs a recalculation on the worker pool once per burst of changes: at most one run per handler
// is posted or running at a time; changes before a run starts cause one call, changes while it
// runs cause exactly one more call, each time with the value current when the call starts.

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "foundation/worker_threadpool.h"

namespace qor {

template <class F>
class debounce_handler {
public:
    debounce_handler(worker_threadpool& pool, F handler) : pool_(pool), handler_(std::move(handler)) {}
    debounce_handler(const debounce_handler&) = delete;
    debounce_handler& operator=(const debounce_handler&) = delete;

    // On the thread that changed the value. Lock order: this handler's mutex, then the pool's.
    static void value_changed(std::shared_ptr<debounce_handler> const& self) {
        std::lock_guard lock(self->mutex_);
        if (self->pending_ < 1) {
            self->pending_ = 1;
            self->last_run_ = self->pool_.emplace([self] { self->run(); }).share();
        } else {
            ++self->pending_;
        }
    }

    // Waits until no run is posted or running. For owners that must outlive the runs; the value
    // must not change meanwhile.
    void wait_idle() {
        for (;;) {
            std::shared_future<void> run;
            {
                std::lock_guard lock(mutex_);
                run = last_run_;
            }
            if (!run.valid()) return;
            {
                worker_threadpool::blocking_scope blocked(pool_);
                run.wait();
            }
            std::lock_guard lock(mutex_);
            if (is_ready(last_run_)) return;  // otherwise a newer run was posted meanwhile
        }
    }

    // The future of the most recently posted run; a failed handler's exception is kept here.
    std::shared_future<void> last_run() const {
        std::lock_guard lock(mutex_);
        return last_run_;
    }

private:
    static bool is_ready(const std::shared_future<void>& f) {
        return !f.valid() || f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    void run() {
        std::unique_lock lock(mutex_);
        int seen = pending_;
        if (seen <= 0) return;
        try {
            for (;;) {
                lock.unlock();
                handler_();
                lock.lock();
                const int now = pending_;
                if (now == seen) {
                    pending_ = 0;
                    break;
                }
                seen = now;
            }
        } catch (...) {
            if (!lock.owns_lock()) lock.lock();
            pending_ = 0;
            throw;
        }
    }

    worker_threadpool& pool_;
    F handler_;
    mutable std::mutex mutex_;
    std::shared_future<void> last_run_;
    int pending_ = 0;
};

// A trigger over a debounce handler of its own: each call records one change, from any thread,
// and the handler runs on the pool as the debounce handler says. The handler lives as long as
// the trigger or a run of it.
template <class F>
std::function<void()> make_debounce_handler(worker_threadpool& pool, F&& handler) {
    using H = debounce_handler<std::decay_t<F>>;
    auto shared = std::make_shared<H>(pool, std::forward<F>(handler));
    return [shared] { H::value_changed(shared); };
}

}  // namespace qor
