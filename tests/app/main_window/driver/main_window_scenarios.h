#pragma once
// The main window's scenarios, each a list of steps for the window driver (window_steps.h), and
// what their roads share: the back-end the start-up made, the fixture's path, the picture folder,
// and the reads of the window that more than one road makes. The window itself (views, menu
// actions, the prompt) is read through the window driver's main_window_view.h.

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtCharts/QXYSeries>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "logging/local_logger.h"
#include "main_window_view.h"
#include "ui/shell/back_end_base.h"
#include "window_steps.h"

namespace qor3_qml_cpp {
class back_end;
}

namespace qor::test::window_roads {

using step = window_steps::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

extern qor::mini_pals::logging::LocalLogger LOG_DRIVER;
// The pictures' folder (argv[2]).
extern QString shots;
// The fixture document in the user's Documents folder, heading the recent list.
extern QString fixture_path;
// Set once the start-up has made the back-end, reset when it has ended.
extern qor3_qml_cpp::back_end* the_back_end;
qor3_qml_cpp::back_end& back();
// The folder the application will use: start-up names it after the application.
std::filesystem::path config_folder();
// How many URLs the application has asked the desktop to open.
std::size_t opened_url_count();

// ---- what the roads read and the steps they share ------------------------------------------
bool background_visible();
bool background_picture();
// The menu titles that the bar shows, in order.
QString menu_bar_titles();
// The File and Tools items' state, the menu titles and the background under `at`.
void menu_facts(const std::string& at);
// The whole screen: the file dialogs are windows of their own.
void shoot_screen(const QString& name);
// As the desktop asks the application to open a document.
void open_document_event(const QString& path);
void document_facts(const char* prefix);
bool at_review();
// At the review with its upload offer (made on the first visit) put aside.
bool at_review_offer_aside();
step close_release_notes();
// Closing the window while working: the quit question, answered No, which quits.
std::vector<step> quit_while_working(const char* shot);
// The quit question answered No.
step quit_question();

// Every item of that objectName below `in`, in the order of the visual tree; the first of them.
std::vector<QQuickItem*> items_below(QQuickItem* in, const char* name);
QQuickItem* item_below(QQuickItem* in, const char* name);
// The chart items of a graph card: its ChartView and the series of that name in it.
QObject* card_chart_view(QQuickItem* card);
QtCharts::QXYSeries* card_series(QQuickItem* card, const QString& name);
// A step that waits until the window has drawn what changed, pictures loaded, before a shot.
step drawn(const char* name);
QQuickItem* view_item(const char* name);
bool item_visible(QQuickItem* item);

// ---- the roads -----------------------------------------------------------------------------
std::vector<step> launch_and_fixture();
std::vector<step> auto_save_offer();
std::vector<step> help_links();
std::vector<step> open_during_release_notes();
std::vector<step> open_on_launch();
std::vector<step> open_elsewhere();
std::vector<step> open_on_first_launch();
std::vector<step> loader_table();
std::vector<step> settings_cards();
std::vector<step> header_bar();
std::vector<step> header_german();
std::vector<step> curve_viewer_window();
std::vector<step> pdf_export();
std::vector<step> pdf_folder_again();
std::vector<step> pdf_quit();

// The report fixture, saved last, heads the recent list.
void save_report_fixture();
// Where the user keeps the reports: a folder whose name is not ASCII.
std::filesystem::path reports_folder();

}  // namespace qor::test::window_roads
