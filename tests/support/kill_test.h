#pragma once
// For tests that kill a writer at random moments and look at what it left on disk.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qor::test {

// A fresh folder on a memory file system when there is one, else under the system's temporary
// folder; removed with everything in it at the end. Flushing to disk is no part of what a kill
// can break, and on a disk it would make a loop of kills slow.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs `work` in a forked child, which exits with 0 when it returns true, and kills the child
// with SIGKILL after `kill_after` (never when negative). Returns the child's wait status.
int run_child(const std::function<bool()>& work, std::chrono::microseconds kill_after);

// Runs `work` in a forked child and kills it with SIGKILL as soon as `seen()` holds, checked as
// often as the parent gets to; a child that ends first is not killed. Returns its wait status.
int run_child_until(const std::function<bool()>& work, const std::function<bool()>& seen);

// How long `work` takes in a child, from the fork to its end, at the shortest of three runs;
// fails the test when it fails.
std::chrono::microseconds time_child(const std::function<bool()>& work);

// The files in `folder` other than those named in `expected` (what killed writers left behind).
std::vector<std::filesystem::path> stray_files(const std::filesystem::path& folder,
                                               const std::vector<std::string>& expected);

}  // namespace qor::test
