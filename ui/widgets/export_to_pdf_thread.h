#pragma once
// One PDF export on a thread of its own: a snapshot of the document as it was when the export
// window was shown, written to the target once the thread runs. The thread object belongs to its
// own thread; its owner releases it only after the thread has ended.

#include <QThread>
#include <QUrl>


#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "ui/widgets/pdf_controller.h"
#include "ui/widgets/pdf_settings.h"

namespace qor3_qml_cpp {

class ExportToPDFThread : public QThread {
    Q_OBJECT
public:
    using args_t = qor::calculations::calculator_base_args;

    // Copies the document. The arguments' context is taken from the copy, so nothing the export
    // reads belongs to the document the user goes on editing.
    ExportToPDFThread(qor::file const& document, args_t const& args);

    void set_export(QUrl target, qor::pdf_settings switches);
    // Any thread: the export ends at its next item and writes no file.
    void request_stop() { controller_->request_stop(); }

signals:
    void onFinished();

protected:
    void run() override;

private:
    qor::file document_;
    QUrl target_;
    pdf_controller* controller_;
    qor::pdf_settings switches_;
    args_t args_;
};

}  // namespace qor3_qml_cpp
