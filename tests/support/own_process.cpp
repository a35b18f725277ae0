/*
 * Decides by the number of selected tests whether to go on here or to start the same program again
 * for the current test alone.
 */
#include "support/own_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"

namespace qor::test {

bool in_a_process_of_its_own() {
    auto* unit = ::testing::UnitTest::GetInstance();
    // The child started below is filtered to one test, so it stops here with true and starts no
    // further child.
    if (unit->test_to_run_count() == 1) {
        return true;
    }
    const auto* info = unit->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const child_result alone = run_child({program, "--gtest_filter=" + name});
    EXPECT_EQ(alone.exit_code, 0) << name << " alone:\n" << alone.output;
    // It must have run there, not been filtered out or skipped.
    EXPECT_NE(alone.output.find("[  PASSED  ] 1 test."), std::string::npos) << name << " alone:\n" << alone.output;
    return false;
}

}  // namespace qor::test
