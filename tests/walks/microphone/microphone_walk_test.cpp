// The microphone step and the firmware offer while connecting, one scenario per process.

#include <gtest/gtest.h>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// Everything is compared as text, so the microphone kind is the string "3". The calibration fact
// is expected to be empty here, unlike the platform microphone's, which ends as a file name.
TEST(microphone_walk, the_wizard_hands_the_demo_microphone_to_the_measurement) {
    walk_runner runner;
    const walk_result r = runner.run("wizard_demo");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"wizard_step_bar", "Select Microphone:active"},
        {"wizard_microphones", "Demo"},
        {"wizard_after", "qor/measure/Measure.qml"},
        {"wizard_microphone_kind", "3"},
        {"wizard_calibration", ""},
    });
}

// Expects the same single entry and the same kind "3" as the wizard's run, but a different next
// view: quick_measure/QuickMeasure.qml.
TEST(microphone_walk, quick_measure_lists_only_the_demo_microphone_and_moves_on) {
    walk_runner runner;
    const walk_result r = runner.run("quick_measure_demo");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"quick_microphones", "Demo"},
        // The plain bar outside the wizard, with the step's title.
        {"quick_title", "Microphone Selection"},
        {"quick_after", "quick_measure/QuickMeasure.qml"},
        {"quick_microphone_kind", "3"},
    });
}

TEST(microphone_walk, a_platform_microphone_takes_a_downloaded_calibration_file) {
    walk_runner runner;
    const walk_result r = runner.run("platform_microphone");
    expect_clean_end(r);
    // The facts trace one list of files: 123456 arrives, a failed download reports its error,
    // 222222 joins, and deleting it leaves 123456 alone. That remaining file must then be the
    // calibration carried on, as 123456.cal, with kind "0".
    qor::test::expect_facts(r, {
        {"platform_microphones", "Type A"},
        {"needs_file", "1"},
        // Downloaded, listed, and not chosen by itself.
        {"after_download", "123456"},
        {"after_download_waiting", "1"},
        {"after_download_opened", "0"},
        {"failed_title", "Calibration file not found"},
        {"failed_message", "Error: Unable to download calibration file"},
        {"two_files", "123456,222222"},
        {"after_delete", "123456"},
        {"deleted_file_exists", "0"},
        {"kept_file_exists", "1"},
        {"platform_microphone_kind", "0"},
        {"platform_calibration", "123456.cal"},
        {"platform_after", "quick_measure/QuickMeasure.qml"},
    });
}

// Shared by the quick measure and wizard scenarios, so a change to the prompt's wording or buttons
// is made once here. What follows an answer differs between the two and stays in each test.
void expect_offer(const walk_result& r) {
    qor::test::expect_facts(r, {
        {"offer_title", "New firmware available"},
        {"offer_message", "Would you like to update from version 0.5.0 to version 1.0.0?"},
        {"offer_primary", "Yes"},
        {"offer_secondary", "Cancel"},
        {"offer_tertiary", "Ignore"},
    });
}

TEST(microphone_walk, quick_measure_offers_the_newer_firmware_and_ignore_connects) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_offered_quick_measure");
    expect_clean_end(r);
    expect_offer(r);
    EXPECT_EQ(r["ignored_message"], "Connection complete");
}

TEST(microphone_walk, the_wizard_offers_the_newer_firmware_and_cancel_steps_back) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_offered_wizard");
    expect_clean_end(r);
    expect_offer(r);
    // Cancel is seen in two stages: first the disconnecting title, then the discovery view.
    EXPECT_EQ(r["after_answer_title"], "Disconnecting from Selcourt Garage Sub");
    EXPECT_EQ(r["after_cancel"], "shared/Discovery.qml");
}

TEST(microphone_walk, the_firmware_pairing_and_terminal_tools_connect_without_an_offer) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_not_offered");
    expect_clean_end(r);
    // Each mode is the prefix of its own facts, so one run covers all three: "pairing_tool" reads
    // pairing_tool_prompt and pairing_tool_message.
    for (const char* mode : {"firmware_update", "pairing_tool", "data_terminal"}) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace is what names the mode that
        // failed.
        SCOPED_TRACE(mode);
        EXPECT_EQ(r[std::string(mode) + "_prompt"], "0");
        EXPECT_EQ(r[std::string(mode) + "_message"], "Connection complete");
    }
}

}  // namespace
