// Every window of the application on a small screen (the test gives the X server its size): the
// first launch's language and mode windows, the release notes, the main window and each of its
// auxiliary windows, each looked at for its frame and its buttons outside the screen, and
// pictured by itself and as the whole screen shows it.

#include <QObject>
#include <QString>

#include <string>
#include <vector>

#include "numbered_pictures.h"
#include "screen_fit.h"
#include "ui/shell/back_end.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qwindow_curve_viewer.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "ui/widgets/qwindow_supported_devices.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;

// The back end is asked on each call and its answer is used without a check, so this belongs
// inside a step that runs once the back end exists. The scenarios themselves are built in main
// before walk_main starts, too early to call it.
qor3_qml_cpp::window_controller& windows() { return *walk::back().get_window_controller(); }

// Looked up afresh each time, so no step holds a pointer from an earlier one. A null result means
// that the popup does not exist at that moment, and both checks below allow for it.
QObject* popup(const char* name) { return find_object(main_window(), QString::fromLatin1(name)); }
bool popup_open(const char* name) { return popup(name) && popup(name)->property("opened").toBool(); }
// Not the opposite of popup_open: this reads "visible", the other "opened", so a popup still on
// show but no longer fully open is neither open nor gone. A popup that does not exist counts as
// gone.
bool popup_gone(const char* name) { return !popup(name) || !popup(name)->property("visible").toBool(); }

// The facts of a window, its picture and the screen's.
void look_at(const char* prefix, QQuickWindow* window) {
    // A null window still gets its facts, with "<no window>" as the outside text, so a window that
    // was not found shows up in the results; only its own picture is skipped.
    screen_fit_facts(prefix, window);
    if (window) shoot(window, walk::shots(), numbered(prefix));
    picture_of_screen((std::string(prefix) + "_screen").c_str());
}

// For the popups too, which are items inside the main window: the frame recorded is the main
// window's, and the buttons counted include those still showing around or behind the popup.
void look_at_main(const char* prefix) { look_at(prefix, main_window()); }

// The language and mode windows are windows of their own, so they are found with find_window and
// their buttons are searched for inside them, not in the main window.
walk::scenario first_launch() {
    walk::scenario s;
    s.settings.first_launch = true;
    s.steps = [] {
        // Each step has a name, a condition to wait for and an action; a null action makes it a
        // plain wait. Waiting for the window and then for some ticks, in two steps, means the
        // ticks are counted with the window already on show.
        return std::vector<step>{
            {"language window", [] { return window_shown(QStringLiteral("language_window")); }, nullptr},
            {"language window drawn", after_ticks(10),
             [] {
                 // The same pointer serves the look and the click, and the look comes first
                 // because the click moves the application on to the mode window.
                 QQuickWindow* w = find_window(QStringLiteral("language_window"));
                 look_at("language", w);
                 click(w, find_item(w, QStringLiteral("language_en")));
             }},
            {"mode window", [] { return walk::back_end_ready() && window_shown(QStringLiteral("mode_window")); },
             nullptr},
            {"mode window drawn", after_ticks(10),
             [] {
                 QQuickWindow* w = find_window(QStringLiteral("mode_window"));
                 look_at("mode", w);
                 click(w, find_item(w, QStringLiteral("mode_professional")));
             }},
            {"launch", [] { return at_launch() && !window_shown(QStringLiteral("mode_window")); }, nullptr},
            {"launch drawn", after_ticks(20),
             [] {
                 look_at_main("main");
                 // The last action of the scenario; the facts and pictures of the main window have
                 // to be taken before it.
                 main_window()->close();
             }},
        };
    };
    return s;
}

// A popup of the main window: opened by `open`, looked at once settled, closed by its button.
void append_popup(std::vector<step>& steps, const char* name, const char* prefix, std::function<void()> open,
                  const char* close_button) {
    // Five steps are added: open, wait until open, wait for the close button to settle, look and
    // close, wait until gone. The first condition is always true, so `open` runs as soon as the
    // step before it is done. The prefix and the close button's name each label two steps, so a
    // step's name alone does not tell which one is meant.
    steps.push_back({prefix, [] { return true; }, std::move(open)});
    steps.push_back({name, [name] { return popup_open(name); }, nullptr});
    steps.push_back({close_button, item_settled(close_button), nullptr});
    // The lambdas keep the bare pointers, not copies of the text, and run after this function has
    // returned. The names passed in must therefore outlive the steps, as string literals do.
    steps.push_back({prefix, after_ticks(10), [prefix, close_button] {
                         look_at_main(prefix);
                         click_item(close_button);
                     }});
    // Without this wait the next popup could be opened and measured while this one still shows,
    // and its buttons would be counted with the other's.
    steps.push_back({close_button, [name] { return popup_gone(name); }, nullptr});
}

