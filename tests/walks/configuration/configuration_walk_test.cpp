// The configuration step in the real window, one scenario per process.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The subwoofer's place in the room drawing.
const std::string subwoofer_place = "2";

// The positions value is read three ways. It is 5 before the edit, the document still holds 5
// while the row is edited, and only after continue does it read 6.
TEST(configuration_walk, continue_commits_the_positions_and_goes_on_to_the_microphone_and_the_measurement) {
    walk_runner runner;
    const walk_result r = runner.run("continue_commits");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"shown_cards", "1"},
        {"shown_title", "Profile Wide Settings"},
        {"shown_room", subwoofer_place},
        {"shown_row", "Number of positions to measure"},
        {"shown_choices", "5,6,7,8,9,10"},
        {"shown_chosen", "5"},
        {"positions_before", "5"},
    });
    EXPECT_EQ(r["positions_edited_document"], "5");  // the rows edit the screen's copy
    EXPECT_EQ(r["positions_after"], "6");
    EXPECT_EQ(r["configuration_settings_after"], "1");
    // Searched rather than compared whole, so further microphones in the list do not fail the
    // test. The streamed value shows what was listed.
    EXPECT_NE(r["microphones"].find("Demo"), std::string::npos) << r["microphones"];
    EXPECT_EQ(r["measurement_state"], "1");
    EXPECT_EQ(r["microphone_set"], "1");
}

// Right after the click the step is busy and the state still reads 1, so the commit runs before
// the switch. The edit gives 7. The second visit starts from 7, and leaving it without an edit
// goes at once and keeps 7.
TEST(configuration_walk, a_header_click_after_an_edit_commits_then_switches_and_without_one_at_once) {
    walk_runner runner;
    const walk_result r = runner.run("header_commits");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"busy_after_click", "1"},
        {"state_after_click", "1"},
        {"positions_after_header", "7"},
        {"second_chosen", "7"},
        {"left_at_once", "1"},
        {"positions_unchanged", "7"},
    });
}

}  // namespace
