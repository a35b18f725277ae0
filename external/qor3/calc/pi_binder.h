#pragma once
// The one place where the limits of the user's calculation parameters are stated: each operation
// wraps one field in a binding that carries the range, step or choice list the device and the
// calculations allow. Every binding keeps the field's address; the field must outlive it.

#include <string>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/distance_units.h"
#include "calc/speaker_mapping.h"
#include "dsp/target_settings.h"
#include "foundation/bindings.h"
#include "foundation/frequency.h"
#include "foundation/speaker_model.h"

namespace qor {

class pi_binder {
public:
    explicit pi_binder(calculations::calculator_base_args args)
        : pool_(args.pool), logger_(args.logger), capabilities_(args.capabilities), context_(args.context) {}

    // Levels: plus or minus half the device's span, in the device's level steps.
    range_binding<double> bind_speaker_level(double* db_offset) const;
    range_binding<double> bind_reference_level(double* db_offset) const;

    selector_binding<distance_units> bind_units_helper(distance_units* units) const;
    // The distance as the unit shows it; the provider tells it for the values current then.
    readonly_binding<std::string> bind_distance(distance_units const* units, double const* distance) const;
    readonly_binding<std::string> bind_phase_freq(freq_t const* freq) const;
    readonly_binding<std::string> bind_phase_value(double const* phase) const;

    range_binding<double> bind_deep_bass_boost_level(advanced_room_curve_t& room) const;
    range_binding<unsigned int> bind_deep_bass_boost_fmid(advanced_room_curve_t& room) const;
    range_binding<double> bind_room_gain_level(advanced_room_curve_t& room) const;
    range_binding<unsigned int> bind_room_gain_f_mid(advanced_room_curve_t& room) const;
    range_binding<double> bind_high_freq_tilt_level(advanced_room_curve_t& room) const;
    range_binding<unsigned int> bind_high_freq_tilt_freq(advanced_room_curve_t& room) const;

    // The profile whose measurements the profile uses, chosen among the measured profiles.
    // std::out_of_range when the mapping has no source for the profile.
    selector_binding<speaker_profile const*> bind_use_measurements(speaker_mapping& mapping,
                                                                   calculations::profile_curves const& curves,
                                                                   speaker_profile const* profile) const;

    // A speaker group's crossover: its crossover list while it is crossed over to the subwoofers
    // (Small), its full-range list otherwise; the provider follows the group's order.
    selector_binding<freq_t> bind_crossover(measurement_context const& context, speaker_profile const* profile,
                                            speaker_combination const* group, speaker_info_t& info) const;
    selector_binding<freq_t> bind_crossover(measurement_context const& context, speaker_profile const* profile,
                                            speaker_combination const* group, subwoofer_info_t& info) const;
    // From 15 Hz up to the subwoofer's crossover as it is when the range is asked for.
    range_binding<unsigned int> bind_sub_hpf(measurement_context const& context, speaker_profile const* profile,
                                             speaker_combination const* group, subwoofer_info_t& info) const;
    range_binding<unsigned int> bind_sub_min_eq_fs(measurement_context const& context, speaker_profile const* profile,
                                                   speaker_combination const* group, subwoofer_info_t& info) const;
    // A group that may be Small only beside a subwoofer is moved from Small to 2nd order when the
    // profile has none, and is not offered Small.
    selector_binding<speaker_info_t::order_t> bind_slope(measurement_context const& context,
                                                         speaker_profile const* profile,
                                                         speaker_combination const* group, speaker_info_t& info,
                                                         bool has_subwoofer) const;
    selector_binding<subwoofer_info_t::order_t> bind_slope(measurement_context const& context,
                                                           speaker_profile const* profile,
                                                           speaker_combination const* group,
                                                           subwoofer_info_t& info) const;
    selector_binding<double> bind_q(measurement_context const& context, speaker_profile const* profile,
                                    speaker_combination const* group, speaker_info_t& info) const;

private:
    worker_threadpool& pool_;
    qor::mini_pals::logging::LocalLogger const& logger_;
    target_capabilities const& capabilities_;
    measurement_context const& context_;
};

}  // namespace qor
