// The step screen's state machine: which event leads where from each state, what each state
// shows on the two buttons, the count-downs, and the hooks that run on the way.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "ui/screens/base/qsub_screen.h"

namespace {

using qor3_qml_cpp::RUN_QOR_STATE_WRAPPER;
using qor3_qml_cpp::screen_event;
using qor3_qml_cpp::screen_state;
using qor3_qml_cpp::sub_screen_options;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

// Turns a state into a word so that a failed comparison is readable. The enum value is the index,
// unchecked, so the names must stand in the order of screen_state, and a new state needs its name
// at the same place.
const char* name(screen_state s) {
    static const char* const names[] = {"idle",       "initializing", "working",
                                        "pausing",    "paused",       "cancelling",
                                        "cancel_after_completion",    "canceled", "complete"};
    return names[static_cast<int>(s)];
}

// A step whose work the test finishes by hand; it records the hooks it was given.
class scripted_step : public qor3_qml_cpp::qsub_screen {
public:
    // The two actions stand in for Back and Continue. Continue records the state at the moment of
    // the press, which lets a test tell a press inside a state change from one before it. Both
    // lambdas use members that do not exist until the base is built, so no button may be pressed
    // during construction.
    scripted_step(qor3_qml_cpp::back_end_base& back_end, sub_screen_options options)
        : qsub_screen(back_end, RUN_QOR_STATE::LEVELS, action([this] { ++back_presses; }),
                      action([this] { next_presses_in.push_back(get_state()); }), options) {}
    // The wizard's own Continue and Back, posted.
    scripted_step(qor3_qml_cpp::back_end_base& back_end, RUN_QOR_STATE state, sub_screen_options options)
        : qsub_screen(back_end, state, options) {}

    using qsub_screen::eventimpl;

