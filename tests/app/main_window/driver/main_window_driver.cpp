// Runs the application in-process for one main-window scenario (argv[1]), with its screenshots in
// the folder argv[2]. Before the start-up it installs the room stand-in family, points the
// download server at a loopback server and prepares the user's folders (settings, the fixture
// document in the recent list, an auto-save); the steps below then drive the windows and write
// what they see as FACT lines. The test that starts this program gives it fresh HOME and XDG
// folders and an X server of its own.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qor_application.h"
#include "app/start_up.h"
#include "file_management/app_settings.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/upload_proc.h"
#include "screens/tool_procedure_fakes.h"
#include "curve_viewer_test_binder.h"
#include "room_family_for_back_ends.h"
#include "support/fakes/loopback_http_server.h"
#include "support/child_process.h"
#include "support/profiles/fixture_document.h"
#include "support/profiles/report_fixture_document.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/screens/qlevels_screen.h"
#include "ui/screens/qscreen_base.h"
#include "ui/screens/qspeaker_enables_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/bindings/row_factories.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "window_steps.h"

namespace {

using qor::test::fact;
using qor::test::find_item;
using qor::test::find_object;
using qor::test::find_window;
using qor::test::shoot;
using qor::test::window_shown;
using step = qor::test::window_steps::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_DRIVER("MAIN_WINDOW_DRIVER");

QString shots;
QString fixture_path;
qor3_qml_cpp::back_end* the_back_end = nullptr;
qor3_qml_cpp::back_end& back() { return *the_back_end; }

// The folder the application will use: start-up names it after the application.
std::filesystem::path config_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return std::filesystem::path(xdg ? xdg : "") / "QOR Talvane";
}

// ---- what the user's folders hold before the start ------------------------------------------

void write_normal_start_settings() {
    std::filesystem::create_directories(config_folder());
    qor::app_settings_controller settings(config_folder().string());
    settings.set_first_time_launch(false);
}

// A professional in Germany.
void write_german_professional_settings() {
    qor::app_settings_controller settings(config_folder().string());
    settings.set_language_code(qor::language::german);
    settings.set_app_mode(qor::app_mode::professional);
}

// Saved with a file manager on the application's folder, so that it heads the recent list.
void save_fixture() {
    std::filesystem::create_directories(config_folder());
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    std::filesystem::create_directories(documents);
    fixture_path = QString::fromStdString((documents / qor::test::fixture_file_name).string());
    qor::test::save_fixture_document(files, pool, LOG_DRIVER, fixture_path.toStdString());
}

void leave_auto_save() {
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    files.update_auto_save(qor::test::fixture_room_document(pool, LOG_DRIVER));
}

// ---- reading the window -------------------------------------------------------------------

QQuickWindow* main_window() { return find_window("main_window"); }

// The view a loader holds now: its placeholder's file, or "<none>".
QString loader_view(const char* loader) {
    QObject* l = find_object(main_window(), QString::fromLatin1(loader));
    auto* item = l ? l->property("item").value<QObject*>() : nullptr;
    return item ? item->property("file_name").toString() : QStringLiteral("<none>");
}

bool loader_shows(const char* loader, const char* file) { return loader_view(loader) == QLatin1String(file); }

bool enabled(const char* action) {
    QObject* a = find_object(main_window(), QString::fromLatin1(action));
    return a && a->property("enabled").toBool();
}

void trigger(const char* action) {
    QObject* a = find_object(main_window(), QString::fromLatin1(action));
    if (!a) {
        fact("missing_action", QString::fromLatin1(action));
        return;
    }
    QMetaObject::invokeMethod(a, "trigger");
}

bool background_visible() {
    QQuickItem* b = find_item(main_window(), "main_background");
    return b && b->isVisible();
}

QObject* prompt_view() { return find_object(main_window(), "main_prompt"); }
bool prompt_open() { return prompt_view() && prompt_view()->property("opened").toBool(); }
QString prompt_text(const char* name) {
    QQuickItem* item = find_item(main_window(), QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}
QString prompt_button(const char* name) {
    QQuickItem* item = find_item(main_window(), QString::fromLatin1(name));
    if (!item || !item->isVisible()) {
        return QStringLiteral("<hidden>");
    }
    auto* model = item->property("model").value<QObject*>();
    return model ? model->property("text").toString() : QStringLiteral("<none>");
}
void prompt_facts(const char* prefix) {
    const std::string p(prefix);
    fact((p + "_title").c_str(), prompt_text("prompt_title"));
    fact((p + "_message").c_str(), prompt_text("prompt_message"));
    fact((p + "_primary").c_str(), prompt_button("prompt_primary"));
    fact((p + "_secondary").c_str(), prompt_button("prompt_secondary"));
    fact((p + "_tertiary").c_str(), prompt_button("prompt_tertiary"));
}

// The menu titles that the bar shows, in order.
QString menu_bar_titles() {
    QQuickItem* bar = find_item(main_window(), "menu_bar");
    if (!bar) {
        auto* window = main_window();
        QObject* menu_bar = window ? window->property("menuBar").value<QObject*>() : nullptr;
        bar = qobject_cast<QQuickItem*>(menu_bar);
    }
    if (!bar) {
        return QStringLiteral("<no menu bar>");
    }
    QStringList titles;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->inherits("QQuickMenuBarItem") && item->isVisible() && item->width() > 0) {
            titles << item->property("text").toString();
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(bar);
    return titles.join(QLatin1Char(','));
}

void menu_facts(const std::string& at) {
    fact(("open_" + at).c_str(), enabled("item_open"));
    fact(("save_" + at).c_str(), enabled("item_save"));
    fact(("save_as_" + at).c_str(), enabled("item_save_as"));
    fact(("close_" + at).c_str(), enabled("item_close"));
    fact(("tools_" + at).c_str(), enabled("item_data_terminal"));
    fact(("menus_" + at).c_str(), menu_bar_titles());
    fact(("background_" + at).c_str(), background_visible());
}

// The whole screen: the file dialogs are windows of their own.
void shoot_screen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(shots + QLatin1Char('/') + name + QStringLiteral(".png"))) {
        fact("unsaved_shot", name);
    }
}

