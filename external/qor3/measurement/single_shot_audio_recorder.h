#pragma once
// One take of three sweep periods per request, checked by the sweep processor. The sample
// buffer travels between sink, processor and recorder, so one allocation serves every take.

#include <vector>

#include "measurement/audio_recorder_base.h"
#include "pals/common/audio/single_shot.h"

namespace qor {

class single_shot_audio_recorder : public audio_recorder_base {
public:
    single_shot_audio_recorder(std::shared_ptr<microphone_handle> microphone,
                               target_capabilities::chirp_info const& chirp, int max_failures, bool use_correction);

    // The capture feeds `sink` from the input thread, and `sink` is destroyed before the base
    // class's capture would stop: stop the capture first.
    ~single_shot_audio_recorder() override { capture.reset(); }

    bool start() override;
    int poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                    std::function<void()> const& on_recorded, double* snr_out) override;

    mini_pals::acap::single_shot sink;
    std::vector<double> buffer;
    int max_failures;
    bool armed = false;
    int failures = 0;
};

}  // namespace qor
