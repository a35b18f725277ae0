// The measurement step in the real window, one scenario per process (the driver is
// measure_walk.cpp): the demo subwoofer measured at every position, and quitting mid-sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

TEST(measure_walk, the_demo_subwoofer_is_measured_position_by_position_and_stored) {
    walk_runner runner;
    const walk_result r = runner.run("measure_the_room");
    expect_clean_end(r);
    const std::string positions = r["positions"];
    const int n = std::stoi(positions);
    EXPECT_EQ(n, 6) << "positions configured before measuring: " << r["configured_positions_before"];

    EXPECT_EQ(r["first_status"], "Measuring from position 1");
    EXPECT_EQ(r["first_message"],
              "From position 1 hold the microphone at ear level and point it directly towards the ceiling. Adjust "
              "the microphone's front face towards the speaker(s).");
    EXPECT_EQ(r["first_continue"], "Start");

    EXPECT_EQ(r["curve_chart_title"], "Position 1");
    EXPECT_EQ(r["curve_series"], "1");
    EXPECT_EQ(r["curve_legend"], "Subwoofer");

    // One pause per position, and no other.
    std::vector<std::string> pauses;
    for (const auto& status : r.values("status")) {
        if (status.rfind("Measuring from position ", 0) == 0) pauses.push_back(status);
    }
    ASSERT_EQ(static_cast<int>(pauses.size()), n);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(pauses[static_cast<std::size_t>(k - 1)], "Measuring from position " + std::to_string(k));
    }

    EXPECT_EQ(r["complete_status"], "Measurements Complete");
    EXPECT_EQ(r["complete_message"], "Resuming momentarily...");
    EXPECT_EQ(r["complete_continue"], "Resume (5)");
    EXPECT_EQ(r["stored_curves"], "Subwoofer:" + positions);
    EXPECT_EQ(r["stage"], "2");
    EXPECT_NE(r["after_measuring"], "qor/measure/Measure.qml");
}

TEST(measure_walk, quitting_during_a_sweep_without_saving_ends_the_process) {
    walk_runner runner;
    const walk_result r = runner.run("quit_while_measuring");
    const long long ended = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    expect_clean_end(r);
    EXPECT_EQ(r["quit_title"], "Closing Application");
    EXPECT_EQ(r["quit_secondary"], "No");
    EXPECT_EQ(r["busy_at_quit"], "1");
    // A liveness bound, generous for a loaded machine: a wait for the GUI thread that no longer
    // runs would never end.
    ASSERT_TRUE(r.has("quit_at_ms"));
    EXPECT_LT(ended - std::stoll(r["quit_at_ms"]), 20000);
}

}  // namespace
