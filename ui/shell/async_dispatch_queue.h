#pragma once
// The dispatcher the core delivers its callbacks through: one thread of its own runs them one at
// a time, first in, first out. Owned and destroyed through its own type.

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "procedures/dispatcher.h"

namespace qor3_qml_cpp {

class async_dispatch_queue final : public qor::dispatcher_t {
public:
    // Starts the queue thread; std::system_error when it cannot be started.
    async_dispatch_queue();
    // Lets the running function complete, then drops whatever is still pending, unrun.
    ~async_dispatch_queue() override;

    async_dispatch_queue(const async_dispatch_queue&) = delete;
    async_dispatch_queue& operator=(const async_dispatch_queue&) = delete;

    // Blocks until the function has run on the queue thread; its exception is thrown again here.
    // On the queue thread itself the function runs at once (waiting for itself would never end).
    void sync_impl(std::function<void()>&& f) override;
    // Runs the function at once on the queue thread itself, ahead of pending work; from any other
    // thread queues it and returns.
    void async_impl(std::function<void()>&& f) override;
    // Stops the queue thread and runs pending functions on the caller's thread until the
    // predicate holds (evaluated under the lock, on every wake-up), then starts a new queue thread.
    void run_until(std::function<bool()> predicate) override;

    // Stops and joins the queue thread after the function it is running; pending work stays.
    // Does nothing on the queue thread itself.
    void suspend();
    // Starts a new queue thread when none runs.
    void resume();
    // Whether a queue thread runs (a snapshot).
    bool running() const;

private:
    void do_async_polling();
    bool on_queue_thread() const;

    std::thread thread_;
    std::condition_variable wake_;
    mutable std::mutex mutex_;
    std::list<std::function<void()>> pending_;
    bool stopped_ = true;
};

}  // namespace qor3_qml_cpp
