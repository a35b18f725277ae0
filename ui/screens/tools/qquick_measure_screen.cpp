/*
 * Runs repeated measurements of one speaker, draws the latest curve and lets the user pin curves
 * for comparison. activate() asks the procedure to prepare, the prepared report fills the profile
 * list, and choosing a profile fills the speakers and the processing switch. Start then leads to
 * results until a stop is reported. Leaving goes through cancel, cleanup and the stored
 * continuation, in that order. Curve names tie the graph, the legend and the snapshot stack
 * together.
 */
#include "ui/screens/tools/qquick_measure_screen.h"

#include <cmath>
#include <utility>

#include "logging/local_logger.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/qml_types/string_helper.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_quick_measure_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
qor::mini_pals::logging::LocalLogger logger("qquick_measure_screen");

// This name is the key by which the graph and the legend find a curve, so it is not translated;
// the text shown for a snapshot is.
QString curve_name(std::uint32_t n) { return QStringLiteral("Curve %1").arg(n); }
}  // namespace

qquick_measure_screen::qquick_measure_screen(back_end_base& back_end, qrun_quick_measure_controller& controller)
    : qscreen_base(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::QUICK_MEASURE),
      graph_(qgraph::make(tr("Quick Measure"))),
      legend_(this),
      processing_label_(tr("QOR")),
      apply_processing_(processing_label_, processing_value_, QString()),
      speaker_label_(tr("Speaker")),
      speaker_(speaker_label_, speaker_index_, speaker_labels_, QString()),
      // Never shown: the view has no label beside the profile drop-down.
      profile_label_(QStringLiteral("Profile")),
      profile_(profile_label_, profile_index_, profile_labels_, QString()),
      pin_button_(this, tr("Pin")),
      clear_snapshot_button_(this, tr("Clear Snapshot")),
      start_button_(this, tr("Start")),
      stop_button_(this, tr("Stop")),
      prompt_(controller.get_prompt()) {
    pin_button_.connect_action([this] { on_pin(); });
    clear_snapshot_button_.connect_action([this] { on_clear_snapshot(); });
    start_button_.connect_action([this] { on_start(); });
    stop_button_.connect_action([this] { on_stop(); });
    // Every notification, changed or not: selecting the first profile again re-reads it.
    profile_index_.add_monitor([this](int index) { on_profile_changed(index); });
}

qquick_measure_screen::~qquick_measure_screen() {
    // Its task calls back into the members below; it is over before they go.
    procedure_.reset();
}

// The live curve takes the number after the last pinned one: with two pinned it is "Curve 3", and
// it keeps that name from result to result until the next pin.
QString qquick_measure_screen::live_curve_name() const { return curve_name(snapshot_count_ + 1); }

// Rounds to a multiple of ten that lies 10 to 20 above the level: 72 gives 8.7, rounded to 9, so
// 90; 80 gives 9.5, rounded up to 10, so 100.
double qquick_measure_screen::chart_top_for(double level) {
    return static_cast<double>(std::lround((level + 15.0) / 10.0) * 10);
}

void qquick_measure_screen::activate() {
    // Numbering starts again at 1, which is free because deactivate() has emptied the graph, the
    // legend and the stack.
    snapshot_count_ = 0;
    commit_done_ = false;
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    if (!connection) {
        // The mode's steps always connect first; without a device there is nothing to measure.
        QOR_LOG_ERROR(logger, "Quick measure entered without a connection");
        get_back_end().previous_screen();
        return;
    }
    procedure_ = get_back_end().procedures().quick_measurement(
        connection, get_microphone(), callbacks_.shim(this, &qquick_measure_screen::cb_error),
        callbacks_.shim(this, &qquick_measure_screen::cb_stopped),
        callbacks_.shim(this, &qquick_measure_screen::cb_result));

    // The controls stay locked until cb_prepared() knows what the device can measure.
    pin_button_.set_enabled(false);
    clear_snapshot_button_.set_enabled(false);
    start_button_.set_enabled(false);
    stop_button_.set_enabled(false);
    set_rows_enabled(false);
    // Hidden until a chosen profile turns out to have switchable processing.
    apply_processing_.set_visible(false);
    set_busy(true);
    set_sensitivity(0);
    procedure_->prepare(callbacks_.shim(this, &qquick_measure_screen::cb_prepared));
}

