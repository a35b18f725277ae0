/*
 * Produces 16-bit microphone samples as if a chosen speaker were playing in a virtual room, and
 * hands them to the attached sink in blocks. Each speaker has a loop, rendered from its room on
 * first use or supplied ready-made, and one running sample position selects the value to deliver.
 * Time moves only when samples are pumped, by a direct call or by the background thread. One lock
 * covers speaker changes, pumping and the sink, so a change never lands in the middle of a pump.
 */
#include "support/fakes/synthetic_capture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qor::test {

namespace {
// Periods in one recorded loop: enough for level steps between periods to show in any take.
constexpr int loop_periods = 4;
}  // namespace

synthetic_capture::synthetic_capture(target_capabilities::chirp_info chirp) : chirp_(chirp) {}

// The thread uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
synthetic_capture::~synthetic_capture() { stop_background(); }

void synthetic_capture::set_room(speaker const* s, virtual_room room) {
    room.chirp_len = static_cast<long long>(chirp_.length);
    room.sample_rate = static_cast<long long>(chirp_.sample_rate);
    room.f1 = chirp_.f_start;
    room.f2 = chirp_.f_stop;
    std::lock_guard lock(mutex_);
    rooms_[s] = std::move(room);
    // Drops the cached loop so that the next pump renders the new room.
    loops_.erase(s);
}

void synthetic_capture::set_loop(speaker const* s, const std::vector<double>& samples) {
    std::vector<int16_t> loop(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Full scale is 32767: 0.5 becomes 16384, and 1.5 is held at 32767 instead of wrapping to
        // a negative value.
        loop[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * 32767.0), -32768L, 32767L));
    }
    std::lock_guard lock(mutex_);
    // A room entry marks the speaker as heard; the loop stands in for its recording.
    rooms_[s] = virtual_room{};
    // With a non-empty loop stored, loop_of never renders the placeholder room.
    loops_[s] = std::move(loop);
}

void synthetic_capture::play(speaker const* s) {
    std::lock_guard lock(mutex_);
    playing_ = s;
    // The loop is phased from position 0, not from now: after 1000 pumped samples a longer loop is
    // entered at its sample 1000.
    origin_ = 0;
    pending_.clear();
}

void synthetic_capture::queue(speaker const* s) {
    std::lock_guard lock(mutex_);
    if (playing_ == nullptr && pending_.empty()) {
        playing_ = s;
        // Unlike play, this starts the loop at its first sample with the next pumped frame.
        origin_ = position_;
    } else {
        pending_.push_back(s);
    }
}

void synthetic_capture::set_level_db(double db) {
    std::lock_guard lock(mutex_);
    // A gain of -20 dB gives 0.1. It is applied while pumping, so cached loops stay unscaled; 0 dB
    // gives exactly 1.0, which the pump passes through unchanged.
    level_factor_ = std::pow(10.0, db / 20.0);
}

speaker const* synthetic_capture::playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

// Takes no lock itself, so the caller must hold mutex_ for as long as it uses the returned
// reference. An empty cache entry means not yet rendered; a speaker without a room gives silence.
const std::vector<int16_t>& synthetic_capture::loop_of(speaker const* s) {
    static const std::vector<int16_t> silence;
    auto room = rooms_.find(s);
    if (room == rooms_.end()) {
        return silence;
    }
    auto& loop = loops_[s];
    if (loop.empty()) {
        const std::vector<double> rec = room->second.record(loop_periods);
        loop.resize(rec.size());
        for (std::size_t i = 0; i < rec.size(); ++i) {
            loop[i] = static_cast<int16_t>(std::clamp(std::lround(rec[i] * 32767.0), -32768L, 32767L));
        }
    }
    return loop;
}

void synthetic_capture::pump(std::size_t frames, std::size_t block) {
    std::lock_guard lock(mutex_);
    pump_locked(frames, block);
}

