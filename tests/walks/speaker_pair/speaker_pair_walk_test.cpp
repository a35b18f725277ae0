// The pairing tool and the firmware update in the real window with the real speaker-pair model
// over the fake USB bus, one scenario per process: what the screens showed and what the
// simulated speaker was left with.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

TEST(speaker_pair_walk, pairing_names_the_speaker_right_and_plays_its_tone_on_its_own_side) {
    walk_runner runner;
    const walk_result r = runner.run("pairing_apply");
    expect_clean_end(r);
    qor::test::expect_facts(r, {
        {"cards", "1"},
        {"card_title", "Den"},
        {"card_rows", "3"},
        {"card_places", "4"},
        {"paired_label", "Paired"},
        {"paired_enabled", "0"},
        {"tone_status", "tone complete"},
        {"tone_left", "0"},
        {"power_left", "1"},
        {"right_places", "5"},
        {"summary_title", "Changes Complete"},
        {"summary_card_title", "Den"},
        {"summary_primary", "Continue"},
        {"speaker_side", "R"},
        {"speaker_name", "           Den"},
    });
    EXPECT_NE(r["listed_devices"], "");
}

TEST(speaker_pair_walk, firmware_update_of_both_speakers_to_the_files_version) {
    walk_runner runner;
    const walk_result r = runner.run("firmware_update");
    expect_clean_end(r);
    EXPECT_NE(r["listed_devices"], "");
    EXPECT_EQ(r["updating_status"].rfind("Update in progress.", 0), 0u) << r["updating_status"];
    qor::test::expect_facts(r, {
        {"completed_title", "Firmware update complete"},
        {"device_version", "0.2.7268"},
        {"left_erased", "1"},
        {"right_erased", "1"},
    });
    EXPECT_NE(r["missed_listings"], "0") << "the speaker was off the bus while it restarted";
    EXPECT_NE(runner.log_text().find("Firmware update completed"), std::string::npos);
}

}  // namespace
