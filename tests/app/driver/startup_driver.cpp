// Runs the application in-process for one start-up scenario (argv[1]), with its screenshots in
// the folder argv[2]: the steps below drive the windows, and what they see is written as FACT
// lines. The exit status is the start-up's (255 for -1). The test that starts this program
// gives it fresh HOME and XDG folders and an X server of its own.

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/qor_application.h"
#include "app/start_up.h"
#include "procedures/qor_lib.h"
#include "support/fakes/loopback_http_server.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/window_controller.h"
#include "settings_file.h"
#include "window_steps.h"

namespace {

using qor::test::fact;
using qor::test::settings_file;
using qor::test::settings_path;
using qor::test::find_item;
using qor::test::find_object;
using qor::test::find_window;
using qor::test::shoot;
using qor::test::window_shown;
using step = qor::test::window_steps::step;

// Plays a user through the application's first and later starts and records which windows appear,
// what they show and what reaches the settings file. A scenario is a list of steps, each waiting
// for its condition before it clicks, types or closes something, so one step's action usually
// brings about what the next one waits for. main picks the list, passes it on when the application
// object is made, and runs start_up to its end. The steps reach the back-end through a global that
// is set during start_up. After the run, main also counts the threads that are still alive.
QString shots;
// Set by the on_back_end callback and cleared after start_up, so windows() and the state facts
// work only inside a step.
qor3_qml_cpp::back_end* the_back_end = nullptr;

// Writes the same four facts under a prefix for the moment, such as start_language_code and
// chosen_language_code, so that a test can see which choice wrote what. The file is read afresh at
// each call. A number that is absent reads as -1; an absent first-launch flag reads as false, and
// the exists fact helps tell that from a stored false where there is no file.
void settings_facts(const char* when) {
    const QJsonObject s = settings_file();
    const std::string prefix(when);
    fact((prefix + "_settings_exists").c_str(), QFile::exists(settings_path()));
    fact((prefix + "_first_time_launch").c_str(), s.value("is_first_time_launch").toBool(false));
    fact((prefix + "_language_code").c_str(), s.value("language_code").toInt(-1));
    fact((prefix + "_app_mode").c_str(), s.value("is_professional_app_mode").toInt(-1));
}

QString text_of(QQuickWindow* w, const char* name) {
    QQuickItem* item = find_item(w, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

// The threads of this process, other than the calling one, that nobody has named: the
// back-end's dispatcher and worker threads are plain std::threads, whereas Qt and the graphics
// driver name theirs.
int unnamed_threads() {
    // On Linux a new thread inherits the name of the thread that made it. One that still bears the
    // process's own name has therefore not been renamed, which is how the plain threads are
    // recognised.
    std::ifstream self_comm("/proc/self/comm");
    std::string own;
    std::getline(self_comm, own);
    // The entries of /proc/self/task are named by thread number, so the caller's own number is
    // what leaves it out of the count.
    const std::string self_tid = std::to_string(::gettid());
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self_tid) {
            continue;
        }
        // A thread may end between the listing and this open. The read then yields an empty name,
        // which does not match, so the thread is not counted.
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name == own ? 1 : 0;
    }
    return n;
}

QObject* popup(const char* name) { return find_object(find_window("main_window"), QString::fromLatin1(name)); }

bool popup_open(const char* name) {
    QObject* p = popup(name);
    return p && p->property("opened").toBool();
}

bool popup_closed(const char* name) {
    QObject* p = popup(name);
    // Waits for "visible" to go false and not merely "opened", which already changes when the exit
    // transition starts. A pop-up that cannot be found counts as neither open nor closed.
    return p && !p->property("visible").toBool();
}

// A Qt Quick pop-up is not an item itself. The parent of its content item is the item that stands
// for it in the window's overlay, and that one is needed to compare stacking.
QQuickItem* popup_item(const char* name) {
    QObject* p = popup(name);
    auto* content = p ? p->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

// Every picture the window shows has loaded (an SVG renders asynchronously).
bool images_ready(QQuickWindow* w) {
    if (w == nullptr) {
        return false;
    }
    // Items still to be visited. The walk covers the whole visual tree without recursion, and
    // hidden items are checked too.
    std::vector<QQuickItem*> open{w->contentItem()};
    int images = 0;
    while (!open.empty()) {
        QQuickItem* item = open.back();
        open.pop_back();
        // An image without a source has nothing to load and would not become ready, so it is
        // passed over.
        if (item->inherits("QQuickImage") && !item->property("source").toString().isEmpty()) {
            ++images;
            // 1 is Image.Ready. A picture that failed to load has another status, so it holds the
            // result at false just as one still loading does.
            if (item->property("status").toInt() != 1) {
                return false;
            }
        }
        for (QQuickItem* child : item->childItems()) {
            open.push_back(child);
        }
    }
    // A window without a single picture counts as not ready, so a step that waits on this cannot
    // pass before the images have been created.
    return images > 0;
}

qor3_qml_cpp::window_controller& windows() { return *the_back_end->get_window_controller(); }

// ---- the scenarios --------------------------------------------------------------------------

// Shows the language window, grabs it and ends by closing it (Escape).
std::vector<step> close_language_window() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             fact("language_window_shown", true);
             // Asks whether the window exists at all, not whether it is visible, so a hidden one
             // made too early would be reported as well.
             fact("release_notes_exist", find_window("release_notes_window") != nullptr);
             settings_facts("start");
             shoot(find_window("language_window"), shots, "language_window");
             // No step follows: from here on the run depends on what the application does when its
             // first window is dismissed, and the status fact in main tells how it ended.
             qor::test::key(find_window("language_window"), Qt::Key_Escape);
         }},
    };
}

