#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "foundation/atomic_file_writer.h"
#include "support/kill_test.h"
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
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(real), "through");
}

TEST_F(atomic_file_writer_test, failure_returns_false_with_a_reason) {
    std::string reason;
    EXPECT_FALSE(write_file_atomically((tmp / "missing_folder" / "x.json").string(), "x", &reason));
    EXPECT_NE(reason.find("temporary file"), std::string::npos) << reason;
}

// Both ways of writing: where the file system offers unnamed files, and where it does not.
class atomic_file_writer_kill_test : public ::testing::TestWithParam<bool> {};

// Writers killed at random moments, nothing cleaned up between them: the target is always the
// old or the new text, and the folder never holds more than one temporary file.
TEST_P(atomic_file_writer_kill_test, writers_killed_at_any_moment_leave_old_or_new_and_at_most_one_temporary_file) {
    qor::test::scratch_folder dir;
    const auto target = dir / "big.json";
    const std::string old_text(1 << 20, 'o');
    const std::string new_text(2 << 20, 'n');
    const qor::atomic_write_options options{GetParam()};
    auto write_new = [&] { return write_file_atomically(target.string(), new_text, nullptr, options); };

    ASSERT_TRUE(write_file_atomically(target.string(), old_text, nullptr, options));
    const auto whole = qor::test::time_child(write_new);
    std::mt19937 rng(7);
    std::uniform_int_distribution<long long> delay_us(0, whole.count() + whole.count() / 5);
    int rounds_leaving_one = 0;
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(write_file_atomically(target.string(), round % 2 == 0 ? old_text : new_text, nullptr, options))
            << "round " << round;
        qor::test::run_child(write_new, std::chrono::microseconds(delay_us(rng)));
        const std::string now = read_file(target);
        ASSERT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        const auto left = qor::test::stray_files(dir.path(), {"big.json"});
        ASSERT_LE(left.size(), 1u) << "round " << round;
        for (const auto& path : left) {
            ASSERT_TRUE(qor::is_temporary_file_of(path.filename().string(), "big.json")) << path;
        }
        rounds_leaving_one += left.empty() ? 0 : 1;
    }
    RecordProperty("rounds_leaving_one", rounds_leaving_one);
    if (GetParam()) {
        // Unnamed, the file has a name only between its link and its rename: a kill there is
        // rare.
        EXPECT_LE(rounds_leaving_one, 2);
        return;
    }
    // Named, a kill during the write leaves the file until the next write. Random kills need not
    // land inside the write on a loaded machine, whose one timed write may have been slow: the
    // writer is also killed the moment its temporary file shows, until one is left behind.
    int rounds_killed_on_sight = 0;
    for (int round = 0; round < 20 && rounds_leaving_one + rounds_killed_on_sight == 0; ++round) {
        ASSERT_TRUE(write_file_atomically(target.string(), old_text, nullptr, options)) << "round " << round;
        qor::test::run_child_until(write_new,
                                   [&] { return !qor::test::stray_files(dir.path(), {"big.json"}).empty(); });
        const std::string now = read_file(target);
        ASSERT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        const auto left = qor::test::stray_files(dir.path(), {"big.json"});
        ASSERT_LE(left.size(), 1u) << "round " << round;
        rounds_killed_on_sight += left.empty() ? 0 : 1;
    }
    RecordProperty("rounds_killed_on_sight", rounds_killed_on_sight);
    EXPECT_GT(rounds_leaving_one + rounds_killed_on_sight, 0);
}

INSTANTIATE_TEST_SUITE_P(ways, atomic_file_writer_kill_test, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "unnamed" : "named"; });

TEST_F(atomic_file_writer_test, the_next_write_removes_what_a_killed_writer_left_and_nothing_else) {
    const auto target = tmp / "doc.qor3";
    write_file(tmp / "doc.qor3.tmpAb3dE9", "killed writer's");
    const std::vector<std::string> kept = {"doc.qor3.tmp", "doc.qor3.tmpAb3dE", "doc.qor3.tmpAb3d_9",
                                           "other.qor3.tmpAb3dE9", "doc.qor3.tmpAb3dE9x", "doc.qor3.bak"};
    for (const auto& name : kept) write_file(tmp / name, name);
    ASSERT_TRUE(write_file_atomically(target.string(), "new"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "doc.qor3.tmpAb3dE9"));
    for (const auto& name : kept) EXPECT_EQ(read_file(tmp / name), name);
    EXPECT_EQ(read_file(target), "new");
}

// A temporary file whose writer still runs (it holds the lock) is left alone, so that two
// processes saving the same file never remove each other's.
TEST_F(atomic_file_writer_test, a_temporary_file_of_a_live_writer_stays) {
    const auto live = tmp / "doc.qor3.tmpLive01";
    write_file(live, "being written");
    const int fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // A lock held through another open file is held against us as well.
    EXPECT_EQ(qor::remove_stale_temporary_files((tmp / "doc.qor3").string()), 0);
    EXPECT_TRUE(std::filesystem::exists(live));
    ::close(fd);
    EXPECT_EQ(qor::remove_stale_temporary_files((tmp / "doc.qor3").string()), 1);
    EXPECT_FALSE(std::filesystem::exists(live));
}

TEST_F(atomic_file_writer_test, the_named_way_replaces_content_and_keeps_mode_leaving_no_temporary_file) {
    const auto target = tmp / "doc.qor3";
    write_file(target, "old");
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(write_file_atomically(target.string(), "new content", nullptr, qor::atomic_write_options{false}));
    EXPECT_EQ(read_file(target), "new content");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(), 1u);
}
