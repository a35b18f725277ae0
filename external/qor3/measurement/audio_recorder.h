#pragma once
// The recorder of the measuring procedures: it turns what the measurement microphone hears
// during the device's sweeps into frequency responses. The procedures call it from their task
// thread, never blocking: poll_for_fr answers at once.

#include <functional>
#include <memory>

#include "calc/target_capabilities.h"
#include "dsp/curve.h"
#include "foundation/frequency.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"

namespace qor {

class audio_recorder {
public:
    // Results of poll_for_fr.
    enum poll_result : int {
        delivered = 0,    // a response was written to `out`
        not_yet = 1,      // no complete take yet; ask again later
        rejected_retry = 2,  // the sweep processor refused the take; fewer than max_failures in a row
        rejected = 3,     // the sweep processor refused the take (for good, single-shot; always, continuous)
        audio_error = 4,  // the capture failed; start again
    };

    virtual ~audio_recorder() = default;

    // (Re)opens the capture and loads the microphone correction; false when the capture cannot
    // be opened.
    virtual bool start() = 0;
    // Ends the current recording cycle.
    virtual void stop() = 0;
    // Where a response of this recorder can be trusted, Hz.
    virtual frequency_range_t valid_range() = 0;
    // Delivers a response into `out` when one is ready. `on_recorded` is called as soon as a
    // take is complete (the sweeps may then stop), before it is processed; it must not be empty.
    virtual int poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                            std::function<void()> const& on_recorded, double* snr_out) = 0;
    virtual bool is_fake() = 0;

    // One take of three sweep periods per request. For the demonstration microphone a recorder
    // of stored responses that delivers on every poll.
    static std::unique_ptr<audio_recorder> create_single_shot_for(std::shared_ptr<microphone_handle> microphone,
                                                                  target_capabilities::chirp_info const& chirp,
                                                                  int max_failures, bool use_correction);
    // A sliding window over an endless recording. For the demonstration microphone a recorder of
    // stored responses that delivers once per sweep length.
    static std::unique_ptr<audio_recorder> create_continuous_for(std::shared_ptr<microphone_handle> microphone,
                                                                 target_capabilities::chirp_info const& chirp,
                                                                 bool use_correction);
};

}  // namespace qor
