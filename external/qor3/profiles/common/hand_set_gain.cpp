/*
 * Folds each speaker's hand-set level into the gains of a copy of the equalisers, so the stored
 * results keep their fitted gains and a second call does not apply the level twice.
 */
#include "profiles/common/hand_set_gain.h"

#include <cmath>

#include "calc/speaker_target_level.h"

namespace qor {

calculations::channel_equalizations_map with_hand_set_gain(target_capabilities const& capabilities,
                                                           upload_arguments const& results) {
    calculations::channel_equalizations_map out = results.equalizations;
    for (auto& [profile, by_speaker] : out) {
        const auto levels = results.levels.find(profile);
        if (levels == results.levels.end()) continue;
        for (auto& [spkr, by_rate] : by_speaker) {
            const double db = calculations::hand_set_level(capabilities, levels->second, spkr);
            if (db == 0.0) continue;
            // Decibels to an amplitude factor: 20 dB gives 10, -6 dB about 0.5.
            const double factor = std::pow(10.0, db / 20.0);
            for (auto& [rate, channel] : by_rate) channel.gain *= factor;
        }
    }
    return out;
}

}  // namespace qor
