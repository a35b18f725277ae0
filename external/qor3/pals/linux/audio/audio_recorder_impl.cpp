/*
 * Records one microphone as 16-bit samples and hands each block to a sink from a reader thread.
 * start() picks the card out of a fresh scan, opens and configures its stream, and only then
 * launches the thread. mutex_ covers start, stop and delivery to the sink; the thread waits for
 * data without it. The thread has to be ended with halt_reader() before the stream is closed or
 * replaced. Negative backend statuses go through check(), which reports them, and start() turns
 * those that prevent capture into an audio_capture_exception.
 */
#include "pals/linux/audio/audio_recorder_impl.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/mic_info_from_vid_pid.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "pals/linux/audio/sound_card_scan.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_ACAP("ACAPMAC");
}

namespace qor::mini_pals::acap {

namespace {

constexpr const char* permission_error =
    "current user is unable to grant (or previously denied) microphone capture permission";
constexpr const char* mute_text = "AudioObjectSetPropertyData (kAudioDevicePropertyMute)";
constexpr const char* volume_text = "AudioObjectSetPropertyData (kAudioDevicePropertyVolumeScalar)";
constexpr int read_timeout_ms = 100;
constexpr auto lock_retry = std::chrono::milliseconds(2);

// Card N is device N + 1, so that 0 keeps meaning "no device".
uint32_t device_id_of(unsigned card) { return card + 1; }

std::string with_card(std::string pattern, unsigned card) {
    const std::string key = "{card}";
    // With card 2, "hw:{card}" becomes "hw:2". The search resumes where the number went in; digits
    // can't form the key again, so the loop ends.
    for (size_t pos = pattern.find(key); pos != std::string::npos; pos = pattern.find(key, pos)) {
        pattern.replace(pos, key.size(), std::to_string(card));
    }
    return pattern;
}

}  // namespace

long volume_from_scalar(double scalar, long min, long max) {
    // NaN is caught first because std::clamp would pass it on to lround. For a range of 0 to 31,
    // 0.5 gives 15.5 and rounds to 16, while 1.7 is cut to 1.0 and gives 31.
    const double s = std::isnan(scalar) ? 0.0 : std::clamp(scalar, 0.0, 1.0);
    return min + std::lround(s * static_cast<double>(max - min));
}

audio_recorder_impl::audio_recorder_impl(std::shared_ptr<capture_backend> backend,
                                         std::shared_ptr<capture_permission> permission,
                                         audio_recorder_options options)
    : backend_(std::move(backend)), permission_(std::move(permission)), options_(std::move(options)) {
    if (!options_.sound_cards) options_.sound_cards = make_system_sound_card_source();
}

audio_recorder_impl::~audio_recorder_impl() {
    // The capture object stops the recorder first; the reader must still never outlive it.
    halt_reader();
    if (pcm_) pcm_->close();
}

std::shared_ptr<audio_recorder> audio_recorder_impl::make() {
    return std::make_shared<audio_recorder_impl>(capture_backend::make_alsa(),
                                                 capture_permission::make_system());
}

// Reports a negative status in the log and on stderr, then returns it unchanged so that callers
// can test it in the same expression.
int audio_recorder_impl::check(int status, const char* operation) {
    if (status < 0) {
        const std::string text = fmt::format("{}: {}", status, backend_->status_text(status));
        QOR_LOG_ERROR(LOG_ACAP, "Error: {} ({})", operation, text);
        std::fprintf(stderr, "Error: %s (%s)\n", operation, text.c_str());
    }
    return status;
}

// The flag controls only the messages. start() asks with false and then lists the devices, which
// asks again with true, so the status isn't logged twice.
bool audio_recorder_impl::permission_granted(bool log) {
    switch (permission_->status()) {
        case capture_authorization::not_determined: {
            if (log) QOR_LOG_INFO(LOG_ACAP, "AVAuthorizationStatusNotDetermined : about to request permissions");
            // Blocks until the request is answered; in start() that happens with mutex_ held, so a
            // stop() from another thread waits as well.
            const bool granted = permission_->request().get();
            if (log) QOR_LOG_INFO(LOG_ACAP, "AVAuthorizationStatusNotDetermined : got result: {}", granted);
            return granted;
        }
        case capture_authorization::authorized:
            if (log) QOR_LOG_INFO(LOG_ACAP, "AVAuthorizationStatusAuthorized");
            return true;
        case capture_authorization::restricted:
            if (log) QOR_LOG_INFO(LOG_ACAP, "AVAuthorizationStatusRestricted");
            return false;
        case capture_authorization::denied:
            if (log) QOR_LOG_INFO(LOG_ACAP, "AVAuthorizationStatusDenied");
            return false;
    }
    return false;
}

std::vector<qor::microphone_handle_base> audio_recorder_impl::getMicrophoneHandlers() {
    std::fprintf(stderr, "get microphone handles\n");
    if (!permission_granted(true)) {
        throw std::runtime_error(permission_error);
    }
    std::vector<qor::microphone_handle_base> result;
    for (const sound_card& card : scan_sound_cards(*options_.sound_cards)) {
        if (!card.has_capture) continue;
        // A card that mic_info_from_vid_pid() doesn't accept is left out of the list, so start()
        // can't pick it either.
        if (!mic_info_from_vid_pid(card.name, card.vendor_id, card.product_id)) {
            QOR_LOG_ERROR(LOG_ACAP, "Not a valid mic: {}, {}, {}", logging::outside_text(card.name), card.vendor_id,
                          card.product_id);
            continue;
        }
        qor::microphone_handle_base handle;
        handle.device_uid = card.device_path.empty() ? card.id : card.device_path;
        handle.name = card.name;
        handle.manufacturer = card.manufacturer;
        handle.model_uid = fmt::format("{}:{:x}:{:x}", card.name, card.vendor_id, card.product_id);
        handle.product_id = card.product_id;
        handle.vendor_id = card.vendor_id;
        handle.device_id = device_id_of(card.index);
        result.push_back(std::move(handle));
    }
    return result;
}

void audio_recorder_impl::set_up_mixer(unsigned card) {
    // Only a help for devices that come up muted or quiet: a device without these controls is
    // captured all the same.
    std::unique_ptr<capture_mixer> mixer;
    const int st = backend_->open_mixer(with_card(options_.mixer_name, card), mixer);
    if (st < 0 || !mixer) {
        // check() reports only negative values, so a null mixer that came with a good status is
        // turned into -ENODEV. Both texts are reported because neither the switch nor the volume
        // can be set.
        check(st < 0 ? st : -ENODEV, mute_text);
        check(st < 0 ? st : -ENODEV, volume_text);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        check(mixer->set_capture_switch(true), mute_text);
    }
    long min = 0;
    long max = 0;
    if (check(mixer->capture_volume_range(min, max), volume_text) < 0) return;
    const std::vector<mixer_channel> channels =
        mixer->is_mono() ? std::vector{mixer_channel::mono}
                         : std::vector{mixer_channel::front_left, mixer_channel::front_right};
    for (const double scalar : {-1.0, 0.0}) {
        for (const mixer_channel channel : channels) {
            check(mixer->set_capture_volume(channel, volume_from_scalar(scalar, min, max)), volume_text);
        }
    }
}

int audio_recorder_impl::configure_device(unsigned card, unsigned long sample_rate) {
    std::fprintf(stderr, "configureAudioDevice: %u\n", device_id_of(card));
    // The wanted period goes in and the granted one comes out. block_ takes the granted size, so
    // one read asks for one period; the lower limit of 1 keeps block_ from being empty.
    size_t period = options_.max_period_frames;
    const int st = check(pcm_->configure(static_cast<unsigned>(sample_rate), period),
                         "Could not change the stream format of the output device");
    if (st < 0) return st;
    set_up_mixer(card);
    // Allocated once per configuration and reused by every read.
    block_.assign(std::max<size_t>(period, 1), 0);
    return 0;
}

void audio_recorder_impl::start(audio_stream* sink, qor::microphone_handle_base& handle,
                                unsigned long sample_rate) {
    // Held for the whole start. Two error paths below call stop(), which locks mutex_ again on the
    // same thread, and only a recursive mutex allows that.
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "start: %u\n", handle.device_id);
    // A start while capturing reconfigures: the old reader must be gone before the sink changes.
    halt_reader();
    sink_ = sink;
    if (!permission_granted(false)) {
        throw audio_capture_exception("The user can't grant microphone access due to restrictions",
                                      "audio_recorder_impl::start");
    }

