// The start screen, the device lists and the connecting screens in the real window, one
// scenario per process (the driver is connect_walk.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// Has to equal the driver's copy. With a different value the log searches below would look for a
// code that was never typed and pass without proving anything.
constexpr const char* passcode = "4711";
constexpr const char* wrong_passcode = "1234";
// The number of Qt's password echo mode, as text, because the facts arrive as strings.
constexpr const char* echo_password = "2";

// Once per run is shown by two facts taken after a visit to quick measure: no prompt is open, and
// the server has been asked a single time.
TEST(connect_walk, launch_shows_its_texts_and_offers_a_newer_version_once_per_run) {
    walk_runner runner;
    const walk_result r = runner.run("launch_texts");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"start_text", "Launch QOR"},
        {"open_text", "Open a Saved QOR File"},
        {"other_tools", "OTHER TOOLS:"},
        {"quick_measure_text", "Launch Quick Measure"},
        {"reset_text", "Remove QOR Settings From a Device"},
        {"pairing_text", "Pairing Tool"},
        {"firmware_text", "Firmware Update"},
        {"recent_empty", "No recent files."},
        {"welcome", "Welcome to QOR Talvane"},
        // The English catalogue mends the source text's spelling.
        {"update_title", "Update Available"},
    });
    // Only the part with both versions is checked, so the wording around it may change freely.
    EXPECT_NE(r["update_message"].find("from version 1.11.2 to version 1.11.3"), std::string::npos) << r["update_message"];
    qor::test::expect_facts(r, {
        {"update_primary", "Download"},
        {"prompt_after_return", "0"},
        {"version_requests", "1"},
    });
}

// Each version gets a runner of its own, so no settings carry over from one to the next. The trace
// names the scenario when a check fails.
TEST(connect_walk, a_published_version_that_is_not_newer_or_not_a_version_offers_nothing) {
    for (const char* scenario : {"launch_equal_version", "launch_older_version", "launch_malformed_version"}) {
        SCOPED_TRACE(scenario);
        walk_runner runner;
        const walk_result r = runner.run(scenario);
        expect_clean_end(r);
        EXPECT_EQ(r["prompt_open"], "0");
    }
}

// One runner serves both processes on purpose. The second run has to find the settings that the
// first one left.
TEST(connect_walk, demo_mode_switched_on_in_preferences_lists_the_simulated_subwoofers_after_a_restart) {
    walk_runner runner;
    const walk_result before = runner.run("demo_off_switched_on");
    expect_clean_end(before);
    EXPECT_EQ(before["searching"], "Searching for devices");
    EXPECT_EQ(before["rows_demo_off"], "0");

    const walk_result after = runner.run("demo_after_restart");
    expect_clean_end(after);
    // Two different models are looked for, so a list with only the first subwoofer does not pass.
    EXPECT_NE(after["rows_after_restart"].find("Selcourt"), std::string::npos) << after["rows_after_restart"];
    EXPECT_NE(after["rows_after_restart"].find("Holmund"), std::string::npos) << after["rows_after_restart"];
}

