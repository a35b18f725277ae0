// The firmware update of an electrostatic pair in the real window, one scenario per process:
// what the screens showed and what both speakers were left with.

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The scenario runs first and leaves its findings as named facts. The clean end is checked before
// any of them, since a run that broke off could lack facts for reasons unrelated to the update.
TEST(electrostatic_update_walk, one_file_updates_both_speakers_of_the_pair) {
    walk_runner runner;
    const walk_result r = runner.run("pair_update");
    expect_clean_end(r);
    // Compared as exact text with the path the walk reports, so it is built from the runner's own
    // folder: up one level from the configuration folder, then into "firmware files".
    const std::string path = (runner.config_folder().parent_path() / "firmware files" / "SE1 v0.1.9434.upd").string();
    // The pair counts as updated only if main and partner both report 0.1.9434, the version in the
    // file's name.
    qor::test::expect_facts(r, {
                                   {"listed_devices", "Selcourt E1"},
                                   {"dialog_title", "Select the update file for the Selcourt E1"},
                                   {"chosen_path", path},
                                   {"partner_blocks_before", "0"},
                                   {"completed_title", "Firmware update complete"},
                                   {"completed_message", "Your Selcourt E1 has been updated to 0.1.9434."},
                                   {"completed_primary", "OK"},
                                   {"completed_status", "Selcourt E1 updated to 0.1.9434"},
                                   {"main_version", "0.1.9434"},
                                   {"partner_version", "0.1.9434"},
                                   {"main_start_up", "1"},
                                   {"partner_start_up", "1"},
                               });
    // Only the tail of the progress text is matched, because the percentage before it depends on
    // when it was read.
    EXPECT_NE(r["updating_status"].find("% complete."), std::string::npos) << r["updating_status"];
    EXPECT_NE(runner.log_text().find("Firmware update completed"), std::string::npos);
}

}  // namespace
