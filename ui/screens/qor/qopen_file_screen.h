#pragma once
// The step that opens the document at the back-end's current path. Reading and validating (which
// recalculates the document) run on the worker pool over a working copy while the view shows the
// device the document names, for at least two seconds. A valid document then replaces the
// back-end's and the wizard goes on from its stage; a document whose measurement is incomplete
// says so first. One that cannot be read or does not validate is reported, and the wizard goes
// back to the launch screen with the back-end's document untouched.

#include <QString>

#include <chrono>
#include <future>
#include <string>

#include "file_management/file.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;
class qt_device_information;

class qopen_file_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
    Q_PROPERTY(QString error_message READ get_error_message NOTIFY error_message_changed)
public:
    // How long the opening view stays at the least.
    static constexpr std::chrono::seconds minimum_display{2};

    qopen_file_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // Waits for an opening task still running: it writes the working copy.
    ~qopen_file_screen() override;

    qt_device_information* get_device() const { return device_; }
    QString get_error_message() const { return error_message_; }
    // The document last opened (a default document until one is read).
    const qor::file& get_working_copy() const { return working_; }
    bool has_pending_result() const { return pending_.valid(); }

public slots:
    void show_help() override;

signals:
    void error_message_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    // On a worker thread: read, show the device, validate, wait out the display time, answer.
    void open(const std::string& path, qor::worker_threadpool& pool);
    void on_opened();
    void report_unreadable(const QString& path);
    void report_incomplete();

    qt_device_information* device_;
    qor::file working_;
    QString error_message_;
    qprompt* prompt_;
    std::future<void> pending_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
