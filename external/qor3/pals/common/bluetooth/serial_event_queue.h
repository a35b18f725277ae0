#pragma once
// One thread running posted tasks in order: the serial queue on which a central delivers its
// events. Tasks posted after stop() are dropped; stop() waits for the task under way.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qor::mini_pals::bluetooth {

class serial_event_queue {
public:
    serial_event_queue();
    ~serial_event_queue();
    serial_event_queue(const serial_event_queue&) = delete;
    serial_event_queue& operator=(const serial_event_queue&) = delete;

    void post(std::function<void()> task);
    void stop();
    bool on_queue_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qor::mini_pals::bluetooth
