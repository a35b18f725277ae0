/*
 * Builds the bindings through which the calculation parameters are edited, pairing a field's
 * address with a range, a choice list or a text. Some limits are fixed when the binding is made,
 * such as those of the levels and the room curve. Others come from a callable that works them out
 * anew, so that a range or list follows another field, such as a crossover or a slope order. These
 * callables may hold pointers or references to the caller's objects, which must then outlive the
 * binding. Device limits come from capabilities_ and, per speaker group, from the
 * measurement_context passed in.
 */
#include "calc/pi_binder.h"

#include <fmt/format.h>

#include <vector>

namespace qor {

namespace {

// Centres the range on zero and turns steps per dB into a step size: a span of 24 with 2 steps per
// dB gives -12 to 12 in steps of 0.5. steps_per_db is a divisor and must not be zero.
value_descriptor_t<double> level_range(double span, double steps_per_db) {
    return {-span / 2.0, span / 2.0, 1.0 / steps_per_db};
}

value_descriptor_t<unsigned int> as_range(freq_range_descriptor_t r) { return {r.minimum, r.maximum, r.step}; }

// The subwoofer's high-pass and lowest corrected frequency stay at or below its crossover.
range_binding<unsigned int> up_to_crossover(freq_t* field, subwoofer_info_t const& info) {
    // Holds info by reference so that each call reads the present fx: at 80 the range is 15 to 80,
    // and once fx is 120 the next call gives 15 to 120.
    auto now = [&info] { return value_descriptor_t<unsigned int>{15, info.fx, 1}; };
    return range_binding<unsigned int>(field, now(), now);
}

}  // namespace

range_binding<double> pi_binder::bind_speaker_level(double* db_offset) const {
    return range_binding<double>(db_offset,
                                 level_range(capabilities_.trim_limit_db, capabilities_.level_steps_per_db));
}

range_binding<double> pi_binder::bind_reference_level(double* db_offset) const {
    return range_binding<double>(db_offset,
                                 level_range(capabilities_.level_reserve_db, capabilities_.level_steps_per_db));
}

selector_binding<distance_units> pi_binder::bind_units_helper(distance_units* units) const {
    return bind_helper::bind_selector(units, {distance_units::Imperial, distance_units::Metric});
}

readonly_binding<std::string> pi_binder::bind_distance(distance_units const* units, double const* distance) const {
    // Copies the table but reads unit and distance through their pointers at each call, so a
    // change of either shows in the next text.
    auto text = [units, distance, table = capabilities_.distance_table] {
        return table.format(static_cast<std::int32_t>(*units), *distance);
    };
    // Formatted ahead of the constructor call because argument order is unspecified: with text()
    // and std::move(text) side by side, the callable could be moved from before it is run.
    auto first = text();
    return readonly_binding<std::string>(std::move(first), std::move(text));
}

readonly_binding<std::string> pi_binder::bind_phase_freq(freq_t const* freq) const {
    auto text = [freq] { return fmt::format("{}", *freq); };
    auto first = text();
    return readonly_binding<std::string>(std::move(first), std::move(text));
}

readonly_binding<std::string> pi_binder::bind_phase_value(double const* phase) const {
    // With no precision given, fmt writes the shortest digits that read back as the same double,
    // so 22.5 becomes "22.5".
    auto text = [phase] { return fmt::format("{}", *phase); };
    auto first = text();
    return readonly_binding<std::string>(std::move(first), std::move(text));
}

range_binding<double> pi_binder::bind_deep_bass_boost_level(advanced_room_curve_t& room) const {
    // Steps of 0.125 are exact in binary, so repeated stepping gathers no rounding error; 0 to 6
    // holds 49 positions.
    return range_binding<double>(&room.deep_bass_boost_level, value_descriptor_t<double>{0.0, 6.0, 0.125});
}

range_binding<unsigned int> pi_binder::bind_deep_bass_boost_fmid(advanced_room_curve_t& room) const {
    return range_binding<unsigned int>(&room.deep_bass_boost_fmid,
                                       as_range(advanced_room_curve_t::deep_bass_boost_fmid_range));
}

range_binding<double> pi_binder::bind_room_gain_level(advanced_room_curve_t& room) const {
    return range_binding<double>(&room.room_gain_level, value_descriptor_t<double>{0.0, 6.0, 0.125});
}

range_binding<unsigned int> pi_binder::bind_room_gain_f_mid(advanced_room_curve_t& room) const {
    return range_binding<unsigned int>(&room.room_gain_f_mid, as_range(advanced_room_curve_t::room_gain_f_mid_range));
}

range_binding<double> pi_binder::bind_high_freq_tilt_level(advanced_room_curve_t& room) const {
    return range_binding<double>(&room.high_freq_tilt_level, value_descriptor_t<double>{-12.0, 6.0, 0.125});
}

range_binding<unsigned int> pi_binder::bind_high_freq_tilt_freq(advanced_room_curve_t& room) const {
    return range_binding<unsigned int>(&room.high_freq_tilt_freq,
                                       as_range(advanced_room_curve_t::high_freq_tilt_freq_range));
}

selector_binding<speaker_profile const*> pi_binder::bind_use_measurements(speaker_mapping& mapping,
                                                                          calculations::profile_curves const& curves,
                                                                          speaker_profile const* profile) const {
    // Points at the mapping's own entry, so a choice made through the binding changes which
    // profile remap_all reads for this one. The entry must stay in place while the binding lives.
    speaker_profile const** source = &mapping.source_measurements.at(profile);
    std::vector<speaker_profile const*> measured;
    for (const auto& entry : curves) measured.push_back(entry.first);
    return bind_helper::bind_selector(source, std::move(measured));
}

selector_binding<freq_t> pi_binder::bind_crossover(measurement_context const& context,
                                                   speaker_profile const* profile, speaker_combination const* group,
                                                   speaker_info_t& info) const {
    // Captures the capabilities by value but reads info at each call: when the order leaves small,
    // the next call returns full_range_crossovers.
    auto allowed = [caps = context.get_combination_capabilities(profile, group), &info] {
        return info.high_pass_order == speaker_info_t::small ? caps.crossovers : caps.full_range_crossovers;
    };
    return bind_helper::bind_selector<freq_t>(&info.fx, std::move(allowed));
}

selector_binding<freq_t> pi_binder::bind_crossover(measurement_context const& context,
                                                   speaker_profile const* profile, speaker_combination const* group,
                                                   subwoofer_info_t& info) const {
    auto allowed = [crossovers = context.get_combination_capabilities(profile, group).crossovers] {
        return crossovers;
    };
    return bind_helper::bind_selector<freq_t>(&info.fx, std::move(allowed));
}

range_binding<unsigned int> pi_binder::bind_sub_hpf(measurement_context const&, speaker_profile const*,
                                                    speaker_combination const*, subwoofer_info_t& info) const {
    return up_to_crossover(&info.high_pass_freq, info);
}

range_binding<unsigned int> pi_binder::bind_sub_min_eq_fs(measurement_context const&, speaker_profile const*,
                                                          speaker_combination const*, subwoofer_info_t& info) const {
    return up_to_crossover(&info.min_eq_freq, info);
}

selector_binding<speaker_info_t::order_t> pi_binder::bind_slope(measurement_context const& context,
                                                                speaker_profile const* profile,
                                                                speaker_combination const* group,
                                                                speaker_info_t& info, bool has_subwoofer) const {
    using order = speaker_info_t::order_t;
    const bool small_needs_subwoofer = context.get_combination_capabilities(profile, group).full_range_without_sub;
    // Small is withheld only when the group has full_range_without_sub set and there is no
    // subwoofer.
    const bool small_offered = has_subwoofer || !small_needs_subwoofer;
    // Comes before the binding is built so that the bound value is among the choices. Asking for
    // the binding can therefore change info, and with it the list that bind_crossover's callable
    // returns for the same info.
    if (!small_offered && info.high_pass_order == speaker_info_t::small) {
        info.high_pass_order = speaker_info_t::order_2;
    }
    std::vector<order> orders;
    // Walks the enumerators as integers, which relies on small, flat and the orders up to order_6
    // being consecutive and rising.
    for (int o = small_offered ? speaker_info_t::small : speaker_info_t::flat; o <= speaker_info_t::order_6; ++o) {
        orders.push_back(static_cast<order>(o));
    }
    return bind_helper::bind_selector(&info.high_pass_order, std::move(orders));
}

selector_binding<subwoofer_info_t::order_t> pi_binder::bind_slope(measurement_context const&,
                                                                  speaker_profile const*, speaker_combination const*,
                                                                  subwoofer_info_t& info) const {
    using order = subwoofer_info_t::order_t;
    std::vector<order> orders;
    // Both ends count, giving 17 choices whatever the group's capabilities are.
    for (int o = 0; o <= 16; ++o) orders.push_back(static_cast<order>(o));
    return bind_helper::bind_selector(&info.high_pass_order, std::move(orders));
}

selector_binding<double> pi_binder::bind_q(measurement_context const&, speaker_profile const*,
                                           speaker_combination const*, speaker_info_t& info) const {
    // auto copies the shared static list, so the move below empties the copy and leaves the list
    // whole for later callers.
    auto qs = speaker_combination_capabilities::get_valid_qs_descending();
    return bind_helper::bind_selector(&info.low_pass_q, std::move(qs));
}

}  // namespace qor
