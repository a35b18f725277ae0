/*
 * Shows a profile's measured curves as cards and, on request, drops the ticked ones from the
 * document. do_work has two passes, told apart by built_: the first builds the cards and pauses
 * once the charts have reported valid, the next commits on the worker pool. The task posts its
 * outcome to the main thread, where the step either completes or goes back to the paused state
 * with its rows enabled. on_exit resets the flags, so the next visit builds again.
 */
#include "ui/screens/qor/qmeasurement_review_screen.h"

#include <exception>
#include <utility>

#include "calc/calculator_base.h"
#include "calc/target_capabilities.h"
#include "logging/local_logger.h"
#include "ui/bindings/remeasurement_model.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

qor::mini_pals::logging::LocalLogger LOG_MEASUREMENT_REVIEW("qmeasurement_review_screen");

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

// The fallback is static, so the returned reference stays valid after the call.
const qor::target_capabilities& capabilities_of(const qor::file& document) {
    static const qor::target_capabilities none;
    return document.capabilities != nullptr ? *document.capabilities : none;
}

}  // namespace

qmeasurement_review_screen::qmeasurement_review_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::MEASUREMENT_REVIEW, sub_screen_options{0, 0, 0}),
      legend_(this),
      settings_(new qt_vector<QSettingsGraph>(this)),
      prompt_(controller.get_prompt()) {}

// A commit still running uses this screen when it ends.
qmeasurement_review_screen::~qmeasurement_review_screen() {
    if (pending_result_.valid()) pending_result_.wait();
}

// Starts the building pass without waiting for the user.
void qmeasurement_review_screen::on_idle() {
    ready_count_ = 0;
    trigger_resume_or_pause();
}

void qmeasurement_review_screen::do_work() {
    const qor::file& document = get_file();
    if (!document.measurements.contains(document.current_profile) ||
        document.measurement_metadata.get_measurement_context() == nullptr) {
        // Nothing can be shown, so the step pauses. built_ stays false, and a later resume comes
        // back to this check instead of committing.
        event_paused();
        return;
    }
    if (!built_) {
        build();
    } else {
        commit();
    }
}

void qmeasurement_review_screen::build() {
    // Set before the binding, so that after a failed one the next pass commits instead of trying
    // to build again.
    built_ = true;
    const qor::file& document = get_file();
    qor::calculations::calculator_base_args args{tp(), LOG_MEASUREMENT_REVIEW, capabilities_of(document),
                                                 *document.measurement_metadata.get_measurement_context()};
    remeasurement_model model;
    try {
        model = bind_remeasurements(args, this, document, document.current_profile, legend_);
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(LOG_MEASUREMENT_REVIEW, "The measurements could not be shown: {}", e.what());
        prompt_->display_async_ok_prompt(tr("Measurement Review"),
                                         tr("The measurements could not be shown: %1").arg(e.what()));
        legend_.removeAll();
        // A failed binding goes on as an empty model. The refresh must be callable, because the
        // empty grid below calls it unconditionally and an empty std::function would throw.
        model = remeasurement_model{};
        model.refresh = [] {};
    }

    // Must come before choices_ is overwritten: it hands the old flags over to the old cards,
    // whose check boxes still point at them.
    drop_cards();
    auto* list = new qt_vector<QSettingsGraph>(this);
    list->assign(std::move(model.cards));
    settings_ = list;
    choices_ = std::move(model.choices);
    remeasure_button_ = std::move(model.remeasure_button);
    pending_refresh_ = std::move(model.refresh);
    for (int i = 0; i < list->count(); ++i) {
        connect(list->at(static_cast<std::size_t>(i))->qml_get_graph(), &qgraph::valid_changed, this,
                &qmeasurement_review_screen::on_chart_ready);
    }
    if (remeasure_button_) {
        connect(remeasure_button_.get(), &qaction::invoked, this, &qmeasurement_review_screen::on_remeasure);
    }
    emit settings_changed();
    // No chart will ever report ready: the empty grid is released at once.
    if (list->count() == 0) {
        auto refresh = std::move(pending_refresh_);
        pending_refresh_ = nullptr;
        refresh();
        event_paused();
    }
}

// With three cards, the first two valid charts raise the count to 2 and the third runs the refresh
// and pauses the step. Signals after that find pending_refresh_ empty and change nothing.
void qmeasurement_review_screen::on_chart_ready(bool valid) {
    if (!valid) return;
    ++ready_count_;
    if (built_ && pending_refresh_ && ready_count_ == card_count()) {
        // Moved out and cleared before the call, so a chart signal raised by the refresh itself
        // cannot run it a second time.
        auto refresh = std::move(pending_refresh_);
        pending_refresh_ = nullptr;
        refresh();
        event_paused();
    }
}

