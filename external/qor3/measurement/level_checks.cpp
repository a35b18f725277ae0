/*
 * Turns measured levels into sweep offsets and into a verdict on a subwoofer's level. Each offset
 * passes through the same limiter before it is returned, so it stays within the range from -15 to
 * 0 dB. The functions keep no state, and the caller carries the current sweep level from one step
 * to the next.
 */
#include "measurement/level_checks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor::level_checks {

double subwoofer_sum_db(std::size_t subwoofers) {
    static constexpr std::array<double, 5> table{0.0, 0.0, 6.0, 9.5, 12.0};
    if (subwoofers < table.size()) {
        return table[subwoofers];
    }
    return 20.0 * std::log10(static_cast<double>(subwoofers));
}

double limit_sweep_level(double level) {
    return std::clamp(level, lowest_sweep_level_db, highest_sweep_level_db);
}

std::optional<double> adjusted_sweep_level(double current, double measured, double target) {
    if (measured <= target + level_window_db && measured >= target - level_window_db) {
        return std::nullopt;
    }
    // With current -6, measured 70 and target 75, the next level is -1; measured 60 would ask for
    // 9 and is limited to 0.
    return limit_sweep_level(current + static_cast<double>(std::lround(target - measured)));
}

subwoofer_comparison compare_subwoofer(double level, std::vector<double> const& main_levels,
                                       std::size_t subwoofers) {
    const auto [lo, hi] = std::minmax_element(main_levels.begin(), main_levels.end());
    // Main levels of 70 and 80 with two subwoofers give 75 - 3 = 72.
    const double expected = (*lo + *hi) * 0.5 - subwoofer_sum_db(subwoofers) * 0.5;
    const double difference = std::round(std::fabs(level - expected));
    // Both margins must be exceeded: in that example a level is too quiet below 65 and too loud
    // above 85.
    if (expected - expected_margin_db > level && *hi - main_margin_db > level) {
        return {subwoofer_verdict::too_quiet, difference};
    }
    if (level > expected + expected_margin_db && level > *lo + main_margin_db) {
        return {subwoofer_verdict::too_loud, difference};
    }
    return {subwoofer_verdict::fine, difference};
}

double plan_sweep_level(double current, dictionary<speaker const*, double> const& levels, bool only_subwoofers,
                        double target) {
    double v = current;
    for (const auto& [spkr, level] : levels) {
        if (only_subwoofers || !spkr->isSub()) {
            // The difference is used directly as an offset, so levels must be given as at full
            // level. The largest one belongs to the quietest speaker.
            v = std::max(v, static_cast<double>(std::lround(target - level)));
        }
    }
    return limit_sweep_level(v);
}

}  // namespace qor::level_checks
