/*
 * Picks the implementation behind the audio_recorder interface: a demonstration microphone gets a
 * recorder of stored responses, any other the live single-shot or continuous one, which takes over
 * the caller's handle.
 */
#include "measurement/audio_recorder.h"

#include "measurement/continuous_audio_recorder.h"
#include "measurement/fake_audio_recorder.h"
#include "measurement/single_shot_audio_recorder.h"

namespace qor {

namespace {

constexpr int demonstration_microphone = 3;

// A null handle is not a demonstration, so it goes on to the live recorder's constructor.
bool is_demonstration(const std::shared_ptr<microphone_handle>& microphone) {
    return microphone && microphone->info.kind == demonstration_microphone;
}

}  // namespace

std::unique_ptr<audio_recorder> audio_recorder::create_single_shot_for(std::shared_ptr<microphone_handle> microphone,
                                                                       target_capabilities::chirp_info const& chirp,
                                                                       int max_failures, bool use_correction) {
    if (is_demonstration(microphone)) {
        // An interval of 0 makes every poll deliver; the chirp, failure limit and correction flag
        // have no effect here.
        return std::make_unique<fake_audio_recorder>(0);
    }
    return std::make_unique<single_shot_audio_recorder>(std::move(microphone), chirp, max_failures, use_correction);
}

std::unique_ptr<audio_recorder> audio_recorder::create_continuous_for(std::shared_ptr<microphone_handle> microphone,
                                                                      target_capabilities::chirp_info const& chirp,
                                                                      bool use_correction) {
    // The interval passed below is the sweep length in milliseconds with any fraction dropped:
    // 24000 samples at 48000 per second give 500.
    if (is_demonstration(microphone)) {
        // One stored response per sweep length, as a live recording would give.
        return std::make_unique<fake_audio_recorder>(static_cast<long>(chirp.length * 1000 / chirp.sample_rate));
    }
    return std::make_unique<continuous_audio_recorder>(std::move(microphone), chirp, use_correction);
}

}  // namespace qor
