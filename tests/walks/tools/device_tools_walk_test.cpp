// The firmware update and the pairing tool in the real window over fakes, one scenario per
// process: what the screens showed and what the fake devices were left with.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The way in every firmware scenario shares: only the loopback device is listed, no firmware
// offer while connecting, and the dialog for the device's model.
void expect_dialog(const walk_result& r) {
    // Facts are compared as text, so a flag that holds reads "1" and one that does not reads "0".
    qor::test::expect_facts(r, {
        {"listed_devices", "Den"},
        {"connecting_prompt_seen", "0"},
        {"dialog_title", "Select the update file for the Update Sub"},
        {"dialog_filters", "Firmware update files (*.upd)"},
        {"dialog_busy", "1"},
    });
}

// The completion texts and the version read from the device have to agree on 1.2.34, so a screen
// that announces success over an unchanged device fails here.
TEST(device_tools_walk, firmware_update_to_the_file_s_version) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_update");
    expect_clean_end(r);
    expect_dialog(r);
    // The file lies in a folder beside the run's configuration folder, so the expected path is
    // built from the runner. The comparison is on text: the walk has to report the path with the
    // separators that string() gives.
    const std::string path = (runner.config_folder().parent_path() / "firmware files" / "den v1.2.34.upd").string();
    qor::test::expect_facts(r, {
        {"chosen_path", path},
        {"footer_path", path},
        {"dialog_after_accept", "0"},
    });
    // With start position 0, rfind can match only at the very beginning, which makes this a
    // starts-with test. The share in front of "% complete." depends on the moment the fact was
    // taken, so it is left open.
    EXPECT_EQ(r["updating_status"].rfind("Update in progress.\\n", 0), 0u) << r["updating_status"];
    EXPECT_NE(r["updating_status"].find("% complete."), std::string::npos) << r["updating_status"];
    qor::test::expect_facts(r, {
        {"completed_title", "Firmware update complete"},
        {"completed_message", "Your Den has been updated to 1.2.34."},
        {"completed_primary", "OK"},
        {"completed_secondary", "<hidden>"},
        {"completed_status", "Den updated to 1.2.34"},
        {"completed_cancel", "0"},
        {"device_version", "1.2.34"},
        {"blocks", "5"},
    });
    EXPECT_NE(runner.log_text().find("Firmware update completed"), std::string::npos);
}

// Cancel does not leave the screen at once: after the press the application still stands in
// FIRMWARE_UPDATE and is busy. The device has to keep 1.0.0.
TEST(device_tools_walk, firmware_cancel_during_the_update_returns_once_the_update_has_ended) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_cancel");
    expect_clean_end(r);
    expect_dialog(r);
    qor::test::expect_facts(r, {
        {"updating_cancel", "1"},
        {"cancelling_state", "FIRMWARE_UPDATE"},
        {"cancelling_busy", "1"},
        {"cancelled_version", "1.0.0"},
    });
    // The launch screen only after the update's end.
    const std::string t = r["cancel_trace"];
    // An ends-with test: "LAUNCH|" has 7 characters, so a 17-character trace such as
    // "busy|idle|LAUNCH|" is cut at position 10. What precedes the last entry is not checked here.
    EXPECT_EQ(t.substr(t.size() - std::string("LAUNCH|").size()), "LAUNCH|") << t;
}

// The refusal has to come before anything is written, hence the count of 0 blocks, and the only
// button left is Cancel.
TEST(device_tools_walk, firmware_file_named_for_another_build_fails_with_cancel_only) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_wrong_build");
    expect_clean_end(r);
    expect_dialog(r);
    qor::test::expect_facts(r, {
        {"failed_title", "Update Failed."},
        {"failed_message", "Please power cycle the audio device and try again"},
        {"failed_primary", "Cancel"},
        {"failed_secondary", "<hidden>"},
        {"failed_blocks", "0"},
    });
    // The search is for the exact logged text, its spelling included; changing a letter here alone
    // breaks the match.
    EXPECT_NE(runner.log_text().find("The firmware update filename version does not match the embeded build version"),
              std::string::npos);
}

TEST(device_tools_walk, firmware_dialog_rejected_returns_to_launch) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_reject");
    expect_clean_end(r);
    expect_dialog(r);
    // Both flags have to be down: no update procedure is left running and no file dialog is left
    // open.
    EXPECT_EQ(r["rejected_procedure"], "0");
    EXPECT_EQ(r["rejected_dialog"], "0");
}

// The start both pairing scenarios share: one card with three rows for a speaker that is already
// paired, so its pairing button is off.
void expect_cards(const walk_result& r) {
    qor::test::expect_facts(r, {
        {"listed_devices", "Den Left"},
        {"connecting_prompt_seen", "0"},
        {"cards", "1"},
        {"card_title", "Den Left"},
        {"card_rows", "3"},
        {"paired_label", "Paired"},
        {"paired_enabled", "0"},
        {"cards_status", "Select the personality"},
    });
}

TEST(device_tools_walk, pairing_renames_and_moves_the_speaker_and_summarises_the_changes) {
    walk_runner runner;
    const walk_result r = runner.run("pairing_apply");
    expect_clean_end(r);
    expect_cards(r);
    // Guards the later comparison: were the first places empty, places reported after the move
    // would differ from them without proving a move.
    EXPECT_NE(r["card_places"], "");
    qor::test::expect_facts(r, {
        {"renamed_title", "Kitchen"},
        {"tone_loading", "1"},
        {"tone_apply_enabled", "0"},
        {"tone_status", "tone complete"},
        {"tone_started", "1"},
    });
    EXPECT_NE(r["right_places"], r["card_places"]);
    EXPECT_EQ(r["summary_message"],
              // A fact writes a line break as "\\n" and leaves the carriage return as it is.
              "Name: Kitchen\r\\nType: Right\r\\nPaired\r\\n\r\\nPress continue to go to the launch screen or "
              "cancel to make additional changes.");
    // The screen's title is the bare name, while the device keeps it with seven spaces in front,
    // 14 characters in all. The side "R" is the counterpart of "Type: Right" in the summary.
    qor::test::expect_facts(r, {
        {"summary_primary", "Continue"},
        {"summary_secondary", "Cancel"},
        {"summary_status", "changes complete"},
        {"summary_title", "Kitchen"},
        {"speaker_name", "       Kitchen"},
        {"speaker_side", "R"},
    });
}

TEST(device_tools_walk, pairing_left_while_a_tone_plays_moves_once_the_tone_has_ended) {
    walk_runner runner;
    const walk_result r = runner.run("pairing_leave_during_tone");
    expect_clean_end(r);
    expect_cards(r);
    // The order of the trace is the point: the screen turns busy, reports the tone as canceled and
    // turns idle, and the application enters LAUNCH after that. Until then state and view stay
    // with the pairing tool.
    qor::test::expect_facts(r, {
        {"held_state", "PAIRING_TOOL"},
        {"held_view", "pairing_tool/PairingTool.qml"},
        {"leaving_trace", "busy|Canceled|idle|LAUNCH|"},
    });
}

}  // namespace
