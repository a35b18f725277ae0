/*
 * Runs one PDF export from a private copy of the document: the constructor takes the copy,
 * set_export stores the target and switches and must be called before the thread starts, and run
 * writes the report and then emits onFinished.
 */
#include "ui/widgets/export_to_pdf_thread.h"

#include "foundation/heap_release.h"

namespace qor3_qml_cpp {

namespace {
qor::measurement_context const& context_of(qor::file const& copy, ExportToPDFThread::args_t const& args) {
    auto* own = copy.measurement_metadata.get_measurement_context();
    return own ? *own : args.context;
}
}  // namespace

ExportToPDFThread::ExportToPDFThread(qor::file const& document, args_t const& args)
    : document_(document),
      controller_(new pdf_controller(this)),
      args_{args.pool, args.logger, args.capabilities, context_of(document_, args)} {
    // The controller is a child of this object, so it moves to the new thread along with it.
    moveToThread(this);
}

void ExportToPDFThread::set_export(QUrl target, qor::pdf_settings switches) {
    target_ = std::move(target);
    switches_ = switches;
}

void ExportToPDFThread::run() {
    QThread::sleep(1);
    controller_->export_to_pdf(target_, document_, switches_, args_);
    // The report's pages and charts are gone.
    qor::release_free_heap();
    emit onFinished();
}

}  // namespace qor3_qml_cpp
