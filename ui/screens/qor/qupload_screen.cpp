/*
 * Runs one upload procedure at a time and turns its callbacks into progress, prompts and step
 * changes. on_idle triggers the work without asking, and do_work clears the old state, checks the
 * connection and starts a new procedure. Every callback goes through callbacks_, and renewing that
 * before procedure_ is reset cuts off whatever an ended upload still has posted. The step is left
 * only from the prompt handlers, after the user has seen how the upload ended.
 */
#include "ui/screens/qor/qupload_screen.h"

#include <QFileInfo>

#include <utility>

#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_UPLOAD_SCREEN("qupload_screen");

}  // namespace

// Review is given as both neighbouring steps, so a completed and a cancelled upload lead to the
// same place.
qupload_screen::qupload_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::UPLOAD, RUN_QOR_STATE::REVIEW, RUN_QOR_STATE::REVIEW,
                  sub_screen_options{0, 0, 0}),
      prompt_(controller.get_prompt()) {}

qupload_screen::~qupload_screen() {
    // Its task posts into this screen; it is over before the screen goes.
    callbacks_.renew();
    // Done by hand because members are destroyed in reverse order of declaration: callbacks_ would
    // otherwise be gone before the procedure that uses it.
    procedure_.reset();
}

void qupload_screen::set_percent_complete(float percent) {
    percent_complete_ = percent;
    emit percent_complete_changed();
}

QString qupload_screen::get_percent_text() const {
    return QString::number(static_cast<double>(percent_complete_), 'f', 1);
}

void qupload_screen::set_error_message(QString text) {
    error_message_ = std::move(text);
    emit error_message_changed();
}

// Only the last extension is cut: "room.v2.qor" gives "room.v2". An empty path, or a name such as
// ".qor" with nothing before the dot, leaves an empty base and gets the fixed name.
std::string qupload_screen::upload_name(const std::string& file_path) {
    const QString base = QFileInfo(QString::fromStdString(file_path)).completeBaseName();
    return base.isEmpty() ? std::string("QOR Talvane") : base.toStdString();
}

// The upload starts as soon as the step is shown, without a question.
void qupload_screen::on_idle() { trigger_resume_or_pause(); }

void qupload_screen::do_work() {
    set_error_message(QString());
    set_percent_complete(0.0F);
    // The previous upload and whatever it still posts go first.
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    if (!connection) {
        QOR_LOG_ERROR(LOG_UPLOAD_SCREEN, "Upload entered without a connection");
        // Called directly, as no procedure exists that could report: the user gets the cancelled
        // prompt, and closing it leaves the step.
        on_cancel();
        return;
    }
    const std::string name = upload_name(get_back_end().get_current_file_path());
    // The name comes from the document's file name, which may hold any character.
    QOR_LOG_INFO(LOG_UPLOAD_SCREEN, "Uploading as \"{}\"", qor::mini_pals::logging::outside_text(name));
    procedure_ = get_back_end().procedures().upload(
        connection, name, get_file(), callbacks_.shim(this, &qupload_screen::error_callback),
        callbacks_.shim(this, &qupload_screen::on_cancel), callbacks_.shim(this, &qupload_screen::upload_completed),
        callbacks_.shim(this, &qupload_screen::progress));
    // Started only after procedure_ is set, because the Retry and Cancel answers and
    // do_request_cancel all reach the upload through that member.
    procedure_->start();
}

void qupload_screen::progress(std::uint64_t done, std::uint64_t total) {
    // Converted to float before dividing, since integer division would give 0 until the very end.
    // 512 of 2048 gives 25, shown as "25.0".
    set_percent_complete(static_cast<float>(done) * 100.0F / static_cast<float>(total));
}

void qupload_screen::upload_completed() {
    // Nothing is left to cancel; the button goes off before the prompt, and the step moves on only
    // when that is closed.
    get_cancel_button()->set_enabled(false);
    set_busy(false);
    prompt_->display_async_ok_prompt(tr("Upload Completed"), tr("The upload has been successfully completed."),
                                     [this] { (void)event_completed(); });
}

void qupload_screen::on_cancel() {
    set_busy(false);
    prompt_->display_async_ok_prompt(tr("Upload Cancelled"), tr("The upload was cancelled."),
                                     [this] { event_canceled(); });
}

// Leaves the procedure in place while the question is open, so that Retry can resume the same
// upload and does not have to begin a new one.
void qupload_screen::error_callback(err_t err) {
    QOR_LOG_INFO(LOG_UPLOAD_SCREEN, "Upload error {}", static_cast<int>(err));
    QString title;
    if (err == err_t::connection_failed) {
        title = tr("Device connection lost.");
        set_error_message(tr("Please power cycle the audio device and try again"));
    }
    prompt_->display_async(
        title, error_message_, tr("Retry"),
        [this] {
            set_error_message(QString());
            // Checked again at the time of the answer, since on_exit may have released the
            // procedure while the prompt was open.
            if (procedure_) procedure_->resume();
        },
        tr("Cancel"),
        [this] {
            set_error_message(QString());
            if (procedure_) procedure_->cancel();
        });
    // Escape gives the second answer, Cancel, and so never restarts the upload by accident.
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

// False when there is no procedure; otherwise the procedure's own answer decides.
bool qupload_screen::do_request_cancel() { return procedure_ && procedure_->cancel(); }

void qupload_screen::on_exit() {
    // A late ending of this upload must not move the application from wherever it went.
    callbacks_.renew();
    procedure_.reset();
}

void qupload_screen::show_help() {
    prompt_->display_async_ok_prompt(tr("Upload Help"),
                                     tr("Upload sends the QOR correction curves and settings to your device."));
}

}  // namespace qor3_qml_cpp
