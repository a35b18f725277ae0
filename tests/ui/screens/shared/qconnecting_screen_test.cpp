// The connecting step over a scripted connect-and-query: its texts, the passcode requests, the
// errors, the cancellation and the wizard's measurement-context query.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "screens/shared/fake_dev_info.h"
#include "support/gui_wait.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using qor::discovery_and_query_proc;
using qor3_qml_cpp::qconnecting_screen;
using qor3_qml_cpp::screen_state;

// What the screen handed to the core, and what the core's cancel answers.
struct scripted_connection {
    // Counts launches of the connect-and-query procedure. A test reads 0 as a step that never
    // began and 1 as a step that launched the core once.
    int calls = 0;
    bool prompt_for_self_update = false;
    // Keeps only whether the firmware callback was non-empty; the callback itself is not stored.
    // It starts as true, so read it together with calls, which shows that a launch has really
    // recorded it.
    bool firmware_prompt_given = true;
    // The core's answer to a cancel request. With true the screen waits in cancelling for the
    // canceled callback; with false it waits in cancel_after_completion until the connection
    // attempt ends by itself.
    bool cancel_answer = true;
    int cancels = 0;
    // These callbacks are empty until the step has been activated, and calling an empty
    // std::function throws, so a test must start the step before it reports anything. Each further
    // launch overwrites them all.
    std::function<void()> checking;
    std::function<void(std::string, std::string)> update_started;
    std::function<void(unsigned)> progress;
    discovery_and_query_proc::passcode_callback passcode;
    std::function<void(discovery_and_query_proc::err_t)> error;
    std::function<void()> canceled;
    discovery_and_query_proc::connected_callback connected;
};

// A measurement-context query that the test finishes by hand.
class scripted_context_query : public qor::auto_meas_context_proc {
public:
    // The counter belongs to the fixture because the query object is handed over to the code under
    // test as a unique_ptr. The test keeps no pointer to it and can still see how often it was
    // started.
    explicit scripted_context_query(int& starts) : starts_(starts) {}
    void start() override { ++starts_; }
    bool cancel() override { return true; }
    void resume() override {}

private:
    int& starts_;
};

// Fixture that replaces the two procedures the connecting step launches. Neither replacement
// reports anything by itself: the constructor stores the callbacks, and each test fires them in
// the order it wants to examine. This makes every intermediate text and state observable without a
// device, a network or a timer.
class connecting_screen_test : public qor::test::back_end_test {
protected:
    connecting_screen_test() {
        procedures.connect_and_query = [this](discovery_and_query_proc&, const qor::dev_info_t&, bool self_update,
                                              discovery_and_query_proc::firmware_prompt_callback firmware,
                                              std::function<void()> checking,
                                              std::function<void(std::string, std::string)> started,
                                              std::function<void(unsigned)> progress,
                                              discovery_and_query_proc::passcode_callback passcode,
                                              std::function<void(discovery_and_query_proc::err_t)> error,
                                              std::function<void()> canceled,
                                              discovery_and_query_proc::connected_callback connected) {
            ++core.calls;
            core.prompt_for_self_update = self_update;
            // A std::function converts to bool only explicitly outside a condition, hence the
            // cast. The result is true when the screen passed a callable firmware prompt.
            core.firmware_prompt_given = static_cast<bool>(firmware);
            core.checking = std::move(checking);
            core.update_started = std::move(started);
            core.progress = std::move(progress);
            core.passcode = std::move(passcode);
            core.error = std::move(error);
            core.canceled = std::move(canceled);
            core.connected = std::move(connected);
            // The returned function is what the screen calls to cancel. It reads cancel_answer at
            // the moment of the cancel and not at launch, so a test may choose the answer at any
            // time before it triggers the cancel.
            return std::function<bool()>([this] {
                ++core.cancels;
                return core.cancel_answer;
            });
        };
        // Only the done callback is kept. The connection and the other two callbacks are ignored,
        // so a test can finish this query in one way: by handing over a context.
        procedures.auto_meas_context = [this](std::shared_ptr<qor::connection_holder>,
                                              std::function<void(qor::auto_meas_context_proc::err_t)>,
                                              std::function<void()>, qor::auto_meas_context_proc::done_callback done) {
            context_done = std::move(done);
            return std::make_unique<scripted_context_query>(context_starts);
        };
    }

