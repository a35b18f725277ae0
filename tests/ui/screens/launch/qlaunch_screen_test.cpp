// The start screen: the version check and the recent list's notifications.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/profiles/fixture_document.h"
#include "ui/screens/launch/qlaunch_screen.h"

namespace {

qor::mini_pals::logging::LocalLogger LOG_LAUNCH_TEST("QLAUNCH_SCREEN_TEST");

using published = qor3_qml_cpp::qlaunch_screen::published_version;
using qor3_qml_cpp::qlaunch_screen;

// Covers the four verdicts of the static comparison, with no back-end or download involved.
TEST(qlaunch_screen_versions, the_published_version_is_compared_number_by_number) {
    struct row {
        const char* newest;
        const char* current;
        published verdict;
    };
    const row rows[] = {
        {"1.11.3", "1.11.2", published::newer},
        {"1.11.2", "1.11.2", published::not_newer},
        {"1.10.9", "1.11.2", published::not_newer},
        {"2", "1.11.2", published::newer},
        {"1.11.2.1", "1.11.2", published::newer},
        {"1.9.10", "1.10.0", published::not_newer},
        {"1.x", "1.11.2", published::malformed},
        {"1..2", "1.11.2", published::malformed},
        {"", "1.11.2", published::none},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.newest);
        EXPECT_EQ(qlaunch_screen::compare_versions(r.newest, r.current), r.verdict);
    }
}

class launch_screen_test : public qor::test::back_end_test {};

TEST_F(launch_screen_test, the_version_is_checked_once_per_run_and_a_newer_one_offered) {
    // The answer must be in place before activate() starts the check.
    download_server.answer_all(qor::test::http_answer::ok("1.11.3"));
    qlaunch_screen* s = back().get_launch_screen();
    s->activate();
    // The reply arrives through the event loop, so events are pumped until the prompt shows.
    ASSERT_TRUE(qor::test::pump_until([&] { return back().get_prompt()->get_active(); }));
    EXPECT_EQ(back().get_prompt()->get_primary_button()->get_text(), "Download");
    // Closing the first prompt means that an active one at the end could only come from a repeated
    // check.
    back().get_prompt()->discard();
    s->activate();
    s->activate();
    // Lets any download the repeated activations might have started finish before the requests are
    // counted.
    ASSERT_TRUE(qor::test::pump_until([&] { return !back().get_download_controller().busy(); }));
    EXPECT_EQ(download_server.request_count(), 1u);
    EXPECT_FALSE(back().get_prompt()->get_active());
}

TEST_F(launch_screen_test, a_failed_check_stays_silent) {
    download_server.answer_all(qor::test::http_answer::status_only(500));
    back().get_launch_screen()->activate();
    // Waiting for the request first matters: before the check has gone out, an idle controller
    // would look the same as a finished one and the test would prove nothing.
    ASSERT_TRUE(download_server.wait_for_requests(1));
    ASSERT_TRUE(qor::test::pump_until([&] { return !back().get_download_controller().busy(); }));
    EXPECT_FALSE(back().get_prompt()->get_active());
}

}  // namespace

namespace {

// The recent list as the file manager changes it under the screen: what the view is told.
TEST_F(launch_screen_test, the_recent_list_announces_its_inserts_removals_and_changes) {
    // Each pair is the first and last row of one notification, both inclusive.
    struct row {
        const char* name;
        int before;
        int after;
        std::vector<std::pair<int, int>> inserted;
        std::vector<std::pair<int, int>> removed;
        std::vector<std::pair<int, int>> changed;
    };
    // Growing from 2 to 3 inserts row 2 and reports the kept rows 0 to 1 as changed. Shrinking
    // from 3 to 1 removes rows 1 to 2 and reports row 0. With an equal count nothing is inserted
    // or removed, and rows 0 to 2 are reported changed.
    const std::vector<row> rows{
        {"2 to 3", 2, 3, {{2, 2}}, {}, {{0, 1}}},
        {"3 to 1", 3, 1, {}, {{1, 2}}, {{0, 0}}},
        {"3 to 3", 3, 3, {}, {}, {{0, 2}}},
    };
    // Only a document of a known model is saved, and so listed.
    qor::test::install_room_family_for_back_ends();
    qlaunch_screen* s = back().get_launch_screen();
    auto& files = back().get_file_manager();
    const qor::file document = qor::test::fixture_room_document(*back().tp(), LOG_LAUNCH_TEST);
    const auto path = [&](int i) { return (home / ("doc" + std::to_string(i) + ".qor3")).string(); };
    // Empties the recent list, then saves n documents so that it holds exactly n entries. The loop
    // runs over a copy because each deletion alters the list being read.
    const auto make_count = [&](int n) {
        for (const auto& e : std::vector<qor::recent_file_entry>(files.get_recent_files())) {
            files.delete_recent_file(e.file_path, false);
        }
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(files.save_as(path(i), document));
        }
    };
    // rowsInserted and rowsRemoved carry the parent index first, so the row numbers are arguments
    // 1 and 2. dataChanged carries two model indexes instead, top left and bottom right.
    auto span = [](const QList<QVariant>& args) { return std::make_pair(args.at(1).toInt(), args.at(2).toInt()); };
    auto changed_span = [](const QList<QVariant>& args) {
        return std::make_pair(args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row());
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        make_count(r.before);
        // Brings the screen's model to the starting count, so that the second update has a known
        // state to differ from.
        s->update_recent_list();
        make_count(r.after);
        // The spies are attached only now, so the notifications of the setup above are not
        // counted.
        QSignalSpy inserted(s->get_recent_file_list(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(s->get_recent_file_list(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(s->get_recent_file_list(), &QAbstractItemModel::dataChanged);
        s->update_recent_list();
        std::vector<std::pair<int, int>> seen_inserted, seen_removed, seen_changed;
        for (const auto& a : inserted) seen_inserted.push_back(span(a));
        for (const auto& a : removed) seen_removed.push_back(span(a));
        for (const auto& a : changed) seen_changed.push_back(changed_span(a));
        // Whole lists are compared, so a span split into two notifications or sent twice fails as
        // well.
        EXPECT_EQ(seen_inserted, r.inserted);
        EXPECT_EQ(seen_removed, r.removed);
        EXPECT_EQ(seen_changed, r.changed);
        EXPECT_EQ(s->get_recent_file_list()->rowCount(), r.after);
    }
}

}  // namespace