int qmeasurement_review_screen::card_count() const { return settings_ != nullptr ? settings_->count() : 0; }

// built_ is set by now, so the resumed do_work commits. Resuming without this button leaves the
// flag false, and the commit then stores nothing.
void qmeasurement_review_screen::on_remeasure() {
    remeasure_requested_ = true;
    trigger_resume_or_pause();
}

void qmeasurement_review_screen::commit() {
    if (pending_result_.valid()) pending_result_.wait();
    // The task gets its own copy of the ticks: the rows keep pointing at the screen's.
    qor::file::remeasure_choice choices = choices_;
    const bool requested = remeasure_requested_;
    if (requested) set_rows_enabled(false);
    qor::file& document = get_file();
    qor::speaker_profile const* profile = document.current_profile;
    // The task also runs when nothing was requested, so both cases complete through on_committed.
    // The profile is captured here, so the task does not read current_profile from the worker.
    pending_result_ = tp().emplace([this, &document, profile, requested, choices = std::move(choices)] {
        try {
            if (requested) document.accept_remeasurements(profile, choices);
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_MEASUREMENT_REVIEW, "The measurements to take again could not be stored: {}", e.what());
            // The text is copied into a QString here because the exception is gone by the time the
            // main thread runs the call.
            context::main_thread->run([this, reason = QString::fromUtf8(e.what())] { on_commit_failed(reason); });
            return;
        }
        context::main_thread->run([this] { on_committed(); });
    });
}

void qmeasurement_review_screen::on_committed() {
    // The task posts this call just before it returns, so the wait covers only its last moments.
    pending_result_.wait();
    pending_result_ = {};
    event_completed();
}

void qmeasurement_review_screen::on_commit_failed(const QString& reason) {
    pending_result_.wait();
    pending_result_ = {};
    // Without this reset a plain Continue after the failure would try to store the ticks again.
    remeasure_requested_ = false;
    set_rows_enabled(true);
    event_paused();
    prompt_->display_async_ok_prompt(tr("Measurement Review"),
                                     tr("The measurements to take again could not be stored: %1").arg(reason));
}

void qmeasurement_review_screen::set_rows_enabled(bool enabled) {
    if (remeasure_button_) remeasure_button_->set_loading(!enabled);
    // The list is null between drop_cards and the next build.
    if (settings_ == nullptr) return;
    for (int i = 0; i < settings_->count(); ++i) {
        auto* rows = settings_->at(static_cast<std::size_t>(i))->get_settings();
        for (int r = 0; r < rows->count(); ++r) rows->at(static_cast<std::size_t>(r))->set_enabled(enabled);
    }
}

bool qmeasurement_review_screen::do_request_cancel() { return !get_busy(); }

void qmeasurement_review_screen::on_exit() {
    pending_refresh_ = nullptr;
    built_ = false;
    remeasure_requested_ = false;
    legend_.removeAll();
    drop_cards();
}

void qmeasurement_review_screen::drop_cards() {
    qt_vector<QSettingsGraph>* old = settings_;
    std::shared_ptr<qbutton> button = std::move(remeasure_button_);
    // The property reads null before the signal goes out, so views that react to it let go of the
    // old list instead of fetching it again.
    settings_ = nullptr;
    remeasure_button_ = nullptr;
    emit settings_changed();
    // The button is shared and may live on elsewhere. Once disconnected, a late press no longer
    // reaches this screen.
    if (button) disconnect(button.get(), nullptr, this, nullptr);
    button.reset();
    if (old == nullptr) return;
    // The views let go of the cards in their own time; their charts no longer count for this
    // screen, and the flags their check boxes point at stay until the cards are gone.
    for (int i = 0; i < old->count(); ++i) {
        disconnect(old->at(static_cast<std::size_t>(i))->qml_get_graph(), nullptr, this, nullptr);
    }
    auto flags = std::make_shared<qor::file::remeasure_choice>(std::move(choices_));
    choices_ = {};
    connect(old, &QObject::destroyed, [flags] {});
    old->deleteLater();
}

void qmeasurement_review_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Measurement Review Help"),
        tr("Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you "
           "can also choose to remeasure a specific speaker."));
}

}  // namespace qor3_qml_cpp