void open_document_event(const QString& path) {
    QFileOpenEvent event(path);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void document_facts(const char* prefix) {
    const std::string p(prefix);
    fact((p + "_state").c_str(), static_cast<int>(back().get_current_state()));
    fact((p + "_step").c_str(), static_cast<int>(back().get_run_qor_state()));
    fact((p + "_path").c_str(), back().get_current_qfile_path());
}

bool at_review() {
    return the_back_end && back().get_current_state() == APP_STATE::RUN_QOR &&
           back().get_run_qor_state() == RUN_QOR_STATE::REVIEW && loader_shows("run_qor_loader", "qor/summary/Review.qml");
}

// At the review with its upload offer (made on the first visit) put aside.
bool at_review_offer_aside() {
    if (!at_review()) return false;
    auto* prompt = back().get_prompt();
    if (prompt->get_active() && prompt->get_title() == QLatin1String("An Upload is Available")) prompt->discard();
    return true;
}

bool at_launch() {
    return window_shown("main_window") && the_back_end && back().get_current_state() == APP_STATE::LAUNCH &&
           loader_shows("launch_loader", "launch/Launch.qml");
}

step close_release_notes() {
    return {"release notes", [] { return window_shown("release_notes_window"); },
            [] { find_window("release_notes_window")->close(); }};
}

// Closing the window while working: the quit question, answered No, which quits.
std::vector<step> quit_while_working(const char* shot) {
    return {
        {"close while working", [] { return true; }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); },
         [shot] {
             fact("window_visible_after_close", main_window()->isVisible());
             prompt_facts("quit");
             if (shot) {
                 shoot(main_window(), shots, QString::fromLatin1(shot));
             }
             qor::test::click(main_window(), find_item(main_window(), "prompt_secondary"));
         }},
    };
}

// ---- the scenarios --------------------------------------------------------------------------

// The launch view, the fixture from the recent list, the Save As dialog, the quit question.
std::vector<step> launch_and_fixture() {
    std::vector<step> steps{
        close_release_notes(),
        {"launch view", [] { return at_launch(); },
         [] {
             QQuickWindow* w = main_window();
             fact("title_launch", w->title());
             fact("recent_rows", find_item(w, "recent_file_row") != nullptr);
             fact("launch_start_text", find_item(w, "launch_start")->property("model").value<QObject*>()->property("text").toString());
             menu_facts("LAUNCH");
             shoot(w, shots, "launch_view");
             qor::test::click(w, find_item(w, "recent_file_row"));
         }},
        {"fixture opened", [] { return at_review(); },
         [] {
             QQuickWindow* w = main_window();
             fact("title_review", w->title());
             fact("review_view", loader_view("run_qor_loader"));
             fact("review_heading", find_item(w, "review_heading")->property("text").toString());
             fact("review_continue", find_item(w, "review_continue")->isVisible());
             // The review offers the upload on its first visit; the offer is put aside here.
             fact("review_offer", back().get_prompt()->get_title());
             back().get_prompt()->discard();
             fact("review_profiles", static_cast<int>(back().get_file().profile_progress.size()));
             menu_facts("REVIEW");
             shoot(w, shots, "review_fixture");
             trigger("item_save_as");
         }},
        {"save as dialog", [] { return find_object(main_window(), "save_as_dialog")->property("visible").toBool(); },
         [] {
             fact("show_save_as", back().get_show_save_as());
             fact("save_as_title", find_object(main_window(), "save_as_dialog")->property("title").toString());
         }},
        {"save as dialog drawn", [] { return true; }, [] { shoot_screen("save_as_dialog"); }},
        {"save as dismissed", [] { return true; },
         [] {
             QMetaObject::invokeMethod(find_object(main_window(), "save_as_dialog"), "reject");
         }},
        {"back at review", [] { return !back().get_show_save_as(); },
         [] { fact("dialog_after_reject", find_object(main_window(), "save_as_dialog")->property("visible").toBool()); }},
    };
    for (auto& s : quit_while_working("closing_application")) {
        steps.push_back(std::move(s));
    }
    return steps;
}

std::vector<step> auto_save_offer() {
    return {
        close_release_notes(),
        {"offer", [] { return window_shown("main_window") && prompt_open(); },
         [] {
             prompt_facts("offer");
             shoot(main_window(), shots, "autosave_exists");
             qor::test::click(main_window(), find_item(main_window(), "prompt_secondary"));
         }},
        {"discarded", [] { return !prompt_open(); },
         [] {
             fact("auto_save_after_discard", back().get_file_manager().has_auto_save());
             main_window()->close();
         }},
    };
}

// Records what the application asks the desktop to open.
class url_recorder : public QObject {
    Q_OBJECT
public slots:
    void record(const QUrl& url) {
        fact("opened_url", url.toString());
        opened.push_back(url);
    }

public:
    std::vector<QUrl> opened;
};
url_recorder* the_recorder = nullptr;

std::vector<step> help_links() {
    return {
        close_release_notes(),
        {"help menu", [] { return at_launch(); },
         [] {
             for (const char* item : {"item_website", "item_product_support", "item_send_feedback", "item_social_media"}) {
                 trigger(item);
             }
             main_window()->close();
         }},
    };
}

