// The correction wizard in Japanese on the first simulated subwoofer, in professional mode: each
// settings step's help, read as the window shows it and pictured.

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "numbered_pictures.h"
#include "settings_cards.h"
#include "ui/screens/qor/qconfiguration_screen.h"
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
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// The context must be the class name the text is filed under. Where no translation is found, Qt
// returns the source text itself, so a comparison built on this then looks for the English words.
QString tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// The demo microphone's row under its name in the language shown, or -1.
int demo_microphone() {
    // Rows are searched by translated name because the name shown changes with the language.
    QAbstractListModel* rows = wizard()->get_microphone_selection_screen()->get_microphones();
    const QString demo = tr("qor3_qml_cpp::qt_microphone_handle", "Demo");
    for (int i = 0; i < rows->rowCount(); ++i) {
        // The row object is read from the first custom role. A value that holds no QObject gives
        // null, and that row is passed over.
        QObject* row = rows->data(rows->index(i, 0), Qt::UserRole + 1).value<QObject*>();
        if (row && row->property("name").toString() == demo) return i;
    }
    // Not an error: the "microphones" step tests for >= 0 on each poll, so -1 means keep waiting.
    return -1;
}

// A settings step once it rests: its header and its help prompt, pictured, then on.
void append_step_help(std::vector<step>& steps, const char* name, const char* view,
                      qor3_qml_cpp::qsettings_step_screen* (*screen)()) {
    // The screen is passed as a function and called only when the step runs, so it is not looked
    // up while the list is being built. The lambdas keep the name and view as bare pointers, which
    // must outlive the steps; string literals do.
    steps.push_back({name, [view, screen] { return step_ready(view, screen()); }, [name, screen] {
                         fact((std::string(name) + "_header").c_str(), header_title());
                         screen()->show_help();
                     }});
    // The help is requested in the step before, so its prompt has to be open before its text is
    // read or pictured.
    steps.push_back({name, [] { return prompt_open(); }, nullptr});
    steps.push_back({name, after_ticks(15), [name] {
                         prompt_facts((std::string(name) + "_help").c_str());
                         picture((std::string(name) + "_help").c_str());
                         answer_prompt("prompt_primary");
                     }});
    // Continue is pressed only once the prompt has gone, so that it acts on the step and not
    // beneath an open question. This press is what brings up the next settings step.
    steps.push_back({name, [] { return !prompt_open(); },
                     [screen] { invoke_action(screen()->get_continue_button()); }});
}

walk::scenario japanese_professional_road() {
    walk::scenario s;
    // Writes the settings the application will start with. First launch is switched off so that
    // the walk begins at the launch screen, without the language and mode windows, and the write
    // comes last so that it includes every value set above it.
    s.settings.before_start = [] {
        std::filesystem::create_directories(walk::config_folder());
        qor::app_settings_controller settings(walk::config_folder().string());
        settings.set_first_time_launch(false);
        settings.set_app_mode(qor::app_mode::professional);
        settings.set_language_code(qor::language::japanese);
        settings.read_application_settings().is_demo_mode = true;
        settings.write_app_settings();
    };
    // The settings come from before_start alone, which has already written the language and mode
    // this walk depends on.
    s.settings.write_settings = false;
    s.steps = [] {
        std::vector<step> steps{
            {"launch", [] { return at_launch(); },
             [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
            {"listed", [] { return view_shown("shared/Discovery.qml") && first_subwoofer() != nullptr; },
             [] { wizard()->get_discovery_screen()->connect_to(first_subwoofer()); }},
            {"connected",
             [] {
                 // The message is matched in its translated form, since the window runs in
                 // Japanese.
                 return wizard()->get_connecting_screen()->get_message() ==
                        tr("qor3_qml_cpp::qconnecting_screen", "Connection Complete");
             },
             [] { invoke_action(wizard()->get_connecting_screen()->get_continue_button()); }},
            {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
             [] {
                 auto* row = positions_row();
                 // The choice is found by its text, not by a fixed index: with values "1", "2",
                 // "3" it would be 1. If "2" is absent, indexOf gives -1 and the current choice
                 // stays; a choice already right is not set again.
                 const int two = row->values().indexOf(QStringLiteral("2"));
                 if (two >= 0 && row->index() != two) row->set_index(two);
             }},
            {"configured", [] { return !configuration()->get_busy(); },
             [] { invoke_action(configuration()->get_continue_button()); }},
            {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone() >= 0; },
             [] { wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone()); }},
            {"measured",
             [] {
                 // Until the measurement view is up, its state is not consulted and nothing is
                 // pressed.
                 if (!view_shown("qor/measure/Measure.qml")) return false;
                 // This condition also acts: each poll that finds the run paused presses Continue,
                 // so the number of pauses need not be known. The step passes only at the complete
                 // state, and its action then presses Continue once more to leave the screen.
                 if (measure()->get_state() == screen_state::paused) invoke_action(measure()->get_continue_button());
                 return measure()->get_state() == screen_state::complete;
             },
             [] { invoke_action(measure()->get_continue_button()); }},
            {"review offer",
             [] {
                 // The view, the back end's state and the prompt must all agree, because the next
                 // step answers the prompt.
                 return view_shown("qor/summary/Review.qml") &&
                        walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW && prompt_open();
             },
             nullptr},
            // Adjust Settings.
            {"review offer settled", after_ticks(15), [] { answer_prompt("prompt_secondary"); }},
        };
        // These four calls must follow the wizard's own order: each block ends by pressing
        // Continue, and the next one waits for its own view, so a swapped pair would wait for a
        // screen that does not come. The cast is needed because a lambda without captures converts
        // only to a function pointer with exactly its return type, here the shared base class.
        append_step_help(steps, "speaker_profiles", "qor/customization/SpeakerProfile.qml",
                         [] { return static_cast<qor3_qml_cpp::qsettings_step_screen*>(wizard()->get_speaker_profiles_screen()); });
        append_step_help(steps, "speaker_selection", "qor/customization/SpeakerEnables.qml",
                         [] { return static_cast<qor3_qml_cpp::qsettings_step_screen*>(wizard()->get_speaker_enables_screen()); });
        append_step_help(steps, "levels", "qor/customization/Levels.qml",
                         [] { return static_cast<qor3_qml_cpp::qsettings_step_screen*>(wizard()->get_levels_screen()); });
        append_step_help(steps, "targets", "qor/customization/Targets.qml",
                         [] { return static_cast<qor3_qml_cpp::qsettings_step_screen*>(wizard()->get_targets_screen()); });
        std::vector<step> rest{
            {"review",
             [] {
                 // Unlike the first arrival at the review, this waits for the calculation to
                 // finish and does not require a prompt.
                 return view_shown("qor/summary/Review.qml") &&
                        walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW &&
                        !wizard()->get_calculate_screen()->get_busy();
             },
             nullptr},
            {"review settled", after_ticks(15), [] {
                 fact("review_header", header_title());
                 picture("review");
                 // A prompt may or may not be open here. If one is, its third answer closes it
                 // before the steps that quit; the picture is taken first and so shows it.
                 if (prompt_open()) answer_prompt("prompt_tertiary");
             }},
        };
        for (auto& st : rest) steps.push_back(std::move(st));
        for (auto& st : steps_to_quit()) steps.push_back(std::move(st));
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // The scenario is registered under the name by which a test asks for it, so the two spellings
    // must stay the same.
    return walk::walk_main(argc, argv, {{"japanese_professional_road", japanese_professional_road()}});
}
