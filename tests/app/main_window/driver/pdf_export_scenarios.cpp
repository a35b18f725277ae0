// The PDF export window: the report fixture's export with its switches, Help, closing part-way, a
// second show during an export, the report folder kept across a restart, and quitting while the
// report is written.

#include <QElapsedTimer>
#include <QMetaObject>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>

#include "file_management/file_manager.h"
#include "main_window_scenarios.h"
#include "support/child_process.h"
#include "support/profiles/report_fixture_document.h"
#include "ui/shell/back_end.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qwindow_export_pdf.h"

namespace qor::test::window_roads {

QString report_path;

// The report fixture, saved last, heads the recent list.
void save_report_fixture() {
    qor::test::install_report_family();
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    std::filesystem::create_directories(documents);
    report_path = QString::fromStdString((documents / qor::test::report_fixture_file_name).string());
    qor::test::write_report_fixture_file(files, pool, LOG_DRIVER, report_path.toStdString());
}

// Where the user keeps the reports: a folder whose name is not ASCII.
std::filesystem::path reports_folder() {
    return std::filesystem::path(std::getenv("HOME")) / std::filesystem::u8path(u8"Berichte – Räume");
}

qor3_qml_cpp::qwindow_export_pdf* pdf_window() { return back().get_window_controller()->get_window_export_pdf(); }

QObject* export_popup() { return find_object(main_window(), "export_pdf_window"); }
bool export_popup_open() { return export_popup() && export_popup()->property("opened").toBool(); }
// The QML property: a MouseArea's own "enabled" is not the item's.
bool item_enabled(const char* name) {
    QQuickItem* item = find_item(main_window(), QString::fromLatin1(name));
    return item && item->property("enabled").toBool();
}
bool pdf_item_visible(const char* name) {
    QQuickItem* item = find_item(main_window(), QString::fromLatin1(name));
    return item && item->isVisible();
}

// The switch rows as the list shows them: "label=1" per row, in order.
QString switch_rows() {
    QStringList rows;
    QAbstractListModel* model = pdf_window()->get_pdf_settings();
    for (int i = 0; i < model->rowCount(); ++i) {
        auto* row = model->data(model->index(i), Qt::UserRole + 1).value<QObject*>();
        rows << row->property("label").toString() + QLatin1Char('=') +
                    QString::number(row->property("value").toBool() ? 1 : 0);
    }
    return rows.join(QLatin1Char(','));
}

void export_window_facts(const std::string& at) {
    fact(("pdf_shown_" + at).c_str(), pdf_window()->is_shown());
    fact(("pdf_popup_open_" + at).c_str(), export_popup_open());
    fact(("pdf_busy_" + at).c_str(), pdf_window()->is_busy());
    fact(("pdf_export_enabled_" + at).c_str(), pdf_window()->get_export_button()->get_enabled());
    fact(("pdf_cancel_enabled_" + at).c_str(), pdf_window()->get_cancel_button()->get_enabled());
    fact(("pdf_list_enabled_" + at).c_str(), item_enabled("export_pdf_switches"));
    fact(("pdf_export_view_enabled_" + at).c_str(), item_enabled("export_pdf_export"));
    fact(("pdf_cancel_view_enabled_" + at).c_str(), item_enabled("export_pdf_cancel"));
    fact(("pdf_busy_box_" + at).c_str(), pdf_item_visible("export_pdf_busy"));
    fact(("pdf_switches_" + at).c_str(), switch_rows());
    fact(("pdf_workers_" + at).c_str(), static_cast<int>(pdf_window()->worker_count()));
}

// What the save dialog's accept does: the export, then the dialog's folder kept.
void accept_save_dialog(const QString& file) {
    std::filesystem::create_directories(reports_folder());
    const QString path = QString::fromStdString(reports_folder().string()) + QLatin1Char('/') + file;
    pdf_window()->export_to_pdf(QUrl::fromLocalFile(path));
    pdf_window()->set_last_used_file_path(QUrl::fromLocalFile(QString::fromStdString(reports_folder().string())));
}

void report_facts(const char* name) {
    const std::string pdf = (reports_folder() / name).string();
    const qor::test::child_result info = qor::test::run_child({QOR_PDFINFO, pdf});
    const auto at = info.output.find("Pages:");
    fact((std::string("pdf_pages_") + name).c_str(),
         at == std::string::npos ? QStringLiteral("none")
                                 : QString::fromStdString(info.output.substr(at + 6, info.output.find('\n', at) - at - 6))
                                       .trimmed());
    const std::string pages = (shots + QLatin1Char('/') + QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)).toStdString();
    fact((std::string("pdf_rendered_") + name).c_str(),
         qor::test::run_child({QOR_PDFTOPPM, "-png", "-r", "96", pdf, pages}).exit_code == 0);
}

