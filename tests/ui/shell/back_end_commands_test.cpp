// The document commands through the real back-end and its prompt: each flow presses the prompt's
// buttons as the user would and checks what reached the disk, the recent list, the window title
// and the application's state. Each test runs in its own process with its own folders.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "support/gui_wait.h"
#include "support/windows/prompt_answers.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/fixture_document.h"
#include "support/temp_folder.h"
#include "support/back_end/back_end_fixture.h"
#include "file_management/app_settings.h"
#include "ui/shell/window_controller.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

namespace {

using qor3_qml_cpp::back_end;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;
using qor::test::pump_until;

// Handed to the helpers that build the fixture documents, which take a logger.
qor::mini_pals::logging::LocalLogger LOG_COMMANDS_TEST("BACK_END_COMMANDS_TEST");

using press = qor::test::prompt_place;

// QCoreApplication::quit() marks the thread's loops to end; an event loop started afterwards
// returns -1 at once, which tells that the application was asked to quit.
bool quit_was_requested() {
    QEventLoop loop;
    // Ends a loop that does run with code 1, so the function returns false instead of blocking
    // when no quit was requested. Running the loop may also handle events that are still waiting.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == -1;
}

// Order matters in these tests: the settings and a left-over auto-save are written first, and
// make_back_end() comes after them so that the back-end finds them at its start. `b` and `prompt`
// are null until then, and the helpers below make_back_end() that use them must not be called
// earlier.
class back_end_commands : public qor::test::back_end_test {
protected:
    // The room family is installed before a test builds a fixture document or a back-end. `folder`
    // is the configuration folder in which the settings and the auto-save are placed.
    void SetUp() override {
        qor::test::install_room_family_for_back_ends();
        folder = config_path("");
    }

    // The settings of a normal start, so that the back-end starts on the launch screen.
    void write_normal_start_settings() {
        // A local object, so it is gone before the back-end is made and works on the same folder.
        qor::app_settings_controller settings(folder.string());
        settings.set_first_time_launch(false);
    }

    // An auto-save of the calculated fixture, as an earlier run would have left it.
    void leave_auto_save() {
        // Declared before the file manager that uses it, so the pool is destroyed after it.
        qor::worker_threadpool pool(2);
        qor::file_manager files(folder.string(), pool);
        files.update_auto_save(qor::test::fixture_room_record(pool, LOG_COMMANDS_TEST));
    }

    void make_back_end() {
        b = &back();
        prompt = b->get_prompt();
    }

    // The document being worked on: the fixture at the configuration step.
    void work_on_fixture(std::string path = {}) {
        // The document and its path are put in place before the state changes, because entering
        // the configuration step already auto-saves the document. An empty path stands for a
        // document that was never saved.
        b->get_file() = qor::test::fixture_room_document(*b->tp(), LOG_COMMANDS_TEST);
        b->set_current_file_path(std::move(path));
        b->set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION);
        ASSERT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
        ASSERT_EQ(b->get_run_qor_state(), RUN_QOR_STATE::CONFIGURATION);
    }

    // Compares all three button places in order; an empty string means that the place has no
    // button. The title "Unable to save" with "OK", "", "" is thus a prompt with a single button.
    void expect_prompt(const char* title, const char* primary, const char* secondary, const char* tertiary) {
        ASSERT_TRUE(prompt->get_active());
        EXPECT_EQ(prompt->get_title(), title);
        EXPECT_EQ(qor::test::prompt_texts(*prompt), (QStringList{primary, secondary, tertiary}));
    }

    // Presses a button of the prompt, then lets what it posted run.
    void choose(press which) {
        // Stops a test from pressing a button of a prompt that is no longer shown; the assert
        // leaves only this helper, and the test goes on.
        ASSERT_TRUE(prompt->get_active());
        qor::test::prompt_button_at(*prompt, which)->invoke_action();
        settle();
    }

