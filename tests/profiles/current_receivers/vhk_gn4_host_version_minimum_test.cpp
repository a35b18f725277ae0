/*
 * Feeds "IDS" replies to a getter check that reads a build number from the version text and
 * compares it with a minimum given as a template argument. The table runs each reply without and
 * with a passed flag and compares the result, stored value, flag and log. With a flag, a build
 * that is too old still gives done and the flag carries the verdict, while an unreadable reply
 * fails either way.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/special_commands.h"
#include "profiles/current_receivers/vhk_gn4_host_version_minimum.h"
#include "support/log_capture.h"

using qor::VGR;
using mode = qor::basic_command::validate_mode;

namespace {

const bool capture = qor::test::install_log_capture();

const std::string invalid = "[VHKgn4] gn4: version check failed. invalid version version: ";
const std::string too_old = "[VHKgn4] gn4: version check failed. version: ";

struct host_row {
    std::string value;    // the reply after "IDS"
    VGR without_flag;     // the measurement's check, which has no flag
    VGR with_flag;        // the same check with a passed flag
    int stored;           // -1: nothing stored
    bool passed;
    std::string log;      // the one record expected, empty for none
};

TEST(gn4_host_version_minimum, the_build_in_the_host_version_against_67) {
    // Twenty-five digits exceed even a 64-bit integer, so this build is all digits yet cannot be
    // converted.
    const std::string digits25(25, '7');
    // The dot before the build may be absent: "1.4.66" and "1.466" both give 66, one below the
    // minimum. "1.46" fails without a log record, unlike the other unreadable replies.
    const host_row rows[] = {
        {"1.4.67", VGR::done, VGR::done, 67, true, ""},
        {"1.4.66", VGR::failed, VGR::done, 66, false, too_old + "1.4.66 detected: 66, minimum: 67"},
        {"1.467", VGR::done, VGR::done, 67, true, ""},
        {"1.466", VGR::failed, VGR::done, 66, false, too_old + "1.466 detected: 66, minimum: 67"},
        {"10.4.67", VGR::failed, VGR::failed, -1, false, invalid + "10.4.67, minimum: 67"},
        {"1.46", VGR::failed, VGR::failed, -1, false, ""},
        {"00.99", VGR::done, VGR::done, 99, true, ""},
        {"1.4.120", VGR::done, VGR::done, 120, true, ""},
        {"1.4." + digits25, VGR::failed, VGR::failed, -1, false, invalid + "1.4." + digits25 + ", minimum: 67"},
        {"1.4.x7", VGR::failed, VGR::failed, -1, false, invalid + "1.4.x7, minimum: 67"},
    };
    for (const host_row& r : rows) {
        SCOPED_TRACE(r.value);
        for (const bool with_flag : {false, true}) {
            qor::test::clear_captured_log();
            bool passed = false;
            qor::contained_value_checker_command<int, qor::gn4_host_version_minimum<67>> check(
                mode::both, "checking host fw minimum", "IDS", with_flag ? &passed : nullptr);
            // Preset so that a check that fails can be seen to leave the value alone.
            check.value = -1;
            EXPECT_EQ(check.verify_getter("IDS" + r.value), with_flag ? r.with_flag : r.without_flag);
            // Storing follows the result: 66 is kept in the run with the flag, but without it the
            // check fails and -1 remains.
            const bool stored = with_flag ? r.with_flag == VGR::done : r.without_flag == VGR::done;
            EXPECT_EQ(check.value, stored ? r.stored : -1);
            EXPECT_EQ(passed, with_flag && r.passed);
            const auto log = qor::test::captured_log();
            if (r.log.empty()) {
                EXPECT_TRUE(log.empty()) << log.front();
            } else {
                EXPECT_EQ(log, std::vector<std::string>{r.log});
            }
        }
    }
}

// The minimum itself is accepted: 55 fails and 56 passes.
TEST(gn4_host_version_minimum, the_quick_measurements_minimum_is_56) {
    ASSERT_TRUE(capture);
    int build = -1;
    qor::value_checker_command<int, qor::gn4_host_version_minimum<56>> check(mode::both, "checking host fw minimum",
                                                                             "IDS", &build);
    EXPECT_EQ(check.verify_getter("IDS1.4.55"), VGR::failed);
    EXPECT_EQ(check.verify_getter("IDS1.4.56"), VGR::done);
    EXPECT_EQ(build, 56);
}

}  // namespace