std::vector<step> open_during_release_notes() {
    return {
        {"release notes", [] { return window_shown("release_notes_window"); },
         [] {
             open_document_event(fixture_path);
             find_window("release_notes_window")->close();
         }},
        {"opened", [] { return at_review_offer_aside(); },
         [] {
             document_facts("opened");
             fact("title_opened", main_window()->title());
             find_window("main_window")->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

std::vector<step> open_on_launch() {
    return {
        close_release_notes(),
        {"launch", [] { return at_launch(); },
         [] {
             open_document_event(fixture_path);
             document_facts("at_once");
         }},
        {"opened", [] { return at_review_offer_aside(); },
         [] {
             document_facts("opened");
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

std::vector<step> open_elsewhere() {
    return {
        close_release_notes(),
        {"data terminal", [] { return at_launch(); }, [] { trigger("item_data_terminal"); }},
        {"in the data terminal",
         [] { return loader_shows("data_terminal_loader", "shared/Discovery.qml"); },
         [] {
             open_document_event(fixture_path);
             document_facts("elsewhere");
             trigger("item_home");
         }},
        {"home again", [] { return at_launch(); }, [] {}},
        {"still not opened", [] { return true; },
         [] {
             document_facts("home");
             main_window()->close();
         }},
    };
}

std::vector<step> open_on_first_launch() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             open_document_event(fixture_path);
             qor::test::click(find_window("language_window"), find_item(find_window("language_window"), "language_en"));
         }},
        {"mode window", [] { return window_shown("mode_window"); },
         [] {
             open_document_event(fixture_path);
             qor::test::click(find_window("mode_window"), find_item(find_window("mode_window"), "mode_wizard"));
         }},
        {"main window", [] { return at_launch(); },
         [] {
             open_document_event(fixture_path);
             document_facts("first_launch");
             main_window()->close();
         }},
    };
}

// Every worker of the back-end's pool held at a gate, and let go.
std::mutex pool_mutex;
std::condition_variable pool_released;
bool pool_open = false;
std::vector<std::future<void>> held_workers;

void hold_the_pool() {
    qor::worker_threadpool& pool = *back().tp();
    {
        std::lock_guard lock(pool_mutex);
        pool_open = false;
    }
    for (std::size_t i = 0; i < pool.max_workers(); ++i) {
        held_workers.push_back(pool.emplace([] {
            std::unique_lock lock(pool_mutex);
            pool_released.wait(lock, [] { return pool_open; });
        }));
    }
}

void release_the_pool() {
    {
        std::lock_guard lock(pool_mutex);
        pool_open = true;
    }
    pool_released.notify_all();
    for (auto& f : held_workers) f.get();
    held_workers.clear();
}

// Every wizard step and every tool step in the real window, with the fixture open, a connection
// and a microphone, so that no detour redirects the request.
std::vector<step> loader_table() {
    std::vector<step> steps{close_release_notes(), {"launch", [] { return at_launch(); }, [] {
                                                        back().get_file() = qor::test::fixture_room_document(
                                                            *back().tp(), LOG_DRIVER);
                                                        back().set_connection(std::make_shared<qor::connection_holder>());
                                                        back().set_microphone(std::make_shared<qor::microphone_handle>());
                                                    }}};
    const QMetaEnum steps_enum = QMetaEnum::fromType<RUN_QOR_STATE>();
    for (int i = 0; i < steps_enum.keyCount(); ++i) {
        const auto s = static_cast<RUN_QOR_STATE>(steps_enum.value(i));
        if (s == RUN_QOR_STATE::OPENING_FILE) {
            continue;  // below, last: it opens a file and goes on by itself
        }
        const std::string key = steps_enum.key(i);
        // A busy step (the calculation, the upload) lets nothing else in until it is done.
        steps.push_back({"step", [] { return !back().get_current_screen() || !back().get_current_screen()->get_busy(); },
                         [s, key] {
                             back().get_prompt()->discard();
                             // The calculation waits in the pool's queue until its step has been looked at.
                             if (s == RUN_QOR_STATE::CALCULATING) hold_the_pool();
                             back().set_current_run_qor_state(s);
                             fact(("entered_" + key).c_str(), static_cast<int>(back().get_run_qor_state()));
                             fact(("view_" + key).c_str(), loader_view("run_qor_loader"));
                         }});
        steps.push_back({"facts", [] { return true; }, [key] { menu_facts(key); }});
        if (s == RUN_QOR_STATE::CALCULATING) {
            // Done, the calculation moves the wizard on by itself.
            steps.push_back({"calculated", [] { return true; }, [] { release_the_pool(); }});
            steps.push_back({"moved on", [] { return back().get_run_qor_state() != RUN_QOR_STATE::CALCULATING; },
                             [] {}});
        }
    }
    steps.push_back({"unknown step", [] { return true; }, [] {
                         back().set_current_run_qor_state(static_cast<RUN_QOR_STATE>(99));
                         fact("view_unknown", loader_view("run_qor_loader"));
                     }});
    steps.push_back({"tools", [] { return true; }, [] {
                         back().go_to_firmware_update();
                         fact("view_firmware_update", loader_view("firmware_update_loader"));
                         menu_facts("FIRMWARE_UPDATE");
                         back().set_current_firmware_update_state(
                             qor3_qml_cpp::FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
                         fact("view_firmware_update_step", loader_view("firmware_update_loader"));
                         fact("background_FIRMWARE_UPDATE_step", background_visible());
                         back().go_to_pairing_tool();
                         fact("view_pairing_tool", loader_view("pairing_tool_loader"));
                         back().go_to_data_terminal();
                         fact("view_data_terminal", loader_view("data_terminal_loader"));
                         menu_facts("DATA_TERMINAL");
                         back().quick_measure_clicked();
                         fact("view_quick_measure", loader_view("quick_measure_loader"));
                         back().erase_eq_clicked();
                         fact("view_reset_equalization", loader_view("reset_eq_loader"));
                         menu_facts("RESET_EQUALIZATION");
                     }});
    steps.push_back({"opening file", [] { return true; }, [] {
                         back().set_current_file_path(fixture_path.toStdString());
                         back().set_current_run_qor_state(RUN_QOR_STATE::OPENING_FILE);
                         fact("view_OPENING_FILE", loader_view("run_qor_loader"));
                         menu_facts("OPENING_FILE");
                     }});
    steps.push_back({"opened", [] { return at_review_offer_aside(); }, [] { main_window()->close(); }});
    steps.push_back({"quit question", [] { return prompt_open(); },
                     [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }});
    return steps;
}

// ---- the settings cards of the stand-in steps ------------------------------------------------

// Every item of that objectName below `in`, in the order of the visual tree.
void collect_items(QQuickItem* in, const QString& name, std::vector<QQuickItem*>& found) {
    if (in->objectName() == name) {
        found.push_back(in);
    }
    for (QQuickItem* child : in->childItems()) {
        collect_items(child, name, found);
    }
}

std::vector<QQuickItem*> items_named(QQuickItem* in, const char* name) {
    std::vector<QQuickItem*> found;
    if (in) {
        collect_items(in, QString::fromLatin1(name), found);
    }
    return found;
}

QQuickItem* item_in(QQuickItem* in, const char* name) {
    const auto found = items_named(in, name);
    return found.empty() ? nullptr : found.front();
}

QQuickItem* settings_grid() { return find_item(main_window(), "settings_grid"); }
double grid_cell_width() { return settings_grid() ? settings_grid()->property("cell_width").toDouble() : -1; }
std::vector<QQuickItem*> cards(const char* name) {
    return items_named(main_window() ? main_window()->contentItem() : nullptr, name);
}

// What the user's settings file holds now, not what the back-end remembers.
int stored_grid_zoom() { return qor::app_settings_controller(config_folder().string()).get_grid_zoom(); }

// Zoom facts under `at`: the stored zoom, the grid's cell and every card's width.
void zoom_facts(const std::string& at, const char* card_name) {
    fact(("zoom_" + at).c_str(), back().get_grid_zoom());
    fact(("stored_zoom_" + at).c_str(), stored_grid_zoom());
    fact(("cell_width_" + at).c_str(), QString::number(grid_cell_width()));
    QStringList widths;
    for (QQuickItem* card : cards(card_name)) {
        widths << QString::number(card->width());
    }
    fact(("card_widths_" + at).c_str(), widths.join(QLatin1Char(',')));
}

// The grid takes the keys once it has the focus, as after a click into it.
void grid_key(Qt::Key k) {
    if (QQuickItem* grid = find_item(main_window(), "settings_grid_view")) {
        grid->forceActiveFocus();
    }
    qor::test::key(main_window(), k);
}

// The curves of the two level cards: what the document holds for the first profile.
struct level_card {
    const char* title;
    qor::speaker const* spkr;
};
const level_card level_cards[] = {{"Front Left", qor::basic_speaker::left()}, {"Center", qor::basic_speaker::center()}};

qor3_qml_cpp::qlevels_screen* levels_screen() { return back().get_run_qor_controller()->get_levels_screen(); }
qor3_qml_cpp::qspeaker_enables_screen* enables_screen() {
    return back().get_run_qor_controller()->get_speaker_enables_screen();
}

// The chart items of a graph card: its ChartView and the series of that name in it.
QObject* card_chart_view(QQuickItem* card) { return item_in(card, "chart_view"); }
QtCharts::QXYSeries* card_series(QQuickItem* card, const QString& name) {
    QObject* view = card_chart_view(card);
    QtCharts::QAbstractSeries* s = nullptr;
    if (!view || !QMetaObject::invokeMethod(view, "series", Qt::DirectConnection,
                                            QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", s),
                                            Q_ARG(QString, name))) {
        return nullptr;
    }
    return qobject_cast<QtCharts::QXYSeries*>(s);
}

// Posted from the worker pool, as a step's calculation would.
void plot_level_cards() {
    const qor::file& doc = back().get_file();
    const auto* profile = &qor::basic_speaker_profile::profile1;
    auto* list = levels_screen()->get_settings_cards();
    for (int i = 0; i < list->count(); ++i) {
        const level_card& c = level_cards[i];
        const qor::CCurve measured = doc.balanced_measurements.at(profile).at(c.spkr);
        const qor::CCurve target = doc.targets.at(profile).at(c.spkr);
        std::weak_ptr<qor3_qml_cpp::qgraph> graph =
            list->data(list->index(i), Qt::UserRole + 1).value<qor3_qml_cpp::QSettingsGraph*>()->get_graph_ref();
        back().tp()->emplace([graph, measured, target] {
            double top = 0;
            for (const auto* curve : {&measured, &target}) {
                for (const QPointF& p : qor3_qml_cpp::qhelpers::convert_curve(*curve)) {
                    top = std::max(top, p.y());
                }
            }
            // The curves are levels relative to the target; the range first, so that it is set
            // by the time the curves show.
            qor3_qml_cpp::qhelpers::set_max(graph, std::ceil(top / 10) * 10 + 10);
            qor3_qml_cpp::qhelpers::add_plot(graph, QStringLiteral("Measurement"), measured);
            qor3_qml_cpp::qhelpers::add_plot(graph, QStringLiteral("Target"), target);
        });
    }
}

bool level_cards_plotted() {
    const auto shown = cards("graph_card");
    return shown.size() == 2 && std::all_of(shown.begin(), shown.end(), [](QQuickItem* card) {
               return card_series(card, QStringLiteral("Measurement")) && card_series(card, QStringLiteral("Target"));
           });
}

void level_card_facts() {
    const auto shown = cards("graph_card");
    fact("levels_cards", static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string p = "levels_card_" + std::to_string(i);
        QQuickItem* heading = item_in(shown[i], "card_heading");
        fact((p + "_heading").c_str(), heading ? heading->property("text").toString() : QStringLiteral("<none>"));
        // Besides the two hidden series that attach the axes.
        fact((p + "_series").c_str(), card_chart_view(shown[i])->property("count").toInt() - 2);
        for (const char* name : {"Measurement", "Target"}) {
            QtCharts::QXYSeries* s = card_series(shown[i], QString::fromLatin1(name));
            const std::string n = p + "_" + QString::fromLatin1(name).toLower().toStdString();
            fact((n + "_color").c_str(), s->pen().color().name());
            fact((n + "_points").c_str(), s->count() > 0);
            fact((n + "_visible").c_str(), s->isVisible());
            const auto points = s->pointsVector();
            const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                         [](QPointF a, QPointF b) { return a.y() < b.y(); });
            if (low != points.end()) {
                fact((n + "_range").c_str(), QString::number(low->y()) + ".." + QString::number(high->y()));
            }
        }
        QQuickItem* graph = item_in(shown[i], "card_graph");
        QObject* y_axis = graph ? graph->property("chart_axes").toMap().value("y_axis").value<QObject*>() : nullptr;
        if (y_axis) {
            fact((p + "_y_axis").c_str(),
                 y_axis->property("min").toString() + ".." + y_axis->property("max").toString());
        }
    }
}

// The room stand-in's 5.1 layout, as placements of the drawing.
std::vector<qor::Speaker_ID> fixture_placements() {
    struct placement {
        qor::speaker const* spkr;
        qor::Speaker_ID id;
    };
    const placement table[] = {
        {qor::basic_speaker::left(), qor::Speaker_ID::FRONT_LEFT},
        {qor::basic_speaker::right(), qor::Speaker_ID::FRONT_RIGHT},
        {qor::basic_speaker::center(), qor::Speaker_ID::CENTER},
        {qor::basic_speaker::surround_left(), qor::Speaker_ID::SURROUND_LEFT},
        {qor::basic_speaker::surround_right(), qor::Speaker_ID::SURROUND_RIGHT},
        {qor::basic_speaker::subwoofer(), qor::Speaker_ID::SUBWOOFER_LEFT},
    };
    std::vector<qor::Speaker_ID> ids;
    for (const auto& [spkr, curve] : back().get_file().combined_measurements.at(&qor::basic_speaker_profile::profile1)) {
        static_cast<void>(curve);
        for (const auto& p : table) {
            if (p.spkr == spkr) {
                ids.push_back(p.id);
            }
        }
    }
    return ids;
}

bool room_card_drawn() {
    const auto shown = cards("room_card");
    QQuickItem* room = shown.size() == 1 ? item_in(shown[0], "card_room") : nullptr;
    return room && room->property("drawn").toBool() && item_in(room, "speaker_center");
}

void room_card_facts() {
    const auto shown = cards("room_card");
    fact("room_cards", static_cast<int>(shown.size()));
    QQuickItem* card = shown.front();
    QQuickItem* heading = item_in(card, "card_heading");
    fact("room_card_heading", heading ? heading->property("text").toString() : QStringLiteral("<none>"));
    QQuickItem* menu = item_in(card, "card_menu_button");
    fact("room_card_menu_button", menu && menu->isVisible());
    QStringList visible;
    QStringList active;
    QStringList tinted;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("speaker_"))) {
            const QString speaker = name.mid(8);
            if (item->isVisible()) {
                visible << speaker;
            }
            if (item->state() == QLatin1String("active")) {
                active << speaker;
            }
            QQuickItem* tint = item_in(item, "tint");
            if (tint && tint->isVisible()) {
                tinted << speaker;
            }
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(item_in(card, "card_room"));
    visible.sort();
    fact("room_visible_speakers", visible.join(QLatin1Char(',')));
    fact("room_active_speakers", active.join(QLatin1Char(',')));
    fact("room_tinted_speakers", tinted.join(QLatin1Char(',')));
    QStringList markers;
    for (int i = 1; i <= 10; ++i) {
        QQuickItem* marker = item_in(card, ("position_" + std::to_string(i)).c_str());
        if (marker && marker->isVisible()) {
            markers << QString::number(i);
        }
    }
    fact("room_position_markers", markers.join(QLatin1Char(',')));
}

// No picture on show is still loading (the drawings load in the background, again at every new
// size).
bool pictures_loaded(QQuickItem* item) {
    constexpr int image_loading = 2;
    if (!item->isVisible()) {
        return true;
    }
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == image_loading) {
        return false;
    }
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), pictures_loaded);
}

