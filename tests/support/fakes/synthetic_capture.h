#pragma once
// A capture input unit for recorder tests: it plays the role of the audio input thread and feeds
// whatever sink the capture opened with what the microphone would hear. Each speaker has its
// virtual room (its known response); the speaker the device is playing its sweeps on decides
// which room is heard, and nothing playing gives silence. Failures can be injected: a start that
// fails, and an error the sink raises at its next poll.
//
//     auto capture = std::make_shared<qor::test::synthetic_capture>();
//     capture->set_room(qor::basic_speaker::left(), room);
//     capture->play(qor::basic_speaker::left());
//     auto recorder = qor::audio_recorder::create_single_shot_for(capture->make_handle(), chirp, 4, false);
//     recorder->start();
//     recorder->poll_for_fr(...);          // arms the take
//     capture->pump(3 * 65536 + 65536);     // lead-in and three periods
//
// pump() runs on the caller's thread; run_in_background() starts a thread that pumps blocks.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calc/target_capabilities.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/audio_recorder.h"
#include "pals/common/audio/microphone_handle.h"
#include "support/rooms/virtual_room.h"

namespace qor::test {

class synthetic_capture : public mini_pals::acap::audio_recorder,
                          public std::enable_shared_from_this<synthetic_capture> {
public:
    explicit synthetic_capture(target_capabilities::chirp_info chirp = {});
    ~synthetic_capture() override;

    // The room heard while `s` plays; its sweep settings are set to the device's sweep.
    void set_room(speaker const* s, virtual_room room);
    // While `s` plays, the microphone hears `samples` (full scale 1.0) over and over, in place of
    // a room's recording: for sounds a single room cannot make, such as several speakers at once.
    void set_loop(speaker const* s, const std::vector<double>& samples);
    // The speaker the device plays its sweeps on now; null (or a speaker without a room) is
    // silence.
    void play(speaker const* s);
    speaker const* playing() const;
    // A device that chains its sweeps: with nothing playing, `s` starts at once; while a sweep
    // plays, the change takes effect when the playing sweep period ends (changes queue up), so
    // that two speakers' sweeps follow each other back to back. Null stops the sweeps.
    void queue(speaker const* s);
    // The device's sweep level in dB: everything heard is scaled by it (0 at first).
    void set_level_db(double db);

    // Feeds `frames` frames in blocks of at most `block` to the open sink (nothing when no
    // capture is open; the frames are then lost, as a live input's are).
    void pump(std::size_t frames, std::size_t block = 4096);
    // The open sink reports this error (its next poll raises it).
    void inject_error(std::string message);
    // Pumps `frames` every `pause` on a thread of its own until stop_background or destruction.
    void run_in_background(std::size_t frames, std::chrono::milliseconds pause);
    // Changes how many frames the running background thread pumps each time (0: none). A pump
    // of the old count may still be under way; any other call on this capture waits for it.
    void set_background_frames(std::size_t frames) { background_frames_ = frames; }
    void stop_background();

    // A handle of this input unit (a real microphone, kind 0, unless `info` says otherwise).
    std::shared_ptr<qor::microphone_handle> make_handle(qor::microphone_info info = {},
                                                        std::string calibration_file_path = {},
                                                        std::string calibration_file_name = {});

    // The platform's input-unit interface.
    std::vector<qor::microphone_handle_base> getMicrophoneHandlers() override;
    void start(mini_pals::acap::audio_stream* sink, qor::microphone_handle_base& handle,
               unsigned long sample_rate) override;
    void stop() noexcept override;

    // This many of the next starts throw (the capture cannot be opened).
    std::atomic<int> failing_starts{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<unsigned long> last_sample_rate{0};

private:
    const std::vector<int16_t>& loop_of(speaker const* s);
    void pump_locked(std::size_t frames, std::size_t block = 4096);

    target_capabilities::chirp_info chirp_;
    mutable std::mutex mutex_;
    std::map<speaker const*, virtual_room> rooms_;
    std::map<speaker const*, std::vector<int16_t>> loops_;
    speaker const* playing_ = nullptr;
    // Where the playing speaker's sweep clock started (0: the global clock).
    unsigned long long origin_ = 0;
    std::deque<speaker const*> pending_;
    double level_factor_ = 1.0;
    mini_pals::acap::audio_stream* sink_ = nullptr;
    unsigned long long position_ = 0;
    std::vector<int16_t> block_;

    std::mutex background_mutex_;
    std::condition_variable background_wake_;
    bool background_stop_ = false;
    std::atomic<std::size_t> background_frames_{0};
    std::thread background_;
};

}  // namespace qor::test
