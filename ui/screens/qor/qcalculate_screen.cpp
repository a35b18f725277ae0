#include "ui/screens/qor/qcalculate_screen.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "calc/calculator_base.h"
#include "logging/local_logger.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_CALCULATE("qcalculate_screen");

}  // namespace

qcalculate_screen::qcalculate_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::CALCULATING, sub_screen_options{0, 0, -1}),
      prompt_(controller.get_prompt()) {}

qcalculate_screen::~qcalculate_screen() {
    callbacks_.renew();
    if (pending_.valid()) pending_.wait();
}

// Entering the step starts the calculation.
void qcalculate_screen::on_idle() { trigger_resume_or_pause(); }

void qcalculate_screen::do_work() {
    // One calculation at a time on the working copy.
    if (pending_.valid()) pending_.wait();
    auto done = callbacks_.shim([this] { on_calculated(); });
    auto failed = callbacks_.shim([this](const QString& reason) { on_calculation_failed(reason); });
    qor::worker_threadpool& pool = tp();
    qor::file& document = get_file();
    // The back-end keeps its document while the step is busy, so the task may copy it.
    pending_ = pool.emplace([this, &pool, &document, done = std::move(done), failed = std::move(failed)] {
        try {
            working_ = document;
            if (working_.capabilities == nullptr) {
                throw std::runtime_error("the document has no device model");
            }
            const qor::measurement_context* context = working_.measurement_metadata.get_measurement_context();
            if (context == nullptr) {
                throw std::runtime_error("the document has no measurement configuration");
            }
            working_.perform_all_calculations({pool, LOG_CALCULATE, *working_.capabilities, *context});
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_CALCULATE, "The calculation failed: {}", e.what());
            failed(QString::fromUtf8(e.what()));
            return;
        } catch (...) {
            QOR_LOG_ERROR(LOG_CALCULATE, "The calculation failed");
            failed(QString());
            return;
        }
        done();
    });
}

void qcalculate_screen::on_calculated() {
    pending_.get();
    get_file() = std::move(working_);
    working_ = qor::file{};
    // After a Cancel the result is kept all the same; the step then waits for Cancel.
    (void)event_completed();
}

void qcalculate_screen::on_calculation_failed(const QString& reason) {
    pending_.get();
    // The document stays as it was; only the copy goes.
    working_ = qor::file{};
    if (get_state() == screen_state::cancel_after_completion) {
        (void)event_completed();
    } else {
        event_canceled();
    }
    prompt_->display_async_ok_prompt(tr("Calculation"), tr("The calculation could not be completed: %1").arg(reason));
}

// The calculation cannot stop: Cancel waits for its end.
bool qcalculate_screen::do_request_cancel() { return !get_busy(); }

void qcalculate_screen::on_exit() {
    // Only a forced switch (the application closing) leaves while the calculation runs: its end
    // is dropped, and the copy is let go once the task no longer writes it.
    if (pending_.valid()) {
        callbacks_.renew();
        pending_.wait();
        pending_ = {};
    }
    working_ = qor::file{};
}

void qcalculate_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Calculation Help"),
        tr("Calculate is the step where your QOR correction curves are created. Here, the custom settings you "
           "configured in the last step are applied to your real in-room measurements to  adjust the output of each "
           "speaker or subwoofer so it matches its target curve as closely as possible."));
}

}  // namespace qor3_qml_cpp
