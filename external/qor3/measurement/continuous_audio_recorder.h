#pragma once
// A sliding window of three sweep lengths over an endless recording, for live measuring: from
// the third completed buffer on, every new buffer yields a response of the three before it (the
// first two windows after the fourth buffer are the same). The processor's checks are off, so
// only argument errors reject a window.

#include <deque>
#include <vector>

#include "measurement/audio_recorder_base.h"
#include "pals/common/audio/continuous.h"

namespace qor {

class continuous_audio_recorder : public audio_recorder_base {
public:
    continuous_audio_recorder(std::shared_ptr<microphone_handle> microphone,
                              target_capabilities::chirp_info const& chirp, bool use_correction);

    // The capture feeds `sink` from the input thread, and `sink` is destroyed before the base
    // class's capture would stop: stop the capture first.
    ~continuous_audio_recorder() override { capture.reset(); }

    bool start() override;
    // Recycles what was recorded; the capture stays open and the next poll starts afresh.
    void stop() override;
    int poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                    std::function<void()> const& on_recorded, double* snr_out) override;

    mini_pals::acap::continuous sink;
    std::deque<std::vector<double>> held;
    std::vector<double> window;

private:
    void recycle();
};

}  // namespace qor
