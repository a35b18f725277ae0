#pragma once
// The step that writes the corrections to the device: it starts as soon as it is shown, shows
// the share of the upload done, turns a lost connection into Retry or Cancel, confirms the end
// either way and then returns to the review.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "procedures/upload_proc.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qupload_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(float percent_complete READ get_percent_complete WRITE set_percent_complete NOTIFY
                   percent_complete_changed)
    Q_PROPERTY(QString percent_text READ get_percent_text NOTIFY percent_complete_changed)
    Q_PROPERTY(QString error_message READ get_error_message NOTIFY error_message_changed)
public:
    using err_t = qor::upload_proc::err_t;

    qupload_screen(back_end_base& back_end, qrun_qor_controller& controller);
    ~qupload_screen() override;

    float get_percent_complete() const { return percent_complete_; }
    // Emits percent_complete_changed every time, also with the same value.
    void set_percent_complete(float percent);
    // The share with one decimal, as the view shows it.
    QString get_percent_text() const;
    QString get_error_message() const { return error_message_; }

    // What the device stores the correction under: the document file's name without its last
    // extension, or the application's name for a document never saved.
    static std::string upload_name(const std::string& file_path);

    // The upload's callbacks, on the GUI thread.
    void error_callback(err_t err);
    void upload_completed();
    void on_cancel();
    void progress(std::uint64_t done, std::uint64_t total);

public slots:
    void show_help() override;

signals:
    void percent_complete_changed();
    void error_message_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    void set_error_message(QString text);

    QString error_message_;
    std::unique_ptr<qor::upload_proc> procedure_;
    float percent_complete_ = 0.0F;
    qprompt* prompt_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
