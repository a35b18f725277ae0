/*
 * Keeps calls in one mutex-guarded queue and signals the context's thread, where
 * doing_on_context() drains it. The signals carry no function, so a single wake-up may run several
 * calls and a later one find nothing left.
 */
#include "ui/qml_types/context.h"

#include "ui/qml_types/run_guarded.h"

namespace qor3_qml_cpp {

std::unique_ptr<context> context::main_thread;

namespace context_detail {

void throw_shut_down() { throw std::runtime_error("main-thread context shut down"); }

}  // namespace context_detail

context::context() {
    // Direct on the context's own thread, so run_sync() there drains the queue itself instead of
    // waiting for itself.
    connect(this, &context::do_on_context, this, &context::doing_on_context, Qt::AutoConnection);
    connect(this, &context::do_on_context_queued, this, &context::doing_on_context, Qt::QueuedConnection);
}

context::~context() { shutdown(); }

bool context::enqueue(std::function<void()>& f) {
    std::lock_guard lock(mutex_);
    if (!accepting_) {
        return false;
    }
    queue_.push_back(std::move(f));
    return true;
}

void context::run(std::function<void()>&& f) {
    std::function<void()> call = std::move(f);
    if (!enqueue(call)) {
        return;
    }
    emit do_on_context_queued();
}

void context::run_sync(std::function<void()>&& f) {
    auto w = std::make_shared<context_detail::waiter<void>>();
    auto ran = w->promise.get_future();
    std::function<void()> call = [w, fn = std::move(f)] {
        w->done = true;
        run_guarded(fn, "context::run_sync");
        w->promise.set_value();
    };
    if (!enqueue(call)) {
        w->done = true;
        return;
    }
    // Gives up this thread's share of the waiter, so that destroying the queued function in
    // shutdown() can end the wait below.
    w.reset();
    emit do_on_context();
    ran.get();
}

void context::shutdown() {
    // Declared outside the locked block, so the functions are destroyed after the mutex is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        accepting_ = false;
        dropped.swap(queue_);
    }
    // Destroying a waiting call's function releases its caller.
}

void context::doing_on_context() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        auto f = std::move(queue_.front());
        queue_.pop_front();
        // The function runs and is destroyed unlocked, because it may enqueue more or enter this
        // loop again.
        lock.unlock();
        run_guarded(f, "context");
        f = nullptr;
        lock.lock();
    }
}

}  // namespace qor3_qml_cpp
