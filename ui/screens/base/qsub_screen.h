#pragma once
// A screen for a step that does one piece of work. It owns the step's Continue and Cancel
// buttons (each may count down and press itself) and a small state machine that decides which
// of them is enabled, busy-looking, labelled and counting, and when the derived screen's hooks
// run. Once the step is complete Continue moves the application on; once it has been cancelled
// Cancel moves it back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "ui/qml_types/qml_enums.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qtimed_button.h"

namespace qor3_qml_cpp {

struct sub_screen_options {
    // While working, Continue becomes Pause/Resume (1 = yes).
    std::int32_t pausable = 0;
    // Seconds before Continue presses itself on completion: 0 at once, negative never.
    std::int64_t continue_countdown = 0;
    // The same for Cancel once the step has been cancelled.
    std::int64_t cancel_countdown = 0;
};

enum class screen_state : std::int32_t {
    idle = 0,
    initializing = 1,
    working = 2,
    pausing = 3,
    paused = 4,
    // The work accepted a cancel and will report it.
    cancelling = 5,
    // The work cannot stop; it will report completion.
    cancel_after_completion = 6,
    canceled = 7,
    complete = 8,
};

enum class screen_event : std::int32_t {
    // Continue pressed, or its count-down ran out.
    pause_resume = 0,
    // Cancel pressed, or its count-down ran out.
    cancel = 1,
    initialize = 2,
    work_completed = 3,
    work_canceled = 4,
    work_paused = 5,
};

class qsub_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qbutton* continue_button READ get_continue_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* cancel_button READ get_cancel_button CONSTANT)
public:
    using action = std::function<void()>;

    // A wizard step: Continue and Cancel are the wizard's Continue and Back, posted to the GUI
    // thread so that they run after the event that pressed them.
    qsub_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state, sub_screen_options options);

    // Any mode. A target is a state of the screen's own mode (the mode's own switch), an
    // APP_STATE (a mode switch) or an action of its own; target actions run directly. Without a
    // next target Continue is the posted wizard Continue.
    template <class Own, class Back>
    qsub_screen(back_end_base& back_end, Own state, Back back, sub_screen_options options)
        : qsub_screen(back_end, state, action_for(back_end, back), posted_next(back_end), options, made_here{}) {}
    template <class Own, class Back, class Next>
    qsub_screen(back_end_base& back_end, Own state, Back back, Next next, sub_screen_options options)
        : qsub_screen(back_end, state, action_for(back_end, back), action_for(back_end, next), options,
                      made_here{}) {}

    // Restarts the step at idle with both buttons as they were made.
    void activate() override;
    // Stops both count-downs and lets the screen release what it holds; the step state stays.
    void deactivate() override;

    void trigger_resume_or_pause();
    void trigger_cancel();
    void trigger_initialize();
    // False when a cancel was waiting for this completion (the step then ends cancelled).
    bool event_completed();
    // Runs f first unless a cancel was waiting for this completion.
    void event_completed(const action& f);
    void event_canceled();
    void event_paused();

    screen_state get_state() const { return state_; }
    const sub_screen_options& get_options() const { return options_; }
    const action& get_next_action() const { return next_action_; }
    const action& get_back_action() const { return back_action_; }
    qtimed_button* get_continue_button() { return &continue_button_; }
    qtimed_button* get_cancel_button() { return &cancel_button_; }

    // The actions the base gives a target: the switch of its mode, or the action itself.
    static action action_for(back_end_base& back_end, APP_STATE_WRAPPER::APP_STATE target);
    static action action_for(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE target);
    static action action_for(back_end_base& back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE target);
    static action action_for(back_end_base& back_end,
                             RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE target);
    static action action_for(back_end_base& back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE target);
    static action action_for(back_end_base& back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE target);
    static action action_for(back_end_base& back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE target);
    static action action_for(back_end_base& back_end, action target);
    // The wizard's Continue and Back, posted through the main-thread context.
    static action posted_next(back_end_base& back_end);
    static action posted_previous(back_end_base& back_end);

public slots:
    void on_pause_resume_private();
    void on_cancel_private();

protected:
    // Shown: prepare, or start at once with trigger_resume_or_pause().
    virtual void on_idle() = 0;
    // Start the work; report its end with event_completed, event_canceled or event_paused.
    virtual void do_work() = 0;
    // True when the running work will stop and report work_canceled; false when it cannot stop
    // and will report work_completed.
    virtual bool do_request_cancel() = 0;
    // Ask the running work to pause; it reports work_paused.
    virtual void do_pause();
    // Release what the step holds.
    virtual void on_exit() = 0;

    void setup_signals_and_slots();
    void eventimpl(screen_event event);

private:
    struct made_here {};
    template <class Own>
    qsub_screen(back_end_base& back_end, Own state, action back, action next, sub_screen_options options, made_here)
        : qscreen_base(back_end, state),
          options_(options),
          next_action_(std::move(next)),
          back_action_(std::move(back)),
          continue_button_(this, continue_text(), std::chrono::seconds(options.continue_countdown)),
          cancel_button_(this, cancel_text(), std::chrono::seconds(options.cancel_countdown)) {
        setup_signals_and_slots();
    }

    static QString continue_text();
    static QString cancel_text();

    void enter(screen_state state);
    // Cancel while the work runs: it either stops or runs to its end.
    void cancel_running_work();
    void set_continue_text(screen_state state);

    sub_screen_options options_;
    screen_state state_ = screen_state::idle;
    action next_action_;
    action back_action_;
    bool first_start_ = true;
    qtimed_button continue_button_;
    qtimed_button cancel_button_;
};

}  // namespace qor3_qml_cpp
