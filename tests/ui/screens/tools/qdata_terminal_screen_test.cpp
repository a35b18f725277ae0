// The data terminal over a scripted procedure: received chunks, sending, Clear, the errors and
// the two ways out (Back, and leaving the mode).

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

#include "screens/tools/tool_screen_fixture.h"
#include "ui/screens/tools/qdata_terminal_screen.h"
#include "ui/shell/qdata_terminal_controller.h"

namespace {

using qor3_qml_cpp::qdata_terminal_screen;
using DT = qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// The inherited `terminal` stands in for the procedure: a test calls its callbacks (`on_text`,
// `on_sent`, `on_error`) as the task would, then lets `settle()` deliver what was posted before it
// checks the screen.
class data_terminal_screen : public qor::test::tool_screen_test {
protected:
    qdata_terminal_screen& screen() { return *back().get_data_terminal_controller()->get_data_terminal_screen(); }

    // The fatal assertions in here only return from this helper, so each test wraps the call in
    // `ASSERT_NO_FATAL_FAILURE` to stop as well. On return the terminal screen is current and the
    // task is running.
    void enter() {
        connect_device();
        back().set_current_data_terminal_state(DT::DATA_TERMINAL);
        settle();
        ASSERT_EQ(back().get_current_screen(), &screen());
        ASSERT_TRUE(terminal.running);
    }
    void receive(const std::string& chunk) {
        terminal.on_text(chunk);
        settle();
    }

    // Holds the task's ending while a test delays it. The test's lambda copies the original
    // `on_canceled` in its capture before the assignment replaces it, so calling `later()` runs
    // the real ending.
    std::function<void()> later;
};

TEST_F(data_terminal_screen, chunks_are_appended_as_they_come_and_clear_keeps_the_command) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Made after `enter()`, so it counts this test's changes alone: three chunks give 3, and Clear
    // makes it 4.
    QSignalSpy changes(&screen(), &qdata_terminal_screen::rx_text_changed);
    receive("ab");
    receive("c\r\n");
    // Chunks are joined with nothing between them, and the line end is kept as received.
    EXPECT_EQ(screen().get_rx_text(), "abc\r\n");
    // Latin-1, byte for byte.
    receive(std::string("\xe9", 1));
    // The single byte E9 becomes U+00E9, written here as its UTF-8 pair C3 A9. Read as UTF-8, a
    // lone E9 would be an incomplete sequence and the character would be lost.
    EXPECT_EQ(screen().get_rx_text(), QString::fromUtf8("abc\r\n\xc3\xa9"));
    EXPECT_EQ(changes.count(), 3);

