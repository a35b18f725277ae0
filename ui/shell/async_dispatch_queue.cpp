#include "ui/shell/async_dispatch_queue.h"

#include <future>
#include <memory>
#include <utility>

#include "ui/qml_types/run_guarded.h"

namespace qor3_qml_cpp {

namespace {
constexpr const char* WHERE = "async_dispatch_queue";
// The queue whose loop the calling thread runs. Kept by the thread itself, so that a thread
// finishing its last function while a stop is under way still counts as the queue's own.
thread_local const async_dispatch_queue* current_queue = nullptr;
}  // namespace

async_dispatch_queue::async_dispatch_queue() { resume(); }

async_dispatch_queue::~async_dispatch_queue() {
    suspend();
    std::list<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    // Destroyed outside the lock: a dropped function's captures may do anything on destruction.
}

bool async_dispatch_queue::on_queue_thread() const { return current_queue == this; }

bool async_dispatch_queue::running() const {
    std::lock_guard lock(mutex_);
    return !stopped_;
}

void async_dispatch_queue::sync_impl(std::function<void()>&& f) {
    auto done = std::make_shared<std::promise<void>>();
    auto result = done->get_future();
    {
        std::unique_lock lock(mutex_);
        if (on_queue_thread()) {
            lock.unlock();
            f();
            return;
        }
        pending_.emplace_back([fn = std::move(f), done] {
            try {
                fn();
                done->set_value();
            } catch (...) {
                done->set_exception(std::current_exception());
            }
        });
    }
    wake_.notify_all();
    // A queue destroyed before the function ran drops it, and the caller gets a broken promise
    // instead of waiting for ever.
    result.get();
}

void async_dispatch_queue::async_impl(std::function<void()>&& f) {
    {
        std::unique_lock lock(mutex_);
        if (on_queue_thread()) {
            lock.unlock();
            run_guarded(f, WHERE);
            return;
        }
        pending_.push_back(std::move(f));
    }
    wake_.notify_all();
}

void async_dispatch_queue::run_until(std::function<bool()> predicate) {
    suspend();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (predicate()) {
            lock.unlock();
            resume();
            return;
        }
        wake_.wait(lock, [&] { return !pending_.empty() || predicate(); });
        if (!pending_.empty()) {
            auto f = std::move(pending_.front());
            pending_.pop_front();
            lock.unlock();
            run_guarded(f, WHERE);
            f = nullptr;
            lock.lock();
        }
    }
}

void async_dispatch_queue::suspend() {
    std::thread ending;
    {
        std::lock_guard lock(mutex_);
        if (on_queue_thread()) {
            return;
        }
        stopped_ = true;
        ending = std::move(thread_);
    }
    wake_.notify_all();
    if (ending.joinable()) {
        ending.join();
    }
}

void async_dispatch_queue::resume() {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
        return;
    }
    // The new thread starts by taking this same lock, so it works only once resume has returned.
    thread_ = std::thread([this] { do_async_polling(); });
    stopped_ = false;
}

void async_dispatch_queue::do_async_polling() {
    current_queue = this;
    struct leave {
        ~leave() { current_queue = nullptr; }
    } on_exit;
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        wake_.wait(lock, [this] { return stopped_ || !pending_.empty(); });
        if (stopped_) {
            return;
        }
        auto f = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        run_guarded(f, WHERE);
        f = nullptr;
        lock.lock();
    }
}

}  // namespace qor3_qml_cpp