// A chart draws its scene into the window a frame or two after it changed, and the drawings
// appear once loaded: a step that waits for both, and two more frames, before the shot.
int frames_swapped = 0;
step drawn(const char* name) {
    auto target = std::make_shared<int>(-1);
    return {name, [target] {
                static const bool counting = [] {
                    QObject::connect(main_window(), &QQuickWindow::frameSwapped, [] { ++frames_swapped; });
                    return true;
                }();
                static_cast<void>(counting);
                main_window()->update();
                if (!pictures_loaded(main_window()->contentItem())) {
                    *target = -1;
                    return false;
                }
                if (*target < 0) {
                    *target = frames_swapped + 2;
                }
                return frames_swapped >= *target;
            },
            [] {}};
}

// The fixture open, the settings steps' own cards replaced by the scenario's: two graph cards at
// LEVELS, a room card at SPEAKER_ENABLES, and the grid zoom by keys and by buttons.
std::vector<step> settings_cards() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside(); },
         [] {
             // So that no detour redirects the steps asked for.
             back().set_connection(std::make_shared<qor::connection_holder>());
             back().set_microphone(std::make_shared<qor::microphone_handle>());
             // Tall enough for both level cards in one shot.
             main_window()->resize(main_window()->width(), 1000);
             back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS);
             levels_screen()->get_settings_cards()->clear();
             for (const auto& c : level_cards) {
                 levels_screen()->get_settings_cards()->push_back(
                     std::make_unique<qor3_qml_cpp::QSettingsGraph>(nullptr, QString::fromLatin1(c.title)));
             }
         }},
        {"level cards shown",
         [] {
             const auto shown = cards("graph_card");
             return loader_shows("run_qor_loader", "qor/customization/Levels.qml") && shown.size() == 2 &&
                    std::all_of(shown.begin(), shown.end(), [](QQuickItem* c) { return card_chart_view(c) != nullptr; });
         },
         [] { plot_level_cards(); }},
        {"level cards plotted", [] { return level_cards_plotted(); },
         [] {
             level_card_facts();
             zoom_facts("levels_start", "graph_card");
         }},
        drawn("level cards drawn"),
        {"levels shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "levels_cards");
             grid_key(Qt::Key_Plus);
         }},
        {"levels zoomed in", [] { return back().get_grid_zoom() != 100; },
         [] { zoom_facts("levels_plus", "graph_card"); }},
        drawn("zoomed level cards drawn"),
        {"levels zoom shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "levels_zoom_in");
             grid_key(Qt::Key_Minus);
         }},
        {"levels zoomed out", [] { return back().get_grid_zoom() != 115; },
         [] { zoom_facts("levels_minus", "graph_card"); }},
        drawn("level cards drawn again"),
        {"levels zoomed out shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "levels_zoom_out");
             back().set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_ENABLES);
             enables_screen()->get_settings_cards()->clear();
             auto card = std::make_unique<qor3_qml_cpp::qsettings_room_3d>(nullptr, QStringLiteral("Speakers"));
             card->get_room()->update(fixture_placements(), static_cast<int>(qor::test::fixture_positions), 1,
                                      qor::Speaker_ID::CENTER);
             enables_screen()->get_settings_cards()->push_back(std::move(card));
         }},
        {"room card shown",
         [] { return loader_shows("run_qor_loader", "qor/customization/SpeakerEnables.qml") && room_card_drawn(); },
         [] {
             room_card_facts();
             zoom_facts("room_start", "room_card");
         }},
        drawn("room card drawn"),
        {"room shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_room");
             qor::test::click(main_window(), find_item(main_window(), "grid_zoom_out"));
         }},
        {"room zoomed out", [] { return back().get_grid_zoom() != 100; },
         [] { zoom_facts("room_minus", "room_card"); }},
        drawn("narrow room card drawn"),
        {"room zoomed out shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_zoom_out");
             qor::test::click(main_window(), find_item(main_window(), "grid_zoom_in"));
         }},
        {"room zoomed in", [] { return back().get_grid_zoom() != 85; },
         [] { zoom_facts("room_plus", "room_card"); }},
        drawn("room card drawn again"),
        {"room zoomed in shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_zoom_in");
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}


