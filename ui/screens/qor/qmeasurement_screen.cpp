/*
 * Runs the full measurement of one profile and shows its progress. on_idle copies the document's
 * metadata, curves and delays into members, creates the procedure and starts it; the procedure
 * then reports through callbacks that update the texts, the room and the graph and fill those
 * copies. The document receives them in cb_done, or in request_commit when the user leaves early.
 * run_ changes whenever a procedure is started or released, so that callbacks still queued from an
 * earlier run are ignored. Curves take a separate way through a result gate, because the measuring
 * task has to wait while they are copied.
 */
#include "ui/screens/qor/qmeasurement_screen.h"

#include <QtDebug>

#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <variant>

#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "logging/local_logger.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/profile_speakers.h"
#include "ui/qml_types/string_helper.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/screens/base/result_gate.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using proc = qor::full_measurement_proc;

qor::mini_pals::logging::LocalLogger logger("qmeasurement_screen");

QString latin1(std::string_view text) { return string_helper::from_string_view(text); }

QString number_of(qor::measurement_position const* position) {
    return QString::number(static_cast<qulonglong>(position->number()));
}

}  // namespace

// The follow-up action captures the back end only and calls a static method, so it does not depend
// on this screen's state.
qmeasurement_screen::qmeasurement_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::MEASUREMENT, APP_STATE::LAUNCH,
                  action([&back_end] { continue_after_measuring(back_end); }), sub_screen_options{1, 5, 2}),
      room_3d_(this, {}),
      graph_(qgraph::make()),
      legend_(this),
      prompt_(controller.get_prompt()) {}

// Stops the procedure while the members its callbacks use still exist.
qmeasurement_screen::~qmeasurement_screen() { release_procedure(); }

void qmeasurement_screen::continue_after_measuring(back_end_base& back_end) {
    const qor::file& document = back_end.get_file();
    // The empty check comes first, so the minimum is asked for only when there is at least one
    // profile. Below customizing_mappings the file decides which screen follows; from there on the
    // review of the current profile opens.
    if (document.profile_progress.empty() ||
        document.get_min_progress() < qor::file_progress::customizing_mappings) {
        back_end.set_current_ui_state_by_file();
    } else {
        back_end.set_current_run_qor_state(RUN_QOR_STATE::REVIEW, document.current_profile);
    }
}

QString qmeasurement_screen::region_text(qor::region_of_room region) {
    // Translated once, in the language loaded by the first measurement.
    static const std::array<QString, 6> texts{
        tr("speaker(s)"),
        tr("front of your room"),
        tr("ceiling of your room"),
        tr("back left of your room"),
        tr("back right of your room"),
        tr("invalid region of your room"),
    };
    // The enum's value is the index, so the order of the texts must follow the enum. Values past
    // the end, and negative ones, which turn into huge unsigned numbers, get the last text.
    const auto index = static_cast<std::size_t>(region);
    return index < texts.size() ? texts[index] : texts.back();
}

// Puts the top of the chart on a multiple of ten, 10 to 20 dB above the mean. A mean of 72 gives
// 87, rounded to 90; a mean of 69 gives 84, rounded to 80.
double qmeasurement_screen::chart_top(double mean_db) { return 10.0 * std::round((mean_db + 15.0) / 10.0); }

// ---- texts -----------------------------------------------------------------------------------

void qmeasurement_screen::set_status_message(QString const& text) {
    qDebug().noquote() << "qmeasurement_screen status:" << text;
    if (text != status_message_) {
        status_message_ = text;
        emit status_message_changed();
    }
}

void qmeasurement_screen::set_current_message(QString const& text, bool error) {
    qDebug().noquote() << "qmeasurement_screen message:" << text;
    // The flag changes before the text, so whoever handles current_message_changed already reads
    // the matching has_error_.
    if (error != has_error_) {
        has_error_ = error;
        emit has_error_changed();
    }
    if (text != current_message_) {
        current_message_ = text;
        emit current_message_changed();
    }
}