    static void settle() {
        // Several passes, because a handled event may post another one. Each pass is limited to 5
        // ms, so the passes are meant to take about 100 ms at most.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    std::string path_of(const char* name) const { return (tmp / name).string(); }
    // The same path as path_of(), in the URL form that the file dialogs hand over.
    QUrl url_of(const char* name) const { return QUrl::fromLocalFile(QString::fromStdString(path_of(name))); }
    bool recent_lists(const std::string& path) {
        // Compares the text of the paths exactly, so the caller must pass the path in the form in
        // which it was saved.
        for (const auto& e : b->get_file_manager().get_recent_files()) {
            if (e.file_path == path) return true;
        }
        return false;
    }
    // Below a regular file: no one can write there, root included.
    std::string unwritable_path() {
        qor::test::write_file(tmp / "plain", "a file, not a folder");
        return (tmp / "plain" / "doc.qor3").string();
    }

    // Holds the documents a test saves or opens, apart from `folder` with the application's own
    // settings and auto-save.
    qor::test::temp_folder tmp;
    std::filesystem::path folder;
    back_end* b = nullptr;
    qor3_qml_cpp::qprompt* prompt = nullptr;
};

// ---- the auto-save offer -------------------------------------------------------------------

TEST_F(back_end_commands, offer_save_writes_the_auto_saved_document_under_the_chosen_name) {
    write_normal_start_settings();
    leave_auto_save();
    make_back_end();
    expect_prompt("Autosave exists", "Save", "Discard", "");
    EXPECT_EQ(prompt->get_message(), "Save or discard progress?");
    // Created before the button is pressed, so that the announcement made by the press is counted.
    QSignalSpy shown(b, &back_end::show_save_as_changed);
    // "Save" writes nothing yet: it closes the prompt and opens the Save As dialog, and the
    // document stays pending until a name is chosen.
    choose(press::primary);
    EXPECT_FALSE(prompt->get_active());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(b->get_show_save_as());

    b->go_to_save_as(url_of("kept.qor3"));
    EXPECT_FALSE(b->get_show_save_as());
    EXPECT_FALSE(prompt->get_active());
    const auto& recent = b->get_file_manager().get_recent_files();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front().file_path, path_of("kept.qor3"));
    EXPECT_EQ(b->get_current_formatted_file_path(), " (kept.qor3)");
    // The auto-save is removed once its content is in the chosen file.
    EXPECT_FALSE(b->get_file_manager().has_auto_save());
    // Saving the offered document does not open it: the application stays on the launch screen.
    EXPECT_EQ(b->get_current_state(), APP_STATE::LAUNCH);
    // Read back from the disk, so the checks below cover what was written and not what is in
    // memory.
    auto saved = b->get_file_manager().open(path_of("kept.qor3"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->profile_progress.size(), 2u);
    EXPECT_EQ(saved->info.friendly_name, "Test room");
    EXPECT_EQ(saved->measurement_metadata.get_code_name(), qor::test::room_family_model);
}

TEST_F(back_end_commands, offer_discard_removes_the_auto_save_and_a_later_save_as_writes_the_open_document) {
    write_normal_start_settings();
    leave_auto_save();
    make_back_end();
    choose(press::secondary);
    EXPECT_FALSE(b->get_file_manager().has_auto_save());
    // Discarding has to drop the document held in memory as well as the file; otherwise the Save
    // As below could still write the offered document.
    EXPECT_FALSE(b->has_pending_auto_save());

    work_on_fixture();
    // Renamed, so that the written file tells which document it holds.
    b->get_file().info.friendly_name = "Open document";
    b->go_to_save_as_window();
    b->go_to_save_as(url_of("open.qor3"));
    auto saved = b->get_file_manager().open(path_of("open.qor3"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->info.friendly_name, "Open document");
}

// The dialog that the offer's "Save" opened is dismissed: the offer's document is dropped, its
// file stays for the next start, and a later Save As saves the document that is open.
TEST_F(back_end_commands, offer_dismissed_drops_the_pending_document_and_keeps_its_file) {
    write_normal_start_settings();
    leave_auto_save();
    make_back_end();
    choose(press::primary);
    ASSERT_TRUE(b->get_show_save_as());
    b->save_as_dismissed();
    EXPECT_FALSE(b->get_show_save_as());
    EXPECT_FALSE(b->has_pending_auto_save());
    // This is the difference from "Discard", which deletes the file too.
    EXPECT_TRUE(std::filesystem::exists(b->get_file_manager().auto_save_path()));

    work_on_fixture();
    // The offered document and the open one come from the same fixture, so only the new name shows
    // which of them was written.
    b->get_file().info.friendly_name = "Open document";
    b->go_to_save_as_window();
    b->go_to_save_as(url_of("later.qor3"));
    auto saved = b->get_file_manager().open(path_of("later.qor3"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->info.friendly_name, "Open document");
}

// The file dialog may hand back the name as typed; the open dialog lists only "*.qor3".
TEST_F(back_end_commands, save_as_adds_the_extension_to_a_name_without_one) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture();
    const std::pair<const char*, const char*> cases[] = {
        {"my room", "my room.qor3"},
        {"Demo Room.qor3", "Demo Room.qor3"},
        {"room.v2", "room.v2"},  // an extension of the user's own is kept
    };
    // The document stays open between the rounds, so each Save As replaces the path set by the one
    // before.
    for (const auto& [typed, written] : cases) {
        b->go_to_save_as_window();
        b->go_to_save_as(url_of(typed));
        // The current path must be the name that was really written: typing "my room" gives a path
        // ending in "my room.qor3", so a later plain save goes to that file.
        EXPECT_EQ(b->get_current_file_path(), path_of(written)) << typed;
        EXPECT_TRUE(b->get_file_manager().open(path_of(written)).has_value()) << typed;
    }
    // The extension must be added before writing, not by writing a second file beside the one
    // typed.
    EXPECT_FALSE(std::filesystem::exists(path_of("my room")));
}

TEST_F(back_end_commands, without_an_auto_save_nothing_is_offered) {
    write_normal_start_settings();
    make_back_end();
    EXPECT_FALSE(prompt->get_active());
    EXPECT_FALSE(b->has_pending_auto_save());
    EXPECT_EQ(b->get_current_state(), APP_STATE::LAUNCH);
}

// ---- closing and opening -------------------------------------------------------------------

TEST_F(back_end_commands, closing_from_a_tool_asks_nothing_and_deletes_the_auto_save) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture();  // leaves an auto-save: every profile is past the configuration
    ASSERT_TRUE(b->get_file_manager().has_auto_save());
    // Leaves the document's own steps for a tool; from here closing the file is expected to ask no
    // question, although a document was being worked on.
    b->go_to_firmware_update();
    ASSERT_EQ(b->get_current_state(), APP_STATE::FIRMWARE_UPDATE);
    b->go_to_close_qor_file();
    EXPECT_FALSE(prompt->get_active());
    // The return to the launch screen is checked only after the posted work has run, whereas the
    // absence of a prompt is checked straight after the call.
    settle();
    EXPECT_EQ(b->get_current_state(), APP_STATE::LAUNCH);
    EXPECT_FALSE(b->get_file_manager().has_auto_save());
}

TEST_F(back_end_commands, closing_on_the_launch_screen_does_nothing) {
    write_normal_start_settings();
    make_back_end();
    // Counts announcements, so even a change away from the launch screen and back would be
    // noticed.
    QSignalSpy states(b, &back_end::current_state_changed);
    b->go_to_close_qor_file();
    settle();
    EXPECT_FALSE(prompt->get_active());
    EXPECT_EQ(states.count(), 0);
}

TEST_F(back_end_commands, opening_from_the_recent_list_at_discovery_asks_nothing) {
    write_normal_start_settings();
    make_back_end();
    const std::string path = path_of(qor::test::fixture_file_name);
    qor::test::write_fixture_file(b->get_file_manager(), *b->tp(), LOG_COMMANDS_TEST, path);
    // A new file starts at the discovery step, where the back-end does not ask about saving,
    // unlike at the configuration step.
    b->new_file_clicked();
    ASSERT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
    ASSERT_EQ(b->get_run_qor_state(), RUN_QOR_STATE::DISCOVERY);
    b->go_to_open_file(QString::fromStdString(path));
    EXPECT_FALSE(prompt->get_active());
    EXPECT_EQ(b->get_current_file_path(), path);
    EXPECT_EQ(b->get_current_formatted_file_path(), " (fixture.qor3)");
    // Checked without processing events, while the file is still being opened.
    EXPECT_EQ(b->get_run_qor_state(), RUN_QOR_STATE::OPENING_FILE);
}

TEST_F(back_end_commands, opening_while_working_yes_and_a_failing_save_keeps_the_other_file_closed) {
    write_normal_start_settings();
    make_back_end();
    const std::string bad = unwritable_path();
    work_on_fixture(bad);
    // This file is never created. The test only needs its path, to tell whether the back-end moved
    // on to it.
    b->go_to_open_file(QString::fromStdString(path_of("other.qor3")));
    expect_prompt("Opening a new file", "Yes", "No", "Cancel");
    EXPECT_EQ(prompt->get_message(), "Opening a new file, would you like to save your changes?");
    // "Yes" tries to save the open document first. The save fails, and the prompt is reused for
    // the error, whose "OK" is again the primary button.
    choose(press::primary);
    expect_prompt("Unable to save", "OK", "", "");
    EXPECT_EQ(prompt->get_message(), "Error: Unable to save file");
    choose(press::primary);
    EXPECT_FALSE(prompt->get_active());
    // After the failed save the opening is given up: the path, the step and the running
    // application stay as they were.
    EXPECT_EQ(b->get_current_file_path(), bad);
    EXPECT_EQ(b->get_run_qor_state(), RUN_QOR_STATE::CONFIGURATION);
    EXPECT_FALSE(quit_was_requested());
}

// ---- quitting ------------------------------------------------------------------------------

TEST_F(back_end_commands, quitting_while_working_cancel_changes_nothing_but_closes_preferences) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture(path_of("doc.qor3"));
    b->get_window_controller()->set_show_preferences(true);
    // False tells the caller that the application may not close yet, since the question still has
    // to be answered.
    EXPECT_FALSE(b->go_to_quit());
    EXPECT_FALSE(b->get_window_controller()->show_preferences());
    expect_prompt("Closing Application", "Yes", "No", "Cancel");
    EXPECT_EQ(prompt->get_message(), "Would you like to save your changes?");
    choose(press::tertiary);
    EXPECT_FALSE(prompt->get_active());
    EXPECT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
    // work_on_fixture() only sets the path and writes no file there, so a file at this place could
    // only come from an unwanted save.
    EXPECT_FALSE(std::filesystem::exists(path_of("doc.qor3")));
    EXPECT_FALSE(quit_was_requested());
}