void qquick_measure_screen::cb_prepared() {
    profiles_ = procedure_->profiles();
    profile_.set_visible(!profiles_.empty());
    std::vector<QString> labels;
    labels.reserve(profiles_.size());
    for (const auto* p : profiles_) {
        const auto name = p->name();
        // The length is passed along, so the name need not end in a zero byte.
        labels.push_back(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    profile_labels_.set_and_notify(std::move(labels));
    if (profiles_.empty()) {
        // Nothing to choose and nothing to measure: the user can only leave.
        speakers_.clear();
        speaker_labels_.set_and_notify({});
        speaker_.set_visible(false);
        processing_value_.set_and_notify(false);
        set_busy(false);
        // Set in this case too, since cb_stopped() takes false to mean that the preparation never
        // finished.
        set_interaction_enabled(true);
        prompt_->display_async_ok_prompt(tr("Error"), tr("Selected device does not support Quick Measure."));
        return;
    }
    // Notifying runs on_profile_changed(), which fills the speakers and the processing row.
    // profiles_ and the labels must therefore be in place already.
    profile_index_.set_and_notify(0);
    processing_value_.set_and_notify(false);
    profile_.set_enabled(true);
    speaker_.set_enabled(true);
    start_button_.set_enabled(true);
    set_busy(false);
    set_interaction_enabled(true);
}

// Rebuilds what depends on the profile. The procedure is checked first because it supplies the
// speakers, and an index outside the list changes nothing.
void qquick_measure_screen::on_profile_changed(int index) {
    if (!procedure_ || index < 0 || static_cast<std::size_t>(index) >= profiles_.size()) {
        return;
    }
    qor::speaker_profile const* profile = profiles_[static_cast<std::size_t>(index)];
    speakers_ = procedure_->measured_speakers(profile);
    std::vector<QString> labels;
    labels.reserve(speakers_.size());
    for (const auto* s : speakers_) {
        labels.push_back(string_helper::get_translation(s));
    }
    // Labels go in before the index, so that 0 refers to the new list and not to the previous
    // profile's speakers.
    speaker_labels_.set_and_notify(std::move(labels));
    speaker_index_.set_and_notify(0);
    // A single speaker leaves nothing to choose; the row is hidden, but index 0 still selects that
    // speaker for on_start().
    speaker_.set_visible(speakers_.size() != 1);
    const bool processing = procedure_->processing_switchable(profile);
    apply_processing_.set_visible(processing);
    apply_processing_.set_enabled(processing);
    if (!processing) {
        // Otherwise a true left from the previous profile would reach start() through a switch the
        // user cannot see.
        processing_value_.set_and_notify(false);
    }
}

// Returns null for an index outside the list, such as -1 or 2 with two profiles; on_start() and
// cb_stopped() rely on this.
qor::speaker_profile const* qquick_measure_screen::current_profile() const {
    const int i = profile_index_.get();
    return i >= 0 && static_cast<std::size_t>(i) < profiles_.size() ? profiles_[static_cast<std::size_t>(i)] : nullptr;
}

qor::speaker const* qquick_measure_screen::current_speaker() const {
    const int i = speaker_index_.get();
    return i >= 0 && static_cast<std::size_t>(i) < speakers_.size() ? speakers_[static_cast<std::size_t>(i)] : nullptr;
}

void qquick_measure_screen::set_rows_enabled(bool enabled) {
    profile_.set_enabled(enabled);
    speaker_.set_enabled(enabled);
    apply_processing_.set_enabled(enabled);
}

void qquick_measure_screen::on_start() {
    qor::speaker_profile const* profile = current_profile();
    qor::speaker const* speaker = current_speaker();
    if (!procedure_ || profile == nullptr || speaker == nullptr) {
        return;
    }
    start_button_.set_enabled(false);
    stop_button_.set_enabled(true);
    // Locked during the run, so that the rows keep showing what is being measured. cb_stopped()
    // unlocks them.
    set_rows_enabled(false);
    procedure_->start(processing_value_.get(), profile, speaker);
}

// This only asks for the end. Start is enabled again in cb_stopped(), so a new run cannot begin
// while the old one is winding down.
void qquick_measure_screen::on_stop() {
    stop_button_.set_enabled(false);
    pin_button_.set_enabled(false);
    clear_snapshot_button_.set_enabled(false);
    if (procedure_) {
        procedure_->cancel();
    }
}

void qquick_measure_screen::cb_result(qor::CCurve const& curve, double level) {
    // Pinning makes sense only once there is a curve, so the first result enables it.
    pin_button_.set_enabled(true);
    clear_snapshot_button_.set_enabled(true);
    qhelpers::add_plot(graph_, live_curve_name(), curve);
    // The scale follows the latest level, even when pinned curves were measured at another one.
    qhelpers::set_max(graph_, chart_top_for(level));
    set_sensitivity(level);
}

// Nothing is copied: the curve already drawn under the live name becomes the snapshot, and raising
// the count sends later results to a new name. At count 0, "Curve 1" is listed as "Snapshot 1" and
// the next result draws "Curve 2".
void qquick_measure_screen::on_pin() {
    const std::uint32_t n = snapshot_count_ + 1;
    legend_.add(curve_name(n), tr("Snapshot %1").arg(n));
    snapshot_stack_.push_back(static_cast<int>(n));
    snapshot_count_ = n;
}

// Removes the latest snapshot first. The count is not lowered: after pinning 1 and 2, clearing
// removes "Curve 2" while the live curve stays "Curve 3". Lowering it would rename the live curve
// and leave its old plot behind.
void qquick_measure_screen::on_clear_snapshot() {
    if (snapshot_stack_.empty()) {
        return;
    }
    const int n = snapshot_stack_.back();
    const QString name = curve_name(static_cast<std::uint32_t>(n));
    legend_.remove(name);
    graph_->remove_plot(name);
    snapshot_stack_.pop_back();
}

void qquick_measure_screen::cb_stopped() {
    // A stored continuation means the user is leaving, so cleanup comes next and the controls stay
    // as they are.
    if (commit_continuation_) {
        procedure_->cleanup(callbacks_.shim(this, &qquick_measure_screen::cb_cleaned_up));
        return;
    }
    if (!interaction_enabled_) {
        // The set-up never completed: nothing to measure here.
        set_busy(false);
        get_back_end().previous_screen();
        return;
    }
    profile_.set_enabled(true);
    speaker_.set_enabled(true);
    const qor::speaker_profile* profile = current_profile();
    // The same condition as in on_profile_changed(): a profile without switchable processing must
    // not get the row back.
    apply_processing_.set_enabled(profile != nullptr && procedure_->processing_switchable(profile));
    start_button_.set_enabled(profile != nullptr && current_speaker() != nullptr);
}

void qquick_measure_screen::cb_error(err_t err) {
    stop_button_.set_enabled(false);
    QOR_LOG_INFO(logger, "Quick measurement error {}", static_cast<int>(err));
    // Both answers check the procedure, because the prompt can outlive it.
    auto resume = [this] {
        if (procedure_) {
            procedure_->resume();
        }
    };
    auto cancel = [this] {
        if (procedure_) {
            procedure_->cancel();
        }
    };
    switch (err) {
        case err_t::command_failed:
            prompt_->display_async(tr("Error"), tr("Lost connection to device. Check network connections."),
                                   tr("Retry"), resume, tr("Cancel"), cancel);
            prompt_->set_escape_button(qprompt::escape_button::secondary);
            return;
        case err_t::audio_failed:
            prompt_->display_async(tr("Error"),
                                   tr("QOR could not complete measuring due to a critical audio problem."),
                                   tr("Retry"), resume, tr("Cancel"), cancel);
            prompt_->set_escape_button(qprompt::escape_button::secondary);
            return;
        // No retry is offered here, so Cancel is the primary button and Escape maps to it.
        case err_t::not_supported:
            prompt_->display_async(tr("Error"), tr("Selected device does not support Quick Measure."), tr("Cancel"),
                                   cancel);
            prompt_->set_escape_button(qprompt::escape_button::primary);
            return;
    }
    // Reached by a value outside the three cases above, since each of them returns.
    prompt_->display_async(tr("Error"), QString(), tr("Retry"), resume, tr("Cancel"), cancel);
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

bool qquick_measure_screen::request_commit(std::function<void()> continuation) {
    // After cleanup, a repeated request is let through at once instead of starting a second
    // cleanup.
    if (commit_done_) {
        return false;
    }
    if (!procedure_) {
        return false;
    }
    // Stored before cancel(), because cb_stopped() looks at it to choose between cleanup and an
    // ordinary stop.
    commit_continuation_ = std::move(continuation);
    set_busy(true);
    // When nothing was cancelled, no stop report is counted on to start the cleanup, so it is
    // started here.
    if (!procedure_->cancel()) {
        procedure_->cleanup(callbacks_.shim(this, &qquick_measure_screen::cb_cleaned_up));
    }
    return true;
}

void qquick_measure_screen::cb_cleaned_up() {
    set_busy(false);
    // Set before the continuation runs, since that may call request_commit() again and must then
    // get false.
    commit_done_ = true;
    auto continuation = std::exchange(commit_continuation_, nullptr);
    if (continuation) {
        continuation();
    }
}

void qquick_measure_screen::deactivate() {
    // The next visit starts as unprepared, which lets cb_stopped() tell a cancelled preparation
    // from a finished run.
    set_interaction_enabled(false);
    graph_->remove_all();
    legend_.removeAll();
    // The stack is emptied together with the graph and the legend, or a later clear would name
    // curves that are gone.
    snapshot_stack_.clear();
    set_rows_enabled(false);
    pin_button_.set_enabled(false);
    clear_snapshot_button_.set_enabled(false);
    start_button_.set_enabled(false);
    stop_button_.set_enabled(false);
    // Whatever the old procedure still posts belongs to a visit that is over.
    callbacks_.renew();
    procedure_.reset();
    commit_continuation_ = nullptr;
    // The next visit has its own procedure, which needs its own cleanup.
    commit_done_ = false;
}

void qquick_measure_screen::set_interaction_enabled(bool enabled) {
    // Signals only a real change, unlike set_sensitivity(), which notifies even for an equal
    // level.
    if (interaction_enabled_ == enabled) {
        return;
    }
    interaction_enabled_ = enabled;
    emit interaction_enabled_changed();
}

void qquick_measure_screen::set_sensitivity(double level) {
    sensitivity_ = level;
    emit sensitivity_changed();
}

void qquick_measure_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Quick Measure Help"),
        tr("Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting "
           "curve. This allows you to experiment with speaker positioning and settings outside of QOR while "
           "monitoring the resulting acoustic response. For example, if you are dialing in a subwoofer by adjusting "
           "its phase and level settings or moving the subwoofer around the room to look for the flattest natural "
           "response at various positions throughout your room.\n\nQuick measure also features a 'Snapshot' feature "
           "that allows you to take a snapshot of the current response curve. This allows you to compare the "
           "snapshot to against curves resulting from subsequent changes to your speaker or subwoofer positions or "
           "settings."));
}

}  // namespace qor3_qml_cpp
