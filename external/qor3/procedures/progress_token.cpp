/*
 * Tracks one task through its states under a mutex, so that other threads can steer the one doing
 * the work. try_start opens a run; a cancel, pause or resume changes the state and fires the hook
 * to wake a blocking wait, and the worker learns of it when a check point throws. After commit a
 * cancel is refused, and reset must come before the next try_start, which accepts only idle.
 */
#include "procedures/progress_token.h"

namespace qor {

bool progress_token::try_start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != idle) {
        return false;
    }
    state_ = running;
    return true;
}

// Runs the hook with mutex_ held, so a hook that calls back into this token would lock the same
// non-recursive mutex twice.
void progress_token::fire_locked() {
    if (hook_) {
        hook_();
    }
}

bool progress_token::try_cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != running && state_ != pause_requested && state_ != paused_state) {
        return false;
    }
    state_ = canceled_state;
    fire_locked();
    return true;
}

void progress_token::request_pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == running) {
        state_ = pause_requested;
        fire_locked();
    }
}

void progress_token::resume() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == pause_requested || state_ == paused_state) {
        state_ = running;
        fire_locked();
    }
}

// Throws canceled in every state but the two pause ones, so a caller that returns normally knows
// the task is running again.
void progress_token::withdraw_pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != pause_requested && state_ != paused_state) {
        throw canceled{};
    }
    state_ = running;
    fire_locked();
}

void progress_token::check_point_locked() const {
    if (state_ == pause_requested) {
        throw paused{};
    }
    if (state_ == canceled_state) {
        throw canceled{};
    }
}

void progress_token::check_point() {
    std::lock_guard<std::mutex> lock(mutex_);
    check_point_locked();
}

// A pause request still pending is overridden here: pause_requested moves to completing just as
// running does, while canceled_state throws.
void progress_token::commit() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != running && state_ != pause_requested) {
        throw canceled{};
    }
    state_ = completing;
}

void progress_token::reset() {
    // Declared outside the locked block, so the old hook and whatever it captured are destroyed
    // after the mutex is released.
    std::function<void()> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = idle;
        old.swap(hook_);
    }
}

void progress_token::set_hook(std::function<void()> hook) {
    std::function<void()> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(hook_);
    hook_ = std::move(hook);
    // The check follows the store: when it throws, the new hook is already installed and stays
    // until it is replaced or dropped.
    check_point_locked();
}

void progress_token::drop_hook() {
    std::function<void()> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(hook_);
    check_point_locked();
}

void progress_token::pause_with_hook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The check point comes first: a pending cancel or pause request throws before anything
    // changes, so only a running task moves to paused.
    check_point_locked();
    // A repeated call in paused_state passes the check, keeps the state and only replaces the
    // hook.
    if (state_ == running) {
        state_ = paused_state;
    }
    hook_ = std::move(hook);
}

mini_pals::discovery_and_connection::device_connection_interruption_hook progress_token::make_hook() {
    mini_pals::discovery_and_connection::device_connection_interruption_hook hook;
    hook.register_cancel = [this](std::function<void()>&& action) { set_hook(std::move(action)); };
    hook.clear_cancel = [this] { drop_hook(); };
    return hook;
}

int progress_token::state() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

}  // namespace qor