    // The answer do_request_cancel gives: true leads running work to cancelling, false to
    // cancel_after_completion.
    bool accepts_cancel = true;
    // The hooks in the order they ran; tests clear it to look at a single step.
    std::vector<std::string> hooks;
    int back_presses = 0;
    std::vector<screen_state> next_presses_in;

protected:
    void on_idle() override { hooks.push_back("on_idle"); }
    void do_work() override { hooks.push_back("do_work"); }
    bool do_request_cancel() override {
        hooks.push_back("do_request_cancel");
        return accepts_cancel;
    }
    void do_pause() override { hooks.push_back("do_pause"); }
    void on_exit() override { hooks.push_back("on_exit"); }
};

// The events that lead from a fresh activation to each state.
const std::map<screen_state, std::vector<screen_event>> way_to = {
    {screen_state::idle, {}},
    {screen_state::initializing, {screen_event::initialize}},
    {screen_state::working, {screen_event::pause_resume}},
    {screen_state::pausing, {screen_event::pause_resume, screen_event::pause_resume}},
    {screen_state::paused, {screen_event::work_paused}},
    {screen_state::cancelling, {screen_event::cancel}},
    // With a work that cannot stop.
    {screen_state::cancel_after_completion, {screen_event::pause_resume, screen_event::cancel}},
    {screen_state::canceled, {screen_event::cancel, screen_event::work_canceled}},
    {screen_state::complete, {screen_event::initialize, screen_event::work_completed}},
};

class qsub_screen_test : public qor::test::back_end_test {
protected:
    // The options are, in order, whether the step can be paused, Continue's count-down and
    // Cancel's. The default of -1 for both means that no button presses itself, so only the events
    // a test sends move the state.
    std::unique_ptr<scripted_step> make(sub_screen_options options = {0, -1, -1}) {
        return std::make_unique<scripted_step>(back(), options);
    }
    // Walks a step from activation to the target by the events in way_to. For pausing that is
    // pause_resume twice: idle to working, then working to pausing.
    void bring_to(scripted_step& step, screen_state target) {
        step.activate();
        // Set before the events, because cancel_after_completion is reached only when the work
        // refuses to stop. For the other targets it stays true, which the table of events relies
        // on.
        step.accepts_cancel = target != screen_state::cancel_after_completion;
        for (auto e : way_to.at(target)) {
            step.eventimpl(e);
        }
        ASSERT_EQ(name(step.get_state()), std::string(name(target)));
        // Drops the hooks of the way here, so that a test sees only those its own event causes.
        step.hooks.clear();
    }
};

// What an event does: a new state, nothing (same state), or an action (state unchanged).
struct outcome {
    std::optional<screen_state> next;  // empty: stays
    int back_presses = 0;
    int next_presses = 0;
};

TEST_F(qsub_screen_test, every_event_in_every_state) {
    using s = screen_state;
    const outcome stays{};
    // The buttons' actions are called without a change of state, so an empty next goes together
    // with one press.
    const outcome back_action{std::nullopt, 1, 0};
    const outcome next_action{std::nullopt, 0, 1};
    const auto to = [](s state) { return outcome{state}; };
    // Columns: pause_resume, cancel, initialize, work_completed, work_canceled, work_paused. A
    // cancel of running work is accepted here (do_request_cancel true).
    const std::map<s, std::vector<outcome>> table = {
        {s::idle, {to(s::working), to(s::cancelling), to(s::initializing), stays, stays, to(s::paused)}},
        {s::initializing, {to(s::paused), to(s::cancelling), stays, to(s::complete), stays, to(s::paused)}},
        {s::working,
         {to(s::pausing), to(s::cancelling), to(s::initializing), to(s::complete), to(s::canceled), to(s::paused)}},
        {s::pausing, {stays, to(s::cancelling), stays, to(s::complete), stays, to(s::paused)}},
        {s::paused, {to(s::working), to(s::cancelling), stays, stays, stays, stays}},
        {s::cancelling, {stays, stays, stays, stays, to(s::canceled), stays}},
        {s::cancel_after_completion, {stays, stays, stays, to(s::canceled), stays, stays}},
        {s::canceled, {stays, back_action, stays, stays, stays, stays}},
        {s::complete, {next_action, back_action, stays, stays, stays, stays}},
    };
    for (const auto& [from, row] : table) {
        // The number is cast to screen_event, so the table's columns must follow the order of that
        // enum; a seventh event needs another column and a higher bound here. With nine states
        // this makes 54 combinations.
        for (int e = 0; e < 6; ++e) {
            SCOPED_TRACE(std::string(name(from)) + " event " + std::to_string(e));
            // A fresh step for each combination, as the event under test may have moved the last
            // one or pressed a button.
            auto step = make();
            bring_to(*step, from);
            step->eventimpl(static_cast<screen_event>(e));
            const outcome& want = row[static_cast<std::size_t>(e)];
            EXPECT_EQ(name(step->get_state()), std::string(name(want.next.value_or(from))));
            EXPECT_EQ(step->back_presses, want.back_presses);
            EXPECT_EQ(static_cast<int>(step->next_presses_in.size()), want.next_presses);
        }
    }
}

TEST_F(qsub_screen_test, a_cancel_of_running_work_asks_the_work_whether_it_can_stop) {
    using s = screen_state;
    for (auto from : {s::working, s::pausing, s::paused}) {
        for (bool accepts : {true, false}) {
            SCOPED_TRACE(std::string(name(from)) + (accepts ? " stops" : " cannot stop"));
            auto step = make();
            bring_to(*step, from);
            // Set after bring_to, which has just reset it to suit its target.
            step->accepts_cancel = accepts;
            step->trigger_cancel();
            // Compared as a whole list: the work is asked exactly once, even when paused, and no
            // other hook runs on the way.
            EXPECT_EQ(step->hooks, std::vector<std::string>{"do_request_cancel"});
            EXPECT_EQ(name(step->get_state()), std::string(name(accepts ? s::cancelling : s::cancel_after_completion)));
        }
    }
}

TEST_F(qsub_screen_test, each_state_shows_its_buttons_and_runs_its_hook) {
    using s = screen_state;
    struct row {
        screen_state state;
        bool busy;
        bool continue_enabled;           // not pausable
        bool continue_enabled_pausable;  // pausable
        bool continue_loading;
        bool cancel_enabled;
        bool cancel_loading;
        bool continue_counts;
        bool cancel_counts;
        const char* hook;  // the entry hook
        // On a pausable screen the text depends on the way taken as well as on the state, so these
        // values hold only for the paths in way_to.
        const char* pausable_text;  // Continue's text on a pausable screen, reached this way
    };
    const row rows[] = {
        {s::idle, false, true, true, false, true, false, false, false, "on_idle", "Start"},
        {s::initializing, true, false, false, true, false, false, false, false, "", "Start"},
        {s::working, true, false, true, false, true, false, false, false, "do_work", "Pause"},
        {s::pausing, true, false, false, true, false, false, false, false, "do_pause", "Pausing"},
        {s::paused, false, true, true, false, true, false, false, false, "", "Resume"},
        {s::cancelling, true, false, false, false, false, true, false, false, "", "Pausing"},
        {s::cancel_after_completion, true, false, false, false, false, true, false, false, "", "Pausing"},
        {s::canceled, false, false, false, false, true, false, false, true, "", "Resume"},
        // Initialising set "first start" again, so the completed step offers a new start.
        {s::complete, false, true, true, false, true, false, true, false, "", "Start (5)"},
    };
    for (const auto& r : rows) {
        for (int pausable : {0, 1}) {
            SCOPED_TRACE(std::string(name(r.state)) + (pausable ? " pausable" : ""));
            // The count-downs of 5 and 2 are long enough to be seen running. The test never lets
            // the event loop turn, so no tick arrives and the texts show the full numbers.
            auto step = make({pausable, 5, 2});
            auto* cont = step->get_continue_button();
            auto* cancel = step->get_cancel_button();
            const auto& way = way_to.at(r.state);
            step->activate();
            step->accepts_cancel = r.state != s::cancel_after_completion;
            for (std::size_t i = 0; i < way.size(); ++i) {
                // Cleared just before the last event, so what remains afterwards belongs to
                // entering the state itself.
                if (i + 1 == way.size()) {
                    step->hooks.clear();
                }
                step->eventimpl(way[i]);
            }
            if (way.empty()) {
                // activate() itself enters idle.
                EXPECT_EQ(step->hooks.back(), "on_idle");
            } else if (std::string(r.hook).empty()) {
                // A state without an entry hook may still be reached by asking the work to stop,
                // as cancel_after_completion is; that question is the only hook allowed. The
                // streamed front() is evaluated only on failure, when the list cannot be empty.
                EXPECT_TRUE(step->hooks.empty() ||
                            (step->hooks.size() == 1 && step->hooks[0] == "do_request_cancel"))
                    << step->hooks.front();
            } else {
                EXPECT_EQ(step->hooks.back(), r.hook);
            }
            EXPECT_EQ(step->get_busy(), r.busy);
            EXPECT_EQ(cont->get_enabled(), pausable ? r.continue_enabled_pausable : r.continue_enabled);
            EXPECT_EQ(cont->get_loading(), r.continue_loading);
            EXPECT_EQ(cancel->get_enabled(), r.cancel_enabled);
            EXPECT_EQ(cancel->get_loading(), r.cancel_loading);
            EXPECT_EQ(cont->counting(), r.continue_counts);
            EXPECT_EQ(cancel->counting(), r.cancel_counts);
            if (pausable) {
                EXPECT_EQ(cont->get_text().toStdString(), r.pausable_text);
            } else {
                // Without pausing, the text stays "Continue" in each state and only gains the
                // seconds while it counts.
                EXPECT_EQ(cont->get_text().toStdString(), r.continue_counts ? "Continue (5)" : "Continue");
            }
            EXPECT_EQ(cancel->get_text().toStdString(), r.cancel_counts ? "Cancel (2)" : "Cancel");
        }
    }
}

// The Continue button doubles as the pause switch here. The second press only asks for a pause:
// the text stays at "Pausing" until the work reports through event_paused that it has come to
// rest.
TEST_F(qsub_screen_test, a_pausable_step_reads_start_pause_pausing_resume) {
    auto step = make({1, -1, -1});
    auto* cont = step->get_continue_button();
    step->activate();
    EXPECT_EQ(cont->get_text(), "Start");
    step->trigger_resume_or_pause();
    EXPECT_EQ(cont->get_text(), "Pause");
    EXPECT_TRUE(cont->get_enabled()) << "Pause stays pressable while working";
    step->trigger_resume_or_pause();
    EXPECT_EQ(cont->get_text(), "Pausing");
    EXPECT_TRUE(cont->get_loading());
    step->event_paused();
    EXPECT_EQ(cont->get_text(), "Resume");
    step->trigger_resume_or_pause();
    EXPECT_EQ(cont->get_text(), "Pause");
    // A new activation starts over.
    step->activate();
    // Activating again without leaving first is enough to bring "Start" back.
    EXPECT_EQ(cont->get_text(), "Start");
    // Initialising keeps the text and lets the next rest state read "Start" again.
    step->trigger_resume_or_pause();
    step->trigger_initialize();
    EXPECT_EQ(cont->get_text(), "Pause");
    // The same event gave "Resume" above; the difference is the initialisation in between.
    step->event_paused();
    EXPECT_EQ(cont->get_text(), "Start");
}

TEST_F(qsub_screen_test, a_cancel_in_idle_stays_busy_until_the_work_reports_it) {
    auto step = make();
    step->activate();
    // Set up after activation, so it counts just the two changes to come: busy at the cancel and
    // free again once the work has reported it.
    QSignalSpy busy(step.get(), &qor3_qml_cpp::qscreen_base::busy_changed);
    step->trigger_cancel();
    EXPECT_EQ(name(step->get_state()), std::string("cancelling"));
    EXPECT_TRUE(step->get_busy());
    // In cancelling neither a completion nor a press of Continue leads anywhere; the next check
    // confirms that the step still waits.
    step->event_completed();
    step->trigger_resume_or_pause();
    EXPECT_TRUE(step->get_busy()) << "only work_canceled ends it";
    step->event_canceled();
    EXPECT_FALSE(step->get_busy());
    EXPECT_EQ(busy.count(), 2);
}

TEST_F(qsub_screen_test, a_work_that_cannot_stop_completes_into_canceled_without_its_result) {
    auto step = make();
    step->activate();
    step->trigger_resume_or_pause();
    step->accepts_cancel = false;
    step->trigger_cancel();
    EXPECT_EQ(name(step->get_state()), std::string("cancel_after_completion"));
    int results = 0;
    // The callback would take over the work's result. After a refused cancel it must not run,
    // since the user has given the result up, although the completion still ends the wait.
    step->event_completed([&] { ++results; });
    EXPECT_EQ(results, 0);
    EXPECT_EQ(name(step->get_state()), std::string("canceled"));

    // The same through the plain completion, which reports that it was not taken.
    auto other = make();
    other->activate();
    other->trigger_resume_or_pause();
    other->accepts_cancel = false;
    other->trigger_cancel();
    // False tells the caller that the completion ended a cancel and that it should not take over
    // the result.
    EXPECT_FALSE(other->event_completed());
    EXPECT_EQ(name(other->get_state()), std::string("canceled"));

    // Completed normally, the result is taken first.
    auto normal = make();
    normal->activate();
    normal->trigger_resume_or_pause();
    // Yields 10 only if the step is still working when the result is taken, so whatever reacts to
    // the complete state can already count on the result.
    normal->event_completed([&] { results = normal->get_state() == screen_state::working ? 10 : -1; });
    EXPECT_EQ(results, 10);
    EXPECT_EQ(name(normal->get_state()), std::string("complete"));
    auto plain = make();
    plain->activate();
    plain->trigger_resume_or_pause();
    EXPECT_TRUE(plain->event_completed());
}

// A count-down of 0 does not wait for the event loop: the press happens while the step enters its
// new state, before the event call returns. An action given for such a step therefore runs on top
// of that call.
TEST_F(qsub_screen_test, a_zero_count_down_presses_inside_the_state_change_and_a_negative_one_never) {
    auto step = make({0, 0, -1});
    step->activate();
    step->trigger_resume_or_pause();
    step->event_completed();
    ASSERT_EQ(step->next_presses_in.size(), 1u) << "pressed before event_completed returned";
    // The state is already set when the press comes, so the action sees complete and not working.
    EXPECT_EQ(name(step->next_presses_in[0]), std::string("complete"));

    // Cancel's count-down of -1: the user decides.
    step->activate();
    step->trigger_cancel();
    step->event_canceled();
    EXPECT_EQ(name(step->get_state()), std::string("canceled"));
    EXPECT_FALSE(step->get_cancel_button()->counting());
    // Gives anything that was posted the chance to run, so that the zero below means no press at
    // all and not merely none yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(step->back_presses, 0);

    auto zero_cancel = make({0, -1, 0});
    zero_cancel->activate();
    zero_cancel->trigger_cancel();
    zero_cancel->event_canceled();
    EXPECT_EQ(zero_cancel->back_presses, 1);
    EXPECT_TRUE(zero_cancel->next_presses_in.empty()) << "a negative Continue count-down never presses";
}

// The constructor without actions uses the wizard's own moves, which are posted to the event loop.
// With a count-down of 0 the press still comes inside event_completed, but the screen is left only
// after that call has finished.
TEST_F(qsub_screen_test, the_wizards_default_continue_is_posted_and_runs_after_the_state_change) {
    back().set_connection(std::make_shared<qor::connection_holder>());
    auto step = std::make_unique<scripted_step>(back(), RUN_QOR_STATE::SPEAKER_PROFILES, sub_screen_options{0, 0, -1});
    // Put it first in the wizard's table, ahead of the stand-in.
    auto& table = back().edit_screen_tables().run_qor;
    table.insert(table.begin(), {RUN_QOR_STATE::SPEAKER_PROFILES, step.get()});
    // Making the state current also activates its screen, which is why the step stands in idle
    // below without a call to activate().
    back().set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_PROFILES, nullptr);
    ASSERT_EQ(back().get_current_screen(), step.get());
    ASSERT_EQ(name(step->get_state()), std::string("idle"));
    step->trigger_resume_or_pause();
    step->event_completed();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::SPEAKER_PROFILES) << "not yet: the Continue is posted";
    EXPECT_EQ(name(step->get_state()), std::string("complete"));
    // Delivers the posted Continue: the wizard moves to its next state and, in leaving this
    // screen, runs its on_exit.
    QCoreApplication::processEvents();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::SPEAKER_ENABLES);
    EXPECT_EQ(step->hooks.back(), "on_exit");
}

