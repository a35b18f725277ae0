/*
 * Compares settings records part by part and reports whether they match. The public functions
 * split a record into plain fields and tables; same_table walks two tables side by side and leaves
 * the test of each pair of values to a function passed in. Numbers go through same_setting, whose
 * tolerance thus applies to them at every depth. The chains of conditions stop at the first
 * difference, and no state is kept between calls.
 */
#include "ui/screens/base/settings_step_comparison.h"

#include <cmath>

namespace qor3_qml_cpp {

namespace {

// Same number of entries, and entry by entry the same key and an equal value.
template <class K, class V, class Equal>
bool same_table(const qor::dictionary<K, V>& a, const qor::dictionary<K, V>& b, Equal equal) {
    // The loop below tests only the right iterator against its end, so equal sizes are what keep
    // the left one in range. Two empty tables are equal.
    if (a.size() != b.size()) return false;
    auto left = a.begin();
    for (auto right = b.begin(); right != b.end(); ++left, ++right) {
        if (left->first != right->first || !equal(left->second, right->second)) return false;
    }
    return true;
}

// A template cannot be passed by its bare name to same_table, so callers wrap it in a lambda.
bool identical(const auto& a, const auto& b) { return a == b; }

bool same_reference(const qor::reference_level_t& a, const qor::reference_level_t& b) {
    return same_setting(a.db_offset, b.db_offset) && same_setting(a.db_spl, b.db_spl);
}

bool same_room_curve(const qor::advanced_room_curve_t& a, const qor::advanced_room_curve_t& b) {
    return same_setting(a.deep_bass_boost_fmid, b.deep_bass_boost_fmid) &&
           same_setting(a.deep_bass_boost_level, b.deep_bass_boost_level) &&
           same_setting(a.room_gain_f_mid, b.room_gain_f_mid) && same_setting(a.room_gain_level, b.room_gain_level) &&
           same_setting(a.high_freq_tilt_freq, b.high_freq_tilt_freq) &&
           same_setting(a.high_freq_tilt_level, b.high_freq_tilt_level);
}

bool same_speaker_group(const qor::speaker_info_t& a, const qor::speaker_info_t& b) {
    // The order is compared exactly; only the other settings get the tolerance.
    return a.high_pass_order == b.high_pass_order && same_setting(a.fx, b.fx) &&
           same_setting(a.low_pass_q, b.low_pass_q) && same_setting(a.max_eq_fs, b.max_eq_fs);
}

bool same_subwoofer_group(const qor::subwoofer_info_t& a, const qor::subwoofer_info_t& b) {
    return a.high_pass_order == b.high_pass_order && same_setting(a.fx, b.fx) &&
           same_setting(a.high_pass_freq, b.high_pass_freq) && same_setting(a.min_eq_freq, b.min_eq_freq);
}

}  // namespace

// The bound is absolute and strict: 0.1 + 0.2 against 0.3 differs by about 5.6e-17 and is equal,
// 1.0 against 1.001 is not. A NaN equals nothing, not even another NaN.
bool same_setting(double a, double b) { return std::fabs(a - b) < settings_tolerance; }

bool same_group_enables(const qor::calculations::group_enables& a, const qor::calculations::group_enables& b) {
    return same_table(a, b, [](bool x, bool y) { return x == y; });
}

bool same_profile_enables(
    const qor::dictionary<qor::speaker_profile const*, qor::calculations::group_enables>& a,
    const qor::dictionary<qor::speaker_profile const*, qor::calculations::group_enables>& b) {
    // Profiles are keyed by pointer, so two profiles with the same content at different addresses
    // count as different keys.
    return same_table(a, b, same_group_enables);
}

bool same_mapping(const qor::speaker_mapping& a, const qor::speaker_mapping& b) {
    // Sources are compared by address: a copy of the same measurement counts as a change.
    return same_table(a.profile_names, b.profile_names, [](const auto& x, const auto& y) { return identical(x, y); }) &&
           same_table(a.profile_enables, b.profile_enables, [](bool x, bool y) { return x == y; }) &&
           same_table(a.source_measurements, b.source_measurements,
                      [](const auto* x, const auto* y) { return x == y; }) &&
           same_profile_enables(a.spkr_enables, b.spkr_enables);
}

bool same_levels(const qor::levels_t& a, const qor::levels_t& b) {
    return same_reference(a.reference_level, b.reference_level) &&
           same_table(a.speaker_level, b.speaker_level, same_reference);
}

bool same_customization(const qor::customization_info& a, const qor::customization_info& b) {
    return same_room_curve(a.room_curve, b.room_curve) &&
           same_table(a.speaker_combination_infos, b.speaker_combination_infos, same_speaker_group) &&
           same_table(a.subwoofer_combination_infos, b.subwoofer_combination_infos, same_subwoofer_group);
}

}  // namespace qor3_qml_cpp
