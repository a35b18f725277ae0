// The whole correction wizard in the real window on the simulated processor: the device list
// with the three simulated receivers, the connection, the configuration of the layout the
// processor reports (its units switched to imperial), the measurement through the simulated
// recorder at five positions, the settings steps, the calculation, the review and the upload;
// then the document saved as "Receiver Room.qor3", closed, and opened again from the launch
// screen's recent list. The processor's pauses pass on a skipping clock. One picture per step;
// what each step shows is written as facts for the test.

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QScreen>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/file.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim.h"
#include "support/fakes/skipping_clock.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "card_lists.h"
#include "numbered_pictures.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// Used twice, so both uses agree: configure() picks this number in the positions row, and
// measure_everything() waits for that many pauses. With 5, position 1 has its own steps and the
// loop there adds positions 2 to 5.
constexpr int positions_wanted = 5;
// Must also stand in the receivers list below: the walk waits for those rows and then clicks the
// one whose friendly name equals this text exactly.
constexpr const char* processor_name = "Demo_Processor";
constexpr const char* document_name = "Receiver Room.qor3";
// Every name here needs a row in the device list before the "listed" step goes on. Each is looked
// up by itself, so neither their order nor further rows matter.
const QStringList receivers{QStringLiteral("Demo_Receiver"), QStringLiteral("Demo_Processor"),
                            QStringLiteral("Demo_Compact")};

// Holds only when the view, the wizard's step, the idle screen and its first drawn card all agree.
// The view or the step number alone could already have changed while the screen is still busy
// filling its cards.
bool step_ready(RUN_QOR_STATE step, const char* view, QObject* screen) {
    // The cast yields null for a null pointer and for an object of another type, so either one
    // reads as "not ready" instead of being dereferenced.
    auto* sub = qobject_cast<qor3_qml_cpp::qsub_screen*>(screen);
    return view_shown(view) && wizard_step() == step && sub && !sub->get_busy() && first_card_drawn(screen);
}
// Writes two facts named after the prefix: "levels" gives levels_header and levels_card_list. The
// header comes from the window, the cards from the screen passed in, so call it while that screen
// is the one on show.
void step_facts(const char* prefix, QObject* screen) {
    const std::string p(prefix);
    fact((p + "_header").c_str(), header_title());
    fact((p + "_card_list").c_str(), cards_of(screen));
}

QString shown_choice(qor3_qml_cpp::QPropertyInterfaceBase* row) {
    auto* list = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(row);
    if (list) return list->index() >= 0 && list->index() < list->values().size() ? list->values().at(list->index()) : "";
    auto* slider = qobject_cast<qor3_qml_cpp::QPISliderBase*>(row);
    return slider ? slider->get_formatted_label() : QStringLiteral("<none>");
}
// Selects by the text shown, not by position, so a reordered list still gets the right value. A
// missing row, a row that is no list and an unknown value all end as index -1. The setting is then
// left alone and a fact such as "Profile Wide Settings/Units=Imperial" is written under
// missing_choice.
void choose(const QString& card, const QString& label, const QString& value) {
    auto* row = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(configuration_row(card, label));
    const int at = row ? row->values().indexOf(value) : -1;
    if (at < 0) {
        fact("missing_choice", card + QLatin1Char('/') + label + QLatin1Char('=') + value);
        return;
    }
    // A value that is already selected is not set again, so choosing it causes no call on the row.
    if (row->index() != at) row->set_index(at);
}

std::string device_value(const char* key) {
    auto shim = shim_with_state_file(qor::device_shim::CURRENT_PROCESSOR_STATE_FILE);
    return shim ? shim->read_value(key) : std::string("<none>");
}

// ---- 1: the device list and the connection ---------------------------------------------------

