// The wizard's road in the real window, one scenario per process (the driver is
// window_faults_walk.cpp): no frame drawn while a screen sits idle, no text cut off in German or
// Japanese, and every screen inside a 1024 × 640 window.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

const char* const wizard_screens[] = {"launch", "discovery", "connecting", "configuration", "microphones",
                                      "measurement", "review_offer"};
const char* const settings_screens[] = {"speaker_profiles", "speaker_selection", "levels", "targets", "review"};

TEST(window_faults_walk, a_settled_screen_draws_no_frame) {
    walk_runner runner;
    const walk_result r = runner.run("idle");
    expect_clean_end(r);
    for (const char* screen : {"launch", "discovery", "measurement", "review"}) {
        const std::string frames = std::string(screen) + "_idle_frames";
        ASSERT_TRUE(r.has(frames)) << frames;
        EXPECT_EQ(r[frames], "0") << screen;
    }
    // Escape closed the help text (the walk waits for it), whose one button is OK.
    EXPECT_EQ(r["help_primary"], "OK");
    EXPECT_EQ(r["help_secondary"], "<hidden>");
    // Escape on the quit question is its Cancel: the review stays.
    EXPECT_EQ(r["quit_tertiary"], "Cancel");
    EXPECT_EQ(r["view_after_quit_escape"], "qor/summary/Review.qml");
}

TEST(window_faults_walk, no_text_is_cut_off_in_german_or_japanese) {
    for (const char* language : {"german", "japanese"}) {
        SCOPED_TRACE(language);
        walk_runner runner;
        const walk_result r = runner.run(language);
        expect_clean_end(r);
        for (const char* screen : wizard_screens) {
            const std::string cut = std::string(screen) + "_truncated";
            ASSERT_TRUE(r.has(cut)) << cut;
            EXPECT_EQ(r[cut], "") << screen;
        }
        for (const char* screen : settings_screens) {
            const std::string cut = std::string(screen) + "_truncated";
            ASSERT_TRUE(r.has(cut)) << cut;
            EXPECT_EQ(r[cut], "") << screen;
        }
    }
}

TEST(window_faults_walk, every_screen_fits_a_1024_by_640_window) {
    for (const char* scenario : {"small_window", "small_window_german"}) {
        SCOPED_TRACE(scenario);
        walk_runner runner;
        const walk_result r = runner.run(scenario);
        expect_clean_end(r);
        for (const char* screen : wizard_screens) {
            const std::string outside = std::string(screen) + "_outside";
            ASSERT_TRUE(r.has(outside)) << outside;
            EXPECT_EQ(r[outside], "") << screen;
        }
        for (const char* screen : settings_screens) {
            const std::string outside = std::string(screen) + "_outside";
            ASSERT_TRUE(r.has(outside)) << outside;
            EXPECT_EQ(r[outside], "") << screen;
        }
        // A screen that makes room by narrowing cuts off no text for it.
        for (const char* screen : {"launch", "discovery", "review"}) {
            EXPECT_EQ(r[std::string(screen) + "_truncated"], "") << screen;
        }
    }
}

TEST(window_faults_walk, escape_does_what_close_or_cancel_does_and_return_presses_the_first_button) {
    walk_runner runner;
    const walk_result r = runner.run("keys");
    expect_clean_end(r);
    // Escape on the update question is its Cancel: nothing was opened.
    EXPECT_EQ(r["update_secondary"], "Cancel");
    EXPECT_FALSE(r.has("opened_url")) << r["opened_url"];
    EXPECT_EQ(r["launch_start_focused"], "1");
    EXPECT_EQ(r["view_after_return"], "shared/Discovery.qml");
}

TEST(window_faults_walk, the_first_return_at_the_launch_screen_starts_the_wizard) {
    walk_runner runner;
    const walk_result r = runner.run("return_at_launch");
    expect_clean_end(r);
    EXPECT_EQ(r["launch_start_focused"], "1");
    EXPECT_EQ(r["view_after_return"], "shared/Discovery.qml");
}

}  // namespace
