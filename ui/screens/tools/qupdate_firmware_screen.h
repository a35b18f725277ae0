#pragma once
// The step that updates the connected device's firmware from a file the user picks: the file
// dialog first, then the core's update with its progress, then the new version, and back to the
// launch screen.

#include <QString>
#include <QUrl>

#include <memory>

#include "foundation/version.h"
#include "procedures/firmware_update_proc.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qfirmware_update_controller;

class qupdate_firmware_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ get_status_message NOTIFY status_message_changed)
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
    Q_PROPERTY(QString update_file_path READ get_update_file_path WRITE set_update_file_path NOTIFY
                   update_file_path_changed)
    Q_PROPERTY(bool file_dialog_visible READ get_file_dialog_visible WRITE set_file_dialog_visible NOTIFY
                   file_dialog_visible_changed)
public:
    using err_t = qor::firmware_update_proc::err_t;

    qupdate_firmware_screen(back_end_base& back_end, qfirmware_update_controller& controller);
    ~qupdate_firmware_screen() override;

    QString get_status_message() const { return status_message_; }
    qt_device_information* get_device() const { return device_; }
    QString get_update_file_path() const { return update_file_path_; }
    // Only stores and notifies: the update starts from the dialog's accept.
    void set_update_file_path(QString path);
    bool get_file_dialog_visible() const { return file_dialog_visible_; }
    // Always notifies, so that a dialog that closed itself opens again.
    void set_file_dialog_visible(bool visible);
    bool has_procedure() const { return procedure_ != nullptr; }

    // The dialog was accepted with this file: the update starts.
    Q_INVOKABLE void set_update_file_path(const QUrl& new_path);
    // The dialog was rejected: back to the launch screen.
    Q_INVOKABLE void file_dialog_closed();

    // The update's callbacks, on the GUI thread.
    void error_callback(err_t err);
    void update_completed(qor::version_t version);
    void progress(double percent);

    // "Update in progress.\nN% complete." for a progress report.
    static QString progress_text(double percent);

public slots:
    void show_help() override;

signals:
    void status_message_changed();
    void update_file_path_changed();
    void file_dialog_visible_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    void start_update();
    QString device_text() const;
    void set_status_message(QString text);

    QString status_message_;
    QString update_file_path_;
    bool file_dialog_visible_ = false;
    std::unique_ptr<qor::firmware_update_proc> procedure_;
    qprompt* prompt_;
    qt_device_information* device_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