std::vector<step> connect_to_the_processor() {
    // Each step is a name, a condition to wait for and an action. The steps mostly come in pairs:
    // the first records facts as soon as the condition holds, the second waits some ticks more
    // before it takes the picture and gives the input that leads on.
    return {
        {"launch", [] { return at_launch(); },
         [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
        {"listed",
         [] {
             if (!view_shown("shared/Discovery.qml")) return false;
             // One receiver without a row keeps the condition false, so the click in the next step
             // cannot come before the list is complete.
             for (const auto& name : receivers) {
                 if (!device_row(name)) return false;
             }
             return true;
         },
         [] {
             fact("listed_devices", listed_devices().join(QLatin1Char('|')));
             // What the connecting step says, in order.
             auto* connecting = wizard()->get_connecting_screen();
             // Connected here, one step before the row is clicked, so the first messages of the
             // connection are caught too. The screen is also the context object, so the lambda is
             // dropped when the screen is destroyed.
             QObject::connect(connecting, &qor3_qml_cpp::qconnecting_screen::message_changed, connecting,
                              [connecting] { fact("connecting_message", connecting->get_message()); });
         }},
        {"listed drawn", after_ticks(30),
         [] {
             picture("device_list");
             click_device_row([](const qor3_qml_cpp::qt_device_handle& row) { return row.friendly_name() == processor_name; },
                              QString::fromLatin1(processor_name));
         }},
        {"connected",
         [] { return wizard()->get_connecting_screen()->get_message() == QLatin1String("Connection Complete"); },
         [] {
             fact("connected_title", wizard()->get_connecting_screen()->get_title());
             fact("connected_prompt", prompt_open());
             fact("connected_passcode", wizard()->get_connecting_screen()->get_needs_passcode());
         }},
        {"connected drawn", after_ticks(10),
         [] {
             picture("connected");
             // Pressed only after the connected facts are written, as they are read from the
             // connecting screen that this leaves.
             invoke_action(wizard()->get_connecting_screen()->get_continue_button());
         }},
    };
}

// ---- 2: the configuration ------------------------------------------------------------------------

std::vector<step> configure() {
    // The Front Left Distance row is read twice, before and after the change of units, as
    // distance_before and distance_imperial. The order matters: once Imperial is chosen, the first
    // value can no longer be read.
    return {
        {"configuration",
         [] { return configuration_ready() && configuration_card(QStringLiteral("Profile Wide Settings")) != nullptr; },
         [] {
             fact("configuration_cards", configuration_titles().join(QLatin1Char('|')));
             fact("profile_wide_rows", configuration_labels(QStringLiteral("Profile Wide Settings")).join(QLatin1Char('|')));
             fact("first_profile_rows", configuration_labels(QStringLiteral("Measurement A")).join(QLatin1Char('|')));
             fact("units_before", shown_choice(configuration_row(QStringLiteral("Profile Wide Settings"), QStringLiteral("Units"))));
             fact("distance_before",
                  shown_choice(configuration_row(QStringLiteral("Measurement A"), QStringLiteral("Front Left Distance"))));
         }},
        {"configuration drawn", after_ticks(30),
         [] {
             picture("configuration");
             choose(QStringLiteral("Profile Wide Settings"), QStringLiteral("Units"), QStringLiteral("Imperial"));
         }},
        {"imperial",
         [] {
             // The row's text alone is not enough: choose() sets the index on the row itself, so
             // it can show Imperial while the screen is still busy with the change. The distance
             // is read only after both conditions hold.
             return shown_choice(configuration_row(QStringLiteral("Profile Wide Settings"), QStringLiteral("Units"))) ==
                        QLatin1String("Imperial") &&
                    !configuration()->get_busy();
         },
         [] {
             fact("distance_imperial",
                  shown_choice(configuration_row(QStringLiteral("Measurement A"), QStringLiteral("Front Left Distance"))));
             // choose() compares texts, so the number is passed as "5" and must match an entry of
             // the row exactly.
             choose(QStringLiteral("Measurement A"), QStringLiteral("Number of positions"),
                    QString::number(positions_wanted));
         }},
        {"imperial drawn", after_ticks(30),
         [] {
             // Read back from the row after the ticks instead of taken from the constant, so the
             // fact tells what the screen holds when Continue is pressed.
             fact("positions_chosen",
                  shown_choice(configuration_row(QStringLiteral("Measurement A"), QStringLiteral("Number of positions"))));
             picture("configuration_imperial");
             invoke_action(configuration()->get_continue_button());
         }},
    };
}

// ---- 3: the measurement, the settings steps, the calculation and the upload ----------------------

std::vector<step> measure_everything() {
    std::vector<step> steps = {
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; }, [] {}},
        {"microphones drawn", after_ticks(10),
         [] {
             picture("microphone");
             // The row is looked up again at the moment of selection. The step before has already
             // waited until it was 0 or more, so a microphone list without the demo entry does not
             // get this far.
             wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row());
         }},
        {"first position", [] { return paused_at(1); }, [] {}},
        {"first position drawn", after_ticks(10),
         [] {
             picture("measure_position_1");
             invoke_action(measure()->get_continue_button());
         }},
    };
    // Adds four steps for positions 2 to 5. Each waits for the pause at its own position and then
    // continues, which makes five presses with the one for position 1. k is captured by value
    // because the conditions run long after the loop has ended.
    for (int k = 2; k <= positions_wanted; ++k) {
        steps.push_back({"next position", [k] { return paused_at(k); },
                         [] { invoke_action(measure()->get_continue_button()); }});
    }
    steps.push_back({"measurements complete",
                     [] {
                         // Either state ends the wait: the measuring view marked complete, or the
                         // wizard already standing at the speaker profiles. Waiting for the first
                         // alone would hang if the wizard had moved on by itself.
                         return (view_shown("qor/measure/Measure.qml") &&
                                 measure()->get_state() == screen_state::complete) ||
                                wizard_step() == RUN_QOR_STATE::SPEAKER_PROFILES;
                     },
                     [] {
                         fact("complete_status", measure()->get_status_message());
                         picture("measurements_complete");
                         // Goes to the measurement review through the header, which the first of
                         // settings_steps() waits for.
                         invoke_action(main_header(1));
                     }});
    return steps;
}

