// Where the focus goes in the real window, one scenario per process (the driver is
// focus_walk.cpp): the correction wizard with the keyboard alone, from the configuration through
// the microphone, the measurement, the review and the upload with Return, Tab and Shift+Tab only,
// and a prompt over the PDF window that gives the focus back to that window; a click low in a
// tall settings card; the first launch with the keyboard.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

TEST(focus_walk, the_wizard_goes_on_with_return_and_tab_alone) {
    walk_runner runner;
    const walk_result r = runner.run("the_wizard_with_the_keyboard");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"configuration_focus", "configuration_continue"},
        {"demo_microphone_row", "0"},
        {"microphone_focus", "microphone_tile_0"},
        {"measure_focus", "measure_continue"},
        {"measure_complete_focus", "measure_continue"},
        {"offer_title", "An Upload is Available"},
        {"offer_focus", "prompt_primary"},
        {"offer_tertiary", "Review"},
        {"offer_moved_focus", "prompt_tertiary"},
        {"review_focus", "review_continue"},
        {"complete_title", "Upload complete."},
        {"complete_focus", "prompt_primary"},
        {"review_again_focus", "review_continue"},
        // The help of the PDF window over the review: its OK gives the focus back to the window.
        {"export_focus", "review_export_pdf"},
        {"export_window_focus", "export_pdf_cancel"},
        {"export_help_focus", "prompt_primary"},
        {"export_window_focus_after_help", "export_pdf_cancel"},
        {"export_window_open_after_help", "1"},
        {"view_after_export_window", "qor/summary/Review.qml"},
        {"upload_busy_after_export_window", "0"},
    });
    EXPECT_GT(std::stoi(r["measure_pauses"]), 0);
    for (const auto& focus : r.values("measure_pause_focus")) EXPECT_EQ(focus, "measure_continue");
    // Every step went on by its key.
    for (const auto& [name, value] : r.facts) {
        EXPECT_EQ(name.find("_pressed_by_model"), std::string::npos) << name;
    }
}

// A configuration card of the processor taller than the view, scrolled so that its last drop-down is half way down
// the view and its top above it: a click opens the list under the field, and the page stays.
TEST(focus_walk, a_click_low_in_a_tall_card_leaves_the_page_where_it_is) {
    walk_runner runner;
    const walk_result r = runner.run("a_click_low_in_a_tall_card");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"card_taller_than_the_view", "1"},
        {"card_top_above_the_view", "1"},
        {"scrolled_within_the_grid", "1"},
        {"grid_moved_by", "0"},
        {"drop_down_focused", "1"},
        {"list_under_the_field", "0"},
        {"grid_moved_after_the_list", "0"},
    });
}

// The very first launch with the keyboard. The language window chooses no row by itself (a user
// picks the language on purpose): Return does nothing until Down has chosen the first row; the
// mode window's Auto Mode and the launch screen's first button take Return at once.
TEST(focus_walk, the_first_launch_goes_on_with_down_and_return) {
    walk_runner runner;
    const walk_result r = runner.run("the_first_launch_with_the_keyboard");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"language_focus", "language_list"},
        {"language_window_after_return", "1"},
        {"language_focus_after_down", "language_en"},
        {"mode_focus", "mode_wizard"},
        {"wizard_mode_chosen", "1"},
        {"launch_focus", "launch_start"},
        {"view_after_return", "shared/Discovery.qml"},
    });
}

}  // namespace
