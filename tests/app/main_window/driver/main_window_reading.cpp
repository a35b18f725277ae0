// What more than one of the main window's roads reads of the window, and the steps they share.

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QMetaObject>
#include <QStringList>
#include <QtCharts/QAbstractSeries>

#include <algorithm>
#include <functional>
#include <memory>

#include "main_window_scenarios.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

namespace qor::test::window_roads {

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

// ---- reading the window -------------------------------------------------------------------

bool background_visible() {
    QQuickItem* b = find_item(main_window(), "main_background");
    return b && b->isVisible();
}

// Whether the background holds its picture (an image ready and of a size), hidden or not.
bool background_picture() {
    QQuickItem* b = find_item(main_window(), "main_background");
    return b && b->property("status").toInt() == 1 && b->implicitWidth() > 0;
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
    fact(("open_" + at).c_str(), action_enabled("item_open"));
    fact(("save_" + at).c_str(), action_enabled("item_save"));
    fact(("save_as_" + at).c_str(), action_enabled("item_save_as"));
    fact(("close_" + at).c_str(), action_enabled("item_close"));
    fact(("tools_" + at).c_str(), action_enabled("item_data_terminal"));
    fact(("menus_" + at).c_str(), menu_bar_titles());
    fact(("background_" + at).c_str(), background_visible());
    fact(("background_picture_" + at).c_str(), background_picture());
}

// The whole screen: the file dialogs are windows of their own.
void shoot_screen(const QString& name) {
    qor::test::shoot_screen(shots, name);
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
             answer_prompt("prompt_secondary");
         }},
    };
}

step quit_question() {
    return {"quit question", [] { return prompt_open(); },
            [] { answer_prompt("prompt_secondary"); }};
}

// ---- items below an item --------------------------------------------------------------------

std::vector<QQuickItem*> items_below(QQuickItem* in, const char* name) {
    return find_items(in, QString::fromLatin1(name));
}

QQuickItem* item_below(QQuickItem* in, const char* name) {
    const auto found = items_below(in, name);
    return found.empty() ? nullptr : found.front();
}

// The chart items of a graph card: its ChartView and the series of that name in it.
QObject* card_chart_view(QQuickItem* card) { return item_below(card, "chart_view"); }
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

QQuickItem* view_item(const char* name) { return find_item(main_window(), QString::fromLatin1(name)); }

bool item_visible(QQuickItem* item) { return item && item->isVisible() && item->height() > 0; }

}  // namespace qor::test::window_roads
