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

}  // namespace qor::test