TEST_F(back_end_commands, quitting_without_a_document_closes_at_once) {
    write_normal_start_settings();
    make_back_end();
    QSignalSpy states(b, &back_end::current_state_changed);
    // With no document open there is no question to ask, and true lets the window close at once.
    EXPECT_TRUE(b->go_to_quit());
    EXPECT_FALSE(prompt->get_active());
    EXPECT_EQ(b->get_current_state(), APP_STATE::CLOSING);
    // The move to CLOSING is made without announcing it, so the views do not switch screens while
    // the application goes down.
    EXPECT_EQ(states.count(), 0);
}

TEST_F(back_end_commands, quitting_yes_without_a_file_shows_save_as_and_dismissing_keeps_running) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture();
    EXPECT_FALSE(b->go_to_quit());
    choose(press::primary);
    EXPECT_TRUE(b->get_show_save_as());
    // Dismissing the dialog gives up the quit as well as the save, so the user returns to the
    // document.
    b->save_as_dismissed();
    settle();
    EXPECT_FALSE(b->get_show_save_as());
    EXPECT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
    EXPECT_FALSE(quit_was_requested());
}

TEST_F(back_end_commands, quitting_yes_without_a_file_writes_the_chosen_file_then_quits) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture();
    EXPECT_FALSE(b->go_to_quit());
    choose(press::primary);
    ASSERT_TRUE(b->get_show_save_as());
    // The quit waits for a file name; quitting now would end the application before the document
    // is written.
    EXPECT_FALSE(quit_was_requested());
    b->go_to_save_as(url_of("chosen.qor3"));
    settle();
    EXPECT_TRUE(b->get_file_manager().open(path_of("chosen.qor3")).has_value());
    EXPECT_TRUE(quit_was_requested());
    // The file written on the way out does not become the current document's path.
    EXPECT_TRUE(b->get_current_file_path().empty());
}

