/*
 * Converts between delays in milliseconds and distances in a chosen unit, and formats distances
 * for display. A unit is one index across parallel vectors: find() turns the id into that index
 * and the other lookups read their factors there. The step, units_per_ms and divisor of a unit are
 * divided by, so none may be zero.
 */
#include "calc/distance_unit_table.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace qor {

// Every vector must grow here together, or the indexes would no longer match.
void distance_unit_table::add_unit(std::int32_t id, std::string fmt_text, double min_value, double max_value,
                                   double step_value, double per_ms, double sub_units) {
    ids.push_back(id);
    minimum.push_back(min_value);
    maximum.push_back(max_value);
    step.push_back(step_value);
    units_per_ms.push_back(per_ms);
    formats.push_back(std::move(fmt_text));
    divisor.push_back(sub_units);
}

std::ptrdiff_t distance_unit_table::find(std::int32_t id) const {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : it - ids.begin();
}

std::string distance_unit_table::format(std::int32_t id, double value) const {
    const auto i = find(id);
    if (i < 0) return {};
    // Distances are never negative; a negative or NaN value would not convert to a count.
    if (!(value > 0.0)) value = 0.0;
    const double div = divisor[static_cast<std::size_t>(i)];
    // With a divisor of 12, a value of 70 gives whole 5 and rest 10. A format text with a single
    // field shows only the whole part.
    const auto whole = static_cast<std::uint64_t>(value / div);
    const auto rest = static_cast<std::uint64_t>(std::llround(value - static_cast<double>(whole) * div));
    return fmt::vformat(formats[static_cast<std::size_t>(i)], fmt::make_format_args(whole, rest));
}

double distance_unit_table::to_base(std::int32_t id, double value) const {
    const auto i = find(id);
    if (i < 0) return 0.0;
    return value / units_per_ms[static_cast<std::size_t>(i)];
}

distance_unit_table::range_t distance_unit_table::range(std::int32_t id) const {
    const auto i = find(id);
    if (i < 0) return {};
    const auto k = static_cast<std::size_t>(i);
    return {minimum[k], maximum[k], step[k]};
}

double distance_unit_table::from_base(std::int32_t id, double milliseconds) const {
    const auto i = find(id);
    if (i < 0) return 0.0;
    const auto k = static_cast<std::size_t>(i);
    // Rounds to the nearest step: 2 ms at 34.3 units per ms with step 5 is 13.72 steps, so 14,
    // giving 70.
    return static_cast<double>(std::lround(milliseconds * units_per_ms[k] / step[k])) * step[k];
}

distance_unit_table::steps_and_distance distance_unit_table::delay_to_distance(std::int32_t id,
                                                                               double milliseconds) const {
    const auto i = find(id);
    if (i < 0) return {};
    const auto k = static_cast<std::size_t>(i);
    const std::int64_t steps = std::lround(milliseconds * units_per_ms[k] / step[k]);
    // Only the distance is held to the range, not the step count: 14 steps of 5 with a maximum of
    // 60 return 14 and 60.
    const double distance = std::clamp(step[k] * static_cast<double>(steps), minimum[k], maximum[k]);
    return {steps, distance};
}

}  // namespace qor
