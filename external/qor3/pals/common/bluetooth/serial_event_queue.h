#pragma once
// One thread running posted tasks in order: the serial queue on which a central delivers its
// events. Tasks posted after stop() are dropped; stop() waits for the task under way. The
// queue may be stopped (and its owner destroyed) from one of its own tasks: the thread then
// ends on its own after that task.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
    // Owned jointly by the queue and its thread, which may outlive the queue.
    struct state {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> tasks;
        bool stopping = false;
    };
    static void run(std::shared_ptr<state> s);

    std::shared_ptr<state> state_ = std::make_shared<state>();
    std::thread thread_;
};

}  // namespace qor::mini_pals::bluetooth
