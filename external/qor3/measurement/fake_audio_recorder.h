#pragma once
// The recorder of the demonstration microphone: it opens no audio device and hands out stored
// responses in turn, one per poll once `delay_ms` has passed since the last one.

#include <chrono>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/dictionary.h"
#include "measurement/audio_recorder.h"

namespace qor {

class fake_audio_recorder : public audio_recorder {
public:
    explicit fake_audio_recorder(long delay_ms);

    bool start() override;
    void stop() override {}
    frequency_range_t valid_range() override { return {15.0, 20000.0}; }
    // The next stored response of the speaker (its own count, shared by every fake recorder of
    // the process); a speaker without stored responses gets a flat one. The level offset is
    // ignored.
    int poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                    std::function<void()> const& on_recorded, double* snr_out) override;
    bool is_fake() override { return true; }

    dictionary<speaker const*, std::vector<CCurve>> speaker_curves;
    dictionary<speaker const*, std::vector<CCurve>> subwoofer_curves;
    long delay_ms;
    std::chrono::steady_clock::time_point last_time;

    // Responses handed out per speaker, for the whole process; never cleared.
    static std::unordered_map<speaker const*, int> poll_counts;
    static std::mutex poll_counts_mutex;
};

}  // namespace qor
