// The window tests' fixture document: what they rely on when they open it from the recent list.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "file_management/file_manager.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/fixture_document.h"
#include "support/rooms/pipeline_room.h"
#include "support/temp_folder.h"
#include "support/profiles/user_context_kept.h"

namespace qor {
namespace {

qor::mini_pals::logging::LocalLogger LOG_FIXTURE_TEST("FIXTURE_DOCUMENT_TEST");

class fixture_document : public test::temp_folder_test {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    // Declared after user_context, so it is destroyed first and the profile is put back once the
    // pool is gone.
    worker_threadpool pool{4};
};

TEST_F(fixture_document, is_saved_at_the_head_of_the_recent_list_and_reopens_calculated) {
    file_manager files(tmp.str(), pool);
    const std::string path = (tmp / test::fixture_file_name).string();
    const file doc = test::save_fixture_document(files, pool, LOG_FIXTURE_TEST, path);

    // A fatal check, because the rest of the test has no meaning if the save left no file on disk.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    // Also fatal: the next lines call front(), which is undefined on an empty list.
    ASSERT_FALSE(files.get_recent_files().empty());
    EXPECT_EQ(files.get_recent_files().front().file_path, path);
    EXPECT_EQ(files.get_recent_files().front().file_name, "fixture");

    EXPECT_EQ(doc.measurement_metadata.get_code_name(), test::room_family_model);
    // Compares addresses, so the document has to point at the room model's own capabilities object
    // and not at an equal copy.
    EXPECT_EQ(doc.capabilities, &test::room_model().capabilities());
    EXPECT_TRUE(doc.measure_delays_ms);
    // Together with the contains() checks in the loop, a size of 2 means that exactly these two
    // profiles have progress.
    ASSERT_EQ(doc.profile_progress.size(), 2u);
    for (auto* profile : {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2}) {
        SCOPED_TRACE(std::string(profile->name()));
        ASSERT_TRUE(doc.profile_progress.contains(profile));
        EXPECT_EQ(doc.profile_progress.at(profile), file_progress::done);
        EXPECT_EQ(doc.channel_equalizations.at(profile).size(), test::layout_5_1().size());
        EXPECT_EQ(doc.delays_ms.at(profile).size(), test::layout_5_1().size());
    }
    EXPECT_EQ(doc.current_profile, &basic_speaker_profile::profile1);
}

TEST_F(fixture_document, a_second_file_manager_on_the_folder_lists_it) {
    const std::string path = (tmp / test::fixture_file_name).string();
    {
        // The inner scope destroys the first manager before the second is built, so the second can
        // learn of the document only from what was left in the folder.
        file_manager files(tmp.str(), pool);
        test::save_fixture_document(files, pool, LOG_FIXTURE_TEST, path);
    }
    file_manager later(tmp.str(), pool);
    ASSERT_EQ(later.get_recent_files().size(), 1u);
    EXPECT_EQ(later.get_recent_files().front().file_path, path);
    auto record = later.open(path);
    // Stops here when open() gives nothing, since the next line dereferences and moves from the
    // record.
    ASSERT_TRUE(record.has_value());
    file reopened(std::move(*record));
    EXPECT_TRUE(reopened.validate(pool, LOG_FIXTURE_TEST));
}

TEST_F(fixture_document, an_unwritable_path_throws_and_lists_nothing) {
    file_manager files(tmp.str(), pool);
    // "plain" is a regular file, so no file can be created below it. The save fails for that
    // reason on any platform, without depending on access rights.
    test::write_file(tmp / "plain", "not a folder");
    EXPECT_THROW(test::save_fixture_document(files, pool, LOG_FIXTURE_TEST, (tmp / "plain" / "fixture.qor3").string()),
                 std::runtime_error);
    // A failed save must not leave an entry that leads to a missing file.
    EXPECT_TRUE(files.get_recent_files().empty());
}

}  // namespace
}  // namespace qor
