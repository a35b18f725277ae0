// The microphone step against a scripted platform enumerator, through the real back-end and its
// quick-measure switch: what each choice opens, when the step moves on by itself, and what the
// calibration files, their download and the failures do to the lists and the prompt.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QUrl>

#include <fstream>
#include <memory>
#include <string>

#include "support/back_end/back_end_fixture.h"
#include "support/gui_wait.h"
#include "procedures/measurement/microphone_enumerator.h"
#include "support/back_end/tool_procedure_fakes.h"
#include "support/fakes/fake_capture_enumerator.h"
#include "support/fakes/loopback_http_server.h"
#include "support/temp_folder.h"
#include "ui/qml_types/qt_microphone_handle.h"
#include "ui/qml_types/qt_serial_number.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using qor::microphone_info;
using qor::test::pump_until;
using qor3_qml_cpp::qmicrophone_selection_screen;
using qor3_qml_cpp::screen_state;
using QUICK_MEASURE_STATE = qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;

const microphone_info type_a{0, 0, 0, 0x2ab1, 0x0010};  // needs a calibration file
const microphone_info type_b{0, 1, 1, 0x2ab1, 0x0011};  // carries its own correction

// Fixture that builds a real back-end over a scripted list of microphones, a temporary home folder
// and a local HTTP server. A test first fills in the script, then calls enter(), and afterwards
// acts on the screen as the user would. The results are read from the screen, the back-end, the
// script's handles and the files on disk.
class microphone_screen_test : public ::testing::Test {
protected:
    microphone_screen_test() {
        // Both redirections are made before the first back() call, so the back-end is built with
        // the temporary home folder and its downloads go to this fixture's server.
        qor::test::use_home(home);
        qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(server.base_address()));
    }
    // Destroys the back-end first, while the script, the server, the tool fakes and the home
    // folder it works with still exist.
    ~microphone_screen_test() override { back_.reset(); }

    // Built on first use and kept for the rest of the test. The helpers screen() and
    // calibration_folder() come through here as well, so either of them may be the call that
    // builds it.
    qor3_qml_cpp::back_end& back() {
        if (!back_) {
            auto options = qor::test::loopback_back_end_options();
            // Only the platform layer is faked: the real enumerator is created around it and
            // receives the connection. The lambda holds the script by shared pointer, so changes a
            // test makes to the script later also reach enumerators that are created later.
            options.procedures.microphone_enumerator = [s = script](std::shared_ptr<qor::connection_holder> h) {
                return qor::microphone_enumerator::create(
                    std::move(h), [s] { return std::make_unique<qor::test::fake_capture_enumerator>(s); });
            };
            // The step after this one starts a quick measurement, which these holders could not run.
            qor::test::use_tool_fakes(options.procedures, tools.quick, tools.erase, tools.terminal);
            qor::test::use_device_tool_fakes(options.procedures, tools.firmware, tools.pairing);
            back_ = std::make_unique<qor3_qml_cpp::back_end>(std::move(options));
        }
        return *back_;
    }
    qmicrophone_selection_screen& screen() {
        return *back().get_run_quick_measure_controller()->get_microphone_selection_screen();
    }
    QString calibration_folder() { return back().get_file_controller().get_calibration_folder(); }
    void write_calibration(const QString& path) {
        // The content is plain filler of 700 bytes. Writing again replaces the file, which lets a
        // loop prepare it for each round. The stream creates the file but not its folder, so the
        // folder must exist.
        std::ofstream(path.toStdString()) << std::string(700, 'c');
    }

    // Connected (to a real device unless `demo`), in the step, waiting for a choice.
    void enter(bool demo = false) {
        // The connection is set before the state changes, because entering the step lists the
        // microphones and the kind of device decides which ones. The step has finished listing
        // once it is paused. A failed ASSERT leaves only this helper, not the calling test.
        auto holder = std::make_shared<qor::connection_holder>();
        holder->is_demo = demo;
        back().set_connection(holder);
        back().set_current_quick_measure_state(QUICK_MEASURE_STATE::MICROPHONE_SELECTION);
        ASSERT_TRUE(pump_until([&] { return screen().get_state() == screen_state::paused; }));
    }
    // Waits for the mode to reach its measuring state. No test asks for that change here: the step
    // makes it by itself once a microphone has been opened.
    bool moved_on() {
        return pump_until([&] { return back().get_quick_measure_state() == QUICK_MEASURE_STATE::QUICK_MEASURE; });
    }
    QString row_name(int row) {
        auto* m = screen().get_microphones();
        // The model hands out each row as an object pointer under its first custom role, and the
        // name is read from that object.
        return m->data(m->index(row), Qt::UserRole + 1).value<qor3_qml_cpp::qt_microphone_handle*>()->get_name();
    }
    QStringList serials() {
        QStringList out;
        auto* m = screen().get_serial_numbers();
        for (int r = 0; r < m->rowCount(); ++r) {
            out << m->data(m->index(r), Qt::UserRole + 1).value<qor3_qml_cpp::qt_serial_number*>()->get_name();
        }
        return out;
    }

    qor::test::temp_folder home;
    qor::test::loopback_http_server server;
    std::shared_ptr<qor::test::capture_enumerator_script> script =
        std::make_shared<qor::test::capture_enumerator_script>();

