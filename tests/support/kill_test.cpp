/*
 * Work runs in a forked child so that SIGKILL can stop it at any point while the test process
 * survives to inspect the disk. A typical sequence measures the uninterrupted work with
 * time_child, picks kill delays within that span for run_child, then lists leftovers with
 * stray_files. Where a delay is too coarse, run_child_until kills on an observed condition
 * instead. Both return the raw wait status, to be read with WIFEXITED or WIFSIGNALED.
 */
#include "support/kill_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace qor::test {

scratch_folder::scratch_folder() {
    std::string pattern = "/dev/shm/qor_test_XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        pattern = (std::filesystem::temp_directory_path() / "qor_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "cannot create a scratch folder");
        }
    }
    path_ = pattern;
}

scratch_folder::~scratch_folder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

int run_child(const std::function<bool()>& work, std::chrono::microseconds kill_after) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    // The child leaves through _exit, so it neither runs the parent's exit handlers and static
    // destructors nor flushes inherited stdio buffers a second time.
    if (pid == 0) {
        ::_exit(work() ? 0 : 1);
    }
    // A delay of 0 kills straight away. A child that has already finished stays a zombie until
    // waitpid, so its pid cannot have passed to another process.
    if (kill_after.count() >= 0) {
        std::this_thread::sleep_for(kill_after);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

int run_child_until(const std::function<bool()>& work, const std::function<bool()>& seen) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (pid == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    // With WNOHANG, 0 means the child is still running. Any other result ends the loop with no
    // kill, and a child that ended has its status filled in.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (seen()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
    }
    return status;
}

std::chrono::microseconds time_child(const std::function<bool()>& work) {
    // The shortest of three: one run slowed down on a loaded machine would spread the kills far
    // past the end of the work, so that none lands inside it.
    auto shortest = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // The negative delay lets the child finish, so the measured time covers fork, work and
        // reaping.
        const int status = run_child(work, std::chrono::microseconds(-1));
        shortest = std::min(shortest, std::chrono::steady_clock::now() - start);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted child failed";
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(shortest);
}

// Only the folder's top level is scanned, and subdirectories count as entries too. Names must
// match exactly; an expected file that is absent is not reported.
std::vector<std::filesystem::path> stray_files(const std::filesystem::path& folder,
                                               const std::vector<std::string>& expected) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            found.push_back(e.path());
        }
    }
    return found;
}

}  // namespace qor::test
