// The firmware update step over a scripted update: the file dialog, the progress text, the new
// version, the error prompts and every way back to the launch screen.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrl>

#include <string>
#include <vector>

#include "screens/tools/tool_screen_fixture.h"
#include "support/log_capture.h"
#include "ui/screens/tools/qupdate_firmware_screen.h"
#include "ui/shell/qfirmware_update_controller.h"

namespace {

using qor3_qml_cpp::qupdate_firmware_screen;
using FU = qor3_qml_cpp::FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;

// The spaces in the folder and file names and the extra dots must survive the trip through a file
// URL: the screen and the update are both expected to hold exactly this path.
const QString update_file = QStringLiteral("/tmp/firmware files/sub v1.2.34.upd");

// The scripted `firmware` stands for the device: it records the path and the calls it gets, and
// the tests fire its callbacks. enter() leads up to the open file dialog and choose_file() to a
// started update, so choose_file() needs enter() before it.
class update_firmware_screen : public qor::test::tool_screen_test {
protected:
    qupdate_firmware_screen& screen() {
        return *back().get_firmware_update_controller()->get_update_firmware_screen();
    }

    // The step is shown; the dialog is asked for once the activation is over.
    void enter() {
        auto* device = back().get_firmware_update_controller()->get_device();
        device->identity = {"Den", "Sub 12", "Selcourt", "SN7"};
        connect_device();
        // The spy is in place before the state changes, so that it catches the one announcement
        // made when the dialog is asked for.
        QSignalSpy dialog(&screen(), &qupdate_firmware_screen::file_dialog_visible_changed);
        back().set_current_firmware_update_state(FU::FIRMWARE_UPDATE);
        ASSERT_EQ(back().get_current_screen(), &screen());
        // No events have been processed since the state was set, so a dialog requested directly
        // from the activation would already show here.
        EXPECT_FALSE(screen().get_file_dialog_visible()) << "not before the activation is over";
        ASSERT_TRUE(qor::test::pump_until([&] { return screen().get_file_dialog_visible(); }));
        EXPECT_EQ(dialog.count(), 1);
        // While the dialog is open the step counts as busy and shows no text; the device's name
        // appears only after a file was chosen.
        EXPECT_TRUE(screen().get_busy());
        EXPECT_EQ(screen().get_status_message(), "");
    }

    // The dialog accepted with the update file.
    void choose_file() {
        // The screen turns the dialog's URL into a plain local path, announces it once and starts
        // the update with it, without a further press by the user.
        QSignalSpy path(&screen(), &qupdate_firmware_screen::update_file_path_changed);
        screen().set_update_file_path(QUrl::fromLocalFile(update_file));
        settle();
        EXPECT_EQ(path.count(), 1);
        EXPECT_EQ(screen().get_update_file_path(), update_file);
        EXPECT_EQ(firmware.path, update_file.toStdString());
        EXPECT_EQ(firmware.calls, (std::vector<std::string>{"start"}));
    }
};

TEST_F(update_firmware_screen, rejecting_the_dialog_returns_to_launch_without_building_an_update) {
    ASSERT_NO_FATAL_FAILURE(enter());
    screen().file_dialog_closed();
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    // An update is built only when a file is chosen, so unlike a cancelled erase there is nothing
    // to destroy.
    EXPECT_EQ(firmware.built, 0);
    EXPECT_FALSE(screen().get_file_dialog_visible()) << "leaving hides the dialog";
}

TEST_F(update_firmware_screen, a_chosen_file_shows_the_device_then_the_progress_then_the_new_version) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(choose_file());
    EXPECT_FALSE(screen().get_busy());
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());
    EXPECT_EQ(screen().get_status_message(), "Den Sub 12 Selcourt");

    struct row {
        double percent;
        QString shown;
    };
    QSignalSpy changes(&screen(), &qupdate_firmware_screen::status_message_changed);
    int n = 0;
    // Percentages come as doubles and are shown without trailing zeros: 12.0 reads "12", while
    // 45.6 keeps its digit. Each callback must announce the text exactly once.
    for (const row& r : {row{0.1, "0.1"}, row{45.6, "45.6"}, row{12.0, "12"}, row{99.9, "99.9"}}) {
        firmware.on_progress(r.percent);
        settle();
        EXPECT_EQ(screen().get_status_message(), "Update in progress.\n" + r.shown + "% complete.");
        EXPECT_EQ(changes.count(), ++n);
    }

    // Cleared before the version arrives, so that the script no longer counts as running when the
    // screen handles the successful end.
    firmware.running = false;
    firmware.on_version(qor::version_t{1, 2, 3});
    settle();
    EXPECT_FALSE(screen().get_busy());
    // Nothing is left to cancel once the version is known; the prompt's "OK" is the way out.
    EXPECT_FALSE(screen().get_cancel_button()->get_enabled());
    EXPECT_EQ(screen().get_status_message(), "Den updated to 1.2.3");
    EXPECT_EQ(prompt().get_title(), "Firmware update complete");
    EXPECT_EQ(prompt().get_message(), "Your Den has been updated to 1.2.3.");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    EXPECT_EQ(back().get_current_state(), APP_STATE::FIRMWARE_UPDATE) << "held until the user has read it";
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(firmware.destroyed, 1);
    EXPECT_FALSE(screen().get_file_dialog_visible());
}

