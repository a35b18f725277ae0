/*
 * Turns one speaker's measured curve into its bass-managed form or its target, using the settings
 * chosen for its group. Speaker curves go through a detector built at the device's calculation
 * rate. A subwoofer's managed curve needs only a gain, while its target comes from the detector as
 * well. Each call returns a new curve, so per-speaker tasks can read the same inputs.
 */
#include "calc/bass_management.h"

#include <cmath>
#include <string>

#include "dsp/auto_detector.h"
#include "dsp/dsp_constants.h"

namespace qor::calculations {

namespace {

double calculation_fs(const target_capabilities& caps) { return caps.getCalculationFs()->hz(); }

}  // namespace

CCurve make_bass_managed::operator()(const CCurve& curve, const reference_level_t& level,
                                     const full_speaker_customization_info& info) const {
    return AutoDetector(calculation_fs(capabilities))
        .ApplyBassManagerToMeasured(curve, info.info, level.target_level(), info.room_curve);
}

CCurve make_bass_managed::operator()(const CCurve& curve, const reference_level_t&,
                                     const full_subwoofer_customization_info& info) const {
    CCurve result = curve;
    // The exponential turns the decibel gain into a linear factor: 0 dB gives 1 and leaves the
    // level as it was, and a negative gain lowers it.
    result.Mult(std::exp(info.room_curve.room_gain_level * DB_TO_RMS_FAC), 0.0);
    result.ToDbPolar();
    return result;
}

CCurve make_targets::operator()(const CCurve& curve, const reference_level_t& level,
                                const full_speaker_customization_info& info) const {
    CCurve target =
        AutoDetector(calculation_fs(capabilities)).MakeTarget(curve, info.info, level.target_level(), info.room_curve);
    target.SetText(std::string(info.combination->name()) + " Target");
    return target;
}

CCurve make_targets::operator()(const CCurve& curve, const reference_level_t& level,
                                const full_subwoofer_customization_info& info) const {
    CCurve target =
        AutoDetector(calculation_fs(capabilities)).MakeTarget(curve, info.info, level.target_level(), info.room_curve);
    // The text carries the group's name, so two subwoofers in one group get equally named targets.
    target.SetText(std::string(info.combination->name()) + " Target");
    return target;
}

}  // namespace qor::calculations