// The whole path of a first launch: language, mode, main window. settings_facts is called at each
// of the three, so the file can be compared before any choice, after the language and after the
// mode.
std::vector<step> first_launch_german() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             fact("release_notes_exist", find_window("release_notes_window") != nullptr);
             settings_facts("start");
             fact("languages_listed", find_item(find_window("language_window"), "language_jv") != nullptr);
             shoot(find_window("language_window"), shots, "language_window");
             qor::test::click(find_window("language_window"), find_item(find_window("language_window"), "language_de"));
         }},
        {"mode window", [] { return window_shown("mode_window"); },
         [] {
             QQuickWindow* w = find_window("mode_window");
             settings_facts("chosen");
             fact("language_window_visible", find_window("language_window")->isVisible());
             // The main window may not exist yet, so it is looked up before it is asked; absent
             // and hidden both give false.
             fact("main_window_visible", find_window("main_window") && find_window("main_window")->isVisible());
             fact("mode_back_end_state", static_cast<int>(the_back_end->get_current_state()));
             fact("mode_title", text_of(w, "mode_title"));
             // The button's caption is held by the object behind its model property, not by the
             // item, so text_of would not reach it.
             fact("mode_wizard", find_item(w, "mode_wizard")->property("model").value<QObject*>()->property("text").toString());
             shoot(w, shots, "mode_window_german");
             qor::test::click(w, find_item(w, "mode_wizard"));
         }},
        {"main window", [] { return window_shown("main_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             settings_facts("mode_chosen");
             fact("main_title", w->title());
             fact("mode_window_visible", find_window("mode_window")->isVisible());
             fact("main_back_end_state", static_cast<int>(the_back_end->get_current_state()));
             shoot(w, shots, "main_window_first_launch");
             w->close();
         }},
    };
}

