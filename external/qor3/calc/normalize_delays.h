#pragma once
// Turns measured delays into speaker distances in a distance unit: the profile's norm speaker is
// put at its norm distance, every value is quantised to the unit's step and pulled back into the
// unit's range when needed.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/distance_units.h"

namespace qor::calculations {

class normalize_delays : public calculator_base {
public:
    using calculator_base::calculator_base;

    // Throws std::out_of_range when the profile's norm speaker has no delay.
    speaker_values operator()(const speaker_values& delays, distance_units units, speaker_profile const* profile) const;
    // Every profile of delays, each with the norm of its entry in norm_profiles.
    profile_values operator()(distance_units units,
                              const dictionary<speaker_profile const*, speaker_profile const*>& norm_profiles,
                              const profile_values& delays) const;
};

}  // namespace qor::calculations
