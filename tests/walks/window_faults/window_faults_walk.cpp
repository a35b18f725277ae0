// The wizard's road in the real window, looked at for faults of the window rather than of the
// steps: frames drawn while nothing changes, texts cut off in German and Japanese, and screens
// that do not fit a small window.

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QLatin1String>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "settings_cards.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "window_checks.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// The demo microphone's row under its name in the language shown, or -1.
int demo_microphone() {
    // The rows are read through the generic model interface, so this works without the row type:
    // the role one above Qt::UserRole holds the row's object and its name is a property. A row
    // that gives no object is skipped.
    QAbstractListModel* rows = wizard()->get_microphone_selection_screen()->get_microphones();
    // Looked up in the translation because the road also runs in German and Japanese, where the
    // row may carry another name than "Demo".
    const QString demo = QCoreApplication::translate("qor3_qml_cpp::qt_microphone_handle", "Demo");
    for (int i = 0; i < rows->rowCount(); ++i) {
        QObject* row = rows->data(rows->index(i, 0), Qt::UserRole + 1).value<QObject*>();
        if (row && row->property("name").toString() == demo) return i;
    }
    return -1;
}

// Step names live as long as the walk.
const char* named(const std::string& text) {
    // A deque leaves its elements where they are when one is added at the end, so pointers handed
    // out earlier stay valid. A vector would move the strings as it grows, and the steps would
    // then hold dangling names. Nothing is removed, and an equal text is simply stored again.
    static std::deque<std::string> names;
    names.push_back(text);
    return names.back().c_str();
}

// What a scenario does at each screen of the road once the screen is shown and settled.
using screen_check = std::function<std::vector<step>(const char* screen)>;

