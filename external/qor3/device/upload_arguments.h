#pragma once
// What the upload procedure hands a device family from the open document's correction results,
// besides the correction's name and the measurement context. Each family reads the members its
// upload needs and ignores the rest.

#include <string>

#include "calc/channel_equalization.h"
#include "calc/customization_info.h"
#include "calc/levels.h"
#include "device/basic_phase_filter.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

// Per profile, per speaker, per device sample rate: one channel's equaliser.
using equalization_results_t =
    dictionary<speaker_profile const*,
               dictionary<speaker const*, dictionary<sampling_frequency const*, channel_equalization_t>>>;

struct upload_arguments {
    dictionary<speaker_profile const*, levels_t> levels;
    // The unit of `distances` (a distance_units value).
    int distance_units = 1;
    dictionary<speaker_profile const*, dictionary<speaker const*, double>> distances;
    dictionary<speaker_profile const*, dictionary<speaker_combination const*, basic_phase_filter>> phase_filters;
    dictionary<speaker_profile const*, customization_info> customizations;
    equalization_results_t equalizations;
    // False: the profile has no correction of its own.
    dictionary<speaker_profile const*, bool> profile_enables;
    dictionary<speaker_profile const*, std::string> profile_names;
};

}  // namespace qor
