#pragma once
// The automatic phase adjust: for each speaker the device family marks for alignment (in
// practice each subwoofer) it finds the device's phase setting at which that speaker adds up
// best with the main speakers around their crossover. Every trial phase is applied on the
// device, the main speakers and the adjusted one play their sweeps together, and the recorded
// sum is rated by its level and the depth of its deepest notch near the crossover; a coarse
// search over 0 to 180 degrees is refined twice around the best phase so far. The result is one
// phase filter per speaker profile and speaker group, which the screen stores in the document.
//
// One run per object: build, start_measuring, wait for on_complete, on_canceled or on_paused,
// destroy. The document must outlive the procedure.

#include <functional>
#include <memory>

#include "dsp/curve.h"
#include "file_management/persisted_file.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

struct file;

class auto_phase_calibrator_proc : public async_pauseable {
public:
    enum err_t : int {
        poor_take = 0,           // a take was rejected; it is repeated at once, nothing waits
        critical_audio = 2,      // takes were rejected four or more times in a row
        command_failed = 3,      // a command sequence could not be sent
        recorder_failed = 4,     // the recorder could not be started, or the capture failed
        paused_in_capture = 5,   // a pause was requested during a capture
        not_uploaded = 6,        // the device holds no uploaded correction; the run ends
    };

    using result_t = persisted_file::phase_filters_t;
    // (the adjusted speaker, the smoothed response in dB-polar form, its rating in dB, the phase)
    using measurement_callback = std::function<void(speaker const*, CCurve const&, double, double)>;

    // Stores the callbacks and starts the run. on_prompt_start is posted once before the first
    // measurement; the run then waits for resume (go on) or cancel. on_first_measurement (the
    // first rated measurement of each speaker) and on_measurement (every later one) run with
    // the task waiting. on_paused may be empty (on_canceled serves).
    virtual void start_measuring(std::function<void()> on_prompt_start, measurement_callback on_first_measurement,
                                 measurement_callback on_measurement, std::function<void(err_t)> on_error,
                                 std::function<void()> on_paused, std::function<void()> on_canceled,
                                 std::function<void(result_t)> on_complete) = 0;

    static std::unique_ptr<auto_phase_calibrator_proc> build_auto_phase_calibrator_proc(
        std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
        file const& document);
};

}  // namespace qor
