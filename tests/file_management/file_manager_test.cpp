/*
 * Checks saving, opening, the recent list and the auto-save against real files in a temporary
 * folder, mostly by comparing the bytes on disk with the document's own JSON text. An auto-save is
 * written in the background on the worker pool, so the tests call has_auto_save, which waits for
 * the write, before they read its file. Failures are provoked with unwritable paths, damaged text
 * and values that cannot be converted; each must be reported and leave the earlier files as they
 * were. Write errors and sudden kills need a process of their own, so those saves run in a child.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "foundation/atomic_file_writer.h"
#include "foundation/heap_release.h"
#include "file_management/file_manager.h"
#include "file_management/json/json_text.h"
#include "file_management/user_context.h"
#include "support/profiles/document_family.h"
#include "support/log_capture.h"
#include "support/kill_test.h"
#include "support/temp_folder.h"

using nlohmann::json;
using qor::file_manager;
using qor::persisted_file;
using qor::test::read_file;
using qor::test::write_file;

namespace {

// Initialised before main runs, so the capture is in place before the first test logs anything.
const bool capture = qor::test::install_log_capture();

// A folder in /dev/shm, removed at the end; empty when there is no such file system.

std::string text_of(const persisted_file& doc) {
    // Converts the document without going through a file_manager, which gives an independent text
    // to hold the written files against.
    json j;
    to_json(j, doc);
    return qor::to_json_text(j);
}

// The pool belongs to the fixture, so it outlives the file_manager objects that the tests create
// as locals and that still may have a write running on it.
class file_manager_test : public qor::test::temp_folder_test {
protected:
    static void SetUpTestSuite() { qor::test::install_document_family(); }
    void SetUp() override { qor::test::clear_captured_log(); }
    // A read leaves its document's profile current; other tests expect none.
    void TearDown() override {
        // The current profile is state shared by the whole process and guarded by this mutex, so
        // it is reset under the lock.
        std::lock_guard lock(qor::user_context::mutex);
        qor::user_context::profile = nullptr;
    }

    std::string path(const std::string& name) const { return (tmp / name).string(); }
    std::string recent_text() const { return read_file(tmp / "recent_files.json"); }

    qor::worker_threadpool pool{4};
    // Two documents with different content, so that a test can tell from the bytes which of them a
    // file holds.
    persisted_file doc = qor::test::make_document(2, 3, 2, 8, 1);
    persisted_file other = qor::test::make_document(1, 2, 1, 4, 2);
};

TEST_F(file_manager_test, save_and_open_round_trip_and_list_the_file) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("room.qor3"), doc));
    EXPECT_EQ(read_file(tmp / "room.qor3"), text_of(doc));
    ASSERT_EQ(files.get_recent_files().size(), 1u);
    EXPECT_EQ(files.get_recent_files()[0].file_name, "room");
    EXPECT_EQ(files.get_recent_files()[0].info, doc.info);

    auto opened = files.open(path("room.qor3"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(text_of(*opened), text_of(doc));

    // A second manager on the same folder has only recent_files.json to go by, so this checks what
    // was written and not what the first one remembers.
    file_manager again(tmp.str(), pool);
    ASSERT_EQ(again.get_recent_files().size(), 1u);
    const auto& reloaded = again.get_recent_files()[0];
    const auto& listed = files.get_recent_files()[0];
    EXPECT_EQ(reloaded.file_path, listed.file_path);
    EXPECT_EQ(reloaded.info, listed.info);
    // The list file keeps whole milliseconds while the clock in memory is finer, so the listed
    // time is rounded down before the comparison.
    EXPECT_EQ(reloaded.last_access, std::chrono::floor<std::chrono::milliseconds>(listed.last_access));
}

TEST_F(file_manager_test, a_reopened_document_has_the_distance_unit_of_its_context) {
    file_manager files(tmp.str(), pool);
    for (auto units : {qor::distance_units::Metric, qor::distance_units::Imperial}) {
        auto d = qor::test::make_document(1, 2, 1, 4, 3, units);
        // The document's own unit is set to the opposite of the one in its context. The right unit
        // after reading can then only have been taken from the context.
        d.distance_units = units == qor::distance_units::Metric ? qor::distance_units::Imperial : qor::distance_units::Metric;
        ASSERT_TRUE(files.save_as(path("units.qor3"), d));
        auto opened = files.open(path("units.qor3"));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->distance_units, units);
        // The auto-save has a read path of its own, so the same rule is checked there.
        files.update_auto_save(d);
        ASSERT_TRUE(files.has_auto_save());
        auto restored = files.open_auto_save().get();
        EXPECT_EQ(restored.distance_units, units);
    }
}

TEST_F(file_manager_test, saving_where_no_file_can_be_written_changes_nothing) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("first.qor3"), doc));
    // The auto-save holds a different document from the one being saved, so an overwrite would
    // show as well as a removal.
    files.update_auto_save(other);
    ASSERT_TRUE(files.has_auto_save());
    const std::string recent = recent_text();
    // The folder "missing" does not exist, so the file cannot be created. The auto-save may be
    // dropped only after a save that succeeded.
    EXPECT_FALSE(files.save_as(path("missing/room.qor3"), doc));
    EXPECT_TRUE(files.has_auto_save());
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(other));
    EXPECT_EQ(files.get_recent_files().size(), 1u);
    EXPECT_EQ(recent_text(), recent);
}

TEST_F(file_manager_test, a_document_that_cannot_be_converted_is_not_saved_and_keeps_old_file_and_auto_save) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("room.qor3"), other));
    files.update_auto_save(other);
    ASSERT_TRUE(files.has_auto_save());  // waits for the auto-save write before the file is read
    auto bad = doc;
    // One NaN in the first curve is enough to refuse the whole document, since JSON has no number
    // for it. The conversion must fail before the existing file is touched.
    bad.measurements.begin()->second.begin()->second.begin()->second.a()[0] = std::nan("");
    EXPECT_FALSE(files.save_as(path("room.qor3"), bad));
    EXPECT_EQ(read_file(tmp / "room.qor3"), text_of(other));
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(other));
    EXPECT_TRUE(qor::test::log_contains("non-finite number"));
    // The second way to fail: a model name that is not known. Again the auto-save has to survive.
    bad.measurement_metadata.set_code_name("UNKNOWN");
    EXPECT_FALSE(files.save_as(path("room.qor3"), bad));
    EXPECT_TRUE(files.has_auto_save());
}

TEST_F(file_manager_test, a_save_whose_writes_fail_returns_false_and_keeps_old_file_and_auto_save) {
    // The disk-full case: a real write error, from a file size limit in a child process.
    const std::string target = path("room.qor3");
    {
        // The block ends this manager before the fork, so its auto-save is on disk and no write is
        // pending when the process is duplicated.
        file_manager files(tmp.str(), pool);
        ASSERT_TRUE(files.save_as(target, other));
        files.update_auto_save(other);
        ASSERT_TRUE(files.has_auto_save());
    }
    const std::string big = text_of(doc);
    // The text has to be longer than the child's limit of 4096 bytes, or the save would succeed
    // and the test would prove nothing.
    ASSERT_GT(big.size(), 4096u);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past this size returns an error to the writer instead of
        // killing the child, just as a full disk would.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Only the forking thread exists in the child, so the fixture's pool has no workers there
        // and the child needs a pool of its own.
        qor::worker_threadpool child_pool(2);
        file_manager files(tmp.str(), child_pool);
        ::_exit(files.save_as(target, doc) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The child's exit code is 0 when save_as returned false, as it should, and 1 when it claimed
    // success. The child leaves through _exit, so it runs neither the rest of the tests nor the
    // fixture's clean-up.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save_as reported success";
    EXPECT_EQ(read_file(target), text_of(other));
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(other));
    // The failed save must also have removed its temporary file.
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) {
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST_F(file_manager_test, a_save_keeps_the_targets_mode_and_writes_through_a_link) {
    file_manager files(tmp.str(), pool);
    const std::string real = path("real.qor3");
    ASSERT_TRUE(files.save_as(real, other));
    ::chmod(real.c_str(), 0600);
    // A save that simply renamed a new file over the given path would replace the link itself. The
    // checks below want the link kept and the file behind it rewritten.
    std::filesystem::create_symlink(real, tmp / "link.qor3");
    ASSERT_TRUE(files.save_as(path("link.qor3"), doc));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / "link.qor3"));
    EXPECT_EQ(read_file(real), text_of(doc));
    struct stat st {};
    ::stat(real.c_str(), &st);
    // The mask drops the file type bits and leaves the permissions, which must still be the 0600
    // set before the save.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(file_manager_test, recent_list_order_and_refreshes) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("a.qor3"), doc));
    ASSERT_TRUE(files.save_as(path("b.qor3"), doc));
    // New entries go to the front, so after saving a and then b, a is at index 1.
    const auto a_time = files.get_recent_files()[1].last_access;
    // Makes sure the clock has moved on, since the time is compared with a strict greater-than.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(files.save_as(path("a.qor3"), other));  // same path: keeps its place, new time and identity
    ASSERT_EQ(files.get_recent_files().size(), 2u);
    EXPECT_EQ(files.get_recent_files()[0].file_path, path("b.qor3"));
    EXPECT_EQ(files.get_recent_files()[1].file_path, path("a.qor3"));
    EXPECT_GT(files.get_recent_files()[1].last_access, a_time);
    EXPECT_EQ(files.get_recent_files()[1].info, other.info);

    // Opening a listed file refreshes only its time, even when it now holds another device.
    ASSERT_TRUE(files.save_as(path("b.qor3"), other));
    // Another manager creates the file, so the list held by files does not learn of it. Copied
    // over b.qor3, it puts another device behind a path that is already listed.
    file_manager writer(tmp.str(), pool);
    ASSERT_TRUE(writer.save_as(path("elsewhere.qor3"), doc));
    std::filesystem::copy_file(path("elsewhere.qor3"), path("b.qor3"), std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(files.open(path("b.qor3")));
    // The file now holds doc, but the entry still shows the identity from the last save, which was
    // other.
    EXPECT_EQ(files.get_recent_files()[0].info, other.info);

    // An unlisted file goes first.
    write_file(tmp / "c.qor3", read_file(tmp / "a.qor3"));
    ASSERT_TRUE(files.open(path("c.qor3")));
    EXPECT_EQ(files.get_recent_files()[0].file_name, "c");
    // Letter case and "./" make other entries.
    ASSERT_TRUE(files.open(tmp.str() + "/./c.qor3"));
    write_file(tmp / "C.qor3", read_file(tmp / "a.qor3"));
    ASSERT_TRUE(files.open(path("C.qor3")));
    // The five are a, b, c, c through "/./", and C. The file saved by the other manager is not
    // among them.
    EXPECT_EQ(files.get_recent_files().size(), 5u);
}

TEST_F(file_manager_test, entry_names) {
    file_manager files(tmp.str(), pool);
    // The name rule is seen through save_as with real paths.
    ASSERT_TRUE(files.save_as(path("room.qor3"), other));
    EXPECT_EQ(files.get_recent_files()[0].file_name, "room");
    ASSERT_TRUE(files.save_as(path("notes.json"), other));
    // Only the document extension is left out of the name; any other one stays.
    EXPECT_EQ(files.get_recent_files()[0].file_name, "notes.json");
    ASSERT_TRUE(files.save_as(path("a.qor3.bak"), other));
    // The name ends where ".qor3" begins, even if more follows: "a.qor3.bak" gives "a".
    EXPECT_EQ(files.get_recent_files()[0].file_name, "a");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    // A bare name without a folder, which is why the working directory is changed. The result is
    // kept and checked only after the directory is restored, so a failure here cannot leave later
    // tests in the wrong folder.
    const bool saved = files.save_as("plain.qor3", other);
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(saved);
    EXPECT_EQ(files.get_recent_files()[0].file_name, "plain");
}

TEST_F(file_manager_test, a_failed_open_leaves_the_list_file_as_it_was) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("a.qor3"), other));
    const std::string recent = recent_text();
    EXPECT_FALSE(files.open(path("missing.qor3")));
    EXPECT_TRUE(qor::test::log_contains("read error: file does not exist " + path("missing.qor3")));
    write_file(tmp / "bad.qor3", "{\"info\":");
    EXPECT_FALSE(files.open(path("bad.qor3")));
    EXPECT_TRUE(qor::test::log_contains("read error: file data corrupted " + path("bad.qor3")));
    // Neither the missing nor the damaged file was added, and the list was not rewritten in any
    // other way.
    EXPECT_EQ(recent_text(), recent);
}

// A document's path is the user's to name: a line break or a terminal control sequence in it
// reaches the log escaped, so it cannot forge a record or rewrite one.
TEST_F(file_manager_test, paths_in_the_log_are_escaped) {
    file_manager files(tmp.str(), pool);
    // The loop at the end looks at every captured record, so it starts from an empty log.
    qor::test::clear_captured_log();
    EXPECT_FALSE(files.open(path("missing\n[FILE_MANAGER] forged.qor3")));
    // The hex escape ends at the bracket, which is no hex digit, so the name holds the single byte
    // 0x1B followed by "[2K".
    write_file(tmp / "bad\x1B[2K.qor3", "{\"info\":");
    EXPECT_FALSE(files.open(path("bad\x1B[2K.qor3")));
    EXPECT_FALSE(files.save_as(path("no\rsuch/room.qor3"), doc));
    EXPECT_TRUE(
        qor::test::log_contains("read error: file does not exist " + path("missing\\n[FILE_MANAGER] forged.qor3")));
    EXPECT_TRUE(qor::test::log_contains("read error: file data corrupted " + path("bad\\x1B[2K.qor3")));
    EXPECT_TRUE(qor::test::log_contains("write error: " + path("no\\rsuch/room.qor3") + ": "));
    // Beyond the three expected messages, no record at all may contain the raw line break before
    // the forged tag, a carriage return or an escape byte.
    for (auto const& record : qor::test::captured_log()) {
        EXPECT_EQ(record.find("\n[FILE_MANAGER] forged"), std::string::npos) << record;
        EXPECT_EQ(record.find_first_of("\r\x1B"), std::string::npos) << record;
    }
}

TEST_F(file_manager_test, damaged_documents_are_refused_as_corrupted) {
    file_manager files(tmp.str(), pool);
    const std::string good = text_of(other);
    // The rows go from text that is not JSON to valid JSON of the wrong shape, and all must give
    // the same answer. The 100000 open brackets would use up the stack of a parser that calls
    // itself for each level.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"invalid UTF-8", [&] {
             std::string t = good;
             // 0xC3 announces a two-byte character, but 0x28 cannot be its second byte. The quotes
             // and braces around it stay intact, so only the encoding is wrong.
             t.replace(t.find("Living"), 6, "Liv\xC3\x28ng");
             return t;
         }()},
        {"null model name", [&] {
             auto j = json::parse(good);
             j["measurement_metadata"]["model_name"] = nullptr;
             return j.dump();
         }()},
        {"null curve", [&] {
             auto j = json::parse(good);
             // Maps are stored as arrays of entries, so each [0]["value"] goes one level down,
             // three in all, to reach the first curve.
             j["measurements"][0]["value"][0]["value"][0]["value"] = nullptr;
             return j.dump();
         }()},
        {"not an object", "[1,2,3]"},
        {"deep nesting", std::string(100000, '[')},
    };
    // Curves whose grid and data arrays differ in length.
    for (const char* array : {"values", "RealVect", "ImagVect"}) {
        auto j = json::parse(good);
        auto& curve = j["measurements"][0]["value"][0]["value"][0]["value"];
        json& member = std::string(array) == "values" ? curve["m_ivIndex"]["values"] : curve["m_cvData"][array];
        // The reference points into j, so this shortens just one of the curve's arrays by one
        // element. The text still parses, and only a comparison of the lengths can find the
        // damage.
        member.erase(member.size() - 1);
        rows.emplace_back(std::string("short ") + array, j.dump());
    }
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        qor::test::clear_captured_log();
        write_file(tmp / "damaged.qor3", text);
        EXPECT_FALSE(files.open(path("damaged.qor3")));
        EXPECT_TRUE(qor::test::log_contains("read error: file data corrupted " + path("damaged.qor3")));
        // A refused document is left on disk exactly as it was.
        EXPECT_EQ(read_file(tmp / "damaged.qor3"), text);
    }
}

TEST_F(file_manager_test, deleting_entries_and_files) {
    file_manager files(tmp.str(), pool);
    ASSERT_TRUE(files.save_as(path("a.qor3"), other));
    write_file(tmp / "unlisted.qor3", "x");
    const std::string recent = recent_text();
    // With true the file itself is deleted, whether listed or not. As this one was not listed, the
    // list file must not change.
    EXPECT_TRUE(files.delete_recent_file(path("unlisted.qor3"), true));
    EXPECT_FALSE(std::filesystem::exists(tmp / "unlisted.qor3"));
    EXPECT_EQ(recent_text(), recent);
    // Nothing on disk and nothing in the list, so there is nothing to delete and the answer is
    // false.
    EXPECT_FALSE(files.delete_recent_file(path("never_there.qor3"), true));
    // With false only the entry goes and the file stays. The list on disk is updated at once and
    // becomes an empty array.
    EXPECT_TRUE(files.delete_recent_file(path("a.qor3"), false));
    EXPECT_TRUE(std::filesystem::exists(tmp / "a.qor3"));
    EXPECT_EQ(recent_text(), "[]");
}

TEST_F(file_manager_test, recent_list_file_forms) {
    {
        file_manager files(tmp.str(), pool);
        ASSERT_TRUE(files.save_as(path("a.qor3"), other));
    }
    const json list = json::parse(recent_text());
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list[0].size(), 4u);
    EXPECT_TRUE(list[0].at("last_access").is_number_integer());
    // Parsing and dumping again gives compact text with sorted keys, so equality shows that the
    // file was written in that form.
    EXPECT_EQ(recent_text(), list.dump());  // compact, keys in order

    // Millisecond resolution survives a reload.
    file_manager reloaded(tmp.str(), pool);
    ASSERT_EQ(reloaded.get_recent_files().size(), 1u);
    EXPECT_EQ(reloaded.get_recent_files()[0].last_access.time_since_epoch().count() % 1000, 0);

    json two = json::array({list[0], list[0]});
    two[1]["file_path"] = "/other.qor3";
    // The first entry is still good. One entry without its time makes the whole list unreadable,
    // not just that entry.
    two[1].erase("last_access");
    write_file(tmp / "recent_files.json", two.dump());
    qor::test::clear_captured_log();
    file_manager damaged(tmp.str(), pool);
    EXPECT_TRUE(damaged.get_recent_files().empty());
    EXPECT_TRUE(qor::test::log_contains("json exception on read of path " + path("recent_files.json")));
    // Reading a damaged list must not replace it: the file keeps its text after the manager has
    // started with an empty list.
    EXPECT_EQ(read_file(tmp / "recent_files.json"), two.dump());

    two[1]["last_access"] = 1234.9;
    write_file(tmp / "recent_files.json", two.dump());
    file_manager fractional(tmp.str(), pool);
    ASSERT_EQ(fractional.get_recent_files().size(), 2u);
    // The fraction is cut off, not rounded: 1234.9 milliseconds become 1234, which is 1234000 in
    // the clock's microseconds.
    EXPECT_EQ(fractional.get_recent_files()[1].last_access.time_since_epoch().count(), 1234000);
}

TEST_F(file_manager_test, auto_save_lifecycle) {
    file_manager files(tmp.str(), pool);
    EXPECT_FALSE(files.has_auto_save());
    files.update_auto_save(doc);
    EXPECT_TRUE(files.has_auto_save());  // waits for the write
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(doc));
    EXPECT_EQ(text_of(files.open_auto_save().get()), text_of(doc));
    ASSERT_TRUE(files.save_as(path("saved.qor3"), doc));
    // A successful save makes the auto-save superfluous and removes it, so the explicit removal
    // that follows finds nothing and returns false.
    EXPECT_FALSE(files.has_auto_save());
    EXPECT_FALSE(files.remove_auto_save_file());

    // The call itself does not throw. The failure is carried by the future and comes out at get().
    auto missing = files.open_auto_save();
    try {
        missing.get();
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "failure to read auto save");
    }
    // A file that exists but does not parse must fail through the future as well.
    write_file(tmp / "auto_save.qor3", "{");
    EXPECT_THROW(files.open_auto_save().get(), std::runtime_error);
}

// A document's tree and text are transient: once a save, an open or an auto-save has written or
// read them, their freed pages go back to the system (every kind of step, failed ones too).
TEST_F(file_manager_test, every_write_and_read_gives_the_free_heap_back) {
    file_manager files(tmp.str(), pool);
    // The order matters: the open reads the file written by the first step, and the last step
    // reads the auto-save written just before it.
    const struct {
        const char* step;
        std::function<void()> run;
    } steps[] = {
        {"save", [&] { ASSERT_TRUE(files.save_as(path("room.qor3"), doc)); }},
        {"failed save", [&] { EXPECT_FALSE(files.save_as((tmp / "missing" / "room.qor3").string(), doc)); }},
        {"open", [&] { ASSERT_TRUE(files.open(path("room.qor3"))); }},
        {"failed open", [&] { EXPECT_FALSE(files.open(path("missing.qor3"))); }},
        {"auto-save", [&] {
             files.update_auto_save(doc);
             ASSERT_TRUE(files.has_auto_save());  // waits for the write
         }},
        {"auto-save read", [&] { EXPECT_EQ(text_of(files.open_auto_save().get()), text_of(doc)); }},
    };
    for (const auto& s : steps) {
        // Read anew before each step, so a release made by an earlier step cannot count for this
        // one.
        const std::size_t before = qor::free_heap_releases();
        s.run();
        EXPECT_GT(qor::free_heap_releases(), before) << s.step;
    }
}

TEST_F(file_manager_test, the_auto_save_owns_its_copy_of_the_document) {
    file_manager files(tmp.str(), pool);
    auto changing = doc;
    files.update_auto_save(changing);
    // Taken before the document is changed below. The background write may still be running then,
    // so it must work from its own copy.
    const std::string expected = text_of(changing);
    changing.info.friendly_name = "changed";
    changing.levels = {};
    ASSERT_TRUE(files.has_auto_save());
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), expected);
}

TEST_F(file_manager_test, an_auto_save_whose_write_throws_is_logged_and_the_next_goes_on) {
    file_manager files(tmp.str(), pool);
    auto bad = doc;
    // Infinity has no JSON form either, so this background write throws during the conversion.
    bad.measurements.begin()->second.begin()->second.begin()->second.b()[1] = INFINITY;
    files.update_auto_save(bad);
    files.update_auto_save(other);  // would have raised the previous write's exception
    EXPECT_TRUE(files.has_auto_save());
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(other));
    EXPECT_TRUE(qor::test::log_contains("auto save error"));
    bad.measurement_metadata.set_code_name("UNKNOWN");
    files.update_auto_save(bad);
    // The failed write left the earlier auto-save in place, so there is a file to remove. The log
    // check that follows needs the pending write to have ended by now.
    EXPECT_TRUE(files.remove_auto_save_file());
    EXPECT_TRUE(qor::test::log_contains("Invalid/Unsupported model"));
}

TEST_F(file_manager_test, destroying_the_manager_waits_for_the_pending_write) {
    const auto big = qor::test::make_document(4, 12, 2, 64, 9);
    {
        // Nothing here waits for the write except the destructor at the end of the block, so the
        // complete file read afterwards shows that it did.
        file_manager files(tmp.str(), pool);
        files.update_auto_save(big);
    }
    EXPECT_EQ(read_file(tmp / "auto_save.qor3"), text_of(big));
}

// A child saving a large document is killed at random moments, and nothing is cleaned up
// between the rounds: the file on disk is always the old or the new document, the auto-save
// survives every save that did not complete, and the folder never holds more than one
// temporary file.
TEST_F(file_manager_test, saves_killed_at_any_moment_leave_old_or_new_the_auto_save_and_at_most_one_temporary_file) {
    qor::test::scratch_folder scratch;
    const std::filesystem::path dir = scratch.path();
    const std::string target = (dir / "room.qor3").string();
    const auto large = qor::test::make_document(2, 12, 2, 24, 5);
    const std::string old_text = text_of(other);
    const std::string new_text = text_of(large);
    const std::string auto_text = text_of(other);

    // Runs in the child, with a pool and a manager of its own.
    auto save = [&] {
        qor::worker_threadpool child_pool(2);
        file_manager files(dir.string(), child_pool);
        return files.save_as(target, large);
    };
    auto reset = [&] {
        // Without flushing to disk: only the child's save is under test.
        write_file(target, old_text);
        write_file(dir / "auto_save.qor3", auto_text);
    };

    // How long a whole save takes here, so that the kills spread over all of it.
    reset();
    // This untroubled run also shows that the save does succeed and removes the auto-save, without
    // which the rounds below would mean little.
    const auto whole = qor::test::time_child(save);
    ASSERT_EQ(read_file(target), new_text);
    ASSERT_FALSE(std::filesystem::exists(dir / "auto_save.qor3"));

    std::mt19937 rng(11);
    // The delay goes up to a fifth beyond a whole save: if that takes 5000 microseconds, kills
    // fall between 0 and 6000, so some rounds can finish. The fixed seed repeats the same delays
    // for the same measured time.
    std::uniform_int_distribution<long long> delay(0, whole.count() + whole.count() / 5);
    int old_seen = 0, new_seen = 0;
    for (int round = 0; round < 200; ++round) {
        reset();
        qor::test::run_child(save, std::chrono::microseconds(delay(rng)));
        const std::string now = read_file(target);
        ASSERT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        if (now == old_text) {
            ++old_seen;
            // The auto-save may go only once the new document is in place, so while the old one is
            // there it must be intact.
            ASSERT_EQ(read_file(dir / "auto_save.qor3"), auto_text) << "round " << round;
        } else {
            ++new_seen;
            // Either still there (killed before its removal) or removed; never damaged.
            const std::string a = read_file(dir / "auto_save.qor3");
            ASSERT_TRUE(a.empty() || a == auto_text) << "round " << round;
        }
        const auto left = qor::test::stray_files(dir, {"room.qor3", "auto_save.qor3", "recent_files.json"});
        // Since nothing is cleaned up between rounds, leftovers would add up if each killed save
        // left its own. At most one file after up to 200 kills means that they do not.
        ASSERT_LE(left.size(), 1u) << "round " << round << ": " << (left.empty() ? "" : left.front().string());
    }
    // At least one kill must have landed before the replacement, or the rounds tested nothing. How
    // many saves got through depends on the timing, so that count is only recorded.
    EXPECT_GT(old_seen, 0);
    RecordProperty("old_seen", old_seen);
    RecordProperty("new_seen", new_seen);
}

}  // namespace
