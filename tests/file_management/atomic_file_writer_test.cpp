/*
 * Runs write_file_atomically on real files in a temporary folder and looks at what it leaves
 * behind: content, mode bits, links and stray entries. A missing folder shows the failure path
 * with its reason. The last test forks a child that writes and kills it after a random delay, so
 * the write can be interrupted at different points.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "file_management/atomic_file_writer.h"
#include "support/temp_folder.h"

using qor::write_file_atomically;
using qor::test::read_file;
using qor::test::write_file;

namespace {

class atomic_file_writer_test : public qor::test::temp_folder_test {
protected:
    size_t entries() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(tmp.path()), {}));
    }
};

}  // namespace

TEST_F(atomic_file_writer_test, replaces_content_and_keeps_mode_leaving_no_temporary_file) {
    const auto target = tmp / "doc.qor3";
    write_file(target, "old");
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(write_file_atomically(target.string(), "new content"));
    EXPECT_EQ(read_file(target), "new content");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(atomic_file_writer_test, writes_through_a_symbolic_link) {
    const auto real = tmp / "real.json";
    const auto link = tmp / "link.json";
    write_file(real, "old");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(write_file_atomically(link.string(), "through"));
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // real.json with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(real), "through");
}

TEST_F(atomic_file_writer_test, failure_returns_false_with_a_reason) {
    std::string reason;
    EXPECT_FALSE(write_file_atomically((tmp / "missing_folder" / "x.json").string(), "x", &reason));
    EXPECT_NE(reason.find("temporary file"), std::string::npos) << reason;
}

TEST_F(atomic_file_writer_test, a_writer_killed_at_any_moment_leaves_old_or_new_never_a_part) {
    const auto target = tmp / "big.json";
    // Different lengths and letters make old, new and a partial text distinguishable. The 8 MiB of
    // new text also give the kill more time to land during the write.
    const std::string old_text(1 << 20, 'o');
    const std::string new_text(8 << 20, 'n');
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delay_us(0, 30000);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(write_file_atomically(target.string(), old_text));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child then leaves through _exit, which skips the test reporting and fixture
            // clean-up that belong to the parent.
            write_file_atomically(target.string(), new_text);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Read after waitpid, when the child can no longer change the file.
        const std::string now = read_file(target);
        EXPECT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        // A killed writer may leave its temporary file; it never replaces the target.
        for (const auto& e : std::filesystem::directory_iterator(tmp.path())) {
            if (e.path() != target) {
                std::filesystem::remove(e.path());
            }
        }
    }
}
