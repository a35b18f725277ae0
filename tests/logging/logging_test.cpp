/*
 * Checks logging from outside and from inside the process. The first three tests run a probe
 * program as a child process, because setting logging up happens once per run there, and then
 * judge its exit code, its captured output and the QorLog.txt it left behind. The remaining tests
 * call the logging classes directly. The log folder, the file and the sinks are state shared by
 * the whole test process, so a test that calls InitializeLogging first creates a log_setup_kept,
 * whose end puts the earlier set-up back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logging/local_logger.h"
#include "logging/log_helper.h"
#include "logging/simple_buffer.h"
#include "support/child_process.h"
#include "support/log_setup_kept.h"
#include "support/temp_folder.h"

using qor::test::read_file;
using qor::test::run_child;

namespace {

// Counts matches by searching again one character after the last hit, so overlapping matches count
// too: "aa" is found twice in "aaa". An empty needle would match at every position and once more
// at the end.
size_t count(const std::string& haystack, const std::string& needle) {
    size_t n = 0;
    for (auto pos = haystack.find(needle); pos != std::string::npos; pos = haystack.find(needle, pos + 1)) {
        ++n;
    }
    return n;
}

class logging_test : public qor::test::temp_folder_test {};

}  // namespace

TEST_F(logging_test, second_run_truncates_the_file_and_records_reach_both_sinks) {
    // Two child processes share one folder, so the second finds the file left by the first. Exit
    // code 0 says more than "it ran": the probe returns 3 when its two loggers of the same name
    // turn out to be different objects.
    const auto first = run_child({LOG_PROBE_PATH, tmp.str(), "first-run-record"});
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const auto second = run_child({LOG_PROBE_PATH, tmp.str(), "second-run-record"});
    ASSERT_EQ(second.exit_code, 0) << second.output;

    const std::string log = read_file(tmp / "QorLog.txt");
    // Zero hits for the first text prove that the file was started afresh and not appended to.
    EXPECT_EQ(count(log, "first-run-record"), 0u);
    EXPECT_EQ(count(log, "second-run-record"), 1u);
    EXPECT_EQ(count(second.output, "second-run-record"), 1u);

    // The first record names the log file; the early-init record follows.
    const std::string first_line = log.substr(0, log.find('\n'));
    EXPECT_NE(first_line.find("[LOG]"), std::string::npos) << first_line;
    EXPECT_NE(first_line.find("logfile is " + tmp.str() + "/QorLog.txt"), std::string::npos) << first_line;
    // The probe calls the early set-up twice, so a single record here shows that the second call
    // added nothing.
    EXPECT_EQ(count(log, "First time init of logging"), 1u);
    // Source file and line are part of every record.
    EXPECT_NE(log.find("log_probe_main.cpp:"), std::string::npos);
}

TEST_F(logging_test, early_logger_and_debug_records_go_nowhere_shared_names_share_a_logger) {
    const auto run = run_child({LOG_PROBE_PATH, tmp.str(), "x"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string log = read_file(tmp / "QorLog.txt");
    // The two early texts come from a logger first used before the set-up, which stays mute
    // afterwards as well. The debug text goes through PROBE, whose info records do arrive, so
    // there it is the level that holds it back.
    for (const auto* text : {"early record", "early logger after init", "debug record"}) {
        EXPECT_EQ(count(log, text), 0u) << text;
        EXPECT_EQ(count(run.output, text), 0u) << text;
    }
    // Two LocalLogger objects named CURVE write one text each; a count of 2 would mean that
    // sharing the logger had doubled its outputs.
    EXPECT_EQ(count(log, "curve a"), 1u);
    EXPECT_EQ(count(log, "curve b"), 1u);
}

TEST_F(logging_test, unwritable_log_folder_falls_back_to_standard_output) {
    // A regular file in place of the folder: no process can create the log file below it.
    qor::test::write_file(tmp / "not_a_folder", "x");
    const std::string folder = (tmp / "not_a_folder").string();
    const auto run = run_child({LOG_PROBE_PATH, folder, "still-logging"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // A log file that cannot be opened must not end the program: the exit code stays 0, the
    // failure is reported, and records still reach standard output.
    EXPECT_NE(run.output.find("Could not open the log file " + folder + "/QorLog.txt"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("First time init of logging"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("still-logging"), std::string::npos) << run.output;
}

TEST(log_helper, file_exists_never_throws) {
    EXPECT_FALSE(qor::mini_pals::logging::LogHelper::file_exists("/nonexistent/folder/file"));
    EXPECT_FALSE(qor::mini_pals::logging::LogHelper::file_exists(""));
    EXPECT_TRUE(qor::mini_pals::logging::LogHelper::file_exists("/proc/self/status"));
}

TEST(log_helper, temp_file_path_joins_with_one_slash_as_given) {
    qor::test::temp_folder a;
    // Declared after the folder and therefore destroyed before it, so the earlier set-up is back
    // in place when the folder object goes.
    const qor::test::log_setup_kept logging;
    qor::mini_pals::logging::LogHelper::InitializeLogging(a.str());
    EXPECT_EQ(qor::mini_pals::logging::LogHelper::make_full_temp_file_path("state.json"), a.str() + "/state.json");
    // The folder is joined as given, without normalising: one that already ends in a slash yields
    // two in the result.
    qor::mini_pals::logging::LogHelper::InitializeLogging(a.str() + "/");
    EXPECT_EQ(qor::mini_pals::logging::LogHelper::make_full_temp_file_path("s.json"), a.str() + "//s.json");
}

// A test that sets logging up in a folder of its own puts back what it found: the folder, the log
// file and the sinks of new loggers, into which the loggers it made first write from then on.
TEST(log_helper, a_set_up_put_back_is_the_one_found_and_the_tests_loggers_write_into_it) {
    using qor::mini_pals::logging::LocalLogger;
    using qor::mini_pals::logging::LogHelper;
    qor::test::temp_folder outer;
    qor::test::temp_folder inner;
    const qor::test::log_setup_kept found;
    LogHelper::InitializeLogging(outer.str());
    // made_inside writes its first record while the inner set-up is active, made_after not until
    // that set-up is gone. Together they cover a logger that has to be moved back and one that
    // starts out after the return.
    static const LocalLogger made_inside("KEPT_SETUP_INSIDE");
    static const LocalLogger made_after("KEPT_SETUP_AFTER");
    {
        // Its destructor runs at the closing brace, so the checks below the block already see the
        // outer folder again.
        const qor::test::log_setup_kept kept;
        LogHelper::InitializeLogging(inner.str());
        QOR_LOG_INFO(made_inside, "inner record");
        EXPECT_EQ(LogHelper::log_file_path(), inner.str() + "/QorLog.txt");
    }
    EXPECT_EQ(LogHelper::log_file_path(), outer.str() + "/QorLog.txt");
    EXPECT_EQ(LogHelper::make_full_temp_file_path("state.json"), outer.str() + "/state.json");
    QOR_LOG_INFO(made_inside, "outer record from inside");
    QOR_LOG_INFO(made_after, "outer record from after");
    // Records may still sit in the file sink's buffer; without the flush the file could be read
    // too early.
    made_inside.get()->flush();
    made_after.get()->flush();
    const std::string outer_log = read_file(outer / "QorLog.txt");
    const std::string inner_log = read_file(inner / "QorLog.txt");
    EXPECT_EQ(count(inner_log, "inner record"), 1u) << inner_log;
    // "outer record" is the common start of both later texts, so one count rules out both.
    EXPECT_EQ(count(inner_log, "outer record"), 0u) << inner_log;
    EXPECT_EQ(count(outer_log, "outer record from inside"), 1u) << outer_log;
    EXPECT_EQ(count(outer_log, "outer record from after"), 1u) << outer_log;
    EXPECT_EQ(count(outer_log, "inner record"), 0u) << outer_log;
}

TEST(simple_buffer, starts_empty_with_inline_capacity_and_clears) {
    qor::mini_pals::logging::SimpleBuffer b;
    EXPECT_EQ(b.get().size(), 0u);
    EXPECT_EQ(b.buffer().capacity(), 500u);
    fmt::format_to(std::back_inserter(b.buffer()), "{}-{}", 1, 2);
    EXPECT_EQ(b.get(), "1-2");
    b.clear();
    EXPECT_EQ(b.get().size(), 0u);
}
