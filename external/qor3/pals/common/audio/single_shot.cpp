/*
 * Collects one recording of fixed length on the capture thread while the consumer polls for it.
 * reset() arms the sink with the caller's buffer, copy_data() fills it, and take_buf_back()
 * returns it once polling reports completion. Set the length before reset(), which sizes the
 * buffer by it, because polling compares the fill index with the length.
 */
#include "pals/common/audio/single_shot.h"

#include <algorithm>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/sample_scaling.h"

namespace qor::mini_pals::acap {

single_shot::single_shot(size_t length) : length_(length) {}

void single_shot::set_length(size_t length) {
    std::lock_guard lock(mutex_);
    length_ = length;
}

int single_shot::copy_data(const int16_t* samples, size_t frames, size_t stride) {
    std::lock_guard lock(mutex_);
    if (drop_next_block_) {
        // The block in flight when the recording was re-armed belongs to the previous one.
        drop_next_block_ = false;
        return 0;
    }
    if (within_startup_skip(skipped_frames_, length_)) {
        skipped_frames_ += frames;
        return 0;
    }
    // Frames beyond the buffer's end are dropped: with 100 places left, a 512-frame block stores
    // 100. With no buffer armed the room is 0.
    const size_t room = buffer_.size() > fill_index_ ? buffer_.size() - fill_index_ : 0;
    const size_t n = std::min(frames, room);
    for (size_t i = 0; i < n; ++i) {
        buffer_[fill_index_ + i] = sample_to_double(samples[i * stride]);
    }
    fill_index_ += n;
    return 0;
}

void single_shot::report_error(std::string message) {
    std::lock_guard lock(mutex_);
    pending_error_ = std::move(message);
}

void single_shot::reset(std::vector<double>&& buffer) {
    std::lock_guard lock(mutex_);
    fill_index_ = 0;
    // A zero count means no frames have arrived yet, so no block can belong to an earlier
    // recording.
    if (skipped_frames_ != 0) {
        drop_next_block_ = true;
    }
    buffer_ = std::move(buffer);
    buffer_.resize(length_, 0.0);
}

bool single_shot::poll_for_completion() {
    std::lock_guard lock(mutex_);
    if (!pending_error_.empty()) {
        std::string message = std::move(pending_error_);
        pending_error_.clear();
        throw audio_capture_exception(message, "audio loop");
    }
    return fill_index_ == length_;
}

std::vector<double> single_shot::take_buf_back() {
    std::lock_guard lock(mutex_);
    // Otherwise polling would go on reporting the recording just taken.
    fill_index_ = 0;
    std::vector<double> out = std::move(buffer_);
    buffer_.clear();
    return out;
}

}  // namespace qor::mini_pals::acap
