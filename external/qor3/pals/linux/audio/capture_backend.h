#pragma once
// The small surface of the sound system the input unit needs, so that the unit itself can be
// driven by a fake. Every operation returns a status: 0 or a positive count on success, a
// negative errno value on failure (-EPIPE for an overrun).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qor::mini_pals::acap {

// One open capture stream.
class capture_pcm {
public:
    virtual ~capture_pcm() = default;
    // Interleaved signed 16-bit mono at exactly `rate` Hz, the period as near to
    // `period_frames` as the device allows; the period chosen is written back.
    virtual int configure(unsigned rate, size_t& period_frames) = 0;
    virtual int start() = 0;
    // Waits at most `timeout_ms` for captured frames and reads up to `frames` of them: the
    // number read, 0 when none came in time, or a negative status.
    virtual long read(int16_t* samples, size_t frames, int timeout_ms) = 0;
    // Brings the stream back after a failed read (an overrun) and restarts it.
    virtual int recover(int status) = 0;
    // Stops the stream, discarding what is pending.
    virtual int drop() = 0;
    virtual int close() = 0;
};

enum class mixer_channel { mono, front_left, front_right };

// The capture controls of one sound card.
class capture_mixer {
public:
    virtual ~capture_mixer() = default;
    virtual bool is_mono() = 0;
    virtual int set_capture_switch(bool on) = 0;
    virtual int capture_volume_range(long& min, long& max) = 0;
    virtual int set_capture_volume(mixer_channel channel, long value) = 0;
};

class capture_backend {
public:
    virtual ~capture_backend() = default;
    virtual int open_pcm(const std::string& name, std::unique_ptr<capture_pcm>& out) = 0;
    virtual int open_mixer(const std::string& name, std::unique_ptr<capture_mixer>& out) = 0;
    // Text for a status, for the log.
    virtual std::string status_text(int status) = 0;

    // The ALSA backend. With a configuration text, devices are looked up in that configuration
    // alone instead of the system's.
    static std::shared_ptr<capture_backend> make_alsa(std::string private_config = {});
};

}  // namespace qor::mini_pals::acap
