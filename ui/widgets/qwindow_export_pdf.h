#pragma once
// The export window's model: the six switches of the report, Cancel and the export button, and
// the export itself, on a thread of its own while the user goes on working. Each show takes a
// snapshot of the document; the export writes that snapshot, closes the window and hands the
// PDF to the desktop to open. The folder of the last export is kept in the application settings.
//
// A worker is released once its thread has ended: the one an export finished with, or one a
// later show replaced. When the application quits, a running export stops at its next item and
// the window waits for its thread, serving the charts it waits for meanwhile.

#include <QAbstractListModel>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

#include "file_management/app_settings.h"
#include "file_management/file.h"
#include "foundation/worker_threadpool.h"
#include "ui/widgets/export_to_pdf_thread.h"
#include "ui/widgets/pdf_settings.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

class qwindow_export_pdf : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* pdf_settings READ get_pdf_settings NOTIFY pdf_settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* export_button READ get_export_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* cancel_button READ get_cancel_button CONSTANT)
    Q_PROPERTY(bool shown READ is_shown WRITE set_shown NOTIFY shown_changed)
    Q_PROPERTY(bool busy READ is_busy WRITE set_busy NOTIFY busy_changed)
    Q_PROPERTY(qor3_qml_cpp::qprompt* prompt READ get_prompt CONSTANT)
    Q_PROPERTY(QUrl last_used_file_path READ get_last_used_file_path WRITE set_last_used_file_path NOTIFY
                   last_used_file_path_changed)
public:
    qwindow_export_pdf(qprompt* prompt, qor::app_settings_controller* settings);
    ~qwindow_export_pdf() override;

    // Prepares an export of the document as it is now, and opens the window.
    void show(qor::file& document, qor::worker_threadpool& pool);

    // The list that shows the switches; the window owns it.
    void set_switch_list(std::unique_ptr<QAbstractListModel> list);
    // The switches, for the list's rows to write.
    qor::pdf_settings* get_report_switches() { return &switches_; }

    bool is_shown() const { return shown_; }
    bool is_busy() const { return busy_; }
    QAbstractListModel* get_pdf_settings() const;
    qbutton* get_export_button() { return &export_button_; }
    qbutton* get_cancel_button() { return &cancel_button_; }
    qprompt* get_prompt() const { return prompt_; }
    QUrl get_last_used_file_path() const { return last_used_folder_; }
    // The export whose completion is awaited, or null.
    ExportToPDFThread* get_worker() const { return worker_; }
    // Workers not yet released (running, or waiting for their end to be noticed).
    std::size_t worker_count() const { return workers_.size(); }

    void set_shown(bool shown);
    void set_busy(bool busy);
    // Remembers the folder and stores it in the settings file.
    void set_last_used_file_path(QUrl folder);
    void write_last_used_file_path(QUrl folder);

public slots:
    void export_to_pdf(QUrl file_path);
    void onExportFinished();
    void hide();
    void show_help();

signals:
    void pdf_settings_changed();
    void shown_changed();
    void busy_changed();
    void last_used_file_path_changed();

private:
    void release_ended_workers();
    void stop_exports();

    ExportToPDFThread* worker_ = nullptr;
    qor::app_settings_controller* settings_;
    QUrl export_target_;
    QUrl last_used_folder_;
    qbutton cancel_button_;
    qbutton export_button_;
    qor::pdf_settings switches_;
    std::unique_ptr<QAbstractListModel> switch_list_;
    qprompt* prompt_;
    bool shown_ = false;
    bool busy_ = false;
    // Every worker not yet released; worker_ is one of them.
    std::vector<std::unique_ptr<ExportToPDFThread>> workers_;
};

}  // namespace qor3_qml_cpp