TEST_F(back_end_commands, quitting_yes_with_a_failing_save_reports_until_ok_which_quits_and_keeps_the_auto_save) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture(unwritable_path());
    ASSERT_TRUE(b->get_file_manager().has_auto_save());
    EXPECT_FALSE(b->go_to_quit());
    choose(press::primary);
    expect_prompt("Unable to save", "OK", "", "");
    // Gives a quit that did not wait for the answer the chance to show itself before the checks.
    settle();
    EXPECT_TRUE(prompt->get_active());
    EXPECT_FALSE(quit_was_requested());
    choose(press::primary);
    EXPECT_TRUE(quit_was_requested());
    // The document could not be saved anywhere else, so the auto-save must survive the quit and be
    // there at the next start.
    EXPECT_TRUE(std::filesystem::exists(b->get_file_manager().auto_save_path()));
}

TEST_F(back_end_commands, quitting_no_deletes_the_auto_save_and_quits) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture(path_of("doc.qor3"));
    ASSERT_TRUE(b->get_file_manager().has_auto_save());
    EXPECT_FALSE(b->go_to_quit());
    // "No" gives up the changes, so the auto-save goes too and the document's own path stays
    // unwritten.
    choose(press::secondary);
    EXPECT_TRUE(quit_was_requested());
    EXPECT_FALSE(b->get_file_manager().has_auto_save());
    EXPECT_FALSE(std::filesystem::exists(path_of("doc.qor3")));
}

