#pragma once
// Writes a correction document as an A4 PDF report: the content builder turns the document into
// a flat list of report items, and the page flow places them top-down on the pages of a
// QPdfWriter. Runs on the export thread; every chart of the report is made, painted and
// destroyed on the GUI thread through the main-thread context, while the export thread waits.
//
//     pdf_controller report(nullptr);
//     report.export_to_pdf(target, document, settings, args);   // target: a local file URL
//
// The file appears only complete: the report is written beside it and takes its place at the
// end, so a failed or stopped export leaves whatever was there before.

#include <QObject>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QUrl>

#include <atomic>
#include <memory>
#include <vector>

#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "ui/widgets/pdf_item.h"
#include "ui/widgets/pdf_settings.h"

namespace qor3_qml_cpp {

class pdf_controller : public QObject {
    Q_OBJECT
public:
    using items_t = std::vector<std::shared_ptr<pdf_item>>;
    using args_t = qor::calculations::calculator_base_args;

    explicit pdf_controller(QObject* parent);

    void export_to_pdf(QUrl& target, qor::file& document, qor::pdf_settings settings, args_t& args);

    // Any thread: the export in progress ends at its next item, and writes no file.
    void request_stop() { stop_requested_ = true; }
    bool stop_requested() const { return stop_requested_; }

    // A4, 15 mm margins on every side, 96 dots per inch.
    static void set_up_pages(QPdfWriter& writer);

    // Places the items on the device's pages, a new page only where the next one does not fit.
    // Returns false when it stopped part-way.
    static bool paint_items(QPagedPaintDevice& device, QPainter& painter, items_t const& items, int page_height,
                            std::atomic<bool> const* stop = nullptr);

    // ---- the report's content (the sections the settings switch on) ----------------------
    items_t make_pdf_items(qor::file& document, args_t& args);
    void add_title_page_items(items_t& items, qor::file& document, args_t& args);
    void add_review_graph_items(items_t& items, qor::file& document, args_t& args);
    void add_speaker_profile_items(items_t& items, qor::file& document, args_t& args);
    void add_speaker_enabled_items(items_t& items, qor::file& document, args_t& args);
    void add_level_items(items_t& items, qor::file& document, args_t& args);
    void add_target_items(items_t& items, qor::file& document, args_t& args);

    // For building the items without an export: what export_to_pdf sets up first.
    void prepare(qor::pdf_settings switches, int width, int height);

    qor::pdf_settings settings{};
    std::shared_ptr<pdf_page_break> page_break;
    std::shared_ptr<pdf_new_line> new_line;
    int page_width = 0;
    int page_height = 0;

private:
    void add_logo(items_t& items);

    std::atomic<bool> stop_requested_{false};
};

}  // namespace qor3_qml_cpp
