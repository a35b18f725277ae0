#pragma once
// The room measurement of one speaker profile: for every step of the measurement plan (a
// speaker at a microphone position) the user is asked to place the microphone, the device
// plays its sweep on the speaker and the recording's frequency response and level go to the
// screen. Before the plan the sweep level is set from the first speaker (level checks) and, on
// devices that store per-speaker delays, each speaker's delay relative to the first is measured
// (distance checks). The procedure can be paused, resumed and canceled; a procedure built from
// the curves and delays gathered so far measures only what is missing.

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "dsp/curve.h"
#include "file_management/audio_measurements_metadata.h"
#include "foundation/dictionary.h"
#include "foundation/frequency.h"
#include "foundation/measurement_info.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

class full_measurement_proc : public async_pauseable {
public:
    using err_t = int;
    // Every code but 0 waits until the screen resumes (or cancels).
    enum : err_t {
        take_rejected_retrying = 0,  // the recorder refused a take and records it again at once
        delays_about_to_start = 1,   // put the microphone at the primary listening position
        distance_not_found = 2,      // no relative delay in the take (accept: delay 0)
        distances_out_of_range = 3,  // some distances exceed the device's range (accept: go on)
        subwoofer_too_quiet = 4,     // against the main speakers (accept: keep the level)
        subwoofer_too_loud = 5,      // as 4
        take_rejected = 7,           // the recorder refused max_failures takes in a row
        command_failed = 8,          // a device command sequence failed; reconnects on resume
        audio_failed = 9,            // the recorder could not start, or the capture failed
        paused_while_recording = 10  // the interrupted recording is repeated on resume
    };

    // The answer of errors 4 and 5: before resuming, the screen sets *accept to true to keep
    // the level, false to record again. The flag is the task's and valid only until resume or
    // cancel.
    struct err_level_argument {
        double difference_db = 0.0;  // rounded magnitude of the level difference
        bool* accept = nullptr;
    };
    // The answer of errors 2 and 3, as for err_level_argument.
    struct err_speaker_distance_argument {
        bool* accept = nullptr;
        std::string message;
    };
    using error_argument = std::variant<std::string, err_level_argument, err_speaker_distance_argument>;
    using on_error_t = std::function<void(err_t, error_argument)>;

    struct callbacks {
        // Before every recording; the task waits for resume. The screen resumes at once when the
        // position is the one it showed last.
        std::function<void(measurement_info, region_of_room)> on_prompt;
        on_error_t on_error;
        // A pause was taken between steps; the measurement goes on at the next prompt.
        std::function<void()> on_paused;
        std::function<void()> on_canceled;
        // Every step of the plan has been measured.
        std::function<void()> on_complete;
        // The recorder's trustworthy range after each recorder start; called on the task's thread.
        std::function<void(frequency_range_t)> on_frequency_range;
        // A speaker's delay relative to the first speaker of the delay list, ms.
        std::function<void(measurement_info, double)> on_delay;
        // A measured step: its smoothed dB-polar response and its level in dB. The task waits
        // until it has run, so the response may be taken by reference.
        std::function<void(measurement_info, CCurve const&, double)> on_result;
    };

    // Replaces the callbacks (also those of a running task) and starts the measuring task,
    // unless one is running.
    virtual void start_measuring(callbacks&& cb) = 0;

    // `measurements` and `delays` are what the screen already holds for `profile`; the plan
    // comes from the metadata's measurement context.
    static std::unique_ptr<full_measurement_proc> build_full_measurement_proc(
        std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
        measurement_context const* context, audio_measurements_metadata const& metadata,
        speaker_profile const* profile,
        dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> const& measurements,
        dictionary<speaker const*, double> const& delays, bool check_delays);
};

}  // namespace qor