bool qmeasurement_screen::update_room(qor::measurement_position const* position, qor::region_of_room region,
                                      qor::speaker const* speaker) {
    // Positions are compared by pointer. The result tells cb_prompt_position whether the
    // microphone has to be moved, and a new position also restarts the sensitivity mean that
    // scales the chart.
    const bool changed = position != current_position_;
    if (changed) {
        current_position_ = position;
        sensitivity_sum_ = 0.0;
        sensitivity_count_ = 0;
    }
    region_ = region;
    current_speaker_ = speaker;
    const qor::measurement_context* context = metadata_.get_measurement_context();
    const int positions = context != nullptr ? static_cast<int>(context->get_position_count(profile_)) : 0;
    // The room gets -1 when there is no position, and NONE when the speaker or the context is
    // missing.
    room_3d_.update(room_speakers_, positions,
                    current_position_ != nullptr ? static_cast<int>(current_position_->number()) : -1,
                    speaker != nullptr && context != nullptr ? context->speaker_id(speaker, profile_)
                                                             : qor::Speaker_ID::NONE);
    return changed;
}

// Compares pointers, so the speaker must be the very object the context lists for this profile.
// Prompts and results for other speakers are passed over by the callbacks.
bool qmeasurement_screen::is_measured(qor::speaker const* speaker) const {
    return std::find(speakers_.begin(), speakers_.end(), speaker) != speakers_.end();
}

// ---- starting and leaving --------------------------------------------------------------------

void qmeasurement_screen::on_idle() {
    // The old procedure goes first, because its callbacks write into the members that are refilled
    // below.
    release_procedure();
    qor::file& document = get_file();
    profile_ = document.current_profile;
    metadata_ = document.measurement_metadata;

    const qor::measurement_context* context = metadata_.get_measurement_context();
    speakers_ = context != nullptr ? profile_speakers(*context, profile_) : std::vector<qor::speaker const*>{};
    // A profile the configuration does not measure gains no entry in the document.
    if (!speakers_.empty()) {
        measurements_ = document.measurements[profile_];
        delays_ = document.delays_ms[profile_];
    } else {
        measurements_ = {};
        delays_ = {};
    }
    room_speakers_.clear();
    // A null context left speakers_ empty above, so the loop body never dereferences it.
    for (auto const* s : speakers_) {
        room_speakers_.push_back(context->speaker_id(s, profile_));
    }
    room_3d_.set_speakers(room_speakers_);

    graph_->set_title(QString());
    legend_.removeAll();

    set_status_message(tr("Initializing"));
    set_current_message(tr("Please wait..."), false);
    // Forgets the last position, so the first prompt of this run counts as a new one and asks for
    // the microphone to be placed.
    update_room(nullptr, qor::region_of_room::INVALID, nullptr);

    // Checked before the speakers, because a null context also leaves the list empty and would
    // otherwise be logged with the wrong reason.
    if (context == nullptr) {
        fail_start(QStringLiteral("the document has no measurement configuration"));
        return;
    }
    if (speakers_.empty()) {
        fail_start(QStringLiteral("the configuration does not measure the profile"));
        return;
    }
    try {
        // Creation can throw or return null; both end in fail_start. The procedure is given the
        // data measured so far along with the profile.
        procedure_ = get_back_end().procedures().full_measurement(get_connection(), get_microphone(), context,
                                                                   metadata_, profile_, measurements_, delays_,
                                                                   document.measure_delays_ms);
    } catch (const std::exception& e) {
        fail_start(QString::fromUtf8(e.what()));
        return;
    }
    if (!procedure_) {
        fail_start(QStringLiteral("no measurement procedure"));
        return;
    }
    procedure_->start_measuring(make_callbacks());
    trigger_initialize();
}

void qmeasurement_screen::fail_start(QString const& reason) {
    QOR_LOG_ERROR(logger, "cannot measure profile {}: {}",
                  profile_ != nullptr ? std::string(profile_->name()) : std::string("(none)"),
                  reason.toStdString());
    // No procedure is running that could confirm the cancel through cb_canceled, so the
    // confirmation is sent here as well.
    trigger_cancel();
    event_canceled();
}

