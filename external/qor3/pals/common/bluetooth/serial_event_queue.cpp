/*
 * Runs posted tasks one after another on a worker thread, calling each with the lock released so
 * that it may post more. The thread shares ownership of the state, which lets it finish after the
 * queue object is gone.
 */
#include "pals/common/bluetooth/serial_event_queue.h"

namespace qor::mini_pals::bluetooth {

// state_ is declared before thread_, so it is already built when the thread receives its copy of
// the pointer.
serial_event_queue::serial_event_queue() : thread_(&serial_event_queue::run, state_) {}

serial_event_queue::~serial_event_queue() { stop(); }

void serial_event_queue::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) {
            return;
        }
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
}

void serial_event_queue::stop() {
    // Destroyed after the lock is released, so a dropped task whose captures call post() while
    // being destroyed cannot deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->tasks);
    }
    state_->wake.notify_one();
    if (thread_.joinable()) {
        // A thread cannot join itself; std::thread would throw.
        if (on_queue_thread()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

void serial_event_queue::run(std::shared_ptr<state> s) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(s->mutex);
            s->wake.wait(lock, [&s] { return s->stopping || !s->tasks.empty(); });
            if (s->stopping) {
                return;
            }
            task = std::move(s->tasks.front());
            s->tasks.pop_front();
        }
        // An exception that leaves a task ends the program through std::terminate.
        task();
    }
}

}  // namespace qor::mini_pals::bluetooth