// Follows one connection from the list to the configuration step and checks the screen texts, the
// document and the view reached.
TEST(connect_walk, the_wizard_connects_to_the_first_simulated_subwoofer_and_takes_its_context) {
    walk_runner runner;
    const walk_result r = runner.run("wizard_connect");
    expect_clean_end(r);
    EXPECT_EQ(r["searching_while_empty"], "1");
    EXPECT_EQ(r["discovery_title"], "Launch QOR");
    EXPECT_NE(r["discovery_message"].find("To start using QOR, please choose a device"), std::string::npos);
    // Demo devices first, the loopback device below them all.
    const std::string rows = r["rows"];
    // The bar after the name anchors the search to the friendly name's end, as rows are written
    // "name|model".
    const auto loopback = rows.find("Loopback Sub|");
    ASSERT_NE(loopback, std::string::npos) << rows;
    // Rows are joined by commas, so no comma after this position means that the loopback device is
    // the last row.
    EXPECT_EQ(rows.find(',', loopback), std::string::npos) << rows;
    EXPECT_NE(rows.find("Selcourt"), std::string::npos) << rows;
    EXPECT_EQ(r["back_enabled_before"], "1");
    EXPECT_EQ(r["back_enabled_after"], "0");

    const std::vector<std::string> titles = r.values("connecting_title");
    // An assertion that stops the test, because front() and back() must not be called on an empty
    // vector.
    ASSERT_FALSE(titles.empty());
    // A reverse search limited to position 0 is a prefix test; the rest of the title is left open.
    EXPECT_EQ(titles.front().rfind("Connecting to ", 0), 0u) << titles.front();
    EXPECT_EQ(titles.back().rfind("Connected to device ", 0), 0u) << titles.back();
    const std::vector<std::string> messages = r.values("connecting_message");
    const std::vector<std::string> expected{"Please wait while connecting", "Querying configuration...",
                                            "Connection Complete"};
    // Compared as a whole list, so a missing, repeated or reordered message fails.
    EXPECT_EQ(messages, expected);

    EXPECT_NE(r["doc_model_name"].find("Selcourt"), std::string::npos) << r["doc_model_name"];
    EXPECT_FALSE(r["doc_friendly_name"].empty());
    qor::test::expect_facts(r, {
        {"doc_has_context", "1"},
        {"doc_positions", "5"},
        {"connected", "1"},
        {"after_connecting", "qor/Configuration.qml"},
    });
}

// Three things are checked: the dialog's form, the second request with an emptied field, and that
// neither code is found in the output or the logs.
TEST(connect_walk, a_wrong_passcode_asks_again_and_the_right_one_connects_without_reaching_a_log) {
    walk_runner runner;
    const walk_result r = runner.run("passcode_wrong_then_right");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"dialog_title", "Passcode"},
        {"field_echo", echo_password},
        {"field_length", "4"},
        {"field_placeholder", "Enter a passcode"},
    });
    // The displayed text must not contain the typed digits; which mask character is drawn does not
    // matter.
    EXPECT_EQ(r["typed_shown"].find(wrong_passcode), std::string::npos) << r["typed_shown"];
    qor::test::expect_facts(r, {
        {"asked_again", "1"},
        {"field_after_reopen", ""},
        {"dialog_after", "0"},
        {"doc_has_context", "1"},
    });
    // The wrong code counts as well, since a mistyped passcode can be close to the real one.
    for (const char* code : {passcode, wrong_passcode}) {
        EXPECT_EQ(r.output.find(code), std::string::npos) << code;
        EXPECT_EQ(runner.log_text().find(code), std::string::npos) << code;
    }
    // An empty log would let the searches above pass without having looked at anything.
    EXPECT_FALSE(runner.log_text().empty());
}

// Cancelling leaves no connection behind, and the list can be left again through its back button.
TEST(connect_walk, cancel_in_the_passcode_dialog_steps_back_to_the_device_list) {
    walk_runner runner;
    const walk_result r = runner.run("passcode_cancel");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"after_cancel", "shared/Discovery.qml"},
        {"connected", "0"},
        {"back_enabled", "1"},
    });
}

TEST(connect_walk, quick_measure_connects_and_goes_on_to_the_microphone_step) {
    walk_runner runner;
    const walk_result r = runner.run("quick_measure_connect");
    expect_clean_end(r);
    EXPECT_NE(r["quick_message"].find("To get started with Quick Measure"), std::string::npos);
    const std::vector<std::string> messages = r.values("connecting_message");
    ASSERT_FALSE(messages.empty());
    // Only the last message is pinned here, while the wizard's test compares the full sequence.
    EXPECT_EQ(messages.back(), "Connection complete");
    EXPECT_EQ(r["after_connecting"], "shared/MicrophoneSelection.qml");
}

}  // namespace
