#pragma once
// Averages the curves measured at every position into one power-averaged, smoothed curve per
// speaker.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"

namespace qor::calculations {

class combine_all : public calculator_base {
public:
    using calculator_base::calculator_base;

    // One profile; a speaker without position curves throws std::out_of_range.
    speaker_curves operator()(const speaker_position_curves& curves, speaker_profile const* profile);
    // Every profile, one task each.
    profile_curves operator()(const measurements_table& measurements);
};

}  // namespace qor::calculations