// ---- the header bar ---------------------------------------------------------------------------

QQuickItem* view_item(const char* name) { return find_item(main_window(), QString::fromLatin1(name)); }

bool item_visible(QQuickItem* item) { return item && item->isVisible() && item->height() > 0; }

QString label_of(QQuickItem* element) {
    if (!element) {
        return QStringLiteral("<none>");
    }
    if (QQuickItem* label = item_in(element, "label")) {
        return label->property("text").toString();
    }
    return element->property("label_text").toString();
}

// "Label:state" of the elements named <prefix>0, <prefix>1, ... below `in`, while shown.
QString elements_of(QQuickItem* in, const char* prefix, int most) {
    QStringList shown;
    for (int i = 0; i < most; ++i) {
        QQuickItem* e = item_in(in, (std::string(prefix) + std::to_string(i)).c_str());
        if (e && e->isVisible()) {
            shown << label_of(e) + QLatin1Char(':') + e->state();
        }
    }
    return shown.join(QLatin1Char(','));
}

void header_facts(const std::string& at) {
    auto f = [&at](const char* name) { return at + "_" + name; };
    QQuickItem* basic = view_item("header_basic");
    QQuickItem* advanced = view_item("header_advanced");
    fact(f("basic").c_str(), item_visible(basic));
    fact(f("advanced").c_str(), item_visible(advanced));
    QQuickItem* logo = view_item("header_logo");
    fact(f("logo_enabled").c_str(), logo && logo->isEnabled());
    QQuickItem* help = view_item("header_help");
    fact(f("help").c_str(), help && help->isVisible());
    QObject* screen = back().get_current_screen();
    fact(f("help_asks_screen").c_str(),
         help && screen && help->property("target").value<QObject*>() == screen);
    if (basic) {
        QQuickItem* title = item_in(basic, "header_title");
        fact(f("title").c_str(), title ? title->property("text").toString() : QStringLiteral("<none>"));
    }
    if (advanced) {
        fact(f("main").c_str(), elements_of(advanced, "header_main_", 4));
        QQuickItem* optional = item_in(item_in(advanced, "header_main_2"), "header_optional");
        fact(f("optional").c_str(), optional && optional->isVisible());
        const char* rows[] = {"header_measure_row", "header_customization_row"};
        for (const char* row : rows) {
            fact((at + "_" + row).c_str(), elements_of(item_in(advanced, row), "header_arrow_", 4));
        }
        QQuickItem* profiles = item_in(advanced, "header_profile_row");
        fact(f("profiles").c_str(), item_visible(profiles) ? elements_of(profiles, "header_pill_", 4) : QString());
        QQuickItem* instruction = item_in(profiles, "header_pill_instruction");
        fact(f("profiles_instruction").c_str(),
             instruction ? instruction->property("text").toString() : QStringLiteral("<none>"));
        fact(f("measurements").c_str(), item_visible(item_in(advanced, "header_measurement_row")));
    }
}