TEST_F(qsub_screen_test, canceled_counts_down_cancel_only_and_complete_counts_down_continue_only) {
    auto step = make({0, 5, 2});
    step->activate();
    step->trigger_cancel();
    step->event_canceled();
    EXPECT_FALSE(step->get_continue_button()->get_enabled());
    EXPECT_TRUE(step->get_cancel_button()->get_enabled());
    EXPECT_TRUE(step->get_cancel_button()->counting());
    EXPECT_EQ(step->get_cancel_button()->get_text(), "Cancel (2)");
    EXPECT_FALSE(step->get_continue_button()->counting());

    // A new activation takes the step out of canceled, and Cancel's count-down ends with it, as
    // the last checks here show.
    step->activate();
    step->trigger_resume_or_pause();
    step->event_completed();
    EXPECT_TRUE(step->get_continue_button()->get_enabled());
    EXPECT_TRUE(step->get_cancel_button()->get_enabled());
    EXPECT_TRUE(step->get_continue_button()->counting());
    EXPECT_EQ(step->get_continue_button()->get_text(), "Continue (5)");
    EXPECT_FALSE(step->get_cancel_button()->counting());
    EXPECT_EQ(step->get_cancel_button()->get_text(), "Cancel");
}

TEST_F(qsub_screen_test, leaving_while_working_stops_both_count_downs_and_exits_and_a_new_visit_starts_idle) {
    auto step = make({0, 5, 2});
    step->activate();
    step->trigger_resume_or_pause();
    step->event_completed();
    ASSERT_TRUE(step->get_continue_button()->counting());
    step->hooks.clear();
    // A count-down left running would later press a button of a screen that is no longer shown.
    step->deactivate();
    EXPECT_FALSE(step->get_continue_button()->counting());
    EXPECT_FALSE(step->get_cancel_button()->counting());
    EXPECT_EQ(step->hooks, std::vector<std::string>{"on_exit"});
    EXPECT_EQ(name(step->get_state()), std::string("complete")) << "leaving does not change the step state";

    auto working = make({0, 5, 2});
    working->activate();
    working->trigger_resume_or_pause();
    working->hooks.clear();
    working->deactivate();
    // Leaving during work runs on_exit and nothing else: the work is neither asked to cancel nor
    // told to pause, so a step that must stop it has to do so in on_exit.
    EXPECT_EQ(working->hooks, std::vector<std::string>{"on_exit"});
    // Coming back does not resume the interrupted state; the step starts again in idle, free and
    // with its plain text.
    working->activate();
    EXPECT_EQ(name(working->get_state()), std::string("idle"));
    EXPECT_FALSE(working->get_busy());
    EXPECT_EQ(working->get_continue_button()->get_text(), "Continue");
}

