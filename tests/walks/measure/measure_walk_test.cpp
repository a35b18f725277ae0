// The measurement step in the real window, one scenario per process (the driver is
// measure_walk.cpp): the demo subwoofer measured at every position, quitting mid-sweep, and the
// measurement review with one position measured again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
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

    qor::test::expect_facts(r, {
        {"curve_chart_title", "Position 1"},
        {"curve_series", "1"},
        {"curve_legend", "Subwoofer"},
    });

    // One pause per position, and no other.
    std::vector<std::string> pauses;
    for (const auto& status : r.values("status")) {
        if (status.rfind("Measuring from position ", 0) == 0) pauses.push_back(status);
    }
    ASSERT_EQ(static_cast<int>(pauses.size()), n);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(pauses[static_cast<std::size_t>(k - 1)], "Measuring from position " + std::to_string(k));
    }

    qor::test::expect_facts(r, {
        {"complete_status", "Measurements Complete"},
        {"complete_message", "Resuming momentarily..."},
        {"complete_continue", "Resume (5)"},
        {"stored_curves", "Subwoofer:" + positions},
        {"stage", "2"},
    });
    EXPECT_NE(r["after_measuring"], "qor/measure/Measure.qml");
}

TEST(measure_walk, quitting_during_a_sweep_without_saving_ends_the_process) {
    walk_runner runner;
    const walk_result r = runner.run("quit_while_measuring");
    const long long ended = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"quit_title", "Closing Application"},
        {"quit_secondary", "No"},
        {"busy_at_quit", "1"},
    });
    // A liveness bound, generous for a loaded machine: a wait for the GUI thread that no longer
    // runs would never end.
    ASSERT_TRUE(r.has("quit_at_ms"));
    EXPECT_LT(ended - std::stoll(r["quit_at_ms"]), 20000);
}

// "1=levels 2=levels ..." by position number.
std::map<std::string, std::string> curves_by_position(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string entry;
    while (in >> entry) {
        const auto eq = entry.find('=');
        if (eq != std::string::npos) out[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return out;
}

TEST(measure_walk, the_review_during_the_countdown_sends_position_2_back_and_only_it_is_measured_again) {
    walk_runner runner;
    const walk_result r = runner.run("review_and_remeasure");
    expect_clean_end(r);
    EXPECT_EQ(r["in_countdown"], "1");
    EXPECT_EQ(r["countdown_continue"].rfind("Resume (", 0), 0u) << r["countdown_continue"];
    EXPECT_EQ(r["header_to_review"], "Measure");
    if (r["in_countdown"] == "1") {
        // The header is built anew once the measurements are stored, so the review can be clicked.
        EXPECT_EQ(r["review_element"], "Review Measurements");
        EXPECT_EQ(r["review_enterable"], "1");
    }
    EXPECT_EQ(r["review_during_countdown"], "1");

    const std::string cards =
        "Position 1:1:Subwoofer,Position 2:1:Subwoofer,Position 3:1:Subwoofer,Position 4:1:Subwoofer,"
        "Position 5:1:Subwoofer,Position 6:1:Subwoofer";
    qor::test::expect_facts(r, {
        {"review_view_title", "Measurement Review"},
        {"review_cards", "6"},
        {"review_card_list", cards},
        {"review_remeasure_text", "Remeasure"},
        {"review_remeasure_enabled", "0"},
        {"review_legend", "Subwoofer"},
        // Ticking the only speaker of a card leaves it on the chart.
        {"ticked_card_list", cards},
    });

    // Leaving through the header after the tick changed nothing.
    const auto measured = curves_by_position(r["measured_curves"]);
    ASSERT_EQ(measured.size(), 6u) << r["measured_curves"];
    qor::test::expect_facts(r, {
        {"left_curves", r["measured_curves"]},
        {"left_stage", "2"},
        {"second_card_list", cards},
        {"second_remeasure_enabled", "0"},
    });

    // Remeasure: position 2 dropped, the profile measuring again, and only position 2 measured.
    const auto again = curves_by_position(r["again_curves"]);
    EXPECT_EQ(again.size(), 5u) << r["again_curves"];
    EXPECT_EQ(again.count("2"), 0u);
    EXPECT_EQ(r["again_stage"], "1");
    std::vector<std::string> pauses;
    for (const auto& status : r.values("again_status")) {
        if (status.rfind("Measuring from position ", 0) == 0) pauses.push_back(status);
    }
    EXPECT_EQ(pauses, (std::vector<std::string>{"Measuring from position 2"}));

    // The other curves stayed as they were.
    const auto final_curves = curves_by_position(r["final_curves"]);
    ASSERT_EQ(final_curves.size(), 6u) << r["final_curves"];
    for (const auto& [position, levels] : measured) {
        if (position != "2") {
            EXPECT_EQ(final_curves.at(position), levels) << position;
        }
    }
}

}  // namespace
