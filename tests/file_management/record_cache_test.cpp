// The saved forms that the window tests' processes share: calculated once per build of a test
// program, read back by the program's later processes, and written as a file manager saves them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_management/file_manager.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/fixture_document.h"
#include "support/profiles/record_cache.h"
#include "support/temp_folder.h"
#include "support/profiles/user_context_kept.h"

namespace qor {
namespace {

namespace fs = std::filesystem;

qor::mini_pals::logging::LocalLogger LOG_RECORD_CACHE_TEST("RECORD_CACHE_TEST");

// Two documents count as equal here if a save would store the same JSON for both. The distance
// unit is not covered by this, which is why the first test compares it separately.
nlohmann::json saved_form(const persisted_file& doc) {
    nlohmann::json j;
    to_json(j, doc);
    return j;
}

// A missing folder gives an empty list, which the test without a cache folder relies on. The names
// are sorted because a directory is listed in no particular order.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class record_cache : public test::temp_folder_test {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    record_cache() {
        // A real document to keep, made (or read) before the test points the cache elsewhere; its
        // model is in the registry for each test that reads it back.
        test::install_room_family();
        // Static, so the document is made once per process, with the pool of whichever test object
        // comes first, and outlives them all. It must come before the setenv call below:
        // afterwards the cache points to this test's temporary folder.
        static const persisted_file fixture = test::fixture_room_record(pool, LOG_RECORD_CACHE_TEST);
        sample = &fixture;
        // The optional keeps "not set" apart from "set to an empty string", so the destructor can
        // restore either state. The value is copied, as the pointer from getenv may not survive
        // setenv.
        if (const char* was = std::getenv("QOR_TEST_BIN_DIR")) bin_dir_before = was;
        ::setenv("QOR_TEST_BIN_DIR", tmp.str().c_str(), 1);
    }
    ~record_cache() override {
        if (bin_dir_before) {
            ::setenv("QOR_TEST_BIN_DIR", bin_dir_before->c_str(), 1);
        } else {
            ::unsetenv("QOR_TEST_BIN_DIR");
        }
    }

    // Counts its calls; the tests tell a calculated record from one read back by this number
    // alone.
    file calculate() {
        ++calculations;
        return file(*sample);
    }
    persisted_file kept() { return test::cached_record("sample", [this] { return calculate(); }); }
    fs::path folder() const { return tmp / "test-records"; }
    // Record names are built from the record's name, the program's file name and the build id,
    // joined by hyphens. The link under /proc leads to the running program, so the tests need
    // Linux.
    std::string stem() const {
        return "sample-" + fs::read_symlink("/proc/self/exe").filename().string() + "-";
    }
    fs::path record_path() const { return folder() / (stem() + test::executable_build_id() + ".qor3"); }

    worker_threadpool pool{2};
    const persisted_file* sample = nullptr;
    std::optional<std::string> bin_dir_before;
    int calculations = 0;
};

TEST_F(record_cache, the_first_call_calculates_and_the_later_ones_read_the_same_record) {
    // With an empty build id the records of different builds would share one file name.
    ASSERT_FALSE(test::executable_build_id().empty());
    const persisted_file first = kept();
    const persisted_file second = kept();
    EXPECT_EQ(calculations, 1);
    EXPECT_TRUE(saved_form(first) == saved_form(*sample));
    EXPECT_TRUE(saved_form(second) == saved_form(*sample));
    EXPECT_EQ(second.distance_units, sample->distance_units);
    EXPECT_TRUE(fs::is_regular_file(record_path())) << record_path();
}

TEST_F(record_cache, without_a_folder_for_it_every_call_calculates_and_nothing_is_written) {
    ::unsetenv("QOR_TEST_BIN_DIR");
    kept();
    kept();
    EXPECT_EQ(calculations, 2);
    // Asking for the file differs from asking for the record: with nowhere to put a file the
    // answer is empty and nothing is calculated, so the count stays at 2.
    EXPECT_FALSE(test::cached_record_file("sample", [this] { return calculate(); }).has_value());
    EXPECT_EQ(calculations, 2);
    EXPECT_TRUE(names_in(folder()).empty());
}

TEST_F(record_cache, a_record_that_cannot_be_read_is_calculated_and_written_again) {
    kept();
    // The file is there under the right name but is no JSON. The next call must calculate again,
    // which makes 2, and replace the file, so that the call after it reads and the count stays at
    // 2.
    test::write_file(record_path(), "{ not a document");
    EXPECT_TRUE(saved_form(kept()) == saved_form(*sample));
    EXPECT_EQ(calculations, 2);
    kept();
    EXPECT_EQ(calculations, 2);
}

TEST_F(record_cache, the_records_file_holds_the_bytes_that_save_as_writes) {
    const auto path = test::cached_record_file("sample", [this] { return calculate(); });
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, record_path());
    // The second request must return the same path from the existing file, without a calculation.
    EXPECT_EQ(test::cached_record_file("sample", [this] { return calculate(); }), path);
    EXPECT_EQ(calculations, 1);
    file_manager files((tmp / "config").string(), pool);
    const fs::path saved = tmp / "saved.qor3";
    ASSERT_TRUE(files.save_as(saved.string(), *sample));
    EXPECT_TRUE(test::read_file(*path) == test::read_file(saved));
}

TEST_F(record_cache, a_new_build_removes_the_records_of_the_programs_earlier_builds_only) {
    fs::create_directories(folder());
    const std::string earlier = stem() + "0123abcd.qor3";
    const std::string other_program = "sample-another_program-0123abcd.qor3";
    // substr(7) cuts off "sample-", which has seven characters, and leaves the program's name with
    // its hyphen. The result is a record of this program under another name, and it must stay just
    // like the one of the other program.
    const std::string other_name = "other-" + stem().substr(7) + "0123abcd.qor3";
    for (const auto& name : {earlier, other_program, other_name}) test::write_file(folder() / name, "{}");
    kept();
    const std::vector<std::string> names = names_in(folder());
    EXPECT_EQ(std::count(names.begin(), names.end(), earlier), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), other_program), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), other_name), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), record_path().filename().string()), 1);
}

}  // namespace
}  // namespace qor