step waiting(const char* name, int ms) {
    auto started = std::make_shared<QElapsedTimer>();
    return {name, [started, ms] {
                if (!started->isValid()) {
                    started->start();
                }
                return started->elapsed() >= ms;
            },
            [] {}};
}

// The report fixture from the recent list, its export window with the six switches, Help, an
// export closed part-way, the switches kept, and a second show during an export.
std::vector<step> pdf_export() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] {
             fact("pdf_folder_at_start", pdf_window()->get_last_used_file_path().toLocalFile());
             qor::test::click(main_window(), find_item(main_window(), "recent_file_row"));
         }},
        {"report fixture opened", [] { return at_review_offer_aside(); },
         [] {
             fact("pdf_document_model", QString::fromStdString(back().get_file().info.model_name));
             pdf_window()->show(back().get_file(), *back().tp());
         }},
        {"export window", [] { return export_popup_open() && find_item(main_window(), "export_pdf_cancel"); },
         [] {
             export_window_facts("open");
             QQuickItem* header = find_item(main_window(), "export_pdf_header");
             fact("pdf_title", item_below(header, "header_window_title")->property("text").toString());
             fact("pdf_help_button", item_below(header, "header_help") != nullptr);
             fact("pdf_cancel_focus", find_item(main_window(), "export_pdf_cancel")->hasActiveFocus());
             fact("pdf_export_text", pdf_window()->get_export_button()->get_text());
             fact("pdf_cancel_text", pdf_window()->get_cancel_button()->get_text());
         }},
        drawn("export window drawn"),
        {"export window shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "export_window");
             qor::test::click(main_window(), item_below(find_item(main_window(), "export_pdf_header"), "header_help"));
         }},
        {"help", [] { return prompt_open(); },
         [] {
             prompt_facts("pdf_help");
             answer_prompt("prompt_primary");
         }},
        {"help closed", [] { return !prompt_open(); },
         [] {
             fact("pdf_shown_after_help", pdf_window()->is_shown());
             accept_save_dialog(QStringLiteral("report.pdf"));
         }},
        {"busy", [] { return pdf_item_visible("export_pdf_busy"); }, [] { export_window_facts("busy"); }},
        drawn("busy box drawn"),
        {"busy shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "export_busy");
             // Closing the window does not stop the export.
             QMetaObject::invokeMethod(export_popup(), "close");
         }},
        {"closed while busy", [] { return !export_popup_open(); },
         [] { export_window_facts("closed_busy"); }},
        {"report opened", [] { return opened_url_count() == 1 && !pdf_window()->is_busy(); },
         [] {
             export_window_facts("finished");
             fact("pdf_folder_kept", pdf_window()->get_last_used_file_path().toLocalFile());
             report_facts("report.pdf");
             // Again: the switches as they were; one switched off stays off.
             pdf_window()->show(back().get_file(), *back().tp());
             pdf_window()->get_report_switches()->show_level_settings = false;
             pdf_window()->hide();
             pdf_window()->show(back().get_file(), *back().tp());
         }},
        {"shown again", [] { return export_popup_open() && pdf_window()->worker_count() == 1; },
         [] {
             export_window_facts("again");
             accept_save_dialog(QStringLiteral("second.pdf"));
             pdf_window()->show(back().get_file(), *back().tp());
             export_window_facts("second_show");
         }},
        // The first worker is released once its thread has ended; the one the second show
        // prepared is kept.
        {"second report opened",
         [] { return opened_url_count() == 2 && !pdf_window()->is_busy() && pdf_window()->worker_count() == 1; },
         [] {
             export_window_facts("second_finished");
             report_facts("second.pdf");
             main_window()->close();
         }},
        quit_question(),
    };
}

// After a restart in the same home: the folder of the last export is offered again.
std::vector<step> pdf_folder_again() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] {
             fact("pdf_folder_after_restart", pdf_window()->get_last_used_file_path().toLocalFile());
             main_window()->close();
         }},
    };
}

// Quitting while the report is written: the export stops, the application ends normally.
std::vector<step> pdf_quit() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"report fixture opened", [] { return at_review_offer_aside(); },
         [] {
             pdf_window()->show(back().get_file(), *back().tp());
             accept_save_dialog(QStringLiteral("quit.pdf"));
         }},
        // Inside the thread's first second, before the report is built: the quit question then has
        // the rest of that second and the building (which can take less than half a second) to be
        // answered in before the export could end. Quitting just past the first second left only
        // the building, which a loaded two-core machine outlasted.
        waiting("export running", 300),
        {"quit during the export", [] { return true; },
         [] {
             fact("pdf_busy_at_quit", pdf_window()->is_busy());
             main_window()->close();
         }},
        quit_question(),
    };
}

}  // namespace qor::test::window_roads