std::vector<step> settings_steps() {
    // These four fetch their screen when a step runs, not when the list is built. They capture
    // nothing, so they convert to plain function pointers that the steps copy, and the cast to
    // QObject* gives them one common type for step_ready(), step_facts() and press_continue().
    QObject* (*profiles)() = [] { return static_cast<QObject*>(wizard()->get_speaker_profiles_screen()); };
    QObject* (*enables)() = [] { return static_cast<QObject*>(wizard()->get_speaker_enables_screen()); };
    QObject* (*levels)() = [] { return static_cast<QObject*>(wizard()->get_levels_screen()); };
    QObject* (*targets)() = [] { return static_cast<QObject*>(wizard()->get_targets_screen()); };
    return {
        {"measurement review",
         [] {
             // Has its own condition instead of step_ready(): the screen must be paused, and its
             // card list must exist and hold something. The null check has to stay ahead of
             // count().
             return view_shown("qor/measure/MeasurementReview.qml") && measurement_review()->get_settings_cards() &&
                    measurement_review()->get_settings_cards()->count() > 0 &&
                    measurement_review()->get_state() == screen_state::paused && cards_drawn(measurement_review());
         },
         [] { step_facts("measurement_review", measurement_review()); }},
        {"measurement review drawn", after_ticks(20),
         [] {
             picture("measurement_review");
             fact("header_to_settings", main_header(2) ? main_header(2)->get_text() : QStringLiteral("<none>"));
             invoke_action(main_header(2));
         }},
        {"speaker profiles",
         [profiles] {
             return step_ready(RUN_QOR_STATE::SPEAKER_PROFILES, "qor/customization/SpeakerProfile.qml", profiles());
         },
         [profiles] { step_facts("profiles", profiles()); }},
        {"speaker profiles drawn", after_ticks(20),
         [profiles] {
             picture("speaker_profiles");
             press_continue(profiles());
         }},
        {"speaker selection",
         [enables] { return step_ready(RUN_QOR_STATE::SPEAKER_ENABLES, "qor/customization/SpeakerEnables.qml", enables()); },
         [enables] { step_facts("selection", enables()); }},
        {"speaker selection drawn", after_ticks(30),
         [enables] {
             picture("speaker_selection");
             press_continue(enables());
         }},
        {"levels", [levels] { return step_ready(RUN_QOR_STATE::LEVELS, "qor/customization/Levels.qml", levels()); },
         [levels] { step_facts("levels", levels()); }},
        {"levels drawn", after_ticks(20),
         [levels] {
             picture("levels");
             press_continue(levels());
         }},
        {"targets", [targets] { return step_ready(RUN_QOR_STATE::TARGETS, "qor/customization/Targets.qml", targets()); },
         [targets] { step_facts("targets", targets()); }},
        {"targets drawn", after_ticks(20),
         [targets] {
             picture("targets");
             // Has to come before Continue, which leads to the calculation. With the pool held,
             // the calculating screen is still busy when the next step looks for it; a quick
             // calculation could otherwise be over unseen. release_the_pool() in
             // calculate_and_upload() is the other half.
             hold_the_pool_after(wizard()->get_targets_screen());
             press_continue(targets());
         }},
    };
}

