#pragma once
// What the two real recorders share: the microphone, its open capture and its correction.

#include <memory>

#include "dsp/calibration/curve_correction_manager.h"
#include "measurement/audio_recorder.h"
#include "pals/common/audio/audio_stream.h"
#include "pals/common/audio/capture.h"

namespace qor {

class audio_recorder_base : public audio_recorder {
public:
    audio_recorder_base(std::shared_ptr<microphone_handle> microphone, target_capabilities::chirp_info const& chirp,
                        bool use_correction)
        : microphone(std::move(microphone)), chirp(&chirp), use_correction(use_correction) {}

    void stop() override {}
    // The correction's equalisation limits, else {30, 1000}.
    frequency_range_t valid_range() override;
    bool is_fake() override { return false; }

    std::shared_ptr<microphone_handle> microphone;
    std::unique_ptr<mini_pals::acap::capture> capture;
    std::unique_ptr<ICurveCorrectionManager> correction;
    target_capabilities::chirp_info const* chirp;
    bool use_correction;

protected:
    // Reopens the capture into `sink` and reloads the correction; false when the capture cannot
    // be opened. A missing correction is logged and leaves the recorder uncorrected.
    bool audio_capture_setup_helper(mini_pals::acap::audio_stream* sink, unsigned sample_rate);
    // 10^(-offset/20): a response of a sweep played `level_offset_db` below full level reads as
    // if played at full level.
    static void undo_level_offset(CCurve& response, double level_offset_db);
};

}  // namespace qor