// The file's path is the user's to name: a line break or a terminal control sequence in it
// reaches the log escaped, while the update is given the path as it is.
TEST_F(update_firmware_screen, the_files_path_reaches_the_log_escaped) {
    ASSERT_NO_FATAL_FAILURE(enter());
    qor::test::capture_logger("qupdate_firmware_screen");
    // Emptied after enter(), so the records checked below come from choosing the file.
    qor::test::clear_captured_log();
    // Holds an escape character followed by "[2K", and a line break followed by text that looks
    // like the start of a log record.
    const QString forged = QStringLiteral("/tmp/fw\x1B[2K\n[UPDATE_FIRMWARE] forged/sub v1.2.34.upd");
    screen().set_update_file_path(QUrl::fromLocalFile(forged));
    settle();
    EXPECT_EQ(firmware.path, forged.toStdString());
    // The doubled backslashes stand for single ones in the log: the escape character is expected
    // as the four characters \x1B and the line break as the two characters \n.
    EXPECT_TRUE(qor::test::log_contains("[qupdate_firmware_screen] Updating the firmware from "
                                        "/tmp/fw\\x1B[2K\\n[UPDATE_FIRMWARE] forged/sub v1.2.34.upd"));
    // Goes through all captured records, since the raw path could also slip into a record other
    // than the one expected above.
    for (auto const& record : qor::test::captured_log()) {
        EXPECT_EQ(record.find("\n[UPDATE_FIRMWARE] forged"), std::string::npos) << record;
        EXPECT_EQ(record.find('\x1B'), std::string::npos) << record;
    }
}

TEST_F(update_firmware_screen, error_0_can_be_retried_every_other_error_only_cancelled) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(choose_file());
    struct row {
        int err;
        QString title;
        QStringList buttons;
    };
    const QString message = "Please power cycle the audio device and try again";
    // The errors follow one another without an answer in between, so each must replace the title
    // and buttons of the prompt before it. After error 0 the "Retry" button has to disappear again
    // for error 1.
    for (const row& r : {row{0, "Device connection lost.", {"Retry", "Cancel"}},
                        row{1, "Update Failed.", {"Cancel"}}, row{2, "Update Failed.", {"Cancel"}}}) {
        SCOPED_TRACE(r.err);
        firmware.on_error(static_cast<qor::firmware_update_proc::err_t>(r.err));
        settle();
        EXPECT_EQ(prompt().get_title(), r.title);
        EXPECT_EQ(prompt().get_message(), message);
        EXPECT_EQ(prompt_buttons(), r.buttons);
    }
    // After the loop the prompt offers only "Cancel", so a new error is needed to get a prompt
    // with "Retry". The retry resumes the same update and stays in the step.
    firmware.on_error(qor::firmware_update_proc::start_failed);
    settle();
    ASSERT_TRUE(answer("Retry"));
    EXPECT_EQ(firmware.calls.back(), "resume");
    EXPECT_EQ(back().get_current_state(), APP_STATE::FIRMWARE_UPDATE);

    firmware.on_error(qor::firmware_update_proc::update_failed);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    EXPECT_EQ(firmware.calls.back(), "cancel");
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
}

TEST_F(update_firmware_screen, cancel_during_the_update_leaves_once_the_update_has_ended) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(choose_file());
    // Deliberately not followed by settle(): the checks below look at the time between the request
    // to cancel and the posted ending.
    screen().get_cancel_button()->invoke_action();
    EXPECT_EQ(firmware.calls.back(), "cancel");
    // The ending is posted: until it arrives the step waits, busy.
    EXPECT_EQ(back().get_current_state(), APP_STATE::FIRMWARE_UPDATE);
    EXPECT_TRUE(screen().get_busy());
    EXPECT_TRUE(screen().get_cancel_button()->get_loading());
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
}

TEST_F(update_firmware_screen, leaving_during_the_update_hides_the_dialog_and_destroys_the_update) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(choose_file());
    // Starts after the file was chosen, so the single change it counts comes from leaving the
    // step.
    QSignalSpy dialog(&screen(), &qupdate_firmware_screen::file_dialog_visible_changed);
    // Changes the application's state directly, past the step's own cancel button, so the step has
    // to clean up without having been asked to cancel.
    back().set_current_state(APP_STATE::LAUNCH, nullptr);
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_FALSE(screen().get_file_dialog_visible());
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(firmware.destroyed, 1);
    EXPECT_FALSE(screen().has_procedure());
    // The ending the destroyed update posted moves nothing.
    EXPECT_FALSE(prompt().get_active());
}

// Cancel before any file was chosen has no update to wait for.
TEST_F(update_firmware_screen, cancel_before_a_file_was_chosen_returns_to_launch) {
    ASSERT_NO_FATAL_FAILURE(enter());
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(firmware.built, 0);
}

TEST_F(update_firmware_screen, help_tells_what_the_tool_does) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The prompt is filled during the call, so its texts can be checked without settle().
    screen().show_help();
    EXPECT_EQ(prompt().get_title(), "Firmware Update Help");
    EXPECT_EQ(prompt().get_message(),
              "The 'Firmware Update' tool allows you to manually update the firmware of a device.");
}

}  // namespace