    // The quick-measure mode's step, started as the back-end starts it.
    qconnecting_screen* start_quick_measure() {
        // The target must be set before activate(), since without one the step does not launch the
        // core. The file's info is filled in the order name, model, brand, serial; the titles join
        // brand and name, which gives "Brand B Living Room".
        back().set_target(qor::test::make_device("Living Room"));
        back().get_file().info = {"Living Room", "Model M", "Brand B", "S1"};
        qconnecting_screen* s = back().get_run_quick_measure_controller()->get_connecting_screen();
        s->activate();
        return s;
    }

    // A core callback's effect, which reaches the screen through the GUI thread's queue.
    template <class F>
    void deliver(F&& f) {
        // Runs the callback on the test's own thread and then empties the event queue. The second
        // pass handles work that was queued while the first one ran. Expectations placed after
        // deliver() therefore see the finished effect.
        f();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    scripted_connection core;
    int context_starts = 0;
    // Empty until the wizard builds a context query, so a test asserts that it is set before
    // calling it.
    qor::auto_meas_context_proc::done_callback context_done;
};

TEST_F(connecting_screen_test, the_step_starts_connecting_at_once_with_the_stored_names) {
    qconnecting_screen* s = start_quick_measure();
    // No events are processed before this check: activate() launches the core directly, and the
    // stored callbacks are ready as soon as it returns.
    EXPECT_EQ(core.calls, 1);
    EXPECT_TRUE(core.prompt_for_self_update);
    // Quick measure offers a newer firmware while connecting.
    EXPECT_TRUE(core.firmware_prompt_given);
    EXPECT_EQ(s->get_state(), screen_state::working);
    EXPECT_EQ(s->get_title(), "Connecting to Brand B Living Room");
    EXPECT_EQ(s->get_message(), "Please wait while connecting");
    deliver([&] { core.checking(); });
    EXPECT_EQ(s->get_title(), "Brand B Living Room is checking for an OTA firmware update");
    deliver([&] { core.update_started("1.0", "1.1"); });
    EXPECT_EQ(s->get_title(), "Updating Brand B Living Room");
    EXPECT_EQ(s->get_message(), "Please wait while updating");
}

TEST_F(connecting_screen_test, update_progress_shows_the_percentage_and_the_restart) {
    struct row {
        unsigned percent;
        const char* message;
    };
    // The rows run in order on one screen, so each starts from the text the previous row left. 0
    // after 37 must keep "37%", and 1 after 100 must replace the restart text with a percentage
    // again, which shows that the restart text is not final.
    const row rows[] = {
        {37, "Updating device 37%"},
        {0, "Updating device 37%"},  // 0 changes nothing
        {100, "Please wait while restarting the device"},
        {1, "Updating device 1%"},
    };
    qconnecting_screen* s = start_quick_measure();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.percent);
        deliver([&] { core.progress(r.percent); });
        EXPECT_EQ(s->get_message().toStdString(), r.message);
    }
}

