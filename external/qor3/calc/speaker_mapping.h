#pragma once
// Which profiles are used, their names, whose measurements each takes and which speaker groups
// are corrected.

#include <string>

#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

struct speaker_mapping {
    dictionary<speaker_profile const*, bool> profile_enables;
    dictionary<speaker_profile const*, std::string> profile_names;
    // The profile whose measurements this profile uses (itself when it was measured).
    dictionary<speaker_profile const*, speaker_profile const*> source_measurements;
    // Per used profile: whether each speaker group that has measurements is corrected.
    dictionary<speaker_profile const*, dictionary<speaker_combination const*, bool>> spkr_enables;

    bool operator==(const speaker_mapping&) const = default;
};

}  // namespace qor
