#pragma once
// Hands each used profile the averaged curves and measured delays of its source profile,
// restricted to the profile's enabled speaker groups.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/speaker_mapping.h"

namespace qor::calculations {

class remap_all : public calculator_base {
public:
    using calculator_base::calculator_base;

    profile_curves operator()(const profile_curves& curves, const speaker_mapping& mapping) const;
    speaker_curves operator()(const speaker_curves& curves, speaker_profile const* profile,
                              const group_enables& enables) const;
    // A profile whose source has no delays gets no entry.
    profile_values operator()(const profile_values& delays, const speaker_mapping& mapping) const;
    speaker_values operator()(const speaker_values& delays, speaker_profile const* profile,
                              const group_enables& enables) const;
};

}  // namespace qor::calculations
