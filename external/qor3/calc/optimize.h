#pragma once
// The last calculation stage: one equaliser fit per speaker of a profile, the equalisers
// re-expressed at every sample rate of the device, and the curves the user reviews.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/channel_equalization.h"
#include "calc/customization_info.h"
#include "calc/equalization_result.h"
#include "calc/levels.h"

#include <vector>

namespace qor::calculations {

class optimize : public calculator_base {
public:
    using calculator_base::calculator_base;

    // One task per speaker; no partial result when one fails. The error figures are the root
    // mean square over the speakers (0 for a profile without speakers).
    equalization_result operator()(const speaker_curves& curves, const frequency_range_t& eq_range, const levels_t& lv,
                                   const customization_info& customization, speaker_profile const* profile);

    // One profile's fits; what it points to outlives the call.
    struct profile_fits {
        const speaker_curves* curves = nullptr;
        frequency_range_t eq_range;
        const levels_t* lv = nullptr;
        const customization_info* customization = nullptr;
        speaker_profile const* profile = nullptr;
    };
    // Several profiles' fits as one batch on the pool, the longest expected first (sections times
    // points), so that no worker waits while one long fit runs at the end. Each result is what
    // the single-profile call gives for that profile, in the order of `profiles`.
    std::vector<equalization_result> operator()(const std::vector<profile_fits>& profiles);
};

class optimize_all : public calculator_base {
public:
    using calculator_base::calculator_base;

    // Every speaker's equaliser at every device rate, each converted from the design at the
    // calculation rate.
    rate_equalizations operator()(const equalization_result& result, speaker_profile const* profile) const;
};

class equalizer : public calculator_base {
public:
    using calculator_base::calculator_base;

    // Each speaker's equalising curve (dB-polar).
    speaker_curves operator()(const equalization_result& result) const;
    // Each speaker's curve with its equaliser applied (dB-polar), for the speakers of the result.
    speaker_curves operator()(const speaker_curves& curves, const equalization_result& result) const;
};

// Per cent, cut to one decimal towards minus infinity; 0 when there was no initial error.
double improvement_percent(double initial, double final_error);

}  // namespace qor::calculations