TEST_F(connecting_screen_test, each_error_code_has_its_message) {
    struct row {
        int code;
        const char* message;
    };
    // Only the text for 0 contains the device name passed in. 5 has no message of its own and
    // yields an empty string.
    const row rows[] = {
        {0, "Living Room needs a firmware update to work with this version of QOR Talvane"},
        {1, "A network error has occurred"},
        {2, "Unable to connect to the device"},
        {3, "An internal error has occurred"},
        {4, "Unable to update the device"},
        {5, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(qconnecting_screen::error_text(static_cast<discovery_and_query_proc::err_t>(r.code), "Living Room")
                      .toStdString(),
                  r.message);
    }
}

TEST_F(connecting_screen_test, an_error_prompt_ends_the_step_cancelled_after_ok) {
    qconnecting_screen* s = start_quick_measure();
    // The same code is 2 in the table of error texts above, so the prompt must show "Unable to
    // connect to the device".
    deliver([&] { core.error(discovery_and_query_proc::connection_failed); });
    qor3_qml_cpp::qprompt* prompt = back().get_prompt();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_title(), "Connection Error");
    EXPECT_EQ(prompt->get_message(), "Unable to connect to the device");
    EXPECT_EQ(prompt->get_primary_button()->get_text(), "OK");
    EXPECT_TRUE(prompt->get_secondary_button()->get_text().isEmpty());
    // Pressing OK is what moves the step to canceled. The prompt has no second button text, so the
    // user is offered no other way on.
    prompt->get_primary_button()->invoke_action();
    EXPECT_EQ(s->get_state(), screen_state::canceled);
    // The attempt is over: Cancel no longer asks the core.
    s->get_cancel_button()->stop_countdown();
    EXPECT_EQ(core.cancels, 0);
}

TEST_F(connecting_screen_test, of_two_passcode_requests_only_the_latest_is_answered_once) {
    qconnecting_screen* s = start_quick_measure();
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Each request brings its own reply function. The two vectors record which of them was called
    // and with what, so a reply sent to the wrong request would show up.
    deliver([&] { core.passcode([&](std::string p) { first.push_back(std::move(p)); }); });
    EXPECT_TRUE(s->get_needs_passcode());
    EXPECT_EQ(s->get_passcode_length(), 4);
    deliver([&] { core.passcode([&](std::string p) { second.push_back(std::move(p)); }); });
    // Two digits are accepted although the length is 4: the length is an upper limit, not a
    // required size. This first answer uses up the pending request, so "34" reaches neither reply
    // function.
    s->try_passcode("12");
    s->try_passcode("34");
    EXPECT_FALSE(s->get_needs_passcode());
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"12"});
}

TEST_F(connecting_screen_test, a_passcode_longer_than_the_field_allows_is_cut_to_its_length) {
    qconnecting_screen* s = start_quick_measure();
    std::vector<std::string> sent;
    deliver([&] { core.passcode([&](std::string p) { sent.push_back(std::move(p)); }); });
    // Six digits against a limit of four: the first four are sent and "56" is dropped. The entry
    // is shortened, not refused.
    s->try_passcode(QStringLiteral("123456"));
    EXPECT_EQ(sent, std::vector<std::string>{"1234"});
}

TEST_F(connecting_screen_test, cancel_waits_for_the_core_or_for_completion_as_the_core_answers) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        core.cancel_answer = accepted;
        qconnecting_screen* s = start_quick_measure();
        // Leaves a passcode request open, so that the check after the cancel proves that
        // cancelling also withdraws the request.
        deliver([&] { core.passcode([](std::string) {}); });
        // Both rounds share one counter, so the second round must compare with the value it
        // started from and not with 1.
        const int cancels_before = core.cancels;
        s->trigger_cancel();
        EXPECT_EQ(core.cancels, cancels_before + 1);
        EXPECT_FALSE(s->get_needs_passcode());
        EXPECT_EQ(s->get_title(), "Disconnecting from Brand B Living Room");
        EXPECT_EQ(s->get_message(), "Please wait while cancelling connection");
        EXPECT_EQ(s->get_state(), accepted ? screen_state::cancelling : screen_state::cancel_after_completion);
        if (accepted) {
            deliver([&] { core.canceled(); });
        } else {
            // The core refused to cancel and the connection succeeds after all. The screen must
            // still end as canceled and not as complete, because the user has asked to leave.
            deliver([&] { core.connected(std::make_shared<qor::connection_holder>()); });
        }
        EXPECT_EQ(s->get_state(), screen_state::canceled);
        // Leaves the step so that the next round's activate() begins a new attempt with fresh
        // callbacks.
        s->deactivate();
    }
}