qor::full_measurement_proc::callbacks qmeasurement_screen::make_callbacks() {
    // Each run's callbacks carry its number. If run 3 has a callback queued when the procedure is
    // released, run_ becomes 4 and the queued call does nothing on arrival.
    const std::uint64_t run = ++run_;
    // Posted to the GUI thread; dropped there when the run has been replaced meanwhile.
    auto posted = [this, run](auto member) {
        return context::main_thread->shim([this, run, member](auto&... args) {
            if (run == run_) {
                (this->*member)(args...);
            }
        });
    };
    proc::callbacks cb;
    cb.on_prompt = posted(&qmeasurement_screen::cb_prompt_position);
    cb.on_error = posted(&qmeasurement_screen::cb_error);
    cb.on_paused = posted(&qmeasurement_screen::cb_paused);
    cb.on_canceled = posted(&qmeasurement_screen::cb_canceled);
    cb.on_complete = posted(&qmeasurement_screen::cb_done);
    cb.on_frequency_range = posted(&qmeasurement_screen::cb_frequency_range);
    cb.on_delay = posted(&qmeasurement_screen::cb_delay);
    // The task waits until the curve has been copied.
    result_gate_ = std::make_shared<result_gate>();
    // The lambda shares ownership of the gate, so the gate stays alive for a task that is still
    // inside it when result_gate_ is replaced.
    cb.on_result = [this, run, gate = result_gate_](qor::measurement_info info, qor::CCurve const& curve,
                                                      double level) {
        // The inner lambda refers to the curve by reference, which holds only because the task
        // waits here and keeps the curve alive meanwhile.
        result_gate::run(gate, [&] {
            if (run == run_) {
                cb_result(info, curve, level);
            }
        });
    };
    return cb;
}

void qmeasurement_screen::release_procedure() {
    if (!procedure_) {
        return;
    }
    // Raised first, so callbacks already queued for the GUI thread are stale from here on.
    ++run_;
    if (result_gate_) {
        // The gate has to be closed before the reset below. A task waiting in it for the GUI
        // thread would never end, while the GUI thread waits for that task.
        result_gate_->close();
    }
    // The destruction waits for the task's thread.
    procedure_->cancel();
    procedure_.reset();
}

// True means the continuation runs later, from cb_canceled. False means it will not be run from
// here, either because no procedure exists or because the procedure refused the cancel.
bool qmeasurement_screen::request_commit(std::function<void()> continuation) {
    if (!procedure_) {
        return false;
    }
    // Stored before the cancel, so it is in place when cb_canceled arrives.
    pending_continuation_ = context::main_thread->shim(std::move(continuation));
    if (procedure_->cancel()) {
        try {
            // What has been measured so far is moved into the document; on_idle refills the
            // members on the next visit. A failure here is only logged, so it does not keep the
            // user from leaving.
            get_file().profile_measurement_partial_complete(profile_, std::move(metadata_), std::move(measurements_),
                                                            std::move(delays_));
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(logger, "keeping the partial measurement failed: {}", e.what());
        }
        return true;
    }
    pending_continuation_ = nullptr;
    return false;
}

// The measuring itself runs in the procedure's task, so starting and resuming both come down to
// letting it go on.
void qmeasurement_screen::do_work() {
    if (procedure_) {
        procedure_->resume();
    }
}

// True only says that the cancel was accepted; the state changes later, when cb_canceled reports
// it.
bool qmeasurement_screen::do_request_cancel() { return procedure_ ? procedure_->cancel() : false; }

void qmeasurement_screen::do_pause() {
    if (procedure_) {
        procedure_->pause();
    }
}

void qmeasurement_screen::on_exit() {
    // Released before the legend is cleared, so no late result can add an entry to it.
    release_procedure();
    legend_.removeAll();
}

void qmeasurement_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Measurement Help"),
        tr("The Measurement step plays a series of tones through each speaker channel and records the resulting "
           "output for later use when calculating QOR corrections. This process will be repeated at multiple "
           "positions (we recommend measuring 5 positions for most rooms).\n\nPlease pay careful attention to the "
           "onscreen instructions during this process. These instructions vary depending on the model of QOR "
           "compatible microphone that is being used. Following these instructions will result in better QOR "
           "corrections."));
}

// ---- the procedure's callbacks -----------------------------------------------------------------

void qmeasurement_screen::cb_prompt_position(qor::measurement_info info, qor::region_of_room region) {
    if (is_measured(info.speaker)) {
        // With two speakers and two positions, the first speaker at each position pauses here for
        // the user, while the second finds the position unchanged and goes on at once. update_room
        // also refreshes the room, so it has to be called in either case.
        if (update_room(info.position, region, info.speaker)) {
            const QString position = number_of(info.position);
            set_status_message(tr("Measuring from position %1").arg(position));
            set_current_message(tr("From position %1 hold the microphone at ear level and point it directly "
                                   "towards the ceiling. Adjust the microphone's front face towards the %2.")
                                    .arg(position, region_text(region)),
                                false);
            // The user places the microphone; Start or Resume goes on.
            event_paused();
            return;
        }
        if (current_speaker_ != nullptr && current_position_ != nullptr) {
            set_status_message(
                tr("Measuring %1 from position %2").arg(latin1(current_speaker_->name()), number_of(current_position_)));
        }
        set_current_message(tr("Please wait while measuring..."), false);
    }
    // Reached for an unchanged position and for speakers outside the list: neither needs the user,
    // so the procedure is told to go on.
    if (procedure_) {
        procedure_->resume();
    }
}

