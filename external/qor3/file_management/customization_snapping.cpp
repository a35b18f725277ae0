/*
 * Moves the stored crossover frequencies and low-pass Qs of a customisation onto values taken from
 * the device's lists. The group loops look up each group's capabilities in the measurement context
 * and overwrite the settings in place.
 */
#include "file_management/customization_snapping.h"

#include <algorithm>

#include "calc/speaker_combination_capabilities.h"

namespace qor {

freq_t snap_to_allowed(freq_t stored, const std::vector<freq_t>& allowed) {
    if (allowed.empty()) return stored;
    // The binary search relies on ascending order. The two checks that follow keep end() from
    // being dereferenced and std::prev from stepping before the first value.
    auto above = std::lower_bound(allowed.begin(), allowed.end(), stored);
    if (above == allowed.end()) return allowed.back();
    if (above == allowed.begin() || *above == stored) return *above;
    const freq_t below = *std::prev(above);
    // With 60 and 80 allowed, 70 is 10 from both and becomes 60, while 75 becomes 80.
    return stored - below <= *above - stored ? below : *above;
}

// The table must not be empty, since its last value is the fallback. In a table 2.0, 1.0, 0.5 a
// stored 1.5 stops at 1.0, ties with 2.0 and gives 1.0.
double nearest_q(double stored) {
    const auto& table = speaker_combination_capabilities::get_valid_qs_descending();
    auto h = std::find_if(table.begin(), table.end(), [stored](double q) { return q <= stored; });
    if (h == table.end()) return table.back();
    if (h == table.begin() || *h == stored) return *h;
    const double larger = *std::prev(h);
    return stored - *h <= larger - stored ? *h : larger;
}

void snap_customization(customization_info& customization, const measurement_context& context,
                        speaker_profile const* profile) {
    for (auto& [group, info] : customization.speaker_combination_infos) {
        const speaker_combination_capabilities& allowed = context.get_combination_capabilities(profile, group);
        info.low_pass_q = nearest_q(info.low_pass_q);
        // A group that plays full range (flat or with its own slope) takes its frequency from the
        // full-range candidates; one crossed over to the subwoofers from the crossovers.
        const std::vector<freq_t>& list =
            info.high_pass_order == speaker_info_t::small ? allowed.crossovers : allowed.full_range_crossovers;
        info.fx = snap_to_allowed(info.fx, list);
    }
    for (auto& [group, info] : customization.subwoofer_combination_infos) {
        info.fx = snap_to_allowed(info.fx, context.get_combination_capabilities(profile, group).crossovers);
    }
}

}  // namespace qor
