/*
 * Shifts a profile's delays by one common offset so that the norm speaker lands on its norm
 * distance, converts them to the requested unit, and moves the whole set if a value falls outside
 * that unit's range. The differences between speakers carry the information, so each step treats
 * them alike.
 */
#include "calc/normalize_delays.h"

#include <algorithm>
#include <cstdint>

namespace qor::calculations {

speaker_values normalize_delays::operator()(const speaker_values& delays, distance_units units,
                                            speaker_profile const* profile) const {
    speaker_values result;
    if (delays.empty()) return result;
    const auto norm = context.get_distance_norm(profile);
    const auto& table = capabilities.distance_table;
    // Worked out in the table's base unit: with the norm at 300 and its speaker's delay at 250 the
    // offset is 50, and a delay of 270 becomes 320.
    const double offset = table.to_base(static_cast<std::int32_t>(norm.units), norm.distance) - delays.at(norm.speaker);
    const auto range = table.range(static_cast<std::int32_t>(units));
    for (const auto& [spkr, delay] : delays) {
        result.insert({spkr, table.from_base(static_cast<std::int32_t>(units), delay + offset)});
    }
    // Reading the first entry is valid because empty delays returned above.
    double lo = result.begin()->second, hi = lo;
    for (const auto& entry : result) {
        lo = std::min(lo, entry.second);
        hi = std::max(hi, entry.second);
    }
    // For a range of 0 to 10, the values -1, 2 and 12 become 0, 3 and 10: the last would be 13 and
    // is capped.
    if (lo < range.minimum || hi > range.maximum) {
        // The nearest speaker moves to 0 and the others keep their distance to it, as far as the
        // unit's maximum allows.
        for (auto& entry : result) entry.second = std::min(range.maximum, entry.second - lo);
    }
    return result;
}

profile_values normalize_delays::operator()(distance_units units,
                                            const dictionary<speaker_profile const*, speaker_profile const*>& norm_profiles,
                                            const profile_values& delays) const {
    profile_values result;
    for (const auto& [profile, table] : delays) {
        result[profile] = (*this)(table, units, norm_profiles.at(profile));
    }
    return result;
}

}  // namespace qor::calculations
