/*
 * Warns the user, runs an erase procedure against the connected device and shows its progress as
 * status text. Entering the step builds the procedure and opens the warning, but the erase starts
 * only from the prompt's Continue button. The procedure answers through wrapped callbacks, which
 * update the status, offer a retry or end the step. Leaving the step renews the callbacks and
 * drops the procedure, so code that runs later from a prompt has to test the pointer first.
 */
#include "ui/screens/tools/qreset_equalization_screen.h"

#include <utility>

#include "logging/local_logger.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qreset_equalization_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;

qor::mini_pals::logging::LocalLogger logger("qreset_equalization_screen");
}  // namespace

qreset_equalization_screen::qreset_equalization_screen(back_end_base& back_end,
                                                       qreset_equalization_controller& controller)
    : qsub_screen(back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::RESET_EQUALIZATION,
                  APP_STATE::LAUNCH, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}),
      prompt_(controller.get_prompt()),
      device_(controller.get_device()) {}

qreset_equalization_screen::~qreset_equalization_screen() {
    // Its task posts into this screen; it is over before the screen goes.
    procedure_.reset();
}

QString qreset_equalization_screen::device_text() const {
    return device_->friendly_name() + QLatin1Char(' ') + device_->model_name() + QLatin1Char(' ') +
           device_->brand_name();
}

void qreset_equalization_screen::set_status_message(QString text) {
    status_message_ = std::move(text);
    emit status_message_changed();
}

QString qreset_equalization_screen::progress_text(std::uint64_t done, std::uint64_t total) {
    // A zero total counts as finished, which also avoids dividing by zero. The product is formed
    // in double, so large byte counts cannot overflow: 1 of 4 gives 25, and 1 of 3 is printed as
    // 33.3333.
    const double percent = total == 0 ? 100.0 : static_cast<double>(done) * 100.0 / static_cast<double>(total);
    return tr("Please wait while removing the qor setting from the device: %1%").arg(QString::number(percent));
}

// The work starts as soon as the step is shown.
void qreset_equalization_screen::on_idle() { trigger_resume_or_pause(); }

void qreset_equalization_screen::do_work() {
    // Renewed before the new callbacks are wrapped, so that they belong to this attempt and not to
    // an earlier one.
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    if (!connection) {
        QOR_LOG_ERROR(logger, "Reset equalization entered without a connection");
        event_canceled();
        return;
    }
    // The callbacks are passed in the order error, cancelled, completed, progress. Nothing runs
    // yet: this only prepares the erase.
    procedure_ = get_back_end().procedures().erase(
        connection, callbacks_.shim(this, &qreset_equalization_screen::error_callback),
        callbacks_.shim([this] { event_canceled(); }),
        callbacks_.shim(this, &qreset_equalization_screen::upload_completed),
        callbacks_.shim(this, &qreset_equalization_screen::progress));
    // While the warning is open the screen is not busy; it becomes busy when the user continues,
    // just before the start.
    set_busy(false);
    get_cancel_button()->set_enabled(true);
    set_status_message(device_text());
    prompt_->display_async(
        tr("Warning"), tr("You are about to remove all QOR settings from this device. Do you wish to continue?"),
        tr("Continue"),
        [this] {
            set_busy(true);
            procedure_->start();
        },
        tr("Cancel"), [this] { event_canceled(); });
    // Escape acts as Cancel here, so dismissing the warning can't start the erase.
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

void qreset_equalization_screen::progress(std::uint64_t done, std::uint64_t total) {
    set_status_message(progress_text(done, total));
}

void qreset_equalization_screen::upload_completed() {
    // Once the settings are removed there is nothing left to cancel. The step itself ends only
    // when the user confirms the prompt below.
    get_cancel_button()->set_enabled(false);
    set_busy(false);
    set_status_message(device_text());
    prompt_->display_async_ok_prompt(
        tr("QOR Settings Removed."),
        tr("QOR equalization parameters have been removed from the connected audio device.\nCertain adjustments "
           "made by QOR Talvane such as Crossovers, Levels and Distances have been maintained.\nFor changes to take "
           "effect, the device must be power cycled (turn it off and on).\nClick OK to return to the welcome "
           "screen."),
        [this] { (void)event_completed(); });
}

void qreset_equalization_screen::error_callback(err_t err) {
    QOR_LOG_INFO(logger, "Erase error {}", static_cast<int>(err));
    // Only the wording depends on the kind of error; Retry and Cancel are offered either way.
    const bool lost = err == err_t::connection_failed;
    prompt_->display_async(
        lost ? tr("Device connection lost.") : QString(),
        lost ? tr("Please power cycle the audio device and try again") : QString(), tr("Retry"),
        [this] {
            // The prompt can outlive the procedure, which is dropped on exit, so the pointer is
            // tested when the button is pressed and not when the prompt is shown.
            if (procedure_) {
                procedure_->resume();
            }
        },
        tr("Cancel"),
        [this] {
            if (procedure_) {
                procedure_->cancel();
            }
        });
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

// Without a procedure the request is refused with false; otherwise the procedure's own answer is
// passed on.
bool qreset_equalization_screen::do_request_cancel() { return procedure_ && procedure_->cancel(); }

void qreset_equalization_screen::on_exit() {
    // A late ending of this erase must not move the application from wherever it went.
    callbacks_.renew();
    procedure_.reset();
}

void qreset_equalization_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Remove QOR Settings from Device Help"),
        tr("'Remove QOR Settings from Device' will remove any QOR settings that have been uploaded to this device."));
}

}  // namespace qor3_qml_cpp