walk::scenario windows_of_a_start() {
    walk::scenario s;
    // Keeps the release notes on show, so that the first steps can measure them and close them
    // with their own button.
    s.settings.close_release_notes = false;
    s.steps = [] {
        std::vector<step> steps{
            {"release notes", [] { return window_shown(QStringLiteral("release_notes_window")); }, nullptr},
            {"release notes drawn", after_ticks(10),
             [] {
                 QQuickWindow* w = find_window(QStringLiteral("release_notes_window"));
                 look_at("release_notes", w);
                 click(w, find_item(w, QStringLiteral("release_notes_close")));
             }},
            {"launch", [] { return at_launch(); }, nullptr},
            {"launch drawn", after_ticks(20), [] { look_at_main("main"); }},
        };
        append_popup(steps, "about_window", "about", [] { windows().set_show_about_window(true); }, "about_close");
        // The licence over About, as its link opens it.
        steps.push_back({"about again", [] { return true; }, [] { windows().set_show_about_window(true); }});
        // About is opened a second time without append_popup, because that helper would close it
        // again before the link could be pressed.
        steps.push_back({"about_license_link", item_settled("about_license_link"),
                         [] { click_item("about_license_link"); }});
        steps.push_back({"license_window", [] { return popup_open("license_window"); }, nullptr});
        steps.push_back({"license_close", item_settled("license_close"), nullptr});
        steps.push_back({"license", after_ticks(10), [] {
                             look_at_main("license");
                             click_item("license_close");
                         }});
        // The two are closed from the top down: About's button is pressed only when the licence no
        // longer lies over it.
        steps.push_back({"license closed", [] { return popup_gone("license_window"); },
                         [] { click_item("about_close"); }});
        steps.push_back({"about closed", [] { return popup_gone("about_window"); }, nullptr});
        append_popup(steps, "preferences_window", "preferences", [] { windows().set_show_preferences(true); },
                     "preferences_close");
        // With a brand's models listed.
        steps.push_back({"supported devices", [] { return true; },
                         [] { windows().get_window_supported_devices()->set_shown(true); }});
        steps.push_back({"supported_devices_window", [] { return popup_open("supported_devices_window"); }, nullptr});
        // The brand is clicked before the picture, then the close button is waited for, so the
        // facts cover the window with the brand opened.
        steps.push_back({"brand_holmund", item_settled("brand_holmund"), [] { click_item("brand_holmund"); }});
        steps.push_back({"supported_devices_close", item_settled("supported_devices_close"), nullptr});
        steps.push_back({"supported devices drawn", after_ticks(10), [] {
                             look_at_main("supported_devices");
                             click_item("supported_devices_close");
                         }});
        steps.push_back({"supported devices closed", [] { return popup_gone("supported_devices_window"); }, nullptr});

        // The review's two windows.
        for (auto& st : steps_to_the_review_offer()) steps.push_back(std::move(st));
        // The offer is a prompt, not a named popup, so its button is found by the text it shows;
        // changing that text breaks this step.
        steps.push_back({"offer", [] { return true; }, [] {
                             look_at_main("upload_offer");
                             click_prompt_button(QStringLiteral("Review"));
                         }});
        // Both halves are needed: the view may be there while the prompt still covers it, and the
        // next click has to reach the view.
        steps.push_back({"review", [] { return !prompt_open() && view_shown("qor/summary/Review.qml"); }, nullptr});
        steps.push_back({"review_curve_viewer", item_settled("review_curve_viewer"),
                         [] { click_item("review_curve_viewer"); }});
        steps.push_back({"curve_viewer_window", [] { return popup_open("curve_viewer_window"); }, nullptr});
        steps.push_back({"curve_viewer_done", item_settled("curve_viewer_done"), nullptr});
        steps.push_back({"curve viewer drawn", after_ticks(20), [] {
                             look_at_main("curve_viewer");
                             click_item("curve_viewer_done");
                         }});
        // Asks the controller's own flag instead of the popup, so this passes when the flag drops,
        // even if the popup is still visible.
        steps.push_back({"curve viewer closed", [] { return !windows().get_window_curve_viewer()->get_shown(); },
                         nullptr});
        steps.push_back({"review_export_pdf", item_settled("review_export_pdf"),
                         [] { click_item("review_export_pdf"); }});
        steps.push_back({"export_pdf_window", [] { return popup_open("export_pdf_window"); }, nullptr});
        steps.push_back({"export_pdf_cancel", item_settled("export_pdf_cancel"), nullptr});
        steps.push_back({"export drawn", after_ticks(20), [] {
                             look_at_main("export_pdf");
                             click_item("export_pdf_cancel");
                         }});
        steps.push_back({"export closed", [] { return popup_gone("export_pdf_window"); }, nullptr});
        // The temporary list lives until the loop ends, so its steps can be moved out instead of
        // copied.
        for (auto& st : steps_to_quit()) steps.push_back(std::move(st));
        return steps;
    };
    return s;
}

}  // namespace

// The test asks for the scenarios by these names, so a change here has to be made there too.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"first_launch", first_launch()},
                            {"windows", windows_of_a_start()}});
}