TEST_F(qsub_screen_test, busy_changes_are_announced_once_and_an_unchanged_value_is_silent) {
    auto step = make();
    QSignalSpy busy(step.get(), &qor3_qml_cpp::qscreen_base::busy_changed);
    // A new step is not busy, so this sets the value it already has.
    step->set_busy(false);
    EXPECT_EQ(busy.count(), 0);
    step->set_busy(true);
    step->set_busy(true);
    EXPECT_EQ(busy.count(), 1);
    // Entering idle clears the flag set by hand above, which makes the second notice. Starting the
    // work makes the third, and the move to pausing adds none.
    step->activate();
    EXPECT_EQ(busy.count(), 2);
    step->trigger_resume_or_pause();
    step->trigger_resume_or_pause();  // working -> pausing: still busy
    EXPECT_EQ(busy.count(), 3);
}

TEST_F(qsub_screen_test, the_buttons_press_through_their_signals) {
    auto step = make({0, -1, -1});
    step->activate();
    // Pressed as the view would press it, through the button, which shows that each button is
    // connected to the step's own trigger.
    step->get_continue_button()->invoke_action();
    EXPECT_EQ(name(step->get_state()), std::string("working"));
    step->event_completed();
    step->get_cancel_button()->invoke_action();
    // In complete, Cancel means Back: the action runs once and no work is asked to stop.
    EXPECT_EQ(step->back_presses, 1);
}

TEST_F(qsub_screen_test, an_empty_action_raises_bad_function_call) {
    auto step = std::make_unique<scripted_step>(back(), sub_screen_options{0, -1, -1});
    step->activate();
    // The action is called without a check for emptiness, even in idle, where a completion changes
    // no state. A caller with no result to take over uses the overload without an argument.
    EXPECT_THROW(step->event_completed(qor3_qml_cpp::qsub_screen::action{}), std::bad_function_call);
}

}  // namespace