    screen().set_command_text("VOLUME?;");
    screen().get_clear_button()->invoke_action();
    EXPECT_EQ(screen().get_rx_text(), "");
    EXPECT_EQ(screen().get_command_text(), "VOLUME?;");
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(data_terminal_screen, a_command_goes_out_as_typed_and_send_waits_for_it) {
    ASSERT_NO_FATAL_FAILURE(enter());
    QSignalSpy typed(&screen(), &qdata_terminal_screen::command_text_changed);
    screen().set_command_text("VOL-35;");
    screen().set_command_text("VOL-35;");
    // Setting the same text again still notifies, so two equal calls count as 2.
    EXPECT_EQ(typed.count(), 2);
    screen().get_send_command_button()->invoke_action();
    EXPECT_EQ(terminal.sent, (std::vector<std::string>{"VOL-35;"}));
    // Send is off from the moment the command is handed over until `on_sent` arrives, which keeps
    // a second command from overlapping the first.
    EXPECT_FALSE(screen().get_send_command_button()->get_enabled());
    terminal.on_sent();
    settle();
    EXPECT_TRUE(screen().get_send_command_button()->get_enabled());
    // The command stays for the next send.
    EXPECT_EQ(screen().get_command_text(), "VOL-35;");
}

TEST_F(data_terminal_screen, a_failed_send_keeps_the_terminal_running) {
    ASSERT_NO_FATAL_FAILURE(enter());
    screen().set_command_text("VOL?;");
    screen().send_command();
    // The error takes the place of `on_sent`, so it also has to give Send back, as checked below
    // once the prompt is answered.
    terminal.on_error(qor::data_terminal_proc::send_failed);
    settle();
    EXPECT_EQ(prompt().get_title(), "Send Failed");
    EXPECT_EQ(prompt().get_message(), "Failed to send the message");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    ASSERT_TRUE(answer("OK"));
    EXPECT_TRUE(screen().get_send_command_button()->get_enabled());
    EXPECT_TRUE(terminal.running);
    // A failed send concerns one command only: answering the prompt must neither cancel the task
    // nor change the screen.
    EXPECT_FALSE(terminal.called("cancel"));
    EXPECT_EQ(back().get_current_screen(), &screen());
}

TEST_F(data_terminal_screen, a_lost_connection_offers_retry_and_cancel_goes_back_to_discovery) {
    ASSERT_NO_FATAL_FAILURE(enter());
    terminal.on_error(qor::data_terminal_proc::connection_lost);
    settle();
    EXPECT_EQ(prompt().get_title(), "Error");
    EXPECT_EQ(prompt().get_message(), "Lost connection to device. Check network connections.");
    EXPECT_EQ(prompt_buttons(), (QStringList{"Retry", "Cancel"}));
    ASSERT_TRUE(answer("Retry"));
    // Retry resumes the same procedure instead of starting a new one. Answering used up the
    // prompt, so the loss is reported again to reach Cancel.
    EXPECT_EQ(terminal.calls.back(), "resume");
    terminal.on_error(qor::data_terminal_proc::connection_lost);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    // Cancel moves only the inner state back to discovery; the application stays in the terminal
    // mode.
    EXPECT_EQ(back().get_current_state(), APP_STATE::DATA_TERMINAL);
    EXPECT_EQ(back().get_data_terminal_state(), DT::DISCOVERY);
}

TEST_F(data_terminal_screen, back_waits_for_the_task_to_end_then_shows_discovery) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The task ends later than the cancel, as the core's does.
    terminal.on_canceled = [this, ending = terminal.on_canceled] { later = ending; };
    screen().get_disconnect_button()->invoke_action();
    // Checked before `settle()`: the screen turns busy within the button's own call, and a second
    // press is blocked.
    EXPECT_TRUE(screen().get_busy());
    EXPECT_FALSE(screen().get_disconnect_button()->get_enabled());
    settle();
    EXPECT_EQ(back().get_data_terminal_state(), DT::DATA_TERMINAL);
    // While it winds down, nothing else moves the application.
    back().set_current_state(APP_STATE::LAUNCH, nullptr);
    // The request is refused, not postponed: after `later()` has run, the application is still in
    // the terminal mode, showing discovery.
    EXPECT_EQ(back().get_current_state(), APP_STATE::DATA_TERMINAL);

    later();
    settle();
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(back().get_current_state(), APP_STATE::DATA_TERMINAL);
    EXPECT_EQ(back().get_data_terminal_state(), DT::DISCOVERY);
    // The procedure is released once, after its ending has been delivered.
    EXPECT_EQ(terminal.destroyed, 1);
}

TEST_F(data_terminal_screen, leaving_the_mode_completes_once_the_task_has_ended) {
    ASSERT_NO_FATAL_FAILURE(enter());
    int completions = 0;
    // The completion must run exactly once. It captures a local by reference, which holds because
    // `settle()` delivers it before the test returns.
    back().set_current_state(APP_STATE::LAUNCH, [&] { ++completions; });
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(terminal.destroyed, 1);
    // A chunk the old task still posted is not shown.
    terminal.on_text("late");
    settle();
    // The script object outlives the procedure and still has its callback, so the late chunk
    // really is posted and has to be dropped on the screen's side.
    EXPECT_FALSE(screen().get_rx_text().contains("late"));
}

}  // namespace
