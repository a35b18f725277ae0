#pragma once
// The arithmetic of the level checks that open a full measurement: the sweep level that brings
// the first speaker near the target, the warning for a subwoofer far too quiet or too loud
// against the main speakers, and the sweep level the plan is then played at. Levels are in dB;
// sweep levels are offsets at or below full level. No state, no input or output.

#include <cstddef>
#include <optional>
#include <vector>

#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor::level_checks {

// The microphone should hear the first speaker this far below the sweep's target level.
inline constexpr double target_below_reference_db = 5.0;
// A first speaker heard within this of the target is accepted as it is.
inline constexpr double level_window_db = 2.0;
inline constexpr double lowest_sweep_level_db = -15.0;
inline constexpr double highest_sweep_level_db = 0.0;
// The first recording never plays louder than this.
inline constexpr double first_sweep_level_db = -6.0;
// A subwoofer is questioned only when it is this far from the expected level ...
inline constexpr double expected_margin_db = 5.0;
// ... and this far beyond the quietest (or loudest) main speaker.
inline constexpr double main_margin_db = 15.0;

// How much louder n subwoofers sound together than one: the measured table for up to four,
// 20·log10(n) beyond (the table's values are rounded, so it is kept where it exists).
double subwoofer_sum_db(std::size_t subwoofers);

// A sweep level limited to the range the device plays.
double limit_sweep_level(double level);

// The sweep level to try next for the first speaker, heard at `measured` dB with the sweep at
// `current`; empty when the speaker is already within the window around `target`.
std::optional<double> adjusted_sweep_level(double current, double measured, double target);

enum class subwoofer_verdict { fine, too_quiet, too_loud };

struct subwoofer_comparison {
    subwoofer_verdict verdict = subwoofer_verdict::fine;
    // The rounded magnitude of the distance to the expected level, in whole dB.
    double difference_db = 0.0;
};

// A subwoofer's level (as played at full level) against the main speakers' levels so far.
// `main_levels` must not be empty.
subwoofer_comparison compare_subwoofer(double level, std::vector<double> const& main_levels,
                                       std::size_t subwoofers);

// The sweep level for the plan: the level that brings the quietest main speaker (or, when all
// are subwoofers, the quietest speaker) to the target, but never below `current`.
double plan_sweep_level(double current, dictionary<speaker const*, double> const& levels, bool only_subwoofers,
                        double target);

}  // namespace qor::level_checks
