#include "ui/screens/base/qsettings_step_screen.h"

#include <exception>
#include <stdexcept>

#include "file_management/file.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

qsettings_step_screen::qsettings_step_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE step,
                                             qrun_qor_controller& controller,
                                             qor::mini_pals::logging::LocalLogger const& logger)
    : qsub_screen(back_end, step, sub_screen_options{0, 0, -1}), prompt_(controller.get_prompt()), logger_(logger) {}

qsettings_step_screen::~qsettings_step_screen() {
    callbacks_.renew();
    if (pending_.valid()) pending_.wait();
    // The panels go before the copy and the binder's state they point into.
    for (const auto& watched : watched_) disconnect(watched);
    delete settings_;
    settings_ = nullptr;
}

qsettings_step_screen::calculator_args qsettings_step_screen::make_args() {
    qor::file& document = get_file();
    const qor::measurement_context* context = document.measurement_metadata.get_measurement_context();
    if (document.capabilities == nullptr || context == nullptr) {
        throw std::runtime_error("the document has no device model or measurement configuration");
    }
    return {tp(), logger_, *document.capabilities, *context};
}

void qsettings_step_screen::on_idle() {
    ready_panels_ = 0;
    committed_ = false;
    continuation_ = nullptr;
    prepared_ = false;
    try {
        calculator_args args = make_args();
        prepare(args);
        prepared_ = true;
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(logger_, "The step could not be shown: {}", e.what());
        clear_view();
        first_plot_ = nullptr;
        replace(make_empty_(), {});
        emit settings_changed();
        prompt_->display_async_ok_prompt(step_title(),
                                         tr("This step could not be shown: %1").arg(QString::fromUtf8(e.what())));
    }
}

void qsettings_step_screen::replace(qt_vector_base* list, held with) {
    // The old panels' charts no longer count.
    for (const auto& watched : watched_) disconnect(watched);
    watched_.clear();
    qt_vector_base* old = settings_;
    held old_held = std::move(held_);
    settings_ = list;
    held_ = std::move(with);
    if (old == nullptr) return;
    if (list == nullptr) emit settings_changed();
    // The view lets go of the old panels in its own time; until then their rows still point into
    // the old copy and their handlers into the binder's state.
    connect(old, &QObject::destroyed, [old_held = std::move(old_held)] {});
    old->deleteLater();
}

void qsettings_step_screen::on_panel_valid(bool valid) {
    ready_panels_ += valid ? 1 : -1;
    plot_if_ready();
}

void qsettings_step_screen::plot_if_ready() {
    if (!first_plot_ || settings_ == nullptr || ready_panels_ != settings_->rowCount()) return;
    auto plot = std::move(first_plot_);
    first_plot_ = nullptr;
    plot();
    // The idle step rests paused; a commit already under way is not disturbed.
    if (get_state() == screen_state::idle) event_paused();
}

bool qsettings_step_screen::request_commit(std::function<void()> continuation) {
    if (!prepared_ || committed_) return false;
    bool same = false;
    try {
        same = unchanged();
    } catch (const std::exception& e) {
        // Written all the same: the write then says what is missing.
        QOR_LOG_ERROR(logger_, "The step's settings could not be compared: {}", e.what());
    }
    if (same) return false;
    continuation_ = std::move(continuation);
    trigger_resume_or_pause();
    return true;
}

void qsettings_step_screen::do_work() {
    if (!prepared_) {
        // Nothing was shown, so nothing is written: the wizard moves on.
        (void)event_completed();
        return;
    }
    std::function<void()> task;
    try {
        task = commit_task(make_args());
    } catch (const std::exception& e) {
        on_commit_failed(QString::fromUtf8(e.what()));
        return;
    }
    auto done = callbacks_.shim([this] { on_committed(); });
    auto failed = callbacks_.shim([this](const QString& reason) { on_commit_failed(reason); });
    auto& log = logger_;
    pending_ = tp().emplace([task = std::move(task), done = std::move(done), failed = std::move(failed), &log] {
        try {
            task();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(log, "The settings could not be written: {}", e.what());
            failed(QString::fromUtf8(e.what()));
            return;
        } catch (...) {
            QOR_LOG_ERROR(log, "The settings could not be written");
            failed(QString());
            return;
        }
        done();
    });
}

void qsettings_step_screen::on_committed() {
    pending_.get();
    pending_ = {};
    committed_ = true;
    if (!continuation_) {
        (void)event_completed();
        return;
    }
    event_paused();
    auto next = std::move(continuation_);
    continuation_ = nullptr;
    next();
}

void qsettings_step_screen::on_commit_failed(const QString& reason) {
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    // The step stays with the user's copy; the move that waited for the write is not made.
    continuation_ = nullptr;
    event_paused();
    prompt_->display_async_ok_prompt(step_title(), tr("Your changes could not be applied: %1").arg(reason));
}

bool qsettings_step_screen::do_request_cancel() { return !get_busy(); }

void qsettings_step_screen::on_exit() {
    // Only a forced switch (the application closing) leaves while a write runs: its end is
    // dropped once it no longer touches the document.
    if (pending_.valid()) {
        callbacks_.renew();
        pending_.wait();
        pending_ = {};
    }
    first_plot_ = nullptr;
    clear_view();
    replace(nullptr, {});
}

}  // namespace qor3_qml_cpp
