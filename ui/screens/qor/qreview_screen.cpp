/*
 * Shows the calculated correction as a list of graph cards and offers the ways onward from it.
 * Each on_idle rebuilds the cards through build, which also stores a plot function from
 * bind_review in first_plot_. The charts then report through on_chart_valid, and the plot runs
 * once when as many charts are valid as there are cards. drop_cards and on_exit undo this, so
 * cards, legend and pending plot belong to one visit, while upload_prompt_shown_ outlasts it.
 */
#include "ui/screens/qor/qreview_screen.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "logging/local_logger.h"
#include "ui/bindings/review_model.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_REVIEW("qreview_screen");

}  // namespace

qreview_screen::qreview_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::REVIEW, RUN_QOR_STATE::TARGETS, RUN_QOR_STATE::UPLOAD,
                  sub_screen_options{0, 0, 0}),
      settings_(new qt_vector<QSettingsGraph>(this)),
      prompt_(controller.get_prompt()),
      curve_viewer_button_(this, tr("Curve Viewer")),
      export_to_pdf_button_(this, tr("Create a PDF of QOR results")),
      phase_adjust_button_(this, tr("Automatic Phase Adjust")) {
    // The document's current profile goes along as the argument, so the phase step opens for that
    // profile.
    connect(&phase_adjust_button_, &qaction::invoked, this, [this] {
        get_back_end().set_current_run_qor_state(RUN_QOR_STATE::PHASE_ADJUST, get_file().current_profile);
    });
    connect(&curve_viewer_button_, &qaction::invoked, this, [this] {
        get_back_end().get_window_controller()->get_window_curve_viewer()->show(get_file(), tp());
    });
    connect(&export_to_pdf_button_, &qaction::invoked, this, [this] {
        get_back_end().get_window_controller()->get_window_export_pdf()->show(get_file(), tp());
    });
}

void qreview_screen::on_idle() {
    // Counting starts again at zero because build makes new charts, none of which has reported
    // yet.
    ready_charts_ = 0;
    get_continue_button()->set_text(tr("Upload to Your Device"));
    const bool phase = phase_adjust_available();
    phase_adjust_button_.set_enabled(phase);
    phase_adjust_button_.set_visible(phase);
    const bool built = build();
    // Not over another question (the quit question asked while the calculation ran): the offer
    // then waits for a later visit.
    if (built && !upload_prompt_shown_ && !prompt_->get_active()) {
        // Set only when the prompt is really put up: a failed build or another open question
        // leaves the offer to a later on_idle.
        upload_prompt_shown_ = true;
        show_upload_prompt();
    }
}

// The device must support phase filters, and at least one profile in the progress list must have a
// subwoofer group switched on. With one profile using only front speakers and a second with its
// subwoofer on, the second is enough and the answer is true.
bool qreview_screen::phase_adjust_available() {
    const qor::file& document = get_file();
    if (document.capabilities == nullptr || !document.capabilities->supports_phase_filter) return false;
    const auto& enables = document.speaker_mapping.spkr_enables;
    for (const auto& [profile, stage] : document.profile_progress) {
        // Looked up with find, since a profile in the progress list without stored enables is
        // passed over and does not count as an error.
        const auto found = enables.find(profile);
        if (found == enables.end()) continue;
        for (const auto& [group, on] : found->second) {
            if (on && group->isSub()) return true;
        }
    }
    return false;
}