private:
    qor::test::tool_scripts tools;
    std::unique_ptr<qor3_qml_cpp::back_end> back_;
};

TEST_F(microphone_screen_test, lists_the_recognised_microphones_then_waits_for_a_choice) {
    script->microphones = {type_a, type_b};
    // Calling screen() builds the back-end but does not enter the step, so both spies are in place
    // before the first listing.
    QSignalSpy inserted(screen().get_microphones(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&screen(), &qmicrophone_selection_screen::microphones_changed);
    enter();
    ASSERT_EQ(screen().get_microphones()->rowCount(), 2);
    EXPECT_EQ(row_name(0), "Type A");
    EXPECT_EQ(row_name(1), "Type B");
    // One insertion of both rows, announced once.
    ASSERT_EQ(inserted.count(), 1);
    // The arguments are parent, first row and last row: rows 0 to 1 arrive in one insertion.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(screen().get_selected_index(), -1);
    EXPECT_EQ(script->asks(), std::vector<bool>{false});
    // Listing must not open anything; a microphone is set only after a choice.
    EXPECT_EQ(back().get_microphone(), nullptr);
}

TEST_F(microphone_screen_test, a_simulated_device_lists_only_the_demonstration_microphone_which_opens_on_one_click) {
    script->microphones = {type_a, type_b};
    enter(/*demo=*/true);
    // The script offers two real microphones, yet a single row appears: for a simulated device
    // they are left out and the demonstration microphone takes their place.
    ASSERT_EQ(screen().get_microphones()->rowCount(), 1);
    EXPECT_EQ(row_name(0), "Demo");
    // This one call is enough, because the demonstration microphone needs no calibration file. The
    // step opens it and moves on.
    screen().on_microphone_selected(0);
    ASSERT_TRUE(moved_on());
    ASSERT_NE(back().get_microphone(), nullptr);
    EXPECT_EQ(back().get_microphone(), script->last_handle());
    EXPECT_EQ(back().get_microphone()->info.kind, 3);
    EXPECT_TRUE(back().get_microphone()->calibration_file_path.empty());
}

// Each way of choosing and what the microphone is opened with; none is copied anywhere.
TEST_F(microphone_screen_test, each_choice_opens_the_microphone_with_its_calibration) {
    struct row {
        const char* what;
        microphone_info microphone;
        bool needs_file;
    };
    const row rows[] = {
        {"own correction", type_b, false},
        {"stored serial number", type_a, true},
        {"file from disk", type_a, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The microphone under test is always in row 1, behind another one. In the first round
        // both are of the same type, so only the device id of 2 checked below proves that the
        // chosen row was opened and not the first.
        script->microphones = {type_b, r.microphone};
        write_calibration(calibration_folder() + "/123456.cal");
        const QString outside = QString::fromStdString(home.str()) + "/my mic.cal";
        write_calibration(outside);
        enter();
        QSignalSpy needs(&screen(), &qmicrophone_selection_screen::needs_calibration_file_changed);
        screen().on_microphone_selected(1);
        EXPECT_EQ(screen().get_selected_index(), 1);
        EXPECT_EQ(screen().get_needs_calibration_file(), r.needs_file);
        // The signal comes once for the choice, even in the round where no file is needed.
        EXPECT_EQ(needs.count(), 1);
        if (r.needs_file) {
            // Waits for the file.
            EXPECT_EQ(screen().get_state(), screen_state::paused);
            // A microphone that needs a file must not be opened before the file is known. The
            // script's handles are cleared after each round, so null here really means that
            // nothing has been opened in this one.
            EXPECT_EQ(script->last_handle(), nullptr);
            if (std::string(r.what) == "stored serial number") {
                // The serial number stands for a file in the calibration folder: "123456" must
                // lead to 123456.cal there.
                screen().on_serial_number_selected("123456");
            } else {
                // The file picker's way: a URL to a file outside the calibration folder. The
                // microphone must be opened with that path as it is.
                screen().go_to_open_calibration_file(QUrl::fromLocalFile(outside));
            }
        }
        ASSERT_TRUE(moved_on());
        auto handle = back().get_microphone();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle, script->last_handle());
        EXPECT_EQ(handle->device_id, 2u);
        EXPECT_EQ(handle->info, r.microphone);
        if (!r.needs_file) {
            EXPECT_TRUE(handle->calibration_file_path.empty());
            EXPECT_TRUE(handle->calibration_file_name.empty());
        } else if (std::string(r.what) == "stored serial number") {
            EXPECT_EQ(handle->calibration_file_path, (calibration_folder() + "/123456.cal").toStdString());
            EXPECT_EQ(handle->calibration_file_name, "123456.cal");
        } else {
            EXPECT_EQ(handle->calibration_file_path, outside.toStdString());
            EXPECT_EQ(handle->calibration_file_name, "my mic.cal");
        }
        // Holds in all three rounds. After the file from disk was used, "my mic" must not appear
        // among the serial numbers, which shows that the file was not taken into the calibration
        // folder.
        EXPECT_EQ(serials(), QStringList{"123456"});
        // Resets what the next round checks: a microphone or handle left over from this one would
        // pass for a result of the next choice.
        back().set_microphone(nullptr);
        script->handles.clear();
        back().set_current_quick_measure_state(QUICK_MEASURE_STATE::QUICK_MEASURE);
    }
}

TEST_F(microphone_screen_test, a_downloaded_serial_number_joins_the_list_unselected_and_delete_removes_it) {
    script->microphones = {type_a};
    // The server knows just this one request. The list of targets checked below must contain it
    // exactly once, so a second download attempt would also be noticed.
    server.answer_targets({{"/downloads/cal.php?serial=654321", qor::test::http_answer::ok(std::string(800, 'k'))}});
    enter();
    screen().on_microphone_selected(0);
    EXPECT_TRUE(serials().isEmpty());
    QSignalSpy serials_changed(&screen(), &qmicrophone_selection_screen::serial_numbers_changed);
    auto* submit = screen().get_submit_button();
    screen().on_submit_serial_number("654321");
    // Disabled as soon as the number is submitted, so it cannot be submitted again during the
    // download. It is enabled again by the time the list has changed.
    EXPECT_FALSE(submit->get_enabled());
    ASSERT_TRUE(pump_until([&] { return serials_changed.count() == 1; }));
    EXPECT_EQ(serials(), QStringList{"654321"});
    EXPECT_TRUE(submit->get_enabled());
    EXPECT_FALSE(submit->get_loading());
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/downloads/cal.php?serial=654321"});
    // Not picked by itself.
    EXPECT_EQ(screen().get_state(), screen_state::paused);
    EXPECT_EQ(script->last_handle(), nullptr);
    EXPECT_FALSE(back().get_prompt()->get_active());

    const QString file = calibration_folder() + "/654321.cal";
    EXPECT_TRUE(QFile::exists(file));
    QSignalSpy removed(screen().get_serial_numbers(), &QAbstractItemModel::rowsRemoved);
    // Deleting removes both the file on disk and the row, and both are done when the call returns.
    screen().on_delete_serial_number("654321");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(serials().isEmpty());
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(microphone_screen_test, a_failed_download_is_reported_and_the_button_works_again) {
    script->microphones = {type_a};
    enter();
    screen().on_microphone_selected(0);
    // The server was given no answer for this number, so the download fails. The failure must
    // leave the list empty and no file behind, and the button must be usable for another try.
    screen().on_submit_serial_number("999999");
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(pump_until([&] { return prompt->get_active(); }));
    EXPECT_EQ(prompt->get_title(), "Calibration file not found");
    EXPECT_EQ(prompt->get_message(), "Error: Unable to download calibration file");
    EXPECT_EQ(prompt->get_primary_button()->get_text(), "OK");
    EXPECT_TRUE(screen().get_submit_button()->get_enabled());
    EXPECT_FALSE(screen().get_submit_button()->get_loading());
    EXPECT_TRUE(serials().isEmpty());
    EXPECT_FALSE(QFile::exists(calibration_folder() + "/999999.cal"));
}

TEST_F(microphone_screen_test, a_listing_failure_is_reported_and_refresh_lists_again) {
    script->microphones = {type_b};
    script->fail_enumerate = true;
    // The step still reaches its paused state when the listing fails. It stays usable with an
    // empty list, which is what allows the refresh below.
    enter();
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_title(), "Microphone Error");
    EXPECT_TRUE(prompt->get_message().startsWith("Microphone Selection was unable to enumerate"));
    EXPECT_EQ(screen().get_microphones()->rowCount(), 0);
    prompt->get_primary_button()->invoke_action();

    QSignalSpy changed(&screen(), &qmicrophone_selection_screen::microphones_changed);
    // Lists again without leaving the step. The test does not clear fail_enumerate, so it relies
    // on the scripted failure applying to the first listing only.
    screen().on_refresh_microphone_list();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(screen().get_microphones()->rowCount(), 1);
    // The first prompt was closed with OK, so an active prompt here would mean that the refresh
    // had failed too.
    EXPECT_FALSE(prompt->get_active());
    screen().on_microphone_selected(0);
    ASSERT_TRUE(moved_on());
}

TEST_F(microphone_screen_test, an_opening_failure_is_reported_and_the_step_waits_for_another_choice) {
    script->microphones = {type_b};
    script->fail_open = true;
    enter();
    screen().on_microphone_selected(0);
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(pump_until([&] { return prompt->get_active(); }));
    EXPECT_EQ(prompt->get_title(), "Microphone Error");
    EXPECT_TRUE(prompt->get_message().startsWith("Microphone Selection was unable to configure"));
    // The prompt may appear before the step has returned to its paused state, so the state gets a
    // wait of its own.
    ASSERT_TRUE(pump_until([&] { return screen().get_state() == screen_state::paused; }));
    EXPECT_EQ(back().get_microphone(), nullptr);
    EXPECT_EQ(back().get_quick_measure_state(), QUICK_MEASURE_STATE::MICROPHONE_SELECTION);
    prompt->get_primary_button()->invoke_action();
    // The same row is chosen again and now opens. Nothing in the test resets fail_open, so the
    // scripted failure counts for one attempt. The step must not treat the repeated index as no
    // change.
    screen().on_microphone_selected(0);
    ASSERT_TRUE(moved_on());
    EXPECT_NE(back().get_microphone(), nullptr);
}

TEST_F(microphone_screen_test, continue_without_a_choice_fails_the_opening) {
    script->microphones = {type_b};
    enter();
    // With one microphone listed, 0 is the only valid row. An index outside the list is ignored:
    // it selects nothing and does not start an opening.
    screen().on_microphone_selected(-1);
    screen().on_microphone_selected(1);  // past the list
    EXPECT_EQ(screen().get_selected_index(), -1);
    EXPECT_EQ(screen().get_state(), screen_state::paused);
    // Continuing is possible without a selection, but the opening then fails with the configure
    // message. The step returns to its paused state, and no handle was ever created.
    screen().trigger_resume_or_pause();
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(pump_until([&] { return prompt->get_active(); }));
    EXPECT_TRUE(prompt->get_message().startsWith("Microphone Selection was unable to configure"));
    ASSERT_TRUE(pump_until([&] { return screen().get_state() == screen_state::paused; }));
    EXPECT_EQ(script->last_handle(), nullptr);
}

TEST_F(microphone_screen_test, coming_back_lists_again_and_forgets_the_choice_but_keeps_the_serial_numbers) {
    script->microphones = {type_a, type_b};
    write_calibration(calibration_folder() + "/111111.cal");
    enter();
    screen().on_microphone_selected(0);
    ASSERT_TRUE(screen().get_needs_calibration_file());
    // Leaves the step while it still waits for a calibration file. The microphones are dropped,
    // since they may differ next time, while the serial numbers remain because their files are
    // still on disk.
    back().set_current_quick_measure_state(QUICK_MEASURE_STATE::QUICK_MEASURE);
    EXPECT_EQ(screen().get_microphones()->rowCount(), 0);
    EXPECT_EQ(serials(), QStringList{"111111"});

    script->microphones = {type_b};
    enter();
    // Two enumerators for two entries: coming back makes a new one and does not reuse the first.
    // The list therefore shows the changed script, with "Type B" alone.
    EXPECT_EQ(script->made, 2);
    EXPECT_EQ(screen().get_selected_index(), -1);
    EXPECT_FALSE(screen().get_needs_calibration_file());
    ASSERT_EQ(screen().get_microphones()->rowCount(), 1);
    EXPECT_EQ(row_name(0), "Type B");
    EXPECT_EQ(serials(), QStringList{"111111"});
}

TEST_F(microphone_screen_test, help_explains_the_step) {
    // Help works without entering the step or having a connection, and its prompt is there when
    // the call returns.
    screen().show_help();
    EXPECT_EQ(back().get_prompt()->get_title(), "Microphone Selection Help");
    EXPECT_TRUE(back().get_prompt()->get_message().contains("6-digit serial number"));
}

}  // namespace
