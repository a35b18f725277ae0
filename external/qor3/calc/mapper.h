#pragma once
// Builds the default speaker mapping from the measurements and completes a mapping after the
// measurements, the context or the user's choices changed.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/speaker_mapping.h"

namespace qor::calculations {

class mapper : public calculator_base {
public:
    using calculator_base::calculator_base;

    speaker_mapping get_default_mappings(const measurements_table& measurements) const;
    // New profiles and groups get defaults; every earlier choice that still applies is kept. The
    // calculator's own measurement context is used, not the one given.
    speaker_mapping fill_missing_mappings(const speaker_mapping& mapping, const measurement_context& ctx,
                                          const measurements_table& measurements) const;
    // Rebuilds the group enables of every used profile from its source's measurements, keeping
    // earlier values; here the given context is used.
    speaker_mapping fill_missing_enables(const speaker_mapping& mapping, const measurement_context& ctx,
                                         const measurements_table& measurements) const;

    // One entry per device group with at least one measured speaker, in the device's order; the
    // earlier value where there was one, else true.
    group_enables make_group_enables(const speaker_position_curves& measured, const group_enables& earlier) const;
};

}  // namespace qor::calculations