std::vector<step> calculate_and_upload() {
    std::vector<step> steps = {
        {"calculating",
         [] { return view_shown("qor/customization/Calculate.qml") && wizard()->get_calculate_screen()->get_busy(); },
         [] { fact("calculate_text_shown", text_shown(QStringLiteral("Please wait while calculating"))); }},
        {"calculating drawn", after_ticks(20),
         [] {
             picture("calculating");
             // Released only after the picture is taken. The review offer awaited next depends on
             // the calculation finishing, so leaving this out would stall the walk.
             release_the_pool();
         }},
        {"review offer", [] { return review_shown() && prompt_open() && first_card_drawn(review()); },
         [] {
             fact("review_header", header_title());
             fact("review_card_list", cards_of(review()));
             fact("phase_adjust_visible", review()->get_phase_adjust_button()->get_visible());
             fact("phase_adjust_text", review()->get_phase_adjust_button()->get_text());
         }},
        {"review offer settled", after_ticks(20),
         [] {
             prompt_facts("offer");
             picture("review_offer");
             // Taken before the prompt is answered. save_and_reopen() reads the same thing from
             // the reopened document as reopened_eq, so the two can be compared.
             fact("uploaded_eq", equalisers(walk::back().get_file()));
             answer_prompt("prompt_primary");
         }},
    };
    // These follow directly on the answer to the prompt. The step after them shows the review
    // again but requires that no prompt is open, which tells it apart from the offer before the
    // upload.
    append(steps, steps_through_the_upload_complete());
    append(steps, {
        {"review after upload",
         [] { return review_shown() && !review()->get_busy() && !prompt_open() && first_card_drawn(review()); },
         [] {
             // Two views of the upload: device_value() reads what the simulated processor has
             // stored, last_sent() what went out to it. PRGF0 is recorded both ways so that one
             // can be held against the other.
             fact("state_Z1QORVAL", QString::fromStdString(device_value("Z1QORVAL")));
             fact("state_PRGF0", QString::fromStdString(device_value("PRGF0")));
             fact("sent_PRGF0", last_sent("PRGF0"));
         }},
        {"review after upload drawn", after_ticks(20), [] { picture("review_after_upload"); }},
    });
    return steps;
}

// ---- 4: saved, closed and opened again ----------------------------------------------------------

std::vector<step> save_and_reopen() {
    // The path is recorded after saving and again after reopening. The condition between them asks
    // for an idle review with its first card drawn, so the equalisers and cards are not read from
    // a document that is still loading.
    return steps_to_save_close_and_reopen(
        document_name, [] {},
        [] { fact("saved_path", QString::fromStdString(walk::back().get_current_file_path())); },
        [] { return review_shown() && !review()->get_busy() && first_card_drawn(review()); },
        [] {
            fact("reopened_path", QString::fromStdString(walk::back().get_current_file_path()));
            fact("reopened_eq", equalisers(walk::back().get_file()));
            fact("reopened_card_list", cards_of(review()));
        });
}

// The processor reports its centres, surrounds, two subwoofers and two height pairs, the first
// of them Dolby-type at the front, and is on.
void seed_the_processor() {
    // The folder must exist first, since an output stream creates the file but not its folders. An
    // existing folder is no error.
    std::filesystem::create_directories(walk::log_folder());
    const nlohmann::json state = {{"Z1POW", "1"},  {"SSSP17", "1"}, {"SSSP18", "1"}, {"SSSP11", "2"},
                                  {"SSSP1A", "1"}, {"SSSP1B", "1"}, {"SS3DH1", "1"}, {"LPSP15", "69"}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is complete when the function returns.
    std::ofstream(walk::log_folder() / qor::device_shim::CURRENT_PROCESSOR_STATE_FILE) << state.dump();
}

walk::scenario the_whole_wizard_on_the_processor() {
    walk::scenario s;
    s.settings.record_connections = record_connection;
    s.settings.command_clock = std::make_shared<skipping_clock>();
    s.settings.before_start = seed_the_processor;
    // The list is built when this is called, not when the scenario is put together. The groups
    // must keep this order, as each starts from the screen where the one before it stopped.
    s.steps = [] {
        std::vector<step> steps = connect_to_the_processor();
        append(steps, configure());
        append(steps, measure_everything());
        append(steps, settings_steps());
        append(steps, calculate_and_upload());
        append(steps, save_and_reopen());
        append(steps, steps_to_quit());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv, {{"the_whole_wizard_on_the_processor", the_whole_wizard_on_the_processor()}});
}
