// The arithmetic of the full measurement's level checks.
#include "measurement/level_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor {
namespace {

using level_checks::subwoofer_verdict;

TEST(level_checks, subwoofer_sum_keeps_the_table_and_extends_it_beyond_four) {
    // Up to four the sums are rounded figures and must match exactly: three give 9.5, where the
    // formula would give about 9.54. From five on the formula applies, about 13.98 dB for five,
    // and a small tolerance allows for floating-point error.
    const double table[] = {0.0, 0.0, 6.0, 9.5, 12.0};
    for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(level_checks::subwoofer_sum_db(n), table[n]) << n;
    EXPECT_NEAR(level_checks::subwoofer_sum_db(5), 20.0 * std::log10(5.0), 1e-12);
    EXPECT_NEAR(level_checks::subwoofer_sum_db(8), 20.0 * std::log10(8.0), 1e-12);
}

struct adjust_case {
    double current;
    double measured;
    // Empty means that the level needs no change. A number equal to current is a different answer:
    // still off target, but already at the limit.
    std::optional<double> next;
};

class sweep_level_adjustment : public ::testing::TestWithParam<adjust_case> {};

TEST_P(sweep_level_adjustment, moves_toward_the_target_within_the_device_range) {
    const auto& c = GetParam();
    EXPECT_EQ(level_checks::adjusted_sweep_level(c.current, c.measured, 70.0), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    cases, sweep_level_adjustment,
    ::testing::Values(adjust_case{-6.0, 70.0, std::nullopt},  // on target
                      adjust_case{-6.0, 72.0, std::nullopt},  // window edges are inside
                      adjust_case{-6.0, 68.0, std::nullopt},
                      adjust_case{-6.0, 58.0, 0.0},     // 12 dB short: -6 + 12 limited to 0
                      adjust_case{0.0, 58.0, 0.0},      // still short at full level: unchanged
                      adjust_case{-6.0, 74.0, -10.0},   // 4 dB loud
                      adjust_case{-6.0, 73.4, -9.0},    // rounded to whole dB
                      adjust_case{-6.0, 95.0, -15.0}),  // limited to -15
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct compare_case {
    double level;
    subwoofer_verdict verdict;
    // Compared when the verdict is not fine; in the other rows the 0.0 is a filler.
    double difference;
};

class subwoofer_comparison : public ::testing::TestWithParam<compare_case> {};

TEST_P(subwoofer_comparison, against_mains_at_80_and_86_with_one_subwoofer) {
    const auto& c = GetParam();
    const auto r = level_checks::compare_subwoofer(c.level, {80.0, 86.0}, 1);
    EXPECT_EQ(r.verdict, c.verdict);
    if (c.verdict != subwoofer_verdict::fine) {
        EXPECT_EQ(r.difference_db, c.difference);
    }
}

// One subwoofer is expected at the middle of the mains, (80 + 86) / 2 = 83. So 70 is 13 short and
// 96 is 13 over, and both differences are positive: the direction is told by the verdict alone.
// The rows at 72 and 95, 11 below and 12 above, are still fine.
INSTANTIATE_TEST_SUITE_P(cases, subwoofer_comparison,
                         ::testing::Values(compare_case{72.0, subwoofer_verdict::fine, 0.0},
                                           compare_case{70.0, subwoofer_verdict::too_quiet, 13.0},
                                           compare_case{95.0, subwoofer_verdict::fine, 0.0},
                                           compare_case{96.0, subwoofer_verdict::too_loud, 13.0},
                                           compare_case{83.0, subwoofer_verdict::fine, 0.0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(level_checks, several_subwoofers_are_expected_quieter_each) {
    // Two subwoofers add 6 dB together: each is expected 3 dB below the mains' middle.
    EXPECT_EQ(level_checks::compare_subwoofer(66.0, {80.0, 86.0}, 2).verdict, subwoofer_verdict::too_quiet);
    // The expected level is 83 - 3 = 80, and 80 - 66 = 14.
    EXPECT_EQ(level_checks::compare_subwoofer(66.0, {80.0, 86.0}, 2).difference_db, 14.0);
    // With a single subwoofer the expected level is 83 again, which leaves 67 short by 16.
    EXPECT_EQ(level_checks::compare_subwoofer(67.0, {80.0, 86.0}, 1).verdict, subwoofer_verdict::too_quiet);
}

TEST(level_checks, the_plan_level_follows_the_quietest_main_speaker) {
    dictionary<speaker const*, double> levels;
    levels.insert_or_assign(basic_speaker::left(), 80.0);
    levels.insert_or_assign(basic_speaker::right(), 76.0);
    // Had this one counted, 70 - 60 = 10 would have asked for more than the -6 expected below.
    levels.insert_or_assign(basic_speaker::subwoofer(), 60.0);
    // The quietest main speaker needs 70 - 76 = -6; the subwoofer does not count.
    EXPECT_EQ(level_checks::plan_sweep_level(-10.0, levels, false, 70.0), -6.0);
    // Never below the level already set.
    EXPECT_EQ(level_checks::plan_sweep_level(-3.0, levels, false, 70.0), -3.0);

    dictionary<speaker const*, double> subs;
    subs.insert_or_assign(basic_speaker::subwoofer1(), 78.0);
    subs.insert_or_assign(basic_speaker::subwoofer2(), 74.0);
    // With the flag set the subwoofers are what counts: the quietest, at 74, needs 70 - 74 = -4,
    // which is above the -10 already set.
    EXPECT_EQ(level_checks::plan_sweep_level(-10.0, subs, true, 70.0), -4.0);
    // Replaces the 74 stored for this speaker. Now 70 - 50 = 20 would be needed, and the plan
    // stops at 0.
    subs.insert_or_assign(basic_speaker::subwoofer2(), 50.0);
    EXPECT_EQ(level_checks::plan_sweep_level(-10.0, subs, true, 70.0), 0.0);
}

}  // namespace
}  // namespace qor
