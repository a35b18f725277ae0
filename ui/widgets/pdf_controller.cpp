/*
 * Drives one export from the target URL to the finished file. export_to_pdf opens a save file,
 * sets up the writer's pages, hands their width and height to prepare, has the whole item list
 * built, and then paints it in order through paint_items. The order matters: items are sized from
 * page_width and share the break and line objects that prepare makes.
 */
#include "ui/widgets/pdf_controller.h"

#include <QDebug>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace qor3_qml_cpp {

namespace {
const char* text_of(bool b) { return b ? "true" : "false"; }
}  // namespace

pdf_controller::pdf_controller(QObject* parent) : QObject(parent) {}

void pdf_controller::prepare(qor::pdf_settings switches, int width, int height) {
    page_width = width;
    page_height = height;
    page_break = std::make_shared<pdf_page_break>(page_height);
    new_line = std::make_shared<pdf_new_line>();
    settings = switches;
}

void pdf_controller::export_to_pdf(QUrl& target, qor::file& document, qor::pdf_settings switches, args_t& args) {
    qDebug() << "export_to_pdf: dest url " << target;
    const QString path = target.toLocalFile();
    QSaveFile file(path);
    const bool opened = !path.isEmpty() && file.open(QIODevice::WriteOnly);
    {
        // Declared after the file, so the writer is destroyed first, while its device still
        // exists.
        QPdfWriter writer(&file);
        set_up_pages(writer);
        prepare(switches, writer.width(), writer.height());
        qDebug() << "saving file to " << path;
        qDebug() << "settings " << text_of(settings.show_graphs) << text_of(settings.show_title_page)
                 << text_of(settings.show_speaker_profile_settings) << text_of(settings.show_speaker_enabled_settings)
                 << text_of(settings.show_level_settings) << text_of(settings.show_target_settings);
        if (!opened) {
            // Nothing to paint into; the export still ends as finished, and its caller with it.
            qWarning() << "export_to_pdf: cannot write" << path << file.errorString();
        } else {
            items_t items = make_pdf_items(document, args);
            QPainter painter;
            bool complete = false;
            if (painter.begin(&writer)) {
                complete = paint_items(writer, painter, items, page_height, &stop_requested_);
                // Ending the painter completes the PDF data, so it has to come before the commit.
                painter.end();
            }
            items.clear();
            // paint_items reads the flag only before an item; a stop during the last one is caught
            // here.
            if (complete && !stop_requested_) {
                if (!file.commit()) {
                    qWarning() << "export_to_pdf: cannot write" << path << file.errorString();
                }
            } else {
                file.cancelWriting();
            }
        }
    }
    qDebug() << "export_to_pdf: finished";
}

void pdf_controller::set_up_pages(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(96);
}

bool pdf_controller::paint_items(QPagedPaintDevice& device, QPainter& painter, items_t const& items, int height,
                                 std::atomic<bool> const* stop) {
    int y = 0;
    int bottom = height;
    for (const auto& item : items) {
        if (stop && *stop) {
            return false;
        }
        const int h = static_cast<int>(item->rect.height());
        // With a height of 1009, a break reached at y = 300 does not fit: y returns to 0, no page
        // is opened, and y becomes 1009. The next item of height 20 gives 1029 > 1009 and opens
        // the page. A second break in a row only repeats the first step.
        if (y + h > height && item->new_page_mode == NEW_PAGE_IF_FULL) {
            y = 0;
            if (!item->suppress_new_page) {
                device.newPage();
            }
        }
        if (item->new_page_mode == PAGE_BOTTOM) {
            bottom -= h;
            item->paint(painter, bottom);
        } else {
            item->paint(painter, y);
            y += h;
        }
    }
    return true;
}

}  // namespace qor3_qml_cpp