void qmeasurement_screen::show_decision_prompt(QString const& message, bool* accept, bool retry, bool go_on,
                                               bool abort) {
    const std::uint64_t run = run_;
    // The prompt can stay open longer than the run that raised it, so the run is checked again
    // when a button is pressed. accept comes from the procedure and may be written only while that
    // procedure exists. The answer is stored before resume, so the task finds it when it goes on.
    auto answer = [this, run, accept](bool value) {
        return [this, run, accept, value] {
            if (run != run_ || !procedure_) {
                return;
            }
            *accept = value;
            procedure_->resume();
        };
    };
    auto nothing = [] {};
    // Retry answers false and Continue answers true. A choice that is not offered gets an empty
    // label and an action that does nothing.
    prompt_->display_async(tr("Attention Needed"), message, retry ? tr("Retry") : QString(),
                           retry ? action(answer(false)) : action(nothing), go_on ? tr("Continue") : QString(),
                           go_on ? action(answer(true)) : action(nothing), abort ? tr("Abort") : QString(),
                           abort ? action([this, run] {
                               if (run == run_) {
                                   event_paused();
                                   trigger_cancel();
                               }
                           })
                                 : action(nothing));
}

// Codes 2 to 5 set a text and go on to the second switch, which asks for a decision; the others
// only change the messages, some of them pausing the step, and return. For example, code 4 with a
// level argument of 6 asks to turn the subwoofer up by about 6dB and offers Retry and Continue.
void qmeasurement_screen::cb_error(err_t code, error_argument argument) {
    bool* accept = nullptr;
    QString distance_message;
    QString level;
    if (const auto* distance = std::get_if<proc::err_speaker_distance_argument>(&argument)) {
        accept = distance->accept;
        distance_message = latin1(distance->message);
    } else if (const auto* level_argument = std::get_if<proc::err_level_argument>(&argument)) {
        accept = level_argument->accept;
        level = QString::number(level_argument->difference_db);
    }
    const bool distance_code = code == 2 || code == 3;
    const bool level_code = code == 4 || code == 5;
    // A decision is asked only through the argument of its own kind.
    if ((distance_code && !std::holds_alternative<proc::err_speaker_distance_argument>(argument)) ||
        (level_code && !std::holds_alternative<proc::err_level_argument>(argument))) {
        // Code 4 arriving with a distance argument, for instance, loses its flag here and is shown
        // as a plain message instead of a question.
        accept = nullptr;
    }

    QString text;
    switch (code) {
        case 0:
            set_current_message(tr("Excessive background noise or insufficient volume level."), false);
            return;
        case 1:
            set_status_message(tr("QOR is ready to measure relative delays. Place the microphone in the primary "
                                  "listening position and click resume."));
            set_current_message(QString(), false);
            room_3d_.set_current_speaker(qor::Speaker_ID::NONE);
            event_paused();
            return;
        case 2: text = tr("Speaker distance measurement failed: %1").arg(distance_message); break;
        case 3:
            text = tr("QORT will switch to relative delays. This is not an issue, your system will be properly time "
                      "aligned. Click Continue to move forward.");
            break;
        case 4:
            text = tr("Your subwoofer's volume is too low. Please turn its volume up by about %1dB and retry or click "
                      "continue to move forward.")
                       .arg(level);
            break;
        case 5:
            text = tr("Your subwoofer's volume is too high. Please turn its volume down by about %1dB and retry or "
                      "click continue to move forward.")
                       .arg(level);
            break;
        case 6: set_current_message(tr("Continuing measurement from previous position."), false); return;
        case 7:
        // These are marked as errors and pause the step, so the user can check the connections
        // before resuming.
        case 9:
            set_current_message(tr("QOR could not complete measuring due to a critical audio problem. Check "
                                   "microphone and speaker connections."),
                                true);
            event_paused();
            return;
        case 8:
            set_current_message(tr("Unable to discover audio devices. Check network connections."), true);
            event_paused();
            return;
        case 10:
            set_current_message(tr("Measurement is paused, press resume to continue"), false);
            event_paused();
            return;
        // An unknown code clears the message and does not pause.
        default: set_current_message(QString(), false); return;
    }
    // Without a flag there is nowhere to put an answer, so the text is shown without a prompt and
    // without pausing.
    if (accept == nullptr) {
        set_current_message(text, false);
        return;
    }
    switch (code) {
        // A failed distance measurement can be repeated or aborted but not skipped; the switch to
        // relative delays can only be confirmed; a wrong subwoofer level can be measured again or
        // accepted.
        case 2: show_decision_prompt(text, accept, true, false, true); break;
        case 3: show_decision_prompt(text, accept, false, true, false); break;
        default: show_decision_prompt(text, accept, true, true, false); break;
    }
}

