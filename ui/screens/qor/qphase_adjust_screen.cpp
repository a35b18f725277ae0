/*
 * Runs one phase calibration for as long as the step is shown and turns its callbacks into chart
 * curves, status texts and state changes. Entering the step clears what the last run left, creates
 * a new calibrator and hands it the callbacks; the base class then calls do_work, which resumes
 * the run or, with no calibrator, reports the error. Curves arrive through a gate that holds the
 * run's thread until they are drawn. The run ends in either ended or complete, and finished_ lets
 * only the first of them act. A move requested during a run is parked in continuation_ until ended
 * makes it.
 */
#include "ui/screens/qor/qphase_adjust_screen.h"

#include <cmath>
#include <exception>
#include <utility>

#include "file_management/file.h"
#include "logging/local_logger.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/screens/base/result_gate.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using proc = qor::auto_phase_calibrator_proc;

qor::mini_pals::logging::LocalLogger logger("qphase_adjust_screen");

}  // namespace

qphase_adjust_screen::qphase_adjust_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::PHASE_ADJUST, RUN_QOR_STATE::REVIEW, sub_screen_options{1, 0, 0}),
      graph_(qgraph::make(tr("Automatic Phase Adjust"))),
      legend_(this),
      prompt_(controller.get_prompt()) {}

// Member destruction alone would leave the gate open, and a run waiting there to hand over a curve
// could keep the calibrator's destruction waiting.
qphase_adjust_screen::~qphase_adjust_screen() { release_procedure(); }

// 'g' drops trailing zeros from the phase while the rating keeps two decimals: phase 22.5 rated
// 71.046 gives "22.5 (71.05)".
QString qphase_adjust_screen::curve_name(double phase, double weighted) {
    return QStringLiteral("%1 (%2)").arg(QString::number(phase, 'g'), QString::number(weighted, 'f', 2));
}

// Rounds 15 dB above the rating to the nearest 10, halves away from zero: 72.4 gives 8.74, so 90,
// and 64 gives 7.9, so 80.
double qphase_adjust_screen::chart_top(double weighted) { return 10.0 * std::round((weighted + 15.0) / 10.0); }

// Both values are set before the signal because has_error shares status_message's notification: a
// view reading either one then gets a matching pair.
void qphase_adjust_screen::set_status(QString text, bool error) {
    status_message_ = std::move(text);
    has_error_ = error;
    emit status_message_changed();
}

// ---- starting and leaving --------------------------------------------------------------------

void qphase_adjust_screen::release_procedure() {
    // The order matters. Renewing drops callbacks already posted, and closing the gate frees a run
    // waiting for this thread to draw; resetting first would have this thread wait for a run that
    // waits for it.
    callbacks_.renew();
    if (curve_gate_) {
        curve_gate_->close();
    }
    // The destruction cancels the run and waits for its task.
    procedure_.reset();
}

void qphase_adjust_screen::on_idle() {
    set_status(tr("Please wait while initializing ..."), false);
    qhelpers::remove_all_plots(graph_);
    legend_.removeAll();
    trials_ = 0;
    finished_ = false;
    continuation_ = nullptr;
    release_procedure();

    // An exception and a null result end alike: procedure_ stays empty, which the other methods
    // take to mean that nothing can run.
    try {
        procedure_ = get_back_end().procedures().auto_phase_calibrator(get_connection(), get_microphone(), get_file());
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(logger, "cannot start the phase adjustment: {}", e.what());
    }
    if (!procedure_) {
        // Nothing can run: the step rests on the error until the user leaves it.
        trigger_resume_or_pause();
        return;
    }
    // The two curve calls make the run wait until the chart has the curve.
    curve_gate_ = std::make_shared<result_gate>();
    const auto handed_over = [this](void (qphase_adjust_screen::*member)(qor::speaker const*, qor::CCurve const&,
                                                                          double, double)) {
        // The gate is captured by value, so each callback keeps the gate of its own run even after
        // curve_gate_ points to a later one.
        return [this, member, gate = curve_gate_](qor::speaker const* s, qor::CCurve const& curve, double weighted,
                                                  double phase) {
            result_gate::run(gate, [&] { (this->*member)(s, curve, weighted, phase); });
        };
    };
    procedure_->start_measuring(callbacks_.shim(this, &qphase_adjust_screen::prompt_start),
                                handed_over(&qphase_adjust_screen::first_curve),
                                handed_over(&qphase_adjust_screen::next_curve),
                                callbacks_.shim(this, &qphase_adjust_screen::error),
                                callbacks_.shim(this, &qphase_adjust_screen::paused),
                                callbacks_.shim(this, &qphase_adjust_screen::ended),
                                callbacks_.shim(this, &qphase_adjust_screen::complete));
    trigger_resume_or_pause();
}

void qphase_adjust_screen::do_work() {
    if (!procedure_) {
        set_status(tr("Unable to discover audio devices. Check network connections."), true);
        event_paused();
        return;
    }
    set_status(tr("Please wait while measuring ..."), false);
    procedure_->resume();
}

bool qphase_adjust_screen::do_request_cancel() {
    // With a run, the cancel is only requested here and ended arrives from the calibrator.
    if (!procedure_) {
        // Nothing runs that could report its end: the end is reported here, after the cancel.
        callbacks_.shim(this, &qphase_adjust_screen::ended)();
        return true;
    }
    return procedure_->cancel();
}

