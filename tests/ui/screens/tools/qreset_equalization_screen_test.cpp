// The reset equalisation step over a scripted erase: the warning, the progress texts, the
// confirmation, the error prompts and the way back to the launch screen.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "screens/tools/tool_screen_fixture.h"
#include "ui/screens/tools/qreset_equalization_screen.h"
#include "ui/shell/qreset_equalization_controller.h"

namespace {

using qor3_qml_cpp::qreset_equalization_screen;
using RE = qor3_qml_cpp::RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;

// Drives the step by hand: a test starts with enter(), presses prompt buttons through answer(),
// and plays the device's part by calling the callbacks of the scripted `erase`. The results are
// checked after settle(), which lets the work posted by the callbacks run first.
class reset_equalization_screen : public qor::test::tool_screen_test {
protected:
    qreset_equalization_screen& screen() {
        return *back().get_reset_equalization_controller()->get_reset_equalization_screen();
    }

    // Connects again because the launch screen drops the connection. The asserts only return from
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void enter() {
        auto* device = back().get_reset_equalization_controller()->get_device();
        device->identity = {"Den", "Sub 12", "Selcourt", "SN7"};
        connect_device();
        back().set_current_reset_equalization_state(RE::RESET_EQUALIZATION);
        settle();
        ASSERT_EQ(back().get_current_screen(), &screen());
        ASSERT_TRUE(prompt().get_active());
        ASSERT_EQ(prompt().get_title(), "Warning");
    }
};

TEST_F(reset_equalization_screen, cancel_in_the_warning_returns_to_launch_without_starting) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(prompt().get_message(),
              "You are about to remove all QOR settings from this device. Do you wish to continue?");
    EXPECT_EQ(prompt_buttons(), (QStringList{"Continue", "Cancel"}));
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(screen().get_status_message(), "Den Sub 12 Selcourt");
    ASSERT_TRUE(answer("Cancel"));
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_TRUE(erase.calls.empty());
    // The erase exists while the warning is still up, so cancelling destroys one procedure
    // although none of its calls was made.
    EXPECT_EQ(erase.destroyed, 1);
}

TEST_F(reset_equalization_screen, continue_erases_with_progress_and_ok_goes_straight_to_launch) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(answer("Continue"));
    EXPECT_EQ(erase.calls, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(screen().get_busy());

    struct row {
        std::uint64_t done, total;
        QString shown;
    };
    // Created after "Continue", so the count covers only the changes that the progress callbacks
    // cause.
    QSignalSpy changes(&screen(), &qreset_equalization_screen::status_message_changed);
    const QString wait = "Please wait while removing the qor setting from the device: %1%";
    int n = 0;
    // The text is done * 100 / total in at most six significant digits: 2 of 8 gives "25", 1 of 3
    // gives "33.3333". A value lower than the one before, such as 0 after 33.3333, is shown too.
    for (const row& r : {row{2, 8, "25"}, row{1, 3, "33.3333"}, row{0, 1, "0"}, row{1, 1, "100"}}) {
        erase.on_progress(r.done, r.total);
        settle();
        EXPECT_EQ(screen().get_status_message(), wait.arg(r.shown));
        EXPECT_EQ(changes.count(), ++n);
    }

    // The flag is cleared first, so the script no longer counts as running when on_done is
    // handled.
    erase.running = false;
    erase.on_done();
    settle();
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_cancel_button()->get_enabled());
    EXPECT_EQ(screen().get_status_message(), "Den Sub 12 Selcourt");
    EXPECT_EQ(prompt().get_title(), "QOR Settings Removed.");
    // Only the beginning is compared; the rest of the message may change without failing this
    // test.
    EXPECT_TRUE(prompt().get_message().startsWith(
        "QOR equalization parameters have been removed from the connected audio device.\nCertain adjustments"));
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(erase.destroyed, 1);
}

TEST_F(reset_equalization_screen, errors_offer_retry_and_cancel_returns_to_launch) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(answer("Continue"));
    struct row {
        int err;
        QString title, message;
    };
    // Error 3 has neither title nor message, yet its prompt must still come up with both buttons.
    // Each round ends with "Retry", so the next error arrives after a resume.
    for (const row& r : {row{0, "Device connection lost.", "Please power cycle the audio device and try again"},
                        row{3, "", ""}}) {
        SCOPED_TRACE(r.err);
        erase.on_error(static_cast<qor::upload_proc::err_t>(r.err));
        settle();
        EXPECT_EQ(prompt().get_title(), r.title);
        EXPECT_EQ(prompt().get_message(), r.message);
        EXPECT_EQ(prompt_buttons(), (QStringList{"Retry", "Cancel"}));
        ASSERT_TRUE(answer("Retry"));
        EXPECT_EQ(erase.calls.back(), "resume");
    }
    erase.on_error(qor::upload_proc::connection_failed);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    EXPECT_EQ(erase.calls.back(), "cancel");
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
}

TEST_F(reset_equalization_screen, an_ending_posted_after_the_step_was_left_moves_nothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(answer("Cancel"));
    ASSERT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    // Moves on from the launch screen, because a late ending that wrongly returned to launch could
    // not be noticed while already there.
    back().set_current_data_terminal_state(qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DISCOVERY);
    settle();
    ASSERT_EQ(back().get_current_state(), APP_STATE::DATA_TERMINAL);
    // Both endings are reported, although the step was left before either arrived.
    erase.on_canceled();
    erase.on_done();
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::DATA_TERMINAL);
    EXPECT_FALSE(prompt().get_active());
}

}  // namespace
