#pragma once
// Quick Measure: sweeps on one speaker again and again and hands every new response, with its
// sensitivity in dB, to the screen, until the screen cancels. It works on the open connection
// alone. Tasks: prepare (once per visit of the screen), start (the endless measuring loop of one
// speaker) and cleanup (leaving the screen).

#include <functional>
#include <memory>
#include <vector>

#include "dsp/curve.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

class quick_measurement_proc : public async_pauseable {
public:
    enum err_t : int {
        command_failed = 0,  // a command sequence sent to the device failed
        audio_failed = 1,    // the recorder could not be started
        not_supported = 2,   // the device provides no quick measurement
    };

    // Starts the prepare task; `on_prepared` is posted when it succeeds.
    virtual void prepare(std::function<void()> on_prepared) = 0;
    // Starts the cleanup task; `on_cleaned_up` is posted when it ends.
    virtual void cleanup(std::function<void()> on_cleaned_up) = 0;
    // The three below answer from what prepare obtained: before a successful prepare, empty
    // lists and false.
    virtual std::vector<speaker_profile const*> profiles() = 0;
    virtual std::vector<speaker const*> measured_speakers(speaker_profile const* profile) = 0;
    virtual bool processing_switchable(speaker_profile const* profile) = 0;
    // Starts measuring the speaker. Before a successful prepare it posts on_error with
    // not_supported and starts nothing.
    virtual void start(bool apply_processing, speaker_profile const* profile, speaker const* speaker) = 0;

    static std::unique_ptr<quick_measurement_proc> build_quick_measurement_proc(
        std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
        std::function<void(err_t)> on_error, std::function<void()> on_canceled,
        std::function<void(CCurve const&, double)> on_result);
};

}  // namespace qor