void synthetic_capture::pump_locked(std::size_t frames, std::size_t block) {
    // A block of 0 would make n 0 and the loop endless.
    block = std::max<std::size_t>(block, 1);
    while (frames > 0) {
        const std::size_t n = std::min(frames, block);
        block_.assign(n, 0);
        const auto period = static_cast<unsigned long long>(chirp_.length);
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned long long p = position_ + i;
            // Queued changes take effect at the end of the playing period, or at once when
            // nothing plays.
            while (!pending_.empty() && (playing_ == nullptr || (p > origin_ && (p - origin_) % period == 0))) {
                // With origin 500 and a period of 1000, a speaker queued at 700 takes over at
                // 1500. Moving the origin to p makes the p > origin_ test fail, so the next queued
                // speaker waits a full period instead of following on the same sample.
                playing_ = pending_.front();
                pending_.pop_front();
                origin_ = p;
            }
            const auto& loop = loop_of(playing_);
            if (loop.empty()) continue;
            const int16_t v = loop[(p - origin_) % loop.size()];
            block_[i] = level_factor_ == 1.0
                            ? v
                            : static_cast<int16_t>(std::clamp(std::lround(v * level_factor_), -32768L, 32767L));
        }
        // The position advances even with no sink attached, so a later start joins the loop
        // further on.
        position_ += n;
        frames -= n;
        if (sink_ != nullptr) {
            sink_->copy_data(block_.data(), n, 1);
        }
    }
}

void synthetic_capture::inject_error(std::string message) {
    std::lock_guard lock(mutex_);
    if (sink_ != nullptr) {
        sink_->report_error(std::move(message));
    }
}

void synthetic_capture::run_in_background(std::size_t frames, std::chrono::milliseconds pause) {
    // Assigning to a thread that is still joinable would end the program, so an earlier run is
    // joined first.
    stop_background();
    background_stop_ = false;
    background_frames_ = frames;
    background_ = std::thread([this, pause] {
        std::unique_lock lock(background_mutex_);
        while (!background_stop_) {
            // Released while pumping, so that stop_background can set its flag without waiting for
            // the samples to be delivered.
            lock.unlock();
            {
                // Read under the lock every other change takes: once set_background_frames and
                // then any of them has returned, no pump of the old count follows.
                std::lock_guard pumping(mutex_);
                pump_locked(background_frames_);
            }
            lock.lock();
            background_wake_.wait_for(lock, pause, [this] { return background_stop_; });
        }
    });
}

void synthetic_capture::stop_background() {
    {
        std::lock_guard lock(background_mutex_);
        // Set under the lock so the thread cannot miss the wake-up between testing the flag and
        // going to sleep.
        background_stop_ = true;
    }
    background_wake_.notify_all();
    if (background_.joinable()) {
        // Waits for a pump in progress to finish, so this must not be called from the background
        // thread, for example by the sink.
        background_.join();
    }
}

std::shared_ptr<qor::microphone_handle> synthetic_capture::make_handle(qor::microphone_info info,
                                                                       std::string calibration_file_path,
                                                                       std::string calibration_file_name) {
    auto handle = std::make_shared<qor::microphone_handle>();
    handle->name = "Synthetic microphone";
    handle->vendor_id = info.vendor_id;
    handle->product_id = info.product_id;
    handle->device_id = 1;
    // shared_from_this needs this object to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    handle->recorder = shared_from_this();
    handle->info = info;
    handle->calibration_file_path = std::move(calibration_file_path);
    handle->calibration_file_name = std::move(calibration_file_name);
    return handle;
}

std::vector<qor::microphone_handle_base> synthetic_capture::getMicrophoneHandlers() {
    qor::microphone_handle_base entry;
    entry.name = "Synthetic microphone";
    entry.device_id = 1;
    return {entry};
}

void synthetic_capture::start(mini_pals::acap::audio_stream* sink, qor::microphone_handle_base&,
                              unsigned long sample_rate) {
    // Refused attempts count too: with failing_starts at 2, two calls throw and the third attaches
    // the sink, leaving starts at 3.
    ++starts;
    if (failing_starts > 0) {
        --failing_starts;
        throw std::runtime_error("synthetic capture refused to start");
    }
    std::lock_guard lock(mutex_);
    sink_ = sink;
    last_sample_rate = sample_rate;
}

void synthetic_capture::stop() noexcept {
    ++stops;
    // Waits for a running pump, so once this returns the old sink gets no more data. The
    // background thread keeps running.
    std::lock_guard lock(mutex_);
    sink_ = nullptr;
}

}  // namespace qor::test