// Clears what the last visit left, binds new cards, and swaps the new list in even when binding
// failed, so that the view then gets an empty list and not a null one. The result tells on_idle
// whether an upload may be offered.
bool qreview_screen::build() {
    drop_cards();
    keep_alive_.reset();
    first_plot_ = nullptr;
    legend_.removeAll();

    auto* list = new qt_vector<QSettingsGraph>(this);
    bool built = false;
    qor::file& document = get_file();
    const qor::measurement_context* context = document.measurement_metadata.get_measurement_context();
    try {
        if (document.capabilities == nullptr || context == nullptr) {
            // Thrown so that missing data ends in the same log entry and prompt as a failed
            // calculation. The check has to come before args is made, which dereferences both
            // pointers.
            throw std::runtime_error("the document has no device model or measurement configuration");
        }
        qor::calculations::calculator_base_args args{tp(), LOG_REVIEW, *document.capabilities, *context};
        auto model = bind_review(args, this, document, legend_);
        keep_alive_ = std::move(model.keep_alive);
        first_plot_ = std::move(model.refresh);
        // The local list is filled only after bind_review has returned, so an exception there
        // leaves it empty and first_plot_ unset.
        list->assign(std::move(model.cards));
        built = true;
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(LOG_REVIEW, "The review could not be shown: {}", e.what());
        prompt_->display_async_ok_prompt(tr("Review"), tr("The review could not be shown: %1").arg(e.what()));
    }
    // Assigned before the charts are connected, because on_chart_valid compares its count with the
    // size of settings_. The connections in turn come before settings_changed, so that no chart
    // reports unheard while the views take up the new cards.
    settings_ = list;
    for (int i = 0; i < list->count(); ++i) {
        connect(list->at(static_cast<std::size_t>(i))->qml_get_graph(), &qgraph::valid_changed, this,
                &qreview_screen::on_chart_valid);
    }
    emit settings_changed();
    // Without cards no chart will ever report: what there is to do is done now.
    if (list->count() == 0 && first_plot_) {
        // Moved to a local and cleared before the call, so that a chart signal raised by the
        // plotting finds nothing pending and cannot start it a second time. The same is done in
        // on_chart_valid.
        auto plot = std::move(first_plot_);
        first_plot_ = nullptr;
        plot();
    }
    return built;
}

void qreview_screen::on_chart_valid(bool valid) {
    // A chart that turns invalid again is taken off the count. With three cards, the reports
    // valid, valid, invalid, valid, valid give 1, 2, 1, 2, 3, and the plot runs only at 3.
    ready_charts_ += valid ? 1 : -1;
    if (first_plot_ && settings_ != nullptr && ready_charts_ == settings_->count()) {
        auto plot = std::move(first_plot_);
        first_plot_ = nullptr;
        plot();
    }
}

// In wizard mode there are two answers, upload or stay; otherwise a third one leads back to the
// speaker profiles.
void qreview_screen::show_upload_prompt() {
    // Posted, so that Continue is pressed once the prompt has closed.
    auto upload_now = posted_.shim([this] { get_continue_button()->invoke_action(); });
    auto ok = [upload_now] { upload_now(); };
    // Nothing to do: the review is already on the screen behind the prompt.
    auto review = [] {};
    if (get_back_end().is_wizard_mode()) {
        prompt_->display_async(
            tr("Upload Available"),
            tr("QOR Talvane is ready to upload corrections to your device. Select 'Upload Now' to proceed with the "
               "upload. Select 'Review' to use curve viewer and PDF exporting features."),
            tr("OK"), ok, tr("Review"), review);
    } else {
        prompt_->display_async(
            tr("Upload Available"),
            tr("QOR Talvane is ready to upload corrections to your device. Select 'Upload Now' to proceed with the "
               "upload. Select 'Adjust Settings' to edit your configuration before uploading. Select 'Review' to use "
               "curve viewer and PDF exporting features."),
            tr("OK"), ok, tr("Adjust Settings"),
            [this] { get_back_end().set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_PROFILES, nullptr); },
            tr("Review"), review);
    }
}

// Continue: straight on to the upload.
void qreview_screen::do_work() { (void)event_completed(); }

// No procedure runs on this step, so there is nothing to stop first.
bool qreview_screen::do_request_cancel() { return true; }

void qreview_screen::on_exit() {
    // A press of Continue that is posted but not yet delivered must not act once the step has been
    // left.
    posted_.renew();
    first_plot_ = nullptr;
    legend_.removeAll();
    drop_cards();
    keep_alive_.reset();
}

// Takes the list away from the views before it is deleted: settings_ becomes null and is announced
// first, then the charts are disconnected. A chart that reports in between finds settings_ null
// and starts no plot.
void qreview_screen::drop_cards() {
    qt_vector<QSettingsGraph>* old = settings_;
    if (old == nullptr) return;
    settings_ = nullptr;
    emit settings_changed();
    // The views let go of the cards in their own time.
    for (int i = 0; i < old->count(); ++i) {
        // Needed because deleteLater keeps the old charts alive until the event loop runs; without
        // it their late signals would change the count for the new cards.
        disconnect(old->at(static_cast<std::size_t>(i))->qml_get_graph(), nullptr, this, nullptr);
    }
    old->deleteLater();
}

void qreview_screen::show_help() {
    prompt_->display_async_ok_prompt(tr("Review Help"),
                                     tr("Review displays the QOR correction before you upload it to your device."));
}

}  // namespace qor3_qml_cpp
