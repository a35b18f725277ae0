#pragma once
// Levels of one profile: its reference level and each speaker's measured level and offset.

#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

struct reference_level_t {
    // For a speaker its measured level; for a profile's reference the reference level (dB SPL).
    double db_spl = 0.0;
    // For a speaker the offset to apply to it; for a profile's reference an offset added wherever
    // the reference is used as a target level.
    double db_offset = 0.0;

    bool operator==(const reference_level_t&) const = default;

    // The level a target is aimed at.
    double target_level() const noexcept { return db_spl + db_offset; }
};

struct levels_t {
    reference_level_t reference_level;
    // One entry per speaker of the profile, in the order of the profile's curves.
    dictionary<speaker const*, reference_level_t> speaker_level;

    bool operator==(const levels_t&) const = default;
};

}  // namespace qor
