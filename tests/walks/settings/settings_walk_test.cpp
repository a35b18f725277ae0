// The settings steps in the real window, one scenario per process (the driver is
// settings_walk.cpp): from the review's "Adjust Settings" through the speaker profiles, the
// speaker selection, the levels and the targets of the simulated subwoofer, each edit written to
// the document before the wizard moves on, then the calculation and the review again.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

TEST(settings_walk, every_settings_step_writes_its_edit_before_the_wizard_moves_on) {
    walk_runner runner;
    const walk_result r = runner.run("adjust_settings");
    expect_clean_end(r);
    EXPECT_FALSE(r.has("missing_row")) << r["missing_row"];

    qor::test::expect_facts(r, {
        {"profiles_header", "Speaker Profiles"},
        {"profiles_continue", "Continue"},
        // The device's first profile is always on: its switch cannot be changed.
        {"profiles_enable_on", "1"},
    });
    EXPECT_EQ(r["profiles_first_rows"].substr(0, 9), "Enable=0|");
    EXPECT_NE(r["profiles_first_series"], "0");
    qor::test::expect_facts(r, {
        {"rename_row_value", "Salón Ü"},
        {"renamed_title", "Salón Ü"},
        {"renamed_heading", "Salón Ü"},
    });

    qor::test::expect_facts(r, {
        {"stored_name", "Salón Ü"},
        {"selection_header", "Select Speaker(s)"},
        {"selection_title", "Salón Ü"},
        {"selection_room_shown", "1"},
    });
    EXPECT_NE(r["selection_room"], "");
    // Every group of a subwoofer is a reference group: its switch is shown, disabled.
    EXPECT_NE(r["selection_rows"].find("=0"), std::string::npos) << r["selection_rows"];
    EXPECT_EQ(r["selection_rows"].find("=1"), std::string::npos) << r["selection_rows"];
    EXPECT_EQ(r["selection_legend_shown"], "0");

    EXPECT_EQ(r["levels_header"], "Set Speaker Levels");
    EXPECT_NE(r["levels_cards"].find("Subwoofer"), std::string::npos) << r["levels_cards"];
    EXPECT_NE(r["levels_replotted"].find("Subwoofer"), std::string::npos) << r["levels_replotted"];

    qor::test::expect_facts(r, {
        {"targets_header", "Adjust Targets"},
        {"targets_cards", "2"},
        {"targets_replotted", "2"},
    });

    qor::test::expect_facts(r, {
        {"calculate_text", "Please wait while calculating"},
        {"final_name", "Salón Ü"},
        {"final_room_gain", "3"},
    });
    const double before = std::stod(r["levels_sub_offset_before"]);
    bool raised = false;
    for (const char* name : {"final_offset_Subwoofer", "final_offset_Subwoofer1"}) {
        if (!r[name].empty()) raised = raised || std::stod(r[name]) == before + 1.0;
    }
    EXPECT_TRUE(raised) << r["levels_sub_offset_before"];
}

}  // namespace
