#pragma once
// A procedure's cancellation state and the hook that wakes its blocking waits.

#include <functional>
#include <mutex>

#include "pals/common/discovery_and_connection/device_connection_interruption_hook.h"

namespace qor {

class progress_token {
public:
    enum state_t : int { idle = 0, running = 1, canceled_state = 2, pause_requested = 3, paused_state = 4, completing = 5 };

    // Thrown by value at check points; deliberately not std::exceptions.
    struct canceled {};
    struct paused {};

    bool try_start();
    bool try_cancel();
    void request_pause();
    void resume();
    void withdraw_pause();
    void check_point();
    void commit();
    void reset();
    void set_hook(std::function<void()> hook);
    void drop_hook();
    void pause_with_hook(std::function<void()> hook);

    // A hook for blocking device calls: their abort action is fired by cancel, pause and resume.
    mini_pals::discovery_and_connection::device_connection_interruption_hook make_hook();

    int state() const;

private:
    void check_point_locked() const;
    void fire_locked();

    mutable std::mutex mutex_;
    int state_ = idle;
    std::function<void()> hook_;
};

}  // namespace qor
