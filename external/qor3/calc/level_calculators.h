#pragma once
// Each speaker's level over its sensitivity band, the profile's reference level and the level
// offsets in the device's trim steps; completing levels after the curves changed while keeping
// the user's manual adjustments; applying the offsets to the curves.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/levels.h"

namespace qor::calculations {

using profile_levels = dictionary<speaker_profile const*, levels_t>;

class speaker_level_helper : public calculator_base {
public:
    using calculator_base::calculator_base;
    // Measures one speaker's level (dB) into `level`; a weird level marks the curve "bad level".
    void operator()(CCurve& curve, speaker_profile const* profile, speaker const* spkr, double& level) const;
};

class levels : public calculator_base {
public:
    using calculator_base::calculator_base;
    levels_t operator()(speaker_curves& curves, speaker_profile const* profile);
    // The trim the device is given for the speaker.
    double operator()(const levels_t& lv, speaker const* spkr) const;
};

class fill_missing_levels : public calculator_base {
public:
    using calculator_base::calculator_base;
    levels_t operator()(const levels_t& old, speaker_curves& curves, speaker_profile const* profile);
    profile_levels operator()(const profile_levels& lv, profile_curves& curves);
};

class balance_one : public calculator_base {
public:
    using calculator_base::calculator_base;
    // The curve raised by db, dB-polar.
    CCurve operator()(const CCurve& curve, double db) const;
};

class balance_all : public calculator_base {
public:
    using calculator_base::calculator_base;
    speaker_curves operator()(const speaker_curves& curves, const levels_t& lv, speaker_profile const* profile);
    profile_curves operator()(const profile_curves& curves, const profile_levels& lv);
};

// Rounds to the device's step: the nearest 1/k dB, halves away from zero.
double round_to_step(double db, double steps_per_db);

// The reference level of a profile from its speakers' measured levels. When no speaker counts
// the reference is the capabilities' reference level (the target the device is calibrated to),
// and it is logged.
double get_reference_level(const qor::mini_pals::logging::LocalLogger& logger, const target_capabilities& caps,
                           const dictionary<speaker const*, reference_level_t>& speakers,
                           speaker_profile const* profile);

}  // namespace qor::calculations