    const std::vector<qor::microphone_handle_base> devices = getMicrophoneHandlers();
    // Card numbers can change when devices are plugged in again. A microphone listed as card 1 has
    // id 2; if it returns as card 2 and no listed device has id 2, the vendor and product ids find
    // it under id 3.
    auto found = std::find_if(devices.begin(), devices.end(), [&](const auto& d) {
        return d.device_id == handle.device_id;
    });
    if (found == devices.end()) {
        found = std::find_if(devices.begin(), devices.end(), [&](const auto& d) {
            return d.product_id == handle.product_id && d.vendor_id == handle.vendor_id;
        });
    }
    // Written back into the caller's handle: the id now in use, or 0 when the device is gone.
    handle.device_id = found == devices.end() ? 0 : found->device_id;
    if (handle.device_id == 0) {
        throw audio_capture_exception("audio_recorder_impl::start - device no longer available",
                                      "isRecorderAvailable()");
    }
    const unsigned card = handle.device_id - 1;

    if (pcm_) {
        pcm_->close();
        pcm_.reset();
        running_ = false;
    }
    std::fprintf(stderr, "configureAU\n");
    std::unique_ptr<capture_pcm> pcm;
    const int open_status = backend_->open_pcm(with_card(options_.pcm_name, card), pcm);
    if (open_status < 0 || !pcm) {
        check(open_status < 0 ? open_status : -ENODEV, "unable to create audio component instance");
        check(open_status < 0 ? open_status : -ENODEV, "RecorderCantPrepare AudioUnit");
        stop();
        throw audio_capture_exception("audio_recorder_impl::start", "configureAudioUnit()");
    }
    pcm_ = std::move(pcm);