// English through the professional mode: the language window's rows, the mode window with its
// logo and its two buttons, and the main window on the launch screen.
std::vector<step> first_launch_professional() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             QQuickWindow* w = find_window("language_window");
             QStringList rows;
             for (const char* code : {"en", "zh", "es", "de", "fr", "it", "jv"}) {
                 QQuickItem* row = find_item(w, QStringLiteral("language_") + QLatin1String(code));
                 rows << (row ? QLatin1String(code) : QStringLiteral("<none>"));
             }
             fact("language_rows", rows.join(QLatin1Char(',')));
             // Reported as it stands at this moment, without waiting; the mode window's step, in
             // contrast, has the loaded pictures in its condition.
             fact("language_flags_ready", images_ready(w));
             shoot(w, shots, "language_window_english");
             qor::test::click(w, find_item(w, "language_en"));
         }},
        {"mode window", [] { return window_shown("mode_window") && images_ready(find_window("mode_window")); },
         [] {
             QQuickWindow* w = find_window("mode_window");
             settings_facts("chosen");
             auto text = [w](const char* name) {
                 return find_item(w, name)->property("model").value<QObject*>()->property("text").toString();
             };
             fact("mode_wizard_text", text("mode_wizard"));
             fact("mode_professional_text", text("mode_professional"));
             QQuickItem* logo = find_item(w, "mode_logo");
             QQuickItem* title = find_item(w, "mode_title");
             // True only if the logo's lower edge lies above the title's top: a logo at y 20 and
             // 60 high ends at 80, so the title must start below 80. Each y is relative to the
             // item's parent, so the comparison holds only while both share one.
             fact("mode_logo_above_title", logo && title && logo->y() + logo->height() < title->y());
             // An item has active focus only while its window has the keyboard focus, so the
             // window is activated before the fact is read.
             qor::test::activate(w);
             fact("mode_wizard_focus", find_item(w, "mode_wizard")->hasActiveFocus());
             shoot(w, shots, "mode_window_english");
             qor::test::click(w, find_item(w, "mode_professional"));
         }},
        {"main window", [] { return window_shown("main_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             settings_facts("mode_chosen");
             fact("mode_window_visible", find_window("mode_window")->isVisible());
             fact("main_back_end_state", static_cast<int>(the_back_end->get_current_state()));
             shoot(w, shots, "main_window_professional");
             w->close();
         }},
    };
}

// Leaves at the second question. The settings are reported before Escape, so they show what the
// language choice alone has stored. No later step waits for a main window.
std::vector<step> quit_after_language() {
    return {
        {"language window", [] { return window_shown("language_window"); },
         [] {
             qor::test::click(find_window("language_window"), find_item(find_window("language_window"), "language_fr"));
         }},
        {"mode window", [] { return window_shown("mode_window"); },
         [] {
             settings_facts("chosen");
             shoot(find_window("mode_window"), shots, "mode_window_french");
             qor::test::key(find_window("mode_window"), Qt::Key_Escape);
         }},
    };
}

