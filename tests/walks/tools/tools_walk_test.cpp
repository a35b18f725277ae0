// The tool screens in the real window on the demo subwoofer, one scenario per process; what the
// subwoofer kept is read from its state file, which it saves when the application ends.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "simulator/demo_devices.h"
#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

std::string demo_value(const walk_runner& runner, const char* key) {
    std::ifstream in(runner.log_folder() / qor::device_shim::SELCOURT_SUB_STATE_FILE);
    // Parsing without exceptions turns an absent, empty or broken file into a discarded value,
    // which is handled together with the absent key.
    const auto state = nlohmann::json::parse(in, nullptr, false);
    if (state.is_discarded() || !state.contains(key) || !state[key].is_string()) {
        return "<none>";
    }
    return state[key].get<std::string>();
}

// The log covers the whole run, so the last occurrence is the one nearest to the end, where
// leaving the screen sends its commands. npos when there is none.
std::size_t last(const std::string& text, const std::string& what) { return text.rfind(what); }

TEST(tools_walk, quick_measure) {
    walk_runner runner;
    const walk_result r = runner.run("quick_measure");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"preparing_busy_seen", "1"},
        {"ready_start", "1"},
        {"ready_pin", "0"},
        {"ready_clear", "0"},
        {"ready_level_shown", "0"},
        {"ready_profiles", "Profile 1"},
        {"ready_speakers", "Subwoofer"},
    });

    EXPECT_EQ(r["curve_1_curves"], "Curve 1");
    EXPECT_EQ(r["curve_1_level"], "Level: " + r["curve_1_sensitivity"] + " db SPL");
    const double level = std::stod(r["curve_1_sensitivity"]);
    EXPECT_GT(level, 0);
    // The axis ends at a multiple of ten, more than 10 and at most 20 above the level. A level of
    // 72.40 gives 87.40 / 10 = 8.74, rounded to 9, so 90; 80.00 gives 9.5, which lround takes up
    // to 10, so 100.
    EXPECT_EQ(std::stod(r["curve_1_top"]), std::lround((level + 15) / 10) * 10.0) << level;
    EXPECT_EQ(r["curve_1_pin"], "1");
    EXPECT_EQ(r["curve_1_stop"], "1");

    // While stopping and when stopped, Pin and Clear are off; Pin comes back with the first result
    // of the next measurement.
    qor::test::expect_facts(r, {
        {"snapshot_1_legend", "Snapshot 1"},
        {"snapshot_1_curves", "Curve 1|Curve 2"},
        {"cleared_legend", ""},
        {"cleared_curves", "Curve 2"},
        {"stopping_pin", "0"},
        {"stopping_clear", "0"},
        {"stopped_pin", "0"},
        {"stopped_clear", "0"},
        {"stopped_stop", "0"},
        {"again_pin", "1"},
    });

    // Home while measuring: held until the clean-up has run, which leaves the device's
    // measuring set-up before the launch screen comes.
    EXPECT_EQ(r["leaving_trace"], "busy|idle|LAUNCH|");
    EXPECT_EQ(r["home_busy"], "0");
    const std::string log = runner.log_text();
    const auto sweep_off = last(log, "TX: 'QORCRP0;'");
    const auto released = last(log, "TX: 'CTRL0;'");
    // Both have to be found before they are compared: npos is the largest value, so without the
    // check an absent CTRL0 would pass as the later one.
    ASSERT_NE(sweep_off, std::string::npos);
    ASSERT_NE(released, std::string::npos);
    EXPECT_LT(sweep_off, released);
    EXPECT_EQ(demo_value(runner, "CTRL"), "0");
    EXPECT_EQ(demo_value(runner, "QORCRP"), "0");
}

TEST(tools_walk, reset_cancelled_in_the_warning_sends_nothing) {
    walk_runner runner;
    const walk_result r = runner.run("reset_cancel");
    expect_clean_end(r);
    EXPECT_EQ(r["warning_title"], "Warning");
    EXPECT_EQ(r["warning_message"],
              "You are about to remove all QOR settings from this device. Do you wish to continue?");
    EXPECT_EQ(r["warning_primary"], "Continue");
    EXPECT_EQ(r["warning_secondary"], "Cancel");
    EXPECT_EQ(r["warning_status"].rfind("Demo ", 0), 0u) << r["warning_status"];
    // A command is the key followed by its value, so "PRGS11;" sets PRGS1 to 1. It must be absent
    // from the log, and the saved state has to show 0.
    EXPECT_EQ(runner.log_text().find("PRGS11;"), std::string::npos);
    EXPECT_EQ(demo_value(runner, "PRGS1"), "0");
}

TEST(tools_walk, reset_removes_the_settings_and_returns_to_launch) {
    walk_runner runner;
    const walk_result r = runner.run("reset_continue");
    expect_clean_end(r);
    // Progress, then the device again with the confirmation.
    EXPECT_EQ(r["removed_statuses"],
              "Please wait while removing the qor setting from the device: 100%|" + r["warning_status"] + "|");
    // Of the message only the beginning is compared; title and button have to match in full.
    EXPECT_EQ(r["removed_title"], "QOR Settings Removed.");
    EXPECT_EQ(r["removed_message"].rfind("QOR equalization parameters have been removed", 0), 0u);
    EXPECT_EQ(r["removed_primary"], "OK");
    const std::string log = runner.log_text();
    EXPECT_NE(log.find("TX: 'PRGS11;'"), std::string::npos);
    EXPECT_NE(log.find("QOR erase completed"), std::string::npos);
    // The saved state confirms what the log says was sent, and CTRL at 0 shows that the device was
    // released afterwards.
    EXPECT_EQ(demo_value(runner, "PRGS1"), "1");
    EXPECT_EQ(demo_value(runner, "CTRL"), "0");
}

TEST(tools_walk, data_terminal) {
    walk_runner runner;
    const walk_result r = runner.run("data_terminal");
    expect_clean_end(r);
    // The question goes out as "VOLUME?;" and is answered under the short name, "VOL-35;". The
    // command line shows the same text after the clearing because that is the first command, still
    // in place.
    qor::test::expect_facts(r, {
        {"set_received", ";"},
        {"cleared_received", ""},
        {"cleared_command", "VOL-35;"},
        {"query_received", "VOL-35;"},
        {"query_shown", "VOL-35;"},
        {"back_enabled", "0"},
        {"back_busy", "1"},
        {"discovery_view", "shared/Discovery.qml"},
    });
    // The value set from the terminal has to outlast the run in the saved state.
    EXPECT_EQ(demo_value(runner, "VOL"), "-35");
}

}  // namespace