void qphase_adjust_screen::do_pause() {
    if (procedure_) {
        // Only a request: the step becomes paused when the calibrator answers through paused.
        procedure_->pause();
    }
}

// The calibrator stays until the step is shown again.
void qphase_adjust_screen::on_exit() {}

bool qphase_adjust_screen::request_commit(std::function<void()> continuation) {
    // False lets the caller leave at once; true makes it wait until ended runs the continuation.
    if (finished_ || !procedure_) {
        return false;
    }
    // Stored before the cancel so that ended finds it, and dropped again if the cancel is refused,
    // or a later end would make a move nobody is waiting for.
    continuation_ = std::move(continuation);
    if (procedure_->cancel()) {
        return true;
    }
    continuation_ = nullptr;
    return false;
}

void qphase_adjust_screen::show_help() {
    prompt_->display_async_ok_prompt(tr("Automatic Phase Adjust Help"), tr("<Automatic Phase Adjust Help message>"));
}

// ---- the calibrator's callbacks ------------------------------------------------------------------

void qphase_adjust_screen::prompt_start() {
    set_status(tr("From the primary listening position adjust the microphone so that its front faces towards the "
                  "front of your room"),
               false);
    // Rests until the user resumes, which leads through do_work to the calibrator's resume.
    event_paused();
}

QColor qphase_adjust_screen::trial_color(int n) {
    // Hues a golden angle apart never meet again, and neighbours differ in brightness as well.
    constexpr double golden_angle = 137.50776405;
    // Curve 3 gives 412.52, which wraps to hue 52 and, being odd, takes the darker value 160.
    const int hue = static_cast<int>(std::fmod(n * golden_angle, 360.0));
    return QColor::fromHsv(hue, 200, n % 2 == 0 ? 215 : 160);
}

void qphase_adjust_screen::plot(qor::CCurve const& curve, double weighted, double phase) {
    const QString name = curve_name(phase, weighted);
    const QColor color = trial_color(trials_++);
    qhelpers::add_plot(graph_, name, curve, color);
    legend_.add(name, QString(), color);
    // The window follows the newest curve, not the highest one on the chart.
    requested_top_ = chart_top(weighted);
    qhelpers::set_max(graph_, requested_top_);
}

void qphase_adjust_screen::first_curve(qor::speaker const*, qor::CCurve const& curve, double weighted, double phase) {
    // Each speaker's series starts on an empty chart.
    qhelpers::remove_all_plots(graph_);
    legend_.removeAll();
    trials_ = 0;
    plot(curve, weighted, phase);
}

void qphase_adjust_screen::next_curve(qor::speaker const*, qor::CCurve const& curve, double weighted, double phase) {
    plot(curve, weighted, phase);
}

void qphase_adjust_screen::error(err_t err) {
    // Codes that leave the run going only change the text; those that stop it also call
    // event_paused, so that the user can resume. A pause during capture is no error, so has_error_
    // stays false there.
    switch (static_cast<int>(err)) {
        case proc::poor_take: set_status(tr("Excessive background noise or insufficient volume level."), false); return;
        case 1: set_status(tr("Continuing measurement from the primary position."), false); return;
        case proc::critical_audio:
        case proc::recorder_failed:
            set_status(tr("QOR could not complete measuring due to a critical audio problem. Check microphone and "
                          "speaker connections."),
                       true);
            event_paused();
            return;
        case proc::command_failed:
            set_status(tr("Unable to discover audio devices. Check network connections."), true);
            event_paused();
            return;
        case proc::paused_in_capture:
            set_status(tr("Auto phase is paused, press resume to continue"), false);
            event_paused();
            return;
        case proc::not_uploaded: {
            const QString message =
                tr("You must upload QOR corrections to your device before proceeding with phase adjusments.");
            set_status(message, true);
            show_upload_needed(message);
            event_paused();
            return;
        }
        default: set_status(QString(), false); return;
    }
}

void qphase_adjust_screen::show_upload_needed(QString const& message) {
    prompt_->display_async(
        tr("QOR Corrections Upload Needed"), message, tr("Upload Now"),
        [this] {
            get_back_end().set_current_run_qor_state(RUN_QOR_STATE::UPLOAD, get_file().current_profile);
        },
        tr("Return to Review"), [this] { trigger_cancel(); });
}

void qphase_adjust_screen::paused() { event_paused(); }

void qphase_adjust_screen::ended() {
    if (finished_) {
        return;
    }
    // Set before the move, since request_commit would otherwise try to cancel the ended run again.
    finished_ = true;
    if (continuation_) {
        // Kept: the move it makes asks request_commit again, which now lets it go.
        const std::function<void()> move = continuation_;
        // Calling a local copy keeps the function alive even if the move leads to continuation_
        // being cleared.
        move();
        return;
    }
    event_canceled();
}

void qphase_adjust_screen::complete(result_t result) {
    if (finished_) {
        return;
    }
    // The filters enter the document before the prompt appears, so leaving without pressing OK
    // doesn't lose them. The step itself completes only on OK.
    get_file().phase_filters = std::move(result);
    finished_ = true;
    set_status(tr("Phase adjust complete"), false);
    prompt_->display_async_ok_prompt(tr("Phase adjust complete"), tr("<Phase adjust complete message>"),
                                     [this] { event_completed(); });
}

}  // namespace qor3_qml_cpp
