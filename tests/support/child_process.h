#pragma once
// Runs a program as a child process and collects what it wrote to standard output.

#include <string>
#include <vector>

namespace qor::test {

struct child_result {
    int exit_code = -1;  // the exit status, or 128 + signal when the child was killed
    std::string output;  // standard output and standard error, interleaved
};

child_result run_child(const std::vector<std::string>& argv);

}  // namespace qor::test
