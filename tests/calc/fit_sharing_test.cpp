#include "calc/fit_sharing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <vector>

namespace qor::calculations {
namespace {

TEST(fit_sharing, helpers_follow_the_usable_cpus) {
    struct row {
        std::size_t fits, pool_workers;
        unsigned cpus;
        std::size_t helpers;
    };
    // The pool's ceiling is twice the CPUs, as the standard pool sizes it.
    const row rows[] = {
        {1, 2, 1, 0},    // one CPU: the fit alone
        {1, 4, 2, 0},    // two CPUs: a helper would only take turns with the fit
        {1, 16, 8, 5},   // eight CPUs: a team, held to the most that pays
        {2, 16, 8, 3},   // the idle CPUs shared out between the fits
        {3, 16, 8, 1},
        {8, 16, 8, 0},   // as many fits as CPUs: each keeps to its own
        {0, 16, 8, 0},
        {1, 3, 8, 2},    // a pool smaller than the CPUs bounds the team
        {1, 32, 16, 5},
    };
    for (const row& r : rows)
        EXPECT_EQ(helpers_per_fit(r.fits, r.pool_workers, r.cpus), r.helpers)
            << r.fits << " fits, " << r.pool_workers << " workers, " << r.cpus << " CPUs";
}

TEST(fit_sharing, the_helpers_that_pay_are_the_fastest_count_at_least_a_tenth_faster_than_alone) {
    struct row {
        std::vector<double> seconds;
        std::size_t helpers;
    };
    const row rows[] = {
        {{1.0, 1.2, 1.3, 1.6}, 0},    // every helper makes the fit slower
        {{1.0, 0.95, 0.93}, 0},       // faster, but by less than a tenth
        {{1.0, 0.9}, 1},              // a tenth pays
        {{1.0, 0.85, 0.6, 0.7}, 2},   // the fastest, not the first that pays
        {{1.0, 0.6, 0.6}, 1},         // of equal times the fewer threads
        {{1.0}, 0},
        {{}, 0},
    };
    for (const row& r : rows) EXPECT_EQ(helpers_that_pay(r.seconds), r.helpers) << ::testing::PrintToString(r.seconds);
}

// The measurement through a timer that gives each count's time: every count timed is timed in
// turn, round after round, and the answer is kept.
class lone_fit_measurement : public ::testing::Test {
protected:
    void TearDown() override { set_fit_timer({}); }
    void time_as(std::map<std::size_t, double> seconds) {
        set_fit_timer([this, seconds](std::size_t h) {
            timed.push_back(h);
            return seconds.at(h);
        });
    }
    std::vector<std::size_t> timed;
};

TEST_F(lone_fit_measurement, a_shared_fit_slower_than_alone_gets_no_helpers) {
    // What a loaded four-CPU machine shows: every team loses.
    time_as({{0, 0.40}, {1, 0.42}, {2, 0.47}, {3, 0.48}});
    EXPECT_EQ(helpers_for_fits(1, 8, 4), 0u);
    EXPECT_EQ(timed, (std::vector<std::size_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    // Measured once: later fits are given the answer without timing again.
    EXPECT_EQ(helpers_for_fits(2, 8, 4), 0u);
    EXPECT_EQ(helpers_for_fits(1, 8, 4), 0u);
    EXPECT_EQ(timed.size(), 12u);
}

TEST_F(lone_fit_measurement, a_team_that_pays_is_given_and_held_to_what_the_fits_leave_idle) {
    // Eight CPUs: the most a lone fit may take is 5; the team of 5 is the fastest.
    time_as({{0, 1.0}, {1, 0.95}, {2, 0.8}, {5, 0.5}});
    EXPECT_EQ(helpers_for_fits(1, 16, 8), 5u);
    EXPECT_EQ(timed, (std::vector<std::size_t>{0, 1, 2, 5, 0, 1, 2, 5, 0, 1, 2, 5}));
    EXPECT_EQ(helpers_for_fits(2, 16, 8), 3u);
    EXPECT_EQ(helpers_for_fits(3, 16, 8), 1u);
    EXPECT_EQ(helpers_for_fits(8, 16, 8), 0u);
    EXPECT_EQ(lone_fit_helpers(2), 2u);
}

TEST_F(lone_fit_measurement, the_median_of_the_rounds_decides) {
    // One round in which the fit alone ran quickly (the machine's load fell on the others) does
    // not take the team's gain away.
    const std::vector<double> alone{1.0, 1.0, 0.3};
    std::size_t round = 0;
    set_fit_timer([&](std::size_t h) { return h == 0 ? alone.at(round++) : 0.5; });
    EXPECT_EQ(lone_fit_helpers(3), 1u);
}

TEST_F(lone_fit_measurement, without_cpus_to_share_nothing_is_timed) {
    time_as({});
    EXPECT_EQ(helpers_for_fits(1, 4, 2), 0u);   // two CPUs
    EXPECT_EQ(helpers_for_fits(8, 16, 8), 0u);  // as many fits as CPUs
    EXPECT_EQ(helpers_for_fits(0, 16, 8), 0u);
    EXPECT_TRUE(timed.empty());
}

TEST_F(lone_fit_measurement, the_real_fit_gives_a_count_within_the_most) {
    set_fit_timer({});
    EXPECT_LE(lone_fit_helpers(1), 1u);
}

}  // namespace
}  // namespace qor::calculations
