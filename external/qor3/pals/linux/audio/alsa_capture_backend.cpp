// The capture backend over libasound.

#include <alsa/asoundlib.h>

#include <cerrno>
#include <stdexcept>

#include "logging/local_logger.h"
#include "pals/linux/audio/capture_backend.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_ALSA("ALSA");
}

namespace qor::mini_pals::acap {

namespace {

// Logs which ALSA call failed: the input unit only reports the step.
int logged(int status, const char* call) {
    // The status passes through unchanged, so calls can be wrapped in place; zero and positive
    // results stay unlogged.
    if (status < 0) {
        QOR_LOG_ERROR(LOG_ALSA, "{} failed: {} ({})", call, snd_strerror(status), status);
    }
    return status;
}

// Owns one open capture stream. The order is configure(), start(), then read() calls, with
// recover() after a failed read. close() ends it, and no other stream call may follow, because
// pcm_ is null from then on.
class alsa_capture_pcm : public capture_pcm {
public:
    explicit alsa_capture_pcm(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~alsa_capture_pcm() override { close(); }

    // Narrows one hardware parameter set step by step, then installs it, and stops at the first
    // step that fails. period_frames is the wanted period on entry and the granted one on success;
    // after a failure it still holds the wanted value.
    int configure(unsigned rate, size_t& period_frames) override {
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        int st = logged(snd_pcm_hw_params_any(pcm_, hw), "snd_pcm_hw_params_any");
        if (st < 0) return st;
        st = logged(snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED),
                    "snd_pcm_hw_params_set_access");
        if (st < 0) return st;
        st = logged(snd_pcm_hw_params_set_format(pcm_, hw, SND_PCM_FORMAT_S16),
                    "snd_pcm_hw_params_set_format");
        if (st < 0) return st;
        st = logged(snd_pcm_hw_params_set_channels(pcm_, hw, 1), "snd_pcm_hw_params_set_channels");
        if (st < 0) return st;
        // The last argument, 0, demands exactly this rate, so a device that can't run at it fails
        // here instead of recording at a neighbouring one.
        st = logged(snd_pcm_hw_params_set_rate(pcm_, hw, rate, 0), "snd_pcm_hw_params_set_rate");
        if (st < 0) return st;
        snd_pcm_uframes_t period = period_frames;
        int dir = 0;
        st = logged(snd_pcm_hw_params_set_period_size_near(pcm_, hw, &period, &dir),
                    "snd_pcm_hw_params_set_period_size_near");
        if (st < 0) return st;
        // Room for a few periods, so a late reader does not overrun at once.
        snd_pcm_uframes_t buffer = period * 4;
        // With a period of 1024 frames this asks for 4096; the device may settle on a nearby size.
        st = logged(snd_pcm_hw_params_set_buffer_size_near(pcm_, hw, &buffer),
                    "snd_pcm_hw_params_set_buffer_size_near");
        if (st < 0) return st;
        st = logged(snd_pcm_hw_params(pcm_, hw), "snd_pcm_hw_params");
        if (st < 0) return st;
        // The period is read back once the parameters are installed, because the caller sizes its
        // read block by what the device really uses.
        st = logged(snd_pcm_hw_params_get_period_size(hw, &period, &dir),
                    "snd_pcm_hw_params_get_period_size");
        if (st < 0) return st;
        period_frames = period;
        return 0;
    }

    int start() override {
        // Installing the hardware parameters already leaves the stream prepared; the prepare step
        // matters for a start after drop(), which puts the stream back in the setup state.
        if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED) {
            const int st = logged(snd_pcm_prepare(pcm_), "snd_pcm_prepare");
            if (st < 0) return st;
        }
        return logged(snd_pcm_start(pcm_), "snd_pcm_start");
    }

    // Returns the frames read, 0 when nothing came within timeout_ms, or a negative ALSA status.
    // Errors aren't logged here; the recorder's reader loop reports them and hands the status to
    // recover().
    long read(int16_t* samples, size_t frames, int timeout_ms) override {
        const int ready = snd_pcm_wait(pcm_, timeout_ms);
        if (ready == 0) return 0;
        if (ready < 0) return ready;
        const snd_pcm_sframes_t n = snd_pcm_readi(pcm_, samples, frames);
        if (n == -EAGAIN) return 0;
        return static_cast<long>(n);
    }

    // After an overrun (-EPIPE) snd_pcm_recover only prepares the stream again, so capture needs
    // the explicit start to run on. The argument 1 keeps the library from printing its own
    // message.
    int recover(int status) override {
        int st = logged(snd_pcm_recover(pcm_, status, 1), "snd_pcm_recover");
        if (st < 0) return st;
        return logged(snd_pcm_start(pcm_), "snd_pcm_start");
    }

    int drop() override { return logged(snd_pcm_drop(pcm_), "snd_pcm_drop"); }