// A normal start, from the release notes through the main window and its auxiliary windows.
std::vector<step> normal_start() {
    return {
        {"release notes", [] { return window_shown("release_notes_window"); },
         [] {
             QQuickWindow* w = find_window("release_notes_window");
             // Looked up while the release notes are on show, to tell whether the main window is
             // made before or after they are closed.
             fact("main_window_exists", find_window("main_window") != nullptr);
             fact("release_notes_title", w->title());
             fact("background_ready", find_item(w, "release_notes_background")->property("status").toInt() == 1);
             // HexArgb puts the alpha in front, as in #AARRGGBB; the default form would drop it,
             // and a translucent panel would look the same as an opaque one.
             fact("panel_colour", find_item(w, "release_notes_panel")->property("color").value<QColor>().name(QColor::HexArgb));
             fact("release_notes", text_of(w, "release_notes_text"));
             qor::test::activate(w);
             fact("close_focused", find_item(w, "release_notes_close")->hasActiveFocus());
             fact("close_text", find_item(w, "release_notes_close")->property("model").value<QObject*>()->property("text").toString());
             shoot(w, shots, "release_notes");
             // Down to the oldest version.
             auto* scroll = find_item(w, "release_notes_scroll");
             auto* flick = scroll->property("contentItem").value<QQuickItem*>();
             // The furthest scroll position is the content's height less the visible height: 2000
             // of text in a view of 500 gives 1500. Text that fits gives nothing above zero, and
             // the scrolled fact of the next step is then false.
             flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
         }},
        {"release notes scrolled", [] { return true; },
         [] {
             QQuickWindow* w = find_window("release_notes_window");
             auto* flick = find_item(w, "release_notes_scroll")->property("contentItem").value<QQuickItem*>();
             fact("scrolled", flick->property("contentY").toReal() > 0);
             shoot(w, shots, "release_notes_scrolled");
             qor::test::click(w, find_item(w, "release_notes_close"));
         }},
        {"main window", [] { return window_shown("main_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             // Reported once the main window is up, so it tells whether the closed release notes
             // window was destroyed or only hidden.
             fact("release_notes_exist", find_window("release_notes_window") != nullptr);
             fact("main_title", w->title());
             fact("main_background", find_item(w, "main_background")->isVisible());
             fact("main_back_end_state", static_cast<int>(the_back_end->get_current_state()));
             shoot(w, shots, "main_window");
             windows().set_show_about_window(true);
         }},
        {"about", [] { return popup_open("about_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             fact("about_text", text_of(w, "about_text"));
             // Written beside the text of the about box, so a test can look for the library's
             // version there without a number of its own.
             fact("library_version", QString::fromLatin1(qor::ver_name_str));
             fact("license_link", text_of(w, "about_license_link"));
             shoot(w, shots, "about");
             qor::test::key(w, Qt::Key_Escape);
         }},
        {"about closed by Escape", [] { return popup_closed("about_window"); },
         [] {
             // Escape closes the pop-up without going through the controller. If the flag stayed
             // true, setting it to true again would be no change, so this fact helps explain a
             // failure of the reopening that the next step waits for.
             fact("about_flag_after_escape", windows().show_about_window());
             windows().set_show_about_window(true);
         }},
        {"about again", [] { return popup_open("about_window"); },
         [] {
             fact("about_reopened", true);
             qor::test::click(find_window("main_window"), find_item(find_window("main_window"), "about_license_link"));
         }},
        {"licence", [] { return popup_open("license_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             // The items of both pop-ups lie in the window's overlay, which makes them siblings
             // whose stacking can be compared.
             QQuickItem* overlay = popup_item("about_window")->parentItem();
             const auto children = overlay->childItems();
             fact("about_open_under_license", popup_open("about_window"));
             // Siblings are drawn by z and, where z is equal, in child order with the later one on
             // top. The fact asks for both: a z that is not lower and a later place. An item that
             // is not in the overlay has index -1, so a licence pop-up found elsewhere gives
             // false.
             fact("license_above_about",
                  popup_item("license_window")->z() >= popup_item("about_window")->z() &&
                      children.indexOf(popup_item("license_window")) > children.indexOf(popup_item("about_window")));
             fact("license_text", text_of(w, "license_text"));
             fact("license_hint", text_of(w, "license_hint"));
             shoot(w, shots, "license_over_about");
             qor::test::click(w, find_item(w, "license_close"));
         }},
        {"licence closed", [] { return popup_closed("license_window"); },
         [] {
             // Only the licence was closed, so the about box under it should still be open; the
             // Escape that follows is aimed at that one.
             fact("about_after_license", popup_open("about_window"));
             shoot(find_window("main_window"), shots, "about_after_license");
             qor::test::key(find_window("main_window"), Qt::Key_Escape);
         }},
        {"preferences", [] { return popup_closed("about_window"); },
         [] { windows().set_show_preferences(true); }},
        {"preferences open", [] { return popup_open("preferences_window"); },
         [] {
             QQuickWindow* w = find_window("main_window");
             fact("preferences_status", text_of(w, "preferences_status"));
             shoot(w, shots, "preferences");
             // Closing must write the file again.
             QFile::remove(settings_path());
             qor::test::click(w, find_item(w, "preferences_close"));
         }},
        {"preferences closed", [] { return popup_closed("preferences_window"); },
         [] {
             // The old file was deleted just before the click, so a file found here was written
             // since.
             fact("settings_written_on_close", QFile::exists(settings_path()));
             find_window("main_window")->close();
         }},
    };
}

// The licence window of a start whose executable has no licence folder beside it.
std::vector<step> license_only() {
    return {
        {"release notes", [] { return window_shown("release_notes_window"); },
         [] { find_window("release_notes_window")->close(); }},
        {"main window", [] { return window_shown("main_window"); },
         [] {
             windows().set_show_about_window(true);
             // Both flags are set in one step, without waiting for the about box. The next
             // condition looks at the licence alone, as its text is all this scenario reports on.
             windows().set_show_license_window(true);
         }},
        {"licence", [] { return popup_open("license_window"); },
         [] {
             fact("license_text", text_of(find_window("main_window"), "license_text"));
             shoot(find_window("main_window"), shots, "license_without_file");
             find_window("main_window")->close();
         }},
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

    // Whatever the windows download goes to loopback, never to the build's server.
    auto downloads = std::make_unique<qor::test::loopback_http_server>();
    // Must be set before start_up, which opens the windows that download. The server is held by a
    // pointer, unlike the other locals, so that it can be stopped before the threads are counted.
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(downloads->base_address()));

    std::vector<step> steps;
    qor3_qml_cpp::start_up_options options;
    if (scenario == "close_language_window") {
        steps = close_language_window();
    } else if (scenario == "first_launch_german") {
        steps = first_launch_german();
    } else if (scenario == "first_launch_professional") {
        steps = first_launch_professional();
    } else if (scenario == "quit_after_language") {
        steps = quit_after_language();
    } else if (scenario == "normal_start") {
        steps = normal_start();
    } else if (scenario == "license_only") {
        steps = license_only();
    } else if (scenario == "language_view_missing") {
        // The address names a view that does not exist, and steps stays empty: with no window to
        // drive, the result lies in the facts written by the callbacks and by main.
        options.language_view = QUrl(QStringLiteral("qrc:/views/windows/NoSuchView.qml"));
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    options.on_application = [&steps](qor_application& app) {
        // A timer of zero fires only once the event loop turns. If start_up gives up before that,
        // the fact is absent, which tells an early failure from a run that was ended later.
        QTimer::singleShot(0, &app, [] { fact("event_loop_ran", true); });
        new qor::test::window_steps(&app, std::move(steps));
    };
    options.on_back_end = [](qor3_qml_cpp::back_end& b, QQmlApplicationEngine&) {
        // Also serves as a sign of progress: without the back_end_made fact, start_up ended before
        // it had a back-end.
        the_back_end = &b;
        fact("back_end_made", true);
    };

    // Only the program's name is passed on, so the application does not see the scenario or the
    // folder as arguments. Both variables last until main returns, as Qt keeps using them.
    int app_argc = 1;
    char* app_argv[] = {argv[0], nullptr};
    const int status = qor3_qml_cpp::start_up(app_argc, app_argv, std::move(options));
    the_back_end = nullptr;
    // Its threads are not the back-end's, which are counted below.
    downloads.reset();
    fact("status", status);
    // The worker pool's threads leave on their own once the pool has let them go; one may still
    // be on its way out for a moment after the pool is gone.
    int left = unnamed_threads();
    // Waits at most 200 times 10 milliseconds, about two seconds, and stops as soon as no thread
    // is left. A thread that does not end is therefore reported as a number above zero and does
    // not hang the driver.
    for (int i = 0; i < 200 && left > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = unnamed_threads();
    }
    fact("back_end_threads_left", left);
    return status;
}