// The road from the launch screen to the review, through the settings steps when
// `through_settings`, else straight to the review; `check` runs at every screen.
std::vector<step> road(const screen_check& check, bool through_settings) {
    // This function just builds the list; the lambdas run later, when the driver reaches their
    // step. They must therefore fetch screens and rows themselves at that time and keep no
    // reference to anything local here.
    std::vector<step> steps;
    // Turns one screen into "<screen> shown", which waits for `ready`, then the steps `check`
    // gives, then "<screen> left", which runs `leave`. In the idle scenario "launch" becomes
    // launch shown, launch_settling, launch_quiet and launch left. The lambda takes its
    // surroundings by reference, which holds because it is called nowhere but in this function.
    auto at = [&steps, &check](const char* screen, std::function<bool()> ready, std::function<void()> leave) {
        steps.push_back({named(std::string(screen) + " shown"), std::move(ready), nullptr});
        // `check` is called here, while the list is built and no screen is up yet. Whatever it
        // wants to look at in the window belongs inside the steps it returns.
        for (auto& s : check(screen)) steps.push_back(std::move(s));
        // The condition holds at once, since the steps before it have done the waiting. A null
        // `leave` stays on the screen.
        steps.push_back({named(std::string(screen) + " left"), [] { return true; }, std::move(leave)});
    };
    at("launch", [] { return at_launch(); },
       [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); });
    // The view can be up before a device is listed, and the leaving action hands the subwoofer on,
    // so both are waited for.
    at("discovery", [] { return view_shown("shared/Discovery.qml") && first_subwoofer() != nullptr; },
       [] { wizard()->get_discovery_screen()->connect_to(first_subwoofer()); });
    // The message is compared in the language shown. The context and the English source text must
    // match the screen's own exactly, or no translation is found and the step does not hold in
    // German or Japanese.
    at("connecting",
       [] {
           return wizard()->get_connecting_screen()->get_message() ==
                  QCoreApplication::translate("qor3_qml_cpp::qconnecting_screen", "Connection Complete");
       },
       [] { invoke_action(wizard()->get_connecting_screen()->get_continue_button()); });
    // Added directly rather than through `at`, so that `check` first sees the configuration once
    // the number of positions is settled.
    steps.push_back({"positions", [] { return configuration_ready() && positions_row() != nullptr; },
                     [] {
                         auto* row = positions_row();
                         // Two positions give the road one pause between sweeps. With the values
                         // 1, 2, 3 the index becomes 1; without a "2" indexOf gives -1 and the
                         // first entry is taken.
                         const int two = row->values().indexOf(QStringLiteral("2"));
                         const int wanted = two >= 0 ? two : 0;
                         if (row->index() != wanted) row->set_index(wanted);
                     }});
    at("configuration", [] { return !configuration()->get_busy(); },
       [] { invoke_action(configuration()->get_continue_button()); });
    // This screen has no Continue on the road: choosing the microphone is what leaves it.
    at("microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone() >= 0; },
       [] { wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone()); });
    // Between two positions: the first pause after a sweep.
    at("measurement",
       [] {
           return view_shown("qor/measure/Measure.qml") && measure()->get_state() == screen_state::paused &&
                  !measure()->get_busy();
       },
       [] { invoke_action(measure()->get_continue_button()); });
    // This condition also acts: each time it is asked and finds the measurement paused, it presses
    // Continue. So it gets through however many positions remain, and holds once the state is
    // complete; the step's action then presses Continue a last time.
    steps.push_back({"measured",
                     [] {
                         if (measure()->get_state() == screen_state::paused) invoke_action(measure()->get_continue_button());
                         return measure()->get_state() == screen_state::complete;
                     },
                     [] { invoke_action(measure()->get_continue_button()); }});
    // Nothing leaves this screen here, because the question must stay open for the answer given
    // below.
    at("review offer",
       [] {
           return view_shown("qor/summary/Review.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW &&
                  prompt_open();
       },
       nullptr);
    // Lets the question come to rest before it is answered, also in the idle scenario, whose check
    // adds no steps for this screen.
    steps.push_back({"review offer settled", after_ticks(15), nullptr});
    if (!through_settings) {
        // Professional mode's third answer only closes the question.
        steps.push_back({"review answered", [] { return true; }, [] { answer_prompt("prompt_tertiary"); }});
        at("review", [] { return !prompt_open(); }, nullptr);
        return steps;
    }
    // The second answer leads into the settings steps, where the third one above stays at the
    // review.
    steps.push_back({"adjust settings", [] { return true; }, [] { answer_prompt("prompt_secondary"); }});
    at("speaker profiles",
       [] { return step_ready("qor/customization/SpeakerProfile.qml", wizard()->get_speaker_profiles_screen()); },
       [] { invoke_action(wizard()->get_speaker_profiles_screen()->get_continue_button()); });
    at("speaker selection",
       [] { return step_ready("qor/customization/SpeakerEnables.qml", wizard()->get_speaker_enables_screen()); },
       [] { invoke_action(wizard()->get_speaker_enables_screen()->get_continue_button()); });
    at("levels", [] { return step_ready("qor/customization/Levels.qml", wizard()->get_levels_screen()); },
       [] { invoke_action(wizard()->get_levels_screen()->get_continue_button()); });
    at("targets", [] { return step_ready("qor/customization/Targets.qml", wizard()->get_targets_screen()); },
       [] { invoke_action(wizard()->get_targets_screen()->get_continue_button()); });
    // Leaving the targets starts the calculation, so the review counts as reached when that is no
    // longer busy as well. Unlike the first arrival, no question may be open.
    at("review",
       [] {
           return view_shown("qor/summary/Review.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW &&
                  !wizard()->get_calculate_screen()->get_busy() && !prompt_open();
       },
       nullptr);
    return steps;
}

// Joins screen and fact with underscores: "review offer" and "truncated" give
// "review_offer_truncated". The test builds the same names from its own lists of screens, so a
// screen renamed in road() must be renamed there too.
std::string fact_name(const char* screen, const char* what) {
    std::string name = screen;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name + "_" + what;
}

std::string picture_name(const char* screen) { return fact_name(screen, "shown"); }

// Settings as a user who chose the language and the professional mode before would have them.
void seed(qor::language language) {
    // Does nothing when the folder is already there.
    std::filesystem::create_directories(walk::config_folder());
    qor::app_settings_controller settings(walk::config_folder().string());
    settings.set_first_time_launch(false);
    settings.set_app_mode(qor::app_mode::professional);
    settings.set_language_code(language);
    settings.read_application_settings().is_demo_mode = true;
    // Written last, so that the file also holds the demo mode, which is set on the settings object
    // itself and not through a setter.
    settings.write_app_settings();
}

// The list is built when `steps` is called, not when main() fills its table. That matters because
// main() creates every scenario, including those that will not run. The given function is copied
// into the lambda, as the parameter is gone by then.
walk::scenario with_steps(std::function<std::vector<step>()> steps) {
    walk::scenario s;
    s.steps = [steps] {
        std::vector<step> all = steps();
        for (auto& more : steps_to_quit()) all.push_back(std::move(more));
        return all;
    };
    return s;
}

// Each screen, once settled, is watched for a second of the window drawing nothing. At the end
// the quit question (Yes, No, Cancel) is answered with Escape first.
walk::scenario idle() {
    return with_steps([] {
        std::vector<step> steps = road(
            [](const char* screen) {
                // The steps between count down to their own Continue: they are not idle.
                const std::string name = screen;
                // The screens left over are launch, discovery, measurement and review, the same
                // four whose frames the test asks for. A screen added to the road must be put
                // either in this list or in the test's.
                if (name == "connecting" || name == "configuration" || name == "microphones" ||
                    name == "review offer") {
                    return std::vector<step>{};
                }
                // Ten ticks let the screen's own changes end before the frames are counted. For
                // "launch" the result is the fact launch_idle_frames. The names go through named()
                // because the steps are used after these temporary strings are gone.
                return std::vector<step>{{named(fact_name(screen, "settling")), after_ticks(10), nullptr},
                                         {named(fact_name(screen, "quiet")), quiet_second(named(fact_name(screen, "idle"))),
                                          nullptr}};
            },
            false);
        // Escape takes back the first attempt to quit, so the review is still up when the quit
        // steps added by with_steps() close the window for good.
        std::vector<step> escape{
            // The header's Help, then Escape: a help text closes as its OK would.
            {"help", [] { return true; }, [] { wizard()->get_review_screen()->show_help(); }},
            {"help shown", [] { return prompt_open(); }, nullptr},
            {"help settled", after_ticks(15),
             [] {
                 // The prompt's facts are read before the key is sent, because Escape closes it.
                 prompt_facts("help");
                 activate(main_window());
                 key(main_window(), Qt::Key_Escape);
             }},
            {"help escaped", [] { return !prompt_open(); }, nullptr},
            {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
            {"quit question", [] { return prompt_open(); }, nullptr},
            {"quit question settled", after_ticks(15),
             [] {
                 prompt_facts("quit");
                 activate(main_window());
                 key(main_window(), Qt::Key_Escape);
             }},
            {"quit question escaped", [] { return !prompt_open(); },
             [] { fact("view_after_quit_escape", current_view()); }},
        };
        for (auto& more : escape) steps.push_back(std::move(more));
        return steps;
    });
}

// Every screen's texts in a language whose words are long (German) or have no spaces (Japanese).
walk::scenario texts(qor::language language) {
    walk::scenario s = with_steps([] {
        return road(
            [](const char* screen) {
                // The screen name is captured as a bare pointer; that holds because road() passes
                // string literals. Text check and picture share one action, so the picture shows
                // the state that was judged.
                return std::vector<step>{{named(fact_name(screen, "settled")), after_ticks(20), [screen] {
                                              fact(fact_name(screen, "truncated").c_str(), truncated_texts());
                                              shoot_step(QString::fromStdString(picture_name(screen)));
                                          }}};
            },
            true);
    });
    // seed() writes the settings in place of the driver's own, before the application starts, so
    // that it comes up in the wanted language without the first-launch windows.
    s.settings.write_settings = false;
    s.settings.before_start = [language] { seed(language); };
    return s;
}

// The smallest window the user is likely to give it: each screen is looked for items outside.
walk::scenario small_window(qor::language language) {
    walk::scenario s = with_steps([] {
        // resize() is a request that the window system may answer later, so a second step waits
        // for both measures. A minimum size above 1024 × 640 would keep that step from holding,
        // and the walk would not reach the road.
        std::vector<step> steps{{"small window", [] { return at_launch(); },
                                 [] {
                                     // Back to the normal state first, since a maximised window
                                     // takes its size from the screen.
                                     main_window()->showNormal();
                                     main_window()->resize(1024, 640);
                                 }},
                                {"small window shown",
                                 [] { return main_window()->width() == 1024 && main_window()->height() == 640; },
                                 nullptr}};
        for (auto& s : road(
                 [](const char* screen) {
                     return std::vector<step>{{named(fact_name(screen, "settled")), after_ticks(20), [screen] {
                                                   fact(fact_name(screen, "outside").c_str(),
                                                        items_outside_the_main_window());
                                                   fact(fact_name(screen, "truncated").c_str(), truncated_texts());
                                                   shoot_step(QString::fromStdString(picture_name(screen)));
                                               }}};
                 },
                 true)) {
            steps.push_back(std::move(s));
        }
        return steps;
    });
    s.settings.write_settings = false;
    s.settings.before_start = [language] { seed(language); };
    return s;
}

// The keyboard alone: Escape on the release notes and on the update question (Download or
// Cancel), then Return on the launch screen with no Tab before it.
walk::scenario keys() {
    walk::scenario s;
    // The release notes are left open, for the scenario itself to close with Escape.
    s.settings.close_release_notes = false;
    // Stands for a newer release, so that the start asks about an update.
    s.settings.newest_version = "99.0.0";
    s.steps = [] {
        std::vector<step> steps{
            {"release notes", [] { return window_shown(QStringLiteral("release_notes_window")); },
             [] {
                 // The notes are a window of their own, so the key goes there and not to the main
                 // window.
                 QQuickWindow* notes = find_window(QStringLiteral("release_notes_window"));
                 activate(notes);
                 key(notes, Qt::Key_Escape);
             }},
            {"update question", [] { return at_launch() && prompt_open(); }, nullptr},
            {"update question settled", after_ticks(15),
             [] {
                 prompt_facts("update");
                 activate(main_window());
                 key(main_window(), Qt::Key_Escape);
             }},
            {"update question answered", [] { return !prompt_open(); }, nullptr},
            {"launch settled", after_ticks(10),
             [] {
                 // Read before Return is sent, because that key leaves the screen. A button that
                 // is not visible counts as not focused.
                 QQuickItem* start = visible_item("launch_start");
                 fact("launch_start_focused", start != nullptr && start->hasActiveFocus());
                 key(main_window(), Qt::Key_Return);
             }},
            {"return pressed", after_ticks(40), [] { fact("view_after_return", current_view()); }},
            // No document yet: closing asks nothing.
            {"quit", [] { return true; }, [] { main_window()->close(); }},
        };
        return steps;
    };
    return s;
}

// Return at the launch screen of a start with nothing to ask.
walk::scenario return_at_launch() {
    walk::scenario s;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); }, nullptr},
            {"launch settled", after_ticks(10),
             [] {
                 QQuickItem* start = visible_item("launch_start");
                 fact("launch_start_focused", start != nullptr && start->hasActiveFocus());
                 // No earlier prompt has made the main window active here, as happens in keys(),
                 // so this is done before the key.
                 activate(main_window());
                 key(main_window(), Qt::Key_Return);
             }},
            {"return pressed", after_ticks(40), [] { fact("view_after_return", current_view()); }},
            {"quit", [] { return true; }, [] { main_window()->close(); }},
        };
    };
    return s;
}

}  // namespace

// The names are those the tests pass to the runner, one per process. Each language needs an entry
// of its own, because it is seeded before the start.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"idle", idle()},
                            {"german", texts(qor::language::german)},
                            {"japanese", texts(qor::language::japanese)},
                            {"small_window", small_window(qor::language::english)},
                            {"small_window_german", small_window(qor::language::german)},
                            {"keys", keys()},
                            {"return_at_launch", return_at_launch()}});
}
