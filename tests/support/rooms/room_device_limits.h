#pragma once
// What the room tests' stand-in devices share, whatever else they hold: levels trimmed by up to
// 12 dB in half-dB steps around a 75 dB reference, equalisers of 8 biquads a channel between
// 15 Hz and 20 kHz, and the speaker groups of a 7.1 layout.

#include "calc/target_capabilities.h"
#include "foundation/speaker_model.h"

namespace qor::test {

inline void set_room_device_limits(target_capabilities& caps) {
    caps.level_mode = 1;
    caps.trim_limit_db = 12.0;
    caps.reference_level_db = 75.0;
    caps.level_steps_per_db = 2.0;
    caps.min_eq_frequency = 15.0;
    caps.max_eq_frequency = 20000.0;
    caps.biquads_per_channel = 8;
    caps.combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
                         basic_speaker_combination::surrounds(), basic_speaker_combination::backs(),
                         basic_speaker_combination::subwoofers()};
}

}  // namespace qor::test