// do_pause only asks for the pause; the screen's state follows here, once the procedure reports
// it.
void qmeasurement_screen::cb_paused() { event_paused(); }

void qmeasurement_screen::cb_canceled() {
    if (pending_continuation_) {
        // Moved out and cleared before the call, because the continuation may leave this screen
        // and must not be found again by a later cancel. It takes the place of event_canceled.
        auto continuation = std::move(pending_continuation_);
        pending_continuation_ = nullptr;
        continuation();
        return;
    }
    event_canceled();
}

void qmeasurement_screen::cb_done() {
    set_status_message(tr("Measurements Complete"));
    set_current_message(tr("Resuming momentarily..."), false);
    room_3d_.clear();
    // Read before event_completed, which may change the state and hide that a cancel was pending.
    const screen_state before = get_state();
    event_completed();
    // A cancel that came too late to stop the task leaves the document as it was.
    if (before == screen_state::cancel_after_completion) {
        return;
    }
    qor::file& document = get_file();
    const qor::measurement_context* context = metadata_.get_measurement_context();
    if (document.capabilities == nullptr || context == nullptr) {
        QOR_LOG_ERROR(logger, "measurements not stored: the document has no device capabilities");
        return;
    }
    // The document clones the context it keeps; the arguments' one must outlive the call.
    std::unique_ptr<qor::measurement_context> kept = context->clone();
    try {
        // metadata_ is moved in this same call, so the arguments refer to the clone and not to the
        // context metadata_ holds. If storing fails, the error is logged and the header is still
        // updated.
        document.profile_measurement_complete({tp(), logger, *document.capabilities, *kept}, profile_,
                                              std::move(metadata_), std::move(measurements_), std::move(delays_));
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(logger, "storing the measurements failed: {}", e.what());
    }
    // The measurements just stored open the review: the header shows it during the countdown.
    get_back_end().update_header();
}

// Goes into the screen's copy of the metadata and reaches the document together with the curves.
void qmeasurement_screen::cb_frequency_range(qor::frequency_range_t range) { metadata_.set_mic_eq_range(range); }

void qmeasurement_screen::cb_delay(qor::measurement_info info, double delay_ms) { delays_[info.speaker] = delay_ms; }

void qmeasurement_screen::cb_result(qor::measurement_info info, qor::CCurve const& curve, double sensitivity_db) {
    if (!is_measured(info.speaker)) {
        return;
    }
    // This has to be a copy, since the reference is good only while the task waits. A repeated
    // measurement of the same speaker and position replaces the earlier curve.
    measurements_[info.speaker][info.position] = curve;
    graph_->set_title(tr("Position %1").arg(number_of(info.position)));
    sensitivity_sum_ += sensitivity_db;
    ++sensitivity_count_;
    // The old curves stay visible after the prompt for a new position and are cleared only when
    // its first result arrives, which is why the plotted position is tracked apart from the
    // current one.
    if (info.position != plotted_position_) {
        plotted_position_ = info.position;
        graph_->remove_all();
        legend_.removeAll();
    }
    const QString name = latin1(info.speaker->name());
    qhelpers::add_plot(graph_, name, curve);
    // The count was raised above, so the division never meets zero. Results of 68 and 76 dB at one
    // position move the top from 80 to 90, as the mean goes from 68 to 72.
    requested_top_ = chart_top(sensitivity_sum_ / static_cast<double>(sensitivity_count_));
    qhelpers::set_max(graph_, requested_top_);
    // The legend entry uses the same untranslated name as the plot and shows the translated one to
    // the user.
    legend_.add(name, string_helper::get_translation(info.speaker));
}

}  // namespace qor3_qml_cpp