    const int configure_status = configure_device(card, sample_rate);
    if (configure_status < 0) {
        check(configure_status, "RecorderCantPrepare AudioDevice");
        // running_ is still false here, so stop() skips the drop and just closes the stream and
        // forgets the sink.
        stop();
        throw audio_capture_exception("audio_recorder_impl::start", "configureAudioDevice()");
    }

    const int start_status = check(pcm_->start(), "RecorderCantStart, Could not start recording");
    if (start_status < 0) {
        throw audio_capture_exception("audio_recorder_impl::start", "Could not start recording");
    }
    // halt_reader() left the flag true, and a new thread that saw it would end at once.
    stop_reader_ = false;
    reader_ = std::thread([this] { reader_loop(); });
    running_ = true;
}

void audio_recorder_impl::halt_reader() {
    stop_reader_ = true;
    // A thread can't join itself, so a call that comes from the reader thread, say through the
    // sink, only sets the flag; a later call from another thread does the join.
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id()) {
        reader_.join();
    }
}

void audio_recorder_impl::reader_loop() {
    while (!stop_reader_) {
        // Runs without mutex_, since another thread closes pcm_ only after joining this one. The
        // wait for data is limited to 100 ms so that the stop flag is looked at even when nothing
        // arrives.
        const long n = pcm_->read(block_.data(), block_.size(), read_timeout_ms);
        if (n == 0) continue;
        // A stop holds the mutex while it waits for this thread, so never block on it: try, and
        // look at the stop flag between tries. (A plain try_lock, which thread checkers can
        // follow; a timed lock goes through a call they cannot see.)
        std::unique_lock lock(mutex_, std::try_to_lock);
        while (!lock.owns_lock() && !stop_reader_) {
            std::this_thread::sleep_for(lock_retry);
            lock.try_lock();
        }
        // A block read while a stop came in is dropped here instead of being delivered.
        if (!lock.owns_lock() || stop_reader_) return;
        if (n < 0) {
            check(static_cast<int>(n), "AudioUnitRender() failed");
            // The sink is called under the mutex, so another thread can't clear or replace it
            // during the call.
            if (sink_ != nullptr) sink_->report_error("AudioUnitRender() failed");
            lock.unlock();
            // The consumer has its error; a stream that cannot be brought back ends the capture.
            if (check(pcm_->recover(static_cast<int>(n)), "snd_pcm_recover") < 0) return;
            continue;
        }
        if (sink_ != nullptr) {
            sink_->copy_data(block_.data(), static_cast<size_t>(n), 1);
        }
    }
}

void audio_recorder_impl::stop() noexcept {
    std::lock_guard lock(mutex_);
    if (running_) {
        std::fprintf(stderr, "stop\n");
        halt_reader();
        // The drop comes after the join, so that the reader thread isn't reading from the stream
        // while it is halted.
        if (pcm_ && check(pcm_->drop(), "RecorderCantStop, Could not stop recording") < 0) {
            // The reader is gone, but the stream stays as it is for a later stop to retry.
            // The sink is forgotten all the same: its owner frees it once we return.
            sink_ = nullptr;
            return;
        }
        running_ = false;
    }
    halt_reader();
    sink_ = nullptr;
    if (pcm_) {
        // A failed close is only reported; the pointer is released regardless, and a later start()
        // opens a new stream.
        check(pcm_->close(), "could not close audio instance");
        pcm_.reset();
    }
}

}  // namespace qor::mini_pals::acap
