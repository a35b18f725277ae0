/*
 * Lets the user pick a firmware file, runs the update with it on the connected device and reports
 * the new version. Entering the step only opens the file dialog; accepting a file stores its path
 * and creates and starts the procedure. Until then there is no procedure, and cancelling takes a
 * separate path for that case. Progress, errors and completion come back through wrapped
 * callbacks, which are renewed at each new phase and on exit.
 */
#include "ui/screens/tools/qupdate_firmware_screen.h"

#include <utility>

#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "procedures/dispatcher.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;

qor::mini_pals::logging::LocalLogger logger("qupdate_firmware_screen");

// Joins the three parts with dots: major 1, minor 4, patch 2 gives "1.4.2".
QString version_text(const qor::version_t& v) {
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.patch);
}
}  // namespace

qupdate_firmware_screen::qupdate_firmware_screen(back_end_base& back_end, qfirmware_update_controller& controller)
    : qsub_screen(back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE, APP_STATE::LAUNCH,
                  APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}),
      prompt_(controller.get_prompt()),
      device_(controller.get_device()) {}

qupdate_firmware_screen::~qupdate_firmware_screen() {
    // Its task posts into this screen; it is over before the screen goes.
    procedure_.reset();
}

QString qupdate_firmware_screen::device_text() const {
    return device_->friendly_name() + QLatin1Char(' ') + device_->model_name() + QLatin1Char(' ') +
           device_->brand_name();
}

void qupdate_firmware_screen::set_status_message(QString text) {
    status_message_ = std::move(text);
    emit status_message_changed();
}

void qupdate_firmware_screen::set_update_file_path(QString path) {
    update_file_path_ = std::move(path);
    emit update_file_path_changed();
}

void qupdate_firmware_screen::set_file_dialog_visible(bool visible) {
    file_dialog_visible_ = visible;
    emit file_dialog_visible_changed();
}

// The value is already a percentage and is not scaled: 12.5 reads "12.5% complete."
QString qupdate_firmware_screen::progress_text(double percent) {
    return tr("Update in progress.\n%1% complete.").arg(QString::number(percent));
}

void qupdate_firmware_screen::on_idle() {
    // Clears the text left by an earlier visit, such as the last update's result.
    set_status_message(QString());
    trigger_resume_or_pause();
}

// The dialog opens only once the activation is over: one hop through the core's dispatcher and
// one back.
void qupdate_firmware_screen::do_work() {
    callbacks_.renew();
    // Wrapped before the hop, so leaving the step in the meantime renews the callbacks and keeps
    // the dialog from opening on a screen already left.
    auto open_dialog = callbacks_.shim([this] { set_file_dialog_visible(true); });
    dispatcher()->async_impl([open_dialog] { open_dialog(); });
}

void qupdate_firmware_screen::set_update_file_path(const QUrl& new_path) {
    // Turns the dialog's file URL into a plain path; a URL that isn't a local file gives an empty
    // one. It has to be stored first, because the update reads the path from the member.
    set_update_file_path(new_path.toLocalFile());
    start_update();
}

void qupdate_firmware_screen::file_dialog_closed() { event_canceled(); }

void qupdate_firmware_screen::start_update() {
    // Callbacks and procedure of an earlier run go before the connection is checked, so a start
    // that fails there leaves no procedure behind.
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    if (!connection) {
        QOR_LOG_ERROR(logger, "Firmware update started without a connection");
        event_canceled();
        return;
    }
    const auto& procedures = get_back_end().procedures();
    procedure_ = procedures.firmware_update(
        connection, update_file_path_.toStdString(), callbacks_.shim(this, &qupdate_firmware_screen::error_callback),
        callbacks_.shim([this] { event_canceled(); }),
        callbacks_.shim(this, &qupdate_firmware_screen::update_completed),
        callbacks_.shim(this, &qupdate_firmware_screen::progress), procedures.firmware_update_timing);
    set_busy(false);
    // Enabled before the start, so the user can cancel from the first moment of the update.
    get_cancel_button()->set_enabled(true);
    set_status_message(device_text());
    QOR_LOG_INFO(logger, "Updating the firmware from {}",
                 qor::mini_pals::logging::outside_text(update_file_path_.toStdString()));
    procedure_->start();
}

void qupdate_firmware_screen::progress(double percent) { set_status_message(progress_text(percent)); }

void qupdate_firmware_screen::update_completed(qor::version_t version) {
    get_cancel_button()->set_enabled(false);
    set_busy(false);
    const QString name = device_->friendly_name();
    const QString v = version_text(version);
    // Both values are filled in by one call, so a device name that happens to contain "%2" is kept
    // as it is; chained calls would replace it with the version.
    set_status_message(tr("%1 updated to %2").arg(name, v));
    prompt_->display_async_ok_prompt(tr("Firmware update complete"), tr("Your %1 has been updated to %2.").arg(name, v),
                                     [this] { (void)event_completed(); });
}

void qupdate_firmware_screen::error_callback(err_t err) {
    QOR_LOG_INFO(logger, "Firmware update error {}", static_cast<int>(err));
    // Shared by both prompts below. The procedure may be gone by the time the button is pressed,
    // hence the test inside.
    auto cancel = [this] {
        if (procedure_) {
            procedure_->cancel();
        }
    };
    // Only a failed start can be retried, by resuming the same procedure. Every other error offers
    // Cancel alone.
    if (err == err_t::start_failed) {
        prompt_->display_async(
            tr("Device connection lost."), tr("Please power cycle the audio device and try again"), tr("Retry"),
            [this] {
                if (procedure_) {
                    procedure_->resume();
                }
            },
            tr("Cancel"), cancel);
        prompt_->set_escape_button(qprompt::escape_button::secondary);
        return;
    }
    prompt_->display_async(tr("Update Failed."), tr("Please power cycle the audio device and try again"), tr("Cancel"),
                           cancel);
    // Cancel is the only button here and therefore the primary one, whereas in the retry prompt it
    // is the secondary. Escape means Cancel in both.
    prompt_->set_escape_button(qprompt::escape_button::primary);
}

// Before a file was chosen there is nothing to wait for: the step ends as cancelled.
bool qupdate_firmware_screen::do_request_cancel() {
    if (!procedure_) {
        // The cancellation is wrapped and called at once, so it takes the same route as the one a
        // procedure would report. True tells the caller that the request was accepted.
        callbacks_.shim([this] { event_canceled(); })();
        return true;
    }
    return procedure_->cancel();
}

void qupdate_firmware_screen::on_exit() {
    // The step can be left with the dialog still open, so it is closed through the setter, which
    // also notifies the view.
    set_file_dialog_visible(false);
    // A late ending of this update must not move the application from wherever it went.
    callbacks_.renew();
    procedure_.reset();
}

void qupdate_firmware_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Firmware Update Help"),
        tr("The 'Firmware Update' tool allows you to manually update the firmware of a device."));
}

}  // namespace qor3_qml_cpp
