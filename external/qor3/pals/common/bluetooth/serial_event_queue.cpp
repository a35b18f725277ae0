#include "pals/common/bluetooth/serial_event_queue.h"

namespace qor::mini_pals::bluetooth {

serial_event_queue::serial_event_queue() : thread_([this] { run(); }) {}

serial_event_queue::~serial_event_queue() { stop(); }

void serial_event_queue::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void serial_event_queue::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        if (on_queue_thread()) {
            thread_.detach();  // stopped from one of its own tasks: the loop ends after it
        } else {
            thread_.join();
        }
    }
}

void serial_event_queue::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace qor::mini_pals::bluetooth
