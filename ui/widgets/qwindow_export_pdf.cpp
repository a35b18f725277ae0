/*
 * Exports a document to a PDF on a worker thread. show() prepares a worker and opens the window,
 * export_to_pdf() gives it the target and the switches and starts it, and onExportFinished()
 * closes the window and opens the file. workers_ owns the threads, while worker_ points at the one
 * the next export will use, or at nothing. Ended threads are released from the event loop, and
 * both application quit and destruction wait for those still running.
 */
#include "ui/widgets/qwindow_export_pdf.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QStringListModel>

#include <algorithm>
#include <string>

#include "logging/local_logger.h"
#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

namespace {

qor::mini_pals::logging::LocalLogger LOG_EXPORT_PDF("qwindow_export_pdf");

// A stored folder is a local path; an empty one means the user's documents folder.
QUrl folder_from_settings(const std::string& stored) {
    // UTF-8 matches what toStdString() produces when write_last_used_file_path() stores the
    // folder.
    const QString text = QString::fromUtf8(stored.data(), static_cast<int>(stored.size()));
    if (text.isEmpty()) {
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    return QUrl::fromLocalFile(text);
}

QAbstractListModel* empty_list() {
    static QStringListModel empty;
    return &empty;
}

}  // namespace

qwindow_export_pdf::qwindow_export_pdf(qprompt* prompt, qor::app_settings_controller* settings)
    : settings_(settings),
      cancel_button_(this, tr("Cancel")),
      export_button_(this, tr("Create a PDF of QOR results")),
      prompt_(prompt) {
    switches_ = qor::pdf_settings{};
    set_busy(false);
    // Without a settings controller the path counts as empty, which selects the documents folder.
    last_used_folder_ = folder_from_settings(settings_ ? settings_->get_last_used_export_pdf_file_path() : std::string());
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &qwindow_export_pdf::stop_exports);
    }
}

qwindow_export_pdf::~qwindow_export_pdf() { stop_exports(); }

void qwindow_export_pdf::show(qor::file& document, qor::worker_threadpool& pool) {
    qor::measurement_context const* context = document.measurement_metadata.get_measurement_context();
    if (!document.capabilities || !context) {
        qWarning() << "qwindow_export_pdf: the document has no device model or measurement context to report";
        return;
    }
    const ExportToPDFThread::args_t args{pool, LOG_EXPORT_PDF, *document.capabilities, *context};
    auto next = std::make_unique<ExportToPDFThread>(document, args);
    // Must change before release_ended_workers() below, which recognises a replaced worker by its
    // no longer being worker_.
    worker_ = next.get();
    // finished() is emitted from the worker's own thread; queuing moves the release to this
    // object's thread, where the worker can be waited for and destroyed.
    connect(worker_, &QThread::finished, this, &qwindow_export_pdf::release_ended_workers, Qt::QueuedConnection);
    workers_.push_back(std::move(next));
    // A replaced worker that never started has ended already.
    release_ended_workers();
    set_shown(true);
}

void qwindow_export_pdf::set_switch_list(std::unique_ptr<QAbstractListModel> list) {
    switch_list_ = std::move(list);
    emit pdf_settings_changed();
}

QAbstractListModel* qwindow_export_pdf::get_pdf_settings() const {
    return switch_list_ ? switch_list_.get() : empty_list();
}

void qwindow_export_pdf::set_shown(bool shown) {
    if (shown_ != shown) {
        shown_ = shown;
        emit shown_changed();
    }
}

// Signals on every call, also without a change, unlike set_shown().
void qwindow_export_pdf::set_busy(bool busy) {
    busy_ = busy;
    emit busy_changed();
}

void qwindow_export_pdf::set_last_used_file_path(QUrl folder) {
    last_used_folder_ = folder;
    write_last_used_file_path(folder);
}

void qwindow_export_pdf::write_last_used_file_path(QUrl folder) {
    if (settings_) {
        // Stored decoded, so a folder a%20b is saved as "a b", the plain form that fromLocalFile()
        // takes back.
        settings_->set_last_used_export_pdf_file_path(folder.path(QUrl::FullyDecoded).toStdString());
    }
    emit last_used_file_path_changed();
}

void qwindow_export_pdf::export_to_pdf(QUrl file_path) {
    // A worker serves one export: once it runs or has ended, another show() has to prepare the
    // next.
    if (!worker_ || worker_->isRunning() || worker_->isFinished()) {
        // Nothing prepared by a show: no export, and nothing left waiting for one.
        qWarning() << "qwindow_export_pdf: no export prepared for" << file_path;
        return;
    }
    export_target_ = file_path;
    set_busy(true);
    export_button_.set_enabled(false);
    cancel_button_.set_enabled(false);
    // Target, switches and the completion signal are all set up before start(), so the thread
    // finds its input ready and even a very short export is noticed.
    worker_->set_export(file_path, switches_);
    connect(worker_, &ExportToPDFThread::onFinished, this, &qwindow_export_pdf::onExportFinished,
            Qt::QueuedConnection);
    worker_->start(QThread::InheritPriority);
}

void qwindow_export_pdf::onExportFinished() {
    export_button_.set_enabled(true);
    cancel_button_.set_enabled(true);
    set_busy(false);
    set_shown(false);
    // The signal brings no path along, so the target kept by export_to_pdf() is used.
    QDesktopServices::openUrl(export_target_);
}

void qwindow_export_pdf::hide() { set_shown(false); }

void qwindow_export_pdf::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Create a PDF of QOR Results Help"),
        tr("Create a PDF of QOR Results allows you to save a PDF file detailing QOR corrections. This PDF will "
           "include graphs of the measurement curves, target curves, and QOR correction curves. You can select "
           "whether to include an overview graph, individual speaker groups, or setting in the PDF file."));
}

void qwindow_export_pdf::release_ended_workers() {
    std::erase_if(workers_, [this](const std::unique_ptr<ExportToPDFThread>& w) {
        // A QThread that is neither running nor finished has not been started. If show() prepares
        // A and then B without an export, worker_ is B: A is released, and B stays for the coming
        // export.
        const bool never_started = !w->isRunning() && !w->isFinished();
        const bool ended = w->isFinished() || (never_started && w.get() != worker_);
        if (!ended) {
            return false;
        }
        // finished() is emitted just before the thread ends, and destroying a QThread that still
        // runs is fatal, so its end is awaited before the erase.
        w->wait();
        if (w.get() == worker_) {
            // export_to_pdf() tests this pointer, so it must not go on pointing at the destroyed
            // worker.
            worker_ = nullptr;
        }
        return true;
    });
}

void qwindow_export_pdf::stop_exports() {
    // All running workers are asked to stop before the first wait, so they wind down side by side
    // rather than in turn.
    for (const auto& w : workers_) {
        if (w->isRunning()) {
            // Its completion would open a file that is never written.
            disconnect(w.get(), &ExportToPDFThread::onFinished, this, nullptr);
            w->request_stop();
        }
    }
    for (const auto& w : workers_) {
        // wait() returns false after 10 ms while the thread still runs, so doing_on_context() gets
        // called between attempts until it ends. For a finished or never started thread it returns
        // true at once, so the destructor's call after aboutToQuit passes straight through.
        while (!w->wait(10)) {
            if (context::main_thread) {
                context::main_thread->doing_on_context();
            }
        }
    }
}

}  // namespace qor3_qml_cpp