TEST_F(connecting_screen_test, a_report_of_a_step_already_left_changes_nothing) {
    qconnecting_screen* s = start_quick_measure();
    // The copy keeps the attempt's callback callable after the screen has been left, as for a core
    // that reports late. The screen must ignore it and open no prompt.
    auto late_error = core.error;
    s->deactivate();
    deliver([&] { late_error(discovery_and_query_proc::network_error); });
    EXPECT_FALSE(back().get_prompt()->get_active());
}

TEST_F(connecting_screen_test, a_tool_step_completes_on_the_connection) {
    qconnecting_screen* s = start_quick_measure();
    auto holder = std::make_shared<qor::connection_holder>();
    deliver([&] { core.connected(holder); });
    // The back-end must hold the very same holder that the core delivered, since the comparison is
    // between shared pointers.
    EXPECT_EQ(back().get_connection(), holder);
    EXPECT_EQ(s->get_title(), "Connected to device Brand B Living Room");
    EXPECT_EQ(s->get_message(), "Connection complete");
    EXPECT_EQ(s->get_state(), screen_state::complete);
    // In quick measure the connection alone completes the step. The measurement-context query
    // belongs to the wizard and must not have been started.
    EXPECT_EQ(context_starts, 0);
}

TEST_F(connecting_screen_test, the_wizard_queries_a_new_documents_context_and_keeps_an_existing_one) {
    back().set_target(qor::test::make_device("Living Room"));
    qconnecting_screen* s = back().get_run_qor_controller()->get_connecting_screen();

    s->activate();
    // For a document without a context the connection is only half of the step: the wizard goes on
    // to the query, and the step completes when that query is done.
    deliver([&] { core.connected(std::make_shared<qor::connection_holder>()); });
    EXPECT_EQ(s->get_message(), "Querying configuration...");
    EXPECT_EQ(context_starts, 1);
    ASSERT_TRUE(context_done);
    auto context = std::make_unique<qor::test::fake_measurement_context>();
    // A value the test can recognise: reading 5 back from the document's metadata shows that the
    // delivered context was stored there.
    context->positions = 5;
    deliver([&] { context_done(std::move(context), "SC12"); });
    // The capital C matters. This text ends the path through the query, while "Connection
    // complete" ends the path without one, so the two spellings tell the paths apart.
    EXPECT_EQ(s->get_message(), "Connection Complete");
    EXPECT_EQ(s->get_state(), screen_state::complete);
    ASSERT_TRUE(back().get_file().measurement_metadata.verify_measurement_context());
    EXPECT_EQ(back().get_file().measurement_metadata.get_measurement_context()->get_position_count(nullptr), 5u);

    // Again, with the context in the document: no query.
    s->deactivate();
    s->activate();
    deliver([&] { core.connected(std::make_shared<qor::connection_holder>()); });
    EXPECT_EQ(s->get_message(), "Connection complete");
    // The count still stands at 1 from the first visit, so the second connection started no query.
    EXPECT_EQ(context_starts, 1);
}

}  // namespace

namespace {

TEST_F(connecting_screen_test, without_a_chosen_device_the_step_does_not_start_and_stays_free_to_leave) {
    qconnecting_screen* s = back().get_run_quick_measure_controller()->get_connecting_screen();
    s->activate();
    // No target was set, so the step stops before it launches the core. It stays idle and not
    // busy, and the only trace is the prompt with the internal-error text.
    EXPECT_EQ(core.calls, 0);
    EXPECT_FALSE(s->get_busy());
    EXPECT_EQ(s->get_state(), screen_state::idle);
    ASSERT_TRUE(back().get_prompt()->get_active());
    EXPECT_EQ(back().get_prompt()->get_message(), "An internal error has occurred");
}

}  // namespace
