#pragma once
// Keeps every log record of the process in memory, for tests that check what was logged.
// Install it during static initialisation (before any component logger is first used):
//     static const bool capture = qor::test::install_log_capture();

#include <string>
#include <vector>

namespace qor::test {

bool install_log_capture();
// The message texts recorded so far, oldest first, each prefixed "[LOGGER] ".
std::vector<std::string> captured_log();
void clear_captured_log();
// Whether any record contains `text`.
bool log_contains(const std::string& text);
// Makes sure the component logger `name` writes into the capture too, also when it was made
// before the capture was installed or after the application replaced the sinks (the
// application's logging set-up does that once per process). Call it while no other thread
// logs through that logger.
void capture_logger(const std::string& name);

}  // namespace qor::test