    int close() override {
        if (pcm_ == nullptr) return 0;
        snd_pcm_t* pcm = pcm_;
        // Cleared before the close, so the destructor or a second close() does nothing more, even
        // when the library reports an error.
        pcm_ = nullptr;
        return logged(snd_pcm_close(pcm), "snd_pcm_close");
    }

private:
    snd_pcm_t* pcm_;
};

// Owns the mixer handle; element_ belongs to that mixer and is freed with it, so the destructor
// closes only the mixer.
class alsa_capture_mixer : public capture_mixer {
public:
    alsa_capture_mixer(snd_mixer_t* mixer, snd_mixer_elem_t* element)
        : mixer_(mixer), element_(element) {}
    ~alsa_capture_mixer() override { snd_mixer_close(mixer_); }

    bool is_mono() override { return snd_mixer_selem_is_capture_mono(element_) != 0; }

    int set_capture_switch(bool on) override {
        // A missing control gives -ENOENT without a log entry from here; the recorder's check()
        // reports it.
        if (!snd_mixer_selem_has_capture_switch(element_)) return -ENOENT;
        return logged(snd_mixer_selem_set_capture_switch_all(element_, on ? 1 : 0),
                      "snd_mixer_selem_set_capture_switch_all");
    }

    int capture_volume_range(long& min, long& max) override {
        if (!snd_mixer_selem_has_capture_volume(element_)) return -ENOENT;
        return logged(snd_mixer_selem_get_capture_volume_range(element_, &min, &max),
                      "snd_mixer_selem_get_capture_volume_range");
    }

    int set_capture_volume(mixer_channel channel, long value) override {
        if (!snd_mixer_selem_has_capture_volume(element_)) return -ENOENT;
        snd_mixer_selem_channel_id_t id = SND_MIXER_SCHN_MONO;
        if (channel == mixer_channel::front_left) id = SND_MIXER_SCHN_FRONT_LEFT;
        if (channel == mixer_channel::front_right) id = SND_MIXER_SCHN_FRONT_RIGHT;
        return logged(snd_mixer_selem_set_capture_volume(element_, id, value),
                      "snd_mixer_selem_set_capture_volume");
    }

private:
    snd_mixer_t* mixer_;
    snd_mixer_elem_t* element_;
};

class alsa_capture_backend : public capture_backend {
public:
    explicit alsa_capture_backend(std::string private_config) {
        // Without a private text config_ stays null, and open_pcm() then uses the system's own
        // configuration.
        if (private_config.empty()) return;
        snd_input_t* in = nullptr;
        int st = snd_config_top(&config_);
        if (st >= 0) {
            st = snd_input_buffer_open(&in, private_config.data(),
                                       static_cast<ssize_t>(private_config.size()));
        }
        if (st >= 0) {
            st = snd_config_load(config_, in);
            snd_input_close(in);
        }
        if (st < 0) {
            // The destructor doesn't run for an object whose constructor throws, so the tree has
            // to be freed here.
            if (config_ != nullptr) snd_config_delete(config_);
            throw std::runtime_error(std::string("Invalid ALSA configuration: ") + snd_strerror(st));
        }
    }
    ~alsa_capture_backend() override {
        if (config_ != nullptr) snd_config_delete(config_);
    }

    int open_pcm(const std::string& name, std::unique_ptr<capture_pcm>& out) override {
        snd_pcm_t* pcm = nullptr;
        const int st = config_ != nullptr
                           ? snd_pcm_open_lconf(&pcm, name.c_str(), SND_PCM_STREAM_CAPTURE, 0, config_)
                           : snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_CAPTURE, 0);
        if (logged(st, "snd_pcm_open") < 0) return st;
        out = std::make_unique<alsa_capture_pcm>(pcm);
        return 0;
    }

    int open_mixer(const std::string& name, std::unique_ptr<capture_mixer>& out) override {
        snd_mixer_t* mixer = nullptr;
        int st = logged(snd_mixer_open(&mixer, 0), "snd_mixer_open");
        if (st < 0) return st;
        st = logged(snd_mixer_attach(mixer, name.c_str()), "snd_mixer_attach");
        // The order matters: the simple controls have to be registered before snd_mixer_load()
        // fills the list that is searched below.
        if (st >= 0) st = logged(snd_mixer_selem_register(mixer, nullptr, nullptr), "snd_mixer_selem_register");
        if (st >= 0) st = logged(snd_mixer_load(mixer), "snd_mixer_load");
        if (st < 0) {
            snd_mixer_close(mixer);
            return st;
        }
        // The first capture control with a volume, else the first with a switch.
        snd_mixer_elem_t* chosen = nullptr;
        // With a switch-only A, a switch-only B and a volume control C in that order, C is chosen;
        // without C it is A. Inactive controls are passed over.
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e != nullptr; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e)) continue;
            if (snd_mixer_selem_has_capture_volume(e)) {
                chosen = e;
                break;
            }
            if (chosen == nullptr && snd_mixer_selem_has_capture_switch(e)) chosen = e;
        }
        if (chosen == nullptr) {
            snd_mixer_close(mixer);
            return -ENOENT;
        }
        out = std::make_unique<alsa_capture_mixer>(mixer, chosen);
        return 0;
    }

    std::string status_text(int status) override { return snd_strerror(status); }

private:
    snd_config_t* config_ = nullptr;
};

}  // namespace

std::shared_ptr<capture_backend> capture_backend::make_alsa(std::string private_config) {
    return std::make_shared<alsa_capture_backend>(std::move(private_config));
}

}  // namespace qor::mini_pals::acap
