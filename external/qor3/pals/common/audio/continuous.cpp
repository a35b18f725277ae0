/*
 * Turns captured 16-bit blocks into full buffers of doubles for a consumer that polls. The capture
 * thread fills the current buffer and queues it when full; the consumer takes the oldest one and
 * gives it back, so its memory can serve again. One mutex guards the state both threads share, and
 * a capture error crosses over as a stored message that the next poll raises.
 */
#include "pals/common/audio/continuous.h"

#include <algorithm>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/sample_scaling.h"

namespace qor::mini_pals::acap {

continuous::continuous(size_t length) : length_(length) {}

void continuous::set_length(size_t length) {
    std::lock_guard lock(mutex_);
    length_ = length;
}

// Needs the mutex held. A recycled buffer keeps its old samples, which the fill overwrites as it
// advances.
void continuous::take_new_current() {
    if (!free_.empty()) {
        current_ = std::move(free_.front());
        free_.pop_front();
    } else {
        current_.clear();
    }
    current_.resize(length_, 0.0);
}

int continuous::copy_data(const int16_t* samples, size_t frames, size_t stride) {
    std::lock_guard lock(mutex_);
    // Whole blocks are dropped, started or not: at length 4800 the limit is 600, so of 512-frame
    // blocks two go and the third can be stored.
    if (within_startup_skip(skipped_frames_, length_)) {
        skipped_frames_ += frames;
        return 0;
    }
    // A zero length could never complete a buffer.
    if (!started_ || frames == 0 || length_ == 0) {
        return 0;
    }
    size_t used = 0;
    while (used < frames) {
        // After set_length() goes from 100 to 200, a buffer of 100 runs out of room short of the
        // new length, and its samples are dropped.
        const size_t room = current_.size() > fill_index_ ? current_.size() - fill_index_ : 0;
        const size_t n = std::min(frames - used, room);
        for (size_t i = 0; i < n; ++i) {
            current_[fill_index_ + i] = sample_to_double(samples[(used + i) * stride]);
        }
        fill_index_ += n;
        used += n;
        if (fill_index_ == length_) {
            fill_index_ = 0;
            filled_.push_back(std::move(current_));
            take_new_current();
        } else if (current_.empty() || room == 0) {
            // No buffer yet, or one of a stale size: start a fresh one.
            fill_index_ = 0;
            take_new_current();
        }
    }
    return 0;
}

void continuous::report_error(std::string message) {
    std::lock_guard lock(mutex_);
    pending_error_ = std::move(message);
}

void continuous::give_back(std::vector<double>&& buffer) {
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(buffer));
}

void continuous::start() {
    std::lock_guard lock(mutex_);
    if (pending_error_.empty()) {
        started_ = true;
    }
}

bool continuous::is_started() {
    std::lock_guard lock(mutex_);
    return started_;
}

// A pending error survives a reset, so start() has no effect until a poll has raised it.
void continuous::reset() {
    std::lock_guard lock(mutex_);
    started_ = false;
    while (!filled_.empty()) {
        free_.push_back(std::move(filled_.front()));
        filled_.pop_front();
    }
    fill_index_ = 0;
    skipped_frames_ = 0;
}

bool continuous::poll_for_completion() {
    std::lock_guard lock(mutex_);
    // An error goes ahead of filled buffers, which stay queued for later polls.
    if (!pending_error_.empty()) {
        std::string message = std::move(pending_error_);
        pending_error_.clear();
        throw audio_capture_exception(message, "audio loop");
    }
    return !filled_.empty();
}

std::vector<double> continuous::take_buf_back() {
    std::lock_guard lock(mutex_);
    if (filled_.empty()) {
        return {};
    }
    std::vector<double> out = std::move(filled_.front());
    filled_.pop_front();
    return out;
}

}  // namespace qor::mini_pals::acap