qor::speaker_profile const* const second_profile = &qor::basic_speaker_profile::profile2;

QQuickItem* header_pill(int i) {
    return item_in(view_item("header_profile_row"), ("header_pill_" + std::to_string(i)).c_str());
}

// The plain bar on the launch view and at the review in auto mode; the step bar at the levels in
// professional mode, whose second profile pill re-enters the levels with that profile.
std::vector<step> header_bar() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch() && view_item("header_basic"); }, [] {}},
        drawn("launch drawn"),
        {"launch header", [] { return true; },
         [] {
             header_facts("launch");
             shoot(main_window(), shots, "header_launch");
             qor::test::click(main_window(), find_item(main_window(), "recent_file_row"));
         }},
        {"fixture opened", [] { return at_review_offer_aside() && view_item("header_basic"); }, [] {}},
        drawn("review drawn"),
        {"auto review header", [] { return true; },
         [] {
             header_facts("auto_review");
             shoot(main_window(), shots, "header_auto_review");
             back().get_app_settings_controller().set_app_mode(qor::app_mode::professional);
             back().set_connection(std::make_shared<qor::connection_holder>());
             back().set_microphone(std::make_shared<qor::microphone_handle>());
             // The user typed it: the document keeps it as UTF-8.
             back().get_file().speaker_mapping.profile_names.insert_or_assign(&qor::basic_speaker_profile::profile1,
                                                                              "Küche");
             back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, &qor::basic_speaker_profile::profile1);
         }},
        {"levels header",
         [] {
             return loader_shows("run_qor_loader", "qor/customization/Levels.qml") &&
                    item_visible(view_item("header_advanced")) && header_pill(1) != nullptr;
         },
         [] {}},
        drawn("levels drawn"),
        {"levels facts", [] { return true; },
         [] {
             header_facts("levels");
             shoot(main_window(), shots, "header_levels");
             qor::test::click(main_window(), header_pill(1));
         }},
        {"second profile",
         [] {
             return back().get_file().current_profile == second_profile && header_pill(1) &&
                    header_pill(1)->state() == QLatin1String("active");
         },
         [] {}},
        drawn("second profile drawn"),
        {"second profile facts", [] { return true; },
         [] {
             fact("second_step", static_cast<int>(back().get_run_qor_state()));
             fact("second_view", loader_view("run_qor_loader"));
             header_facts("levels_second");
             shoot(main_window(), shots, "header_levels_second_profile");
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

// Professional mode in German: the step bar at the review without the English-only mark.
std::vector<step> header_german() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside() && item_visible(view_item("header_advanced")); }, [] {}},
        drawn("review drawn"),
        {"review header", [] { return true; },
         [] {
             fact("locale", QLocale().name());
             header_facts("german_review");
             shoot(main_window(), shots, "header_german_review");
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

// ---- the curve viewer -------------------------------------------------------------------------

qor3_qml_cpp::qwindow_curve_viewer* curve_viewer() {
    return back().get_window_controller()->get_window_curve_viewer();
}

QObject* curve_viewer_popup() { return find_object(main_window(), "curve_viewer_window"); }

QQuickItem* curve_viewer_item(const char* name) {
    QObject* popup = curve_viewer_popup();
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? item_in(content, name) : nullptr;
}

QtCharts::QXYSeries* curve_viewer_series(const char* name) {
    QQuickItem* graph = curve_viewer_item("curve_viewer_graph");
    return graph ? card_series(graph, QString::fromLatin1(name)) : nullptr;
}

QString x_axis_range() {
    QQuickItem* graph = curve_viewer_item("curve_viewer_graph");
    QObject* x = graph ? graph->property("chart_axes").toMap().value("x_axis").value<QObject*>() : nullptr;
    return x ? x->property("min").toString() + ".." + x->property("max").toString() : QStringLiteral("<none>");
}

auto viewer_draws = std::make_shared<int>(0);

// Opened at the review as the review step opens it, with the viewer's own binder counting its
// redraws.
std::vector<step> curve_viewer_window() {
    auto range_before = std::make_shared<QString>();
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside(); },
         [] {
             qor::test::counting_curve_viewer_binder binder;
             viewer_draws = binder.draws;
             curve_viewer()->set_binder(binder);
             fact("draws_before_view", *viewer_draws);
             curve_viewer()->show(back().get_file(), *back().tp());
             fact("draws_at_show", *viewer_draws);
             fact("pending_at_show", curve_viewer()->has_pending_plot());
         }},
        {"window open",
         [] {
             QObject* popup = curve_viewer_popup();
             return popup && popup->property("opened").toBool() && curve_viewer_series("Target") &&
                    curve_viewer_series("Target")->count() > 0;
         },
         [] {
             fact("draws_after_attach", *viewer_draws);
             // The correction as well, on its own axis.
             auto* list = curve_viewer()->get_curve_viewer_settings();
             list->data(list->index(8), Qt::UserRole + 1).value<QObject*>()->setProperty("value", true);
         }},
        {"correction drawn", [] { return curve_viewer_series("EQ Curve") && curve_viewer_series("EQ Curve")->count() > 0; },
         [] {}},
        drawn("curve viewer drawn"),
        {"curve viewer facts", [range_before] { return true; },
         [range_before] {
             QQuickItem* rows = curve_viewer_item("curve_viewer_rows");
             fact("viewer_rows", rows ? rows->property("count").toInt() : -1);
             QStringList labels;
             for (QQuickItem* label : items_named(rows, "row_label")) {
                 labels << label->property("text").toString();
             }
             fact("viewer_row_labels", labels.join(QLatin1Char('|')));
             fact("viewer_legend", curve_viewer()->get_legend()->get_names().join(QLatin1Char(',')));
             QQuickItem* done = curve_viewer_item("curve_viewer_done");
             fact("viewer_done", done && done->isVisible());
             fact("viewer_done_focus", done && done->hasActiveFocus());
             QQuickItem* title = curve_viewer_item("header_window_title");
             fact("viewer_title", title ? title->property("text").toString() : QStringLiteral("<none>"));
             QObject* popup = curve_viewer_popup();
             QObject* loader = find_object(main_window(), "run_qor_loader");
             auto* review = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
             fact("viewer_share", review ? QString::number(popup->property("width").toDouble() / review->width()) +
                                               "x" +
                                               QString::number(popup->property("height").toDouble() /
                                                               review->height())
                                         : QStringLiteral("<no review view>"));
             fact("viewer_target_points", curve_viewer_series("Target")->count() > 0);
             fact("viewer_eq_points", curve_viewer_series("EQ Curve")->count() > 0);
             *range_before = x_axis_range();
             shoot(main_window(), shots, "curve_viewer");
             qor::test::key(main_window(), Qt::Key_Right);
         }},
        {"panned", [range_before] { return x_axis_range() != *range_before; },
         [range_before] {
             fact("viewer_panned_right", *range_before + " -> " + x_axis_range());
             qor::test::click(main_window(), curve_viewer_item("header_help"));
         }},
        {"help", [] { return prompt_open(); },
         [] {
             prompt_facts("viewer_help");
             shoot(main_window(), shots, "curve_viewer_help");
             qor::test::click(main_window(), find_item(main_window(), "prompt_primary"));
         }},
        {"help closed", [] { return !prompt_open(); },
         [] { qor::test::click(main_window(), curve_viewer_item("curve_viewer_done")); }},
        {"closed", [] { return !curve_viewer()->get_shown() && !curve_viewer_popup(); },
         [] {
             fact("viewer_rows_after_done", curve_viewer()->get_curve_viewer_settings()->rowCount());
             fact("viewer_profile_after_done", curve_viewer()->get_settings().profile == nullptr);
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

// ---- the PDF export window ----------------------------------------------------------------

QString report_path;

// The report fixture, saved last, heads the recent list.
void save_report_fixture() {
    qor::test::install_report_family();
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    std::filesystem::create_directories(documents);
    report_path = QString::fromStdString((documents / qor::test::report_fixture_file_name).string());
    qor::test::save_report_fixture_document(files, pool, LOG_DRIVER, report_path.toStdString());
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

std::size_t opened_count() { return the_recorder ? the_recorder->opened.size() : 0; }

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
        {"launch view", [] { return at_launch(); },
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
             fact("pdf_title", item_in(header, "header_window_title")->property("text").toString());
             fact("pdf_help_button", item_in(header, "header_help") != nullptr);
             fact("pdf_cancel_focus", find_item(main_window(), "export_pdf_cancel")->hasActiveFocus());
             fact("pdf_export_text", pdf_window()->get_export_button()->get_text());
             fact("pdf_cancel_text", pdf_window()->get_cancel_button()->get_text());
         }},
        drawn("export window drawn"),
        {"export window shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "export_window");
             qor::test::click(main_window(), item_in(find_item(main_window(), "export_pdf_header"), "header_help"));
         }},
        {"help", [] { return prompt_open(); },
         [] {
             prompt_facts("pdf_help");
             qor::test::click(main_window(), find_item(main_window(), "prompt_primary"));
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
        {"report opened", [] { return opened_count() == 1 && !pdf_window()->is_busy(); },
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
         [] { return opened_count() == 2 && !pdf_window()->is_busy() && pdf_window()->worker_count() == 1; },
         [] {
             export_window_facts("second_finished");
             report_facts("second.pdf");
             main_window()->close();
         }},
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

// After a restart in the same home: the folder of the last export is offered again.
std::vector<step> pdf_folder_again() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(); },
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
        {"launch view", [] { return at_launch(); },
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
        {"quit question", [] { return prompt_open(); },
         [] { qor::test::click(main_window(), find_item(main_window(), "prompt_secondary")); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenario> <screenshot folder>\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(shots);

    // Nothing downloads from outside: the launch screen and the update check ask this server.
    qor::test::loopback_http_server downloads;
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(downloads.base_address()));
    qor::test::install_room_family_for_back_ends();

    std::vector<step> steps;
    const bool first_launch = scenario == "open_on_first_launch";
    if (!first_launch) {
        write_normal_start_settings();
    }
    if (scenario == "header_german") {
        write_german_professional_settings();
    }
    save_fixture();
    if (scenario == "launch_and_fixture") {
        steps = launch_and_fixture();
    } else if (scenario == "auto_save_offer") {
        leave_auto_save();
        steps = auto_save_offer();
    } else if (scenario == "help_links") {
        steps = help_links();
    } else if (scenario == "open_during_release_notes") {
        steps = open_during_release_notes();
    } else if (scenario == "open_on_launch") {
        steps = open_on_launch();
    } else if (scenario == "open_elsewhere") {
        steps = open_elsewhere();
    } else if (scenario == "open_on_first_launch") {
        steps = open_on_first_launch();
    } else if (scenario == "loader_table") {
        steps = loader_table();
    } else if (scenario == "settings_cards") {
        steps = settings_cards();
    } else if (scenario == "header_bar") {
        steps = header_bar();
    } else if (scenario == "header_german") {
        steps = header_german();
    } else if (scenario == "curve_viewer") {
        steps = curve_viewer_window();
    } else if (scenario == "pdf_export") {
        save_report_fixture();
        steps = pdf_export();
    } else if (scenario == "pdf_folder_again") {
        steps = pdf_folder_again();
    } else if (scenario == "pdf_quit") {
        save_report_fixture();
        steps = pdf_quit();
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }

    url_recorder recorder;
    the_recorder = &recorder;
    qor3_qml_cpp::start_up_options options;
    options.on_application = [&steps, &recorder](qor_application& app) {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "record");
        }
        new qor::test::window_steps(&app, std::move(steps));
    };
    // The fixture's connection leads to no device: the upload step finishes at once.
    qor::test::use_finishing_upload(options.back_end.procedures);
    options.on_back_end = [](qor3_qml_cpp::back_end& b, QQmlApplicationEngine&) {
        the_back_end = &b;
        document_facts("window_loaded");
    };

    int app_argc = 2;
    std::string path_argument = fixture_path.toStdString();
    char* app_argv[] = {argv[0], path_argument.data(), nullptr};
    const int status = qor3_qml_cpp::start_up(app_argc, app_argv, std::move(options));
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    the_back_end = nullptr;
    the_recorder = nullptr;
    if (scenario == "pdf_quit") {
        fact("pdf_quit_file", std::filesystem::exists(reports_folder() / "quit.pdf"));
    }
    fact("status", status);
    return status;
}

#include "main_window_driver.moc"
