/*
 * Runs a screen's work as a state machine steered by two buttons. Button presses, the trigger
 * calls and the work's own reports become a screen_event for eventimpl, which picks the next state
 * from the current one; enter then makes it current, brings the busy flag and the buttons into
 * line and calls the hook for idle, working or pausing. A hook may report back at once, which
 * nests another transition inside enter. A visit starts at idle in activate, and the buttons leave
 * it through back_action_ or next_action_ from canceled or complete.
 */
#include "ui/screens/base/qsub_screen.h"

#include <QCoreApplication>

#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

namespace {

// Idle, paused, canceled and complete are the resting states, where the next step is the user's;
// in the others the screen waits for its work to report.
bool is_busy(screen_state s) {
    switch (s) {
        case screen_state::initializing:
        case screen_state::working:
        case screen_state::pausing:
        case screen_state::cancelling:
        case screen_state::cancel_after_completion:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Qt looks a text up by context and source text together, so changing either here loses the
// installed translation and shows the English.
QString qsub_screen::continue_text() { return QCoreApplication::translate("qsub_screen", "Continue"); }

QString qsub_screen::cancel_text() { return QCoreApplication::translate("qsub_screen", "Cancel"); }

qsub_screen::qsub_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state,
                         sub_screen_options options)
    : qsub_screen(back_end, state, posted_previous(back_end), posted_next(back_end), options, made_here{}) {}

// The switch is made directly when the action runs, unlike posted_next and posted_previous. The
// lambda keeps a reference, so the back-end must outlive the action.
qsub_screen::action qsub_screen::action_for(back_end_base& back_end, APP_STATE_WRAPPER::APP_STATE target) {
    return [&back_end, target] { back_end.set_current_ui_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE target) {
    return [&back_end, target] { back_end.set_current_run_qor_state(target, nullptr); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end,
                                            QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE target) {
    return [&back_end, target] { back_end.set_current_quick_measure_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end,
                                            RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE target) {
    return [&back_end, target] { back_end.set_current_reset_equalization_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end,
                                            FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE target) {
    return [&back_end, target] { back_end.set_current_firmware_update_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end,
                                            PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE target) {
    return [&back_end, target] { back_end.set_current_pairing_tool_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base& back_end,
                                            DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE target) {
    return [&back_end, target] { back_end.set_current_data_terminal_state(target); };
}

qsub_screen::action qsub_screen::action_for(back_end_base&, action target) { return target; }

// The shim is made while the screen is being constructed, so context::main_thread must be set
// before any screen that uses these defaults.
qsub_screen::action qsub_screen::posted_next(back_end_base& back_end) {
    return context::main_thread->shim(&back_end_base::next_screen, &back_end);
}

qsub_screen::action qsub_screen::posted_previous(back_end_base& back_end) {
    return context::main_thread->shim(&back_end_base::previous_screen, &back_end);
}

// To be run once per screen: a second set of connections would deliver one press twice, taking
// Continue from idle to working and straight on to pausing.
void qsub_screen::setup_signals_and_slots() {
    connect(&continue_button_, &qaction::invoked, this, &qsub_screen::on_pause_resume_private);
    connect(&cancel_button_, &qaction::invoked, this, &qsub_screen::on_cancel_private);
}

void qsub_screen::on_pause_resume_private() { eventimpl(screen_event::pause_resume); }

void qsub_screen::on_cancel_private() { eventimpl(screen_event::cancel); }

void qsub_screen::activate() {
    // Set before entering idle, because set_continue_text reads it there to choose "Start" over
    // "Resume".
    first_start_ = true;
    continue_button_.reset();
    cancel_button_.reset();
    enter(screen_state::idle);
}

void qsub_screen::deactivate() {
    continue_button_.stop_countdown();
    cancel_button_.stop_countdown();
    on_exit();
}

// Without an override the screen stays in pausing until the work itself reports that it has paused
// or completed.
void qsub_screen::do_pause() {}

// Does not look at whether the button is enabled; the current state alone decides what happens.
void qsub_screen::trigger_resume_or_pause() { eventimpl(screen_event::pause_resume); }

void qsub_screen::trigger_cancel() { eventimpl(screen_event::cancel); }

void qsub_screen::trigger_initialize() { eventimpl(screen_event::initialize); }

bool qsub_screen::event_completed() {
    // Read before the event, which moves the state on to canceled. False tells the caller that a
    // cancel was waiting and that it should not carry on as after a success.
    const bool was_waiting_cancel = state_ == screen_state::cancel_after_completion;
    eventimpl(screen_event::work_completed);
    return !was_waiting_cancel;
}

// `f` runs while the state is still the old one, and is skipped when a cancel was waiting for this
// completion. If `f` itself changes the state, the completion is judged against the new one: after
// a move to paused it is ignored.
void qsub_screen::event_completed(const action& f) {
    if (state_ != screen_state::cancel_after_completion) {
        f();
    }
    eventimpl(screen_event::work_completed);
}

void qsub_screen::event_canceled() { eventimpl(screen_event::work_canceled); }

void qsub_screen::event_paused() { eventimpl(screen_event::work_paused); }

void qsub_screen::cancel_running_work() {
    // The hook is asked before the state changes, so it still sees the old busy flag. A hook
    // returning !get_busy() gives false from working, hence cancel_after_completion, and true from
    // paused, hence cancelling. It must not report the cancellation from inside the call: that
    // would be handled first and then overwritten by the state entered here.
    enter(do_request_cancel() ? screen_state::cancelling : screen_state::cancel_after_completion);
}

void qsub_screen::eventimpl(screen_event event) {
    using s = screen_state;
    using e = screen_event;
    // An event without an entry for the current state is dropped, so a late or repeated report
    // does no harm. Nothing may follow enter in these branches, since its hooks can already have
    // moved state_ further.
    switch (state_) {
        case s::idle:
            switch (event) {
                case e::pause_resume: return enter(s::working);
                case e::cancel: return enter(s::cancelling);
                case e::initialize: return enter(s::initializing);
                // Lets a step that is ready without any work rest in paused, from where
                // pause_resume starts do_work.
                case e::work_paused: return enter(s::paused);
                default: return;
            }
        case s::initializing:
            switch (event) {
                case e::pause_resume: return enter(s::paused);
                case e::cancel: return enter(s::cancelling);
                case e::work_completed: return enter(s::complete);
                case e::work_paused: return enter(s::paused);
                default: return;
            }
        case s::working:
            switch (event) {
                case e::pause_resume: return enter(s::pausing);
                case e::cancel: return cancel_running_work();
                case e::initialize: return enter(s::initializing);
                case e::work_completed: return enter(s::complete);
                case e::work_canceled: return enter(s::canceled);
                case e::work_paused: return enter(s::paused);
                default: return;
            }
        case s::pausing:
            switch (event) {
                case e::cancel: return cancel_running_work();
                case e::work_completed: return enter(s::complete);
                case e::work_paused: return enter(s::paused);
                default: return;
            }
        case s::paused:
            switch (event) {
                case e::pause_resume: return enter(s::working);
                case e::cancel: return cancel_running_work();
                default: return;
            }
        // The two waiting states end on different reports: cancelling ignores work_completed, and
        // cancel_after_completion ignores work_canceled. Work must therefore report the end that
        // matches its answer in do_request_cancel.
        case s::cancelling:
            if (event == e::work_canceled) {
                enter(s::canceled);
            }
            return;
        case s::cancel_after_completion:
            if (event == e::work_completed) {
                enter(s::canceled);
            }
            return;
        case s::canceled:
            if (event == e::cancel) {
                back_action_();
            }
            return;
        // The actions leave state_ as it is; it is the screen switch they cause that ends the
        // visit.
        case s::complete:
            if (event == e::pause_resume) {
                next_action_();
            } else if (event == e::cancel) {
                back_action_();
            }
            return;
    }
}

void qsub_screen::set_continue_text(screen_state s) {
    if (options_.pausable != 1) {
        continue_button_.reset_text();
        return;
    }
    switch (s) {
        case screen_state::working:
            continue_button_.set_text(QCoreApplication::translate("qsub_screen", "Pause"));
            return;
        case screen_state::initializing:
            // The label stays as it was, but the flag is set again: idle has used it up for its
            // own "Start", and the pause that follows initialization must say "Start" too, not
            // "Resume".
            first_start_ = true;
            return;
        case screen_state::pausing:
        case screen_state::cancelling:
        case screen_state::cancel_after_completion:
            continue_button_.set_text(QCoreApplication::translate("qsub_screen", "Pausing"));
            return;
        default:
            if (first_start_) {
                first_start_ = false;
                continue_button_.set_text(QCoreApplication::translate("qsub_screen", "Start"));
            } else {
                continue_button_.set_text(QCoreApplication::translate("qsub_screen", "Resume"));
            }
            return;
    }
}

void qsub_screen::enter(screen_state s) {
    // Set before set_busy, whose signal may run slots that look at the state.
    state_ = s;
    const bool busy = is_busy(s);
    set_busy(busy);

    // Working is the one busy state in which Continue can stay enabled, as the pause button: with
    // pausable 1 it is, with 0 it is not. Canceled rests but has nothing to continue.
    continue_button_.set_enabled(s != screen_state::canceled &&
                                 (!busy || (s == screen_state::working && options_.pausable == 1)));
    continue_button_.set_loading(s == screen_state::initializing || s == screen_state::pausing);
    set_continue_text(s);
    if (s == screen_state::complete) {
        continue_button_.start_countdown();
    } else {
        continue_button_.stop_countdown();
    }

    // Cancel stays available during work but not while initializing, pausing or already
    // cancelling.
    cancel_button_.set_enabled(s == screen_state::working || !busy);
    cancel_button_.set_loading(s == screen_state::cancelling || s == screen_state::cancel_after_completion);
    if (s == screen_state::canceled) {
        cancel_button_.start_countdown();
    } else {
        cancel_button_.stop_countdown();
    }

    // Last, because a hook may raise an event at once: do_work reporting completion runs a whole
    // nested enter for complete. Anything done after this switch would overwrite the newer state's
    // buttons with those of the older one.
    switch (s) {
        case screen_state::idle: on_idle(); break;
        case screen_state::working: do_work(); break;
        case screen_state::pausing: do_pause(); break;
        default: break;
    }
}

}  // namespace qor3_qml_cpp