// ---- saving --------------------------------------------------------------------------------

TEST_F(back_end_commands, saving_in_place_and_without_a_file) {
    write_normal_start_settings();
    make_back_end();
    work_on_fixture();
    QSignalSpy shown(b, &back_end::show_save_as_changed);
    // Without a path a plain save cannot write, so it opens the Save As dialog instead.
    b->go_to_save();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(b->get_show_save_as());
    b->go_to_save_as(url_of("first.qor3"));
    EXPECT_EQ(b->get_current_file_path(), path_of("first.qor3"));
    // Removing the file makes the second save provable: the file can exist again only if that save
    // wrote it, this time without a dialog.
    std::filesystem::remove(path_of("first.qor3"));
    b->go_to_save();
    EXPECT_TRUE(std::filesystem::exists(path_of("first.qor3")));
    EXPECT_FALSE(prompt->get_active());
    // A failing Save As keeps the current path and says so.
    b->go_to_save_as(QUrl::fromLocalFile(QString::fromStdString(unwritable_path())));
    expect_prompt("Unable to save", "OK", "", "");
    EXPECT_EQ(b->get_current_file_path(), path_of("first.qor3"));
}

TEST_F(back_end_commands, show_save_as_announces_every_write) {
    write_normal_start_settings();
    make_back_end();
    QSignalSpy shown(b, &back_end::show_save_as_changed);
    b->set_show_save_as(true);
    // Writes the value it already has. The signal must be sent all the same, so two writes give a
    // count of two; a setter that skips equal values would break this.
    b->set_show_save_as(true);
    EXPECT_EQ(shown.count(), 2);
    // This local spy hides the fixture's `folder` until the end of the test.
    QSignalSpy folder(b, &back_end::last_used_file_path_changed);
    b->set_last_used_file_path(QUrl::fromLocalFile(QString::fromStdString(tmp.str())));
    b->set_last_used_file_path(QUrl::fromLocalFile(QString::fromStdString(tmp.str())));
    EXPECT_EQ(folder.count(), 2);
    // The settings store a plain path, although the setter is given a URL.
    EXPECT_EQ(b->get_app_settings_controller().get_last_used_file_path(), tmp.str());
}

// ---- the recent list -----------------------------------------------------------------------

TEST_F(back_end_commands, removing_a_recent_file_no_keeps_the_file_and_yes_deletes_it) {
    write_normal_start_settings();
    make_back_end();
    struct row {
        press choice;
        bool file_kept;
        bool entry_kept;
    };
    // "No" drops the entry but keeps the file, "Yes" removes both, and "Cancel" keeps both.
    const row rows[] = {{press::secondary, true, false}, {press::primary, false, false}, {press::tertiary, true, true}};
    int n = 0;
    for (const auto& r : rows) {
        // Each round uses a file of its own, recent0.qor3 to recent2.qor3, so the outcome of one
        // cannot hide that of the next.
        const std::string path = path_of(("recent" + std::to_string(n++) + ".qor3").c_str());
        qor::worker_threadpool& pool = *b->tp();
        // Saving also puts the path on the recent list, which gives the removal below an entry to
        // work on.
        ASSERT_TRUE(b->get_file_manager().save_as(path, qor::test::fixture_room_record(pool, LOG_COMMANDS_TEST)));
        b->go_remove_recent_file(QString::fromStdString(path));
        expect_prompt("Removing File", "Yes", "No", "Cancel");
        EXPECT_EQ(prompt->get_message(), "Would you like to remove the actual file source too?");
        choose(r.choice);
        EXPECT_EQ(std::filesystem::exists(path), r.file_kept) << path;
        EXPECT_EQ(recent_lists(path), r.entry_kept) << path;
        // "Cancel" removes nothing, so no refresh of the launch view is expected and its list is
        // not compared.
        if (r.choice == press::tertiary) {
            continue;
        }
        // The launch view's list was refreshed after the answer.
        EXPECT_EQ(b->get_launch_screen()->recent_entries().size(), b->get_file_manager().get_recent_files().size());
        // The launch screen keeps its entries and the list shown by the view separately, so both
        // sizes are compared with the file manager's.
        EXPECT_EQ(b->get_launch_screen()->get_recent_file_list()->count(),
                  static_cast<int>(b->get_file_manager().get_recent_files().size()));
    }
}

}  // namespace
