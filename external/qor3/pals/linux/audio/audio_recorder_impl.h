#pragma once
// The Linux audio input unit: lists the USB measurement microphones among the sound cards and
// captures one of them, 16-bit mono at the requested rate, through the capture backend. A
// reader thread stands in for the sound system's real-time callback and calls the sink the
// same way, under the recorder's mutex.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pals/common/audio/audio_recorder.h"
#include "pals/common/audio/capture_permission.h"
#include "pals/linux/audio/capture_backend.h"
#include "pals/linux/audio/sound_card_source.h"

namespace qor::mini_pals::acap {

struct audio_recorder_options {
    std::shared_ptr<sound_card_source> sound_cards;  // empty: ALSA and udev of the running system
    std::string pcm_name = "plughw:{card}";  // {card} becomes the card index
    std::string mixer_name = "hw:{card}";
    size_t max_period_frames = 24000;      // few, large blocks
};

// A capture volume scalar, clamped to [0, 1], onto a control's range.
long volume_from_scalar(double scalar, long min, long max);

class audio_recorder_impl : public audio_recorder {
public:
    audio_recorder_impl(std::shared_ptr<capture_backend> backend,
                        std::shared_ptr<capture_permission> permission,
                        audio_recorder_options options = {});
    ~audio_recorder_impl() override;
    audio_recorder_impl(const audio_recorder_impl&) = delete;
    audio_recorder_impl& operator=(const audio_recorder_impl&) = delete;

    // ALSA, the system's permission and the running system's sound cards.
    static std::shared_ptr<audio_recorder> make();

    std::vector<qor::microphone_handle_base> getMicrophoneHandlers() override;
    void start(audio_stream* sink, qor::microphone_handle_base& handle,
               unsigned long sample_rate) override;
    void stop() noexcept override;

    // Serialises start, stop and the delivery of each block to the sink; a caller that holds
    // it keeps blocks from reaching the sink.
    std::recursive_mutex& mutex() { return mutex_; }
    // The sink the next block goes to; null when none.
    audio_stream* current_sink() {
        std::lock_guard lock(mutex_);
        return sink_;
    }

private:
    bool permission_granted(bool log);
    int configure_device(unsigned card, unsigned long sample_rate);
    void set_up_mixer(unsigned card);
    void halt_reader();
    void reader_loop();
    int check(int status, const char* operation);

    std::shared_ptr<capture_backend> backend_;
    std::shared_ptr<capture_permission> permission_;
    audio_recorder_options options_;
    std::unique_ptr<capture_pcm> pcm_;  // the open stream: our input unit
    bool running_ = false;
    audio_stream* sink_ = nullptr;       // not owned; null when no capture is going on
    std::recursive_mutex mutex_;
    std::vector<int16_t> block_;
    std::atomic<bool> stop_reader_{false};
    std::thread reader_;
};

}  // namespace qor::mini_pals::acap
