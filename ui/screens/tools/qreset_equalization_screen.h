#pragma once
// The step that removes every correction from the device: a warning first, then the core's
// erase with its progress, then the confirmation, and back to the launch screen.

#include <QString>

#include <cstdint>
#include <memory>

#include "procedures/upload_proc.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qreset_equalization_controller;

class qreset_equalization_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ get_status_message NOTIFY status_message_changed)
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
public:
    using err_t = qor::upload_proc::err_t;

    qreset_equalization_screen(back_end_base& back_end, qreset_equalization_controller& controller);
    ~qreset_equalization_screen() override;

    QString get_status_message() const { return status_message_; }
    qt_device_information* get_device() const { return device_; }

    // The erase's callbacks, on the GUI thread.
    void error_callback(err_t err);
    void upload_completed();
    void progress(std::uint64_t done, std::uint64_t total);

    // "Please wait ...: N%" for a progress report.
    static QString progress_text(std::uint64_t done, std::uint64_t total);

public slots:
    void show_help() override;

signals:
    void status_message_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    QString device_text() const;
    void set_status_message(QString text);

    QString status_message_;
    std::unique_ptr<qor::upload_proc> procedure_;
    qprompt* prompt_;
    qt_device_information* device_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
