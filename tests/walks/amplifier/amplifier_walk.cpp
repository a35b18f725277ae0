// The whole correction wizard in the real window on the simulated integrated amplifier, whose
// state a user left with two subwoofers in mono and the front left at 345 cm: the connection,
// the configuration's five cards, the measurement through the simulated recorder with its
// distance checks, the measurement review, the four settings steps (the Levels step's units
// switched to Imperial and back), the calculation, the review with its phase adjust button, the
// phase adjust step, the upload to the simulated amplifier, then the document saved, closed and
// reopened at the review. One picture per step; what each step shows is written as facts.

#include <QAbstractListModel>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qphase_adjust_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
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

// The walk expects this many measuring positions but does not set them, so the number has to agree
// with the configuration the wizard shows. Position 1 has steps of its own and a loop in
// connect_and_measure adds one for each of 2 to 5.
constexpr int positions = 5;
constexpr const char* amplifier_model = "Stereo Integrated Amplifier";
constexpr const char* document_name = "Amplifier Room.qor3";
// The zoom is lowered by this many steps at the configuration and stays there until the targets
// step brings it back up.
constexpr int grid_zoom_steps = 3;

qor3_qml_cpp::qphase_adjust_screen* phase_adjust() { return wizard()->get_phase_adjust_screen(); }

// Matches by containment, so a row whose model name has more text around this one is accepted too.
bool is_amplifier(const qor3_qml_cpp::qt_device_handle& row) { return row.model_name().contains(amplifier_model); }
qor3_qml_cpp::qt_device_handle* amplifier_row() { return device_row_of_model(QLatin1String(amplifier_model)); }
QString state(const char* key) {
    auto shim = shim_with_state_file(qor::device_shim::INTEGRATED_AMPLIFIER_STATE_FILE);
    return shim ? QString::fromStdString(shim->read_value(key)) : QStringLiteral("<none>");
}

// ---- lists of cards and rows, read as the views read them ------------------------------------

void collect_cut_labels(QQuickItem* item, QStringList& cut) {
    // Stops at a hidden or fully transparent item and so skips everything below it. The opacity
    // has to be tested on the way down, because a child's own opacity does not reflect that of its
    // parents.
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    if (item->objectName() == QLatin1String("row_label") && item->property("truncated").toBool()) {
        cut << item->property("text").toString();
    }
    for (QQuickItem* child : item->childItems()) collect_cut_labels(child, cut);
}

// The row labels of the main window shown cut off, joined by " | ".
QString cut_row_labels() {
    QStringList cut;
    collect_cut_labels(main_window()->contentItem(), cut);
    return cut.join(QStringLiteral(" | "));
}

// A card with a chart carries its title on the chart; for one without, the "title" property is
// read by name, so the card's type need not be known.
QString card_title(QObject* card) {
    qor3_qml_cpp::qgraph* graph = graph_of(card);
    return graph ? graph->get_title() : card->property("title").toString();
}
// What a row shows: its formatted label where it has one, else "label=value".
QString row_text(QObject* row) {
    // Reading a property an object does not have gives an invalid QVariant. That is how rows
    // without a formatted label fall through to the "label=value" form.
    const QVariant formatted = row->property("formatted_label");
    if (formatted.isValid() && !formatted.toString().isEmpty()) return formatted.toString();
    QVariant value = row->property("value");
    // A choice row shows the text at its index, not the index. With values {A, B}, index 1 gives
    // "label=B", while an index outside the list, such as -1, gives "label=" with nothing after
    // it.
    if (auto* list = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(row)) {
        value = list->index() >= 0 && list->index() < list->values().size() ? list->values().at(list->index())
                                                                              : QString();
    }
    return row->property("label").toString() + QLatin1Char('=') + value.toString();
}
// Per card: "title:row|row".
QString cards_and_rows(QObject* screen) {
    // Two cards, the second without rows, read as "First:a=1|b=2,Second:". The colon stays for an
    // empty card, so it can still be seen in the facts.
    QStringList out;
    QAbstractListModel* cards = list_of(screen);
    for (int i = 0; i < count_of(cards); ++i) {
        QObject* card = entry_of(cards, i);
        QStringList rows;
        QAbstractListModel* list = list_of(card);
        for (int k = 0; k < count_of(list); ++k) rows << row_text(entry_of(list, k));
        out << card_title(card) + QLatin1Char(':') + rows.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(','));
}
// Returns the first row whose label matches exactly, or null. Callers must expect null, since a
// card may have no such row.
QObject* row_labelled(QObject* card, const QString& label) {
    QAbstractListModel* rows = list_of(card);
    for (int i = 0; i < count_of(rows); ++i) {
        if (entry_of(rows, i)->property("label").toString() == label) return entry_of(rows, i);
    }
    return nullptr;
}
bool step_ready(RUN_QOR_STATE at, const char* view, QObject* screen) {
    // The cast gives null for a screen that is no qsub_screen, and such a screen is not ready. The
    // null test must stand before get_busy(). View, wizard state, idle screen and drawn card are
    // all required, so a step does not act on a view that is only half in place.
    auto* sub = qobject_cast<qor3_qml_cpp::qsub_screen*>(screen);
    return view_shown(view) && wizard_step() == at && sub && !sub->get_busy() && first_card_drawn(screen);
}
// Scrolls the step's grid of cards to its end, where the cards below the first row are.
void scroll_grid_to_end() {
    QQuickItem* grid = visible_item("settings_grid");
    // When the grid is not there, a fact is written and the walk goes on, so the result shows what
    // could not be scrolled.
    if (!grid) {
        fact("missing_click_target", QStringLiteral("settings_grid"));
        return;
    }
    // The grid is a scroll view; its content item is the flickable that scrolls.
    auto* flick = grid->property("contentItem").value<QQuickItem*>();
    if (!flick) {
        fact("missing_click_target", QStringLiteral("settings_grid content"));
        return;
    }
    // The furthest scroll position is the content's height less the visible height: 1500 in a view
    // of 600 gives 900. Content of 400 would give -200, which the max() below turns into 0, so a
    // short grid stays at its top.
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    flick->setProperty("contentY", std::max(0.0, end));
}

// The configuration's cards as "title:row|row", comma-separated.
QString configuration_cards() {
    // Gives the same form as cards_and_rows but goes through the typed getters of the
    // configuration screen. A null card list gives an empty string, as the loop tests the pointer
    // before it asks for the count.
    QStringList out;
    auto* cards = configuration()->get_settings_cards();
    for (int i = 0; cards && i < cards->count(); ++i) {
        auto* card = cards->at(static_cast<std::size_t>(i));
        QStringList rows;
        auto* list = card->get_settings();
        for (int k = 0; k < list->count(); ++k) rows << row_text(list->at(static_cast<std::size_t>(k)));
        out << card->get_title() + QLatin1Char(':') + rows.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(','));
}

// ---- the amplifier as the user left it ------------------------------------------------------

void seed_amplifier() {
    // Has to run before the application starts, which is why the scenario hands it over as
    // before_start. The folder may exist already. The stream is a temporary, so the file is closed
    // and complete at the end of the statement.
    std::filesystem::create_directories(walk::log_folder());
    std::ofstream(walk::log_folder() / qor::device_shim::INTEGRATED_AMPLIFIER_STATE_FILE)
        << R"({"QORSM0": "2", "QORSDS00": "69", "QORSUMS": "1"})";
}

// ---- 1: connected, configured, measured ------------------------------------------------------

void choose_configuration_units(const char* units) {
    auto* row = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(
        configuration_row(QStringLiteral("Profile Wide Settings"), QStringLiteral("Units")));
    // -1 stands for both cases, no such row and a row that does not offer these units. Either one
    // is written as a fact and leaves the setting untouched.
    const int at = row ? row->values().indexOf(QLatin1String(units)) : -1;
    if (at < 0) {
        fact("missing_choice", QStringLiteral("Units=") + QLatin1String(units));
        return;
    }
    row->set_index(at);
}

void collect_distance_labels(QQuickItem* item, QStringList& labels) {
    // Takes only labels that begin with "Front Left Distance" and keeps their whole text, so the
    // number and unit after the prefix show up in the fact. Unlike collect_cut_labels it does not
    // test visibility, so rows in hidden items are included.
    if (item->objectName() == QLatin1String("row_label") &&
        item->property("text").toString().startsWith(QLatin1String("Front Left Distance"))) {
        labels << item->property("text").toString();
    }
    for (QQuickItem* child : item->childItems()) collect_distance_labels(child, labels);
}

// The distance rows' labels as the configuration cards show them, joined by "|".
QString distance_labels() {
    QStringList labels;
    collect_distance_labels(main_window()->contentItem(), labels);
    return labels.join(QLatin1Char('|'));
}

// Each step is a name, a condition that is polled and an action for when it holds. Often two steps
// belong together: the first waits for a state and notes facts, the second lets some polls pass so
// the view is drawn, takes the picture and then moves on. The picture has to come before the
// action that leaves the view.
std::vector<step> connect_and_measure() {
    std::vector<step> steps = {
        {"launch", [] { return at_launch(); }, [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
        {"discovery", [] { return view_shown("shared/Discovery.qml") && amplifier_row() != nullptr; },
         [] {
             // The row can be dereferenced because the step's condition has just found it to be
             // non-null.
             fact("listed_model", amplifier_row()->model_name());
             fact("listed_name", amplifier_row()->friendly_name());
         }},
        {"discovery drawn", after_ticks(20),
         [] {
             picture("discovery");
             click_device_row(is_amplifier, QStringLiteral("the amplifier"));
         }},
        {"connected",
         [] { return wizard()->get_connecting_screen()->get_message() == QLatin1String("Connection Complete"); },
         [] { fact("connecting_message", wizard()->get_connecting_screen()->get_message()); }},
        {"connected drawn", after_ticks(10),
         [] {
             picture("connected");
             invoke_action(wizard()->get_connecting_screen()->get_continue_button());
         }},
        {"configuration", [] { return configuration_ready(); },
         [] {
             fact("configuration_cards", configuration_cards());
             // Small enough for every card of a step, and its rows, to show at once (the zoom
             // stays for the settings steps).
             for (int i = 0; i < grid_zoom_steps; ++i) walk::back().decrease_grid_zoom();
         }},
        // Units to Imperial and back: every distance label follows, a distance of 0 as well.
        {"configuration imperial", after_ticks(30), [] { choose_configuration_units("Imperial"); }},
        {"configuration imperial drawn", after_ticks(20),
         [] {
             // Read some polls after the change of units, so that the labels in the window have
             // followed. Metric is chosen again right after the picture, and the same labels are
             // noted once more for comparison.
             fact("configuration_distances_imperial", distance_labels());
             picture("configuration_imperial");
             choose_configuration_units("Metric");
         }},
        {"configuration metric again", after_ticks(20),
         [] { fact("configuration_distances_metric", distance_labels()); }},
        {"configuration drawn", after_ticks(30),
         [] {
             picture("configuration");
             // Only scrolls; the lower cards are pictured by the next step, after the window has
             // had time to draw them.
             scroll_grid_to_end();
         }},
        {"configuration scrolled", after_ticks(20),
         [] {
             picture("configuration_lower_cards");
             invoke_action(configuration()->get_continue_button());
         }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; }, [] {}},
        {"microphones drawn", after_ticks(10),
         [] {
             picture("microphone");
             // The row is looked up again at the moment of selection. It is a valid index here
             // because the step before waited until it was no longer -1.
             wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row());
         }},
        {"first position", [] { return paused_at(1); }, [] {}},
        {"first position drawn", after_ticks(10),
         [] {
             picture("measure_position_1");
             invoke_action(measure()->get_continue_button());
         }},
    };
    // Adds four steps, for positions 2 to 5, all under the same name. Each waits for the pause at
    // its own position and then presses Continue.
    for (int k = 2; k <= positions; ++k) {
        // k is captured by value: the step runs long after the loop has ended, when a reference to
        // k would no longer refer to anything.
        steps.push_back({"next position", [k] { return paused_at(k); },
                         [k] {
                             // Position 1 was pictured by its own step, so of these only the last,
                             // 5, is.
                             if (k == positions) picture("measure_position_last");
                             invoke_action(measure()->get_continue_button());
                         }});
    }
    steps.push_back({"measurements complete",
                     [] {
                         // Two outcomes count as complete: the measuring screen says so, or the
                         // wizard has already moved on to the speaker profiles. Waiting for the
                         // first alone could miss it.
                         return (measure_shown() && measure()->get_state() == screen_state::complete) ||
                                wizard_step() == RUN_QOR_STATE::SPEAKER_PROFILES;
                     },
                     [] {
                         fact("complete_status", measure()->get_status_message());
                         const auto& delays = walk::back().get_file().delays_ms;
                         QStringList measured;
                         // The delays are stored per profile and then per speaker, but are written
                         // as one flat list of "speaker=ms". The profile is left out, so a speaker
                         // measured in two profiles appears twice.
                         for (const auto& [profile, by_speaker] : delays) {
                             for (const auto& [spkr, ms] : by_speaker) {
                                 measured << QString::fromLatin1(spkr->name().data(), static_cast<int>(spkr->name().size())) +
                                                 QLatin1Char('=') + QString::number(ms);
                             }
                         }
                         fact("measured_delays", measured.join(QLatin1Char(',')));
                         picture("measurements_complete");
                         // Header 1 leads to the measurement review, the view settings_steps waits
                         // for first.
                         invoke_action(main_header(1));
                     }});
    return steps;
}

// ---- 2: review of the measurements, the settings steps, the calculation ----------------------

bool measurement_review_ready() {
    // The card list is tested for null before its count is read. The paused state is required as
    // well, so cards that appear while the screen is still working do not count as ready.
    return view_shown("qor/measure/MeasurementReview.qml") && measurement_review()->get_settings_cards() != nullptr &&
           measurement_review()->get_settings_cards()->count() > 0 &&
           measurement_review()->get_state() == screen_state::paused && first_card_drawn(measurement_review());
}

QObject* levels_card(int i) { return entry_of(list_of(levels_screen()), i); }
// Looks the row up anew on each call and keeps no pointer from one step to the next. Null when the
// first card or its Units row is not there, since qobject_cast passes null through.
qor3_qml_cpp::QPIStringListBase* units_row() {
    return qobject_cast<qor3_qml_cpp::QPIStringListBase*>(row_labelled(levels_card(0), QStringLiteral("Units")));
}
QString distances_shown() {
    QStringList out;
    QAbstractListModel* cards = list_of(levels_screen());
    // Starts at 1 because card 0 is the one units_row() reads the units from.
    for (int i = 1; i < count_of(cards); ++i) {
        QObject* row = row_labelled(entry_of(cards, i), QStringLiteral("Distance"));
        out << card_title(entry_of(cards, i)) + QLatin1Char('=') + (row ? row_text(row) : QStringLiteral("<none>"));
    }
    return out.join(QLatin1Char(','));
}
bool units_shown(const char* units) {
    auto* row = units_row();
    // The index is checked against the list before at() is called, which must not be given an
    // index out of range. With no row or no valid choice the result is false, so a step waiting on
    // it simply goes on waiting.
    return row && row->index() >= 0 && row->index() < row->values().size() &&
           row->values().at(row->index()) == QLatin1String(units);
}
void choose_units(const char* units) {
    auto* row = units_row();
    if (!row) {
        fact("missing_row", QStringLiteral("Units"));
        return;
    }
    row->set_index(row->values().indexOf(QLatin1String(units)));
}

// Carries the metric distances from the "levels" step, which writes them, to the condition of
// "levels imperial", which waits until the shown text differs. Reading it before that write would
// compare with an empty string, and any distances would pass as changed.
auto metric_distances = std::make_shared<QString>();

// Goes from the measurement review to the running calculation. The order is fixed: each step's
// last action opens the view that the next condition waits for, and the first condition relies on
// the header pressed at the end of connect_and_measure.
std::vector<step> settings_steps() {
    return {
        {"measurement review", [] { return measurement_review_ready(); },
         [] { fact("measurement_review_card_list", cards_and_rows(measurement_review())); }},
        {"measurement review drawn", after_ticks(20),
         [] {
             picture("measurement_review");
             // Header 2 leads on to the speaker profiles.
             invoke_action(main_header(2));
         }},
        {"speaker profiles",
         [] { return step_ready(RUN_QOR_STATE::SPEAKER_PROFILES, "qor/customization/SpeakerProfile.qml", profiles_screen()); },
         [] { fact("profiles_header", header_title()); }},
        {"speaker profiles drawn", after_ticks(20),
         [] {
             picture("speaker_profiles");
             press_continue(profiles_screen());
         }},
        {"speaker selection",
         [] { return step_ready(RUN_QOR_STATE::SPEAKER_ENABLES, "qor/customization/SpeakerEnables.qml", enables_screen()); },
         [] { fact("selection_card_list", cards_and_rows(enables_screen())); }},
        {"speaker selection drawn", after_ticks(30),
         [] {
             picture("speaker_selection");
             press_continue(enables_screen());
         }},
        {"levels", [] { return step_ready(RUN_QOR_STATE::LEVELS, "qor/customization/Levels.qml", levels_screen()); },
         [] {
             fact("levels_header", header_title());
             fact("levels_card_list", cards_and_rows(levels_screen()));
             *metric_distances = distances_shown();
             // Written under a name of its own, so it can be compared with the Imperial text and
             // with the metric text noted after switching back.
             fact("levels_distances_metric", *metric_distances);
         }},
        {"levels drawn", after_ticks(20),
         [] {
             picture("levels_metric");
             choose_units("Imperial");
         }},
        {"levels imperial", [] { return units_shown("Imperial") && distances_shown() != *metric_distances; }, [] {}},
        {"levels imperial drawn", after_ticks(20),
         [] {
             fact("levels_distances_imperial", distances_shown());
             picture("levels_imperial");
             choose_units("Metric");
         }},
        {"levels metric again", [] { return units_shown("Metric"); }, [] {}},
        {"levels metric again drawn", after_ticks(20),
         [] {
             // After the round trip from Metric to Imperial and back, this should read the same as
             // levels_distances_metric; a difference would mean the conversion changed a distance.
             fact("levels_distances_metric_again", distances_shown());
             picture("levels_metric_again");
             press_continue(levels_screen());
         }},
        {"targets", [] { return step_ready(RUN_QOR_STATE::TARGETS, "qor/customization/Targets.qml", targets_screen()); },
         [] {
             fact("targets_header", header_title());
             fact("targets_card_list", cards_and_rows(targets_screen()));
             fact("targets_legend", legend_of(targets_screen()));
         }},
        // At the grid's smallest zoom, then back to the usual one.
        {"targets at the smallest zoom", after_ticks(20),
         [] {
             // Lowers the zoom ten times and then notes the value it arrived at, so the fact tells
             // which zoom the cut-label check and the picture belong to.
             for (int i = 0; i < 10; ++i) walk::back().decrease_grid_zoom();
             fact("targets_smallest_zoom", walk::back().get_grid_zoom());
         }},
        {"targets at the smallest zoom drawn", after_ticks(20),
         [] {
             // The cut labels and the picture are taken before the loop below raises the zoom,
             // since wider cards would show fewer labels cut off. That loop ends at the first zoom
             // of 100 or more.
             fact("targets_cut_labels_at_smallest_zoom", cut_row_labels());
             picture("targets_smallest_zoom");
             while (walk::back().get_grid_zoom() < 100) walk::back().increase_grid_zoom();
         }},
        {"targets drawn", after_ticks(20),
         [] {
             picture("targets");
             scroll_grid_to_end();
         }},
        {"targets scrolled", after_ticks(20),
         [] {
             picture("targets_subwoofers");
             // Asked for before Continue starts the calculation. The next step must see the
             // calculate screen busy, and a calculation that ran freely might be over between two
             // polls.
             hold_the_pool_after(wizard()->get_targets_screen());
             press_continue(targets_screen());
         }},
        {"calculating", [] { return calculate_shown() && wizard()->get_calculate_screen()->get_busy(); }, [] {}},
        {"calculating drawn", after_ticks(20),
         [] {
             picture("calculating");
             // Follows the hold set before Continue, once the picture is taken. The review that
             // the next group of steps waits for comes after the calculation.
             release_the_pool();
         }},
    };
}

// ---- 3: the review, the upload, the phase adjustment and the upload again -------------------

bool upload_shown() { return view_shown("qor/Upload.qml"); }
// Asks for both the view and the wizard's own step, so the moment when only one of them has
// changed does not count.
bool phase_adjust_shown() { return view_shown("qor/summary/PhaseAdjust.qml") && wizard_step() == RUN_QOR_STATE::PHASE_ADJUST; }

// The state the amplifier holds after an upload, as facts under the prefix.
void amplifier_facts(const char* prefix) {
    // The prefix goes in front of each key, for example "upload_QORSM0", so the values after the
    // first and the second upload are kept as separate facts. The values come from the simulated
    // device itself, not from the document.
    const std::string p(prefix);
    for (const char* key : {"QORVAL", "QORSM0", "QORSM1", "QORSM2", "QORSM3", "QORSLS00", "QORSLS01", "QORSLS02",
                            "QORSLS03", "QORSDS00", "QORSDS01", "QORSDS02", "QORSDS03", "QORXOS00", "QORPNM0",
                            "QORPNM1", "QORNAM", "QORSPH00", "QORSPH01", "QORSPO00", "QORSPO01"}) {
        fact((p + "_" + key).c_str(), state(key));
    }
}

// The upload from the offer or the review's Continue to its completion prompt, answered.
std::vector<step> upload_steps(const char* name) {
    // The steps run after this function has returned, so the name is copied into a string and each
    // lambda captures its own copy. The c_str() of a joined name is valid until the call that uses
    // it ends.
    const std::string n(name);
    return {
        {"upload complete", [] { return upload_shown() && prompt_open() && !upload()->get_busy(); },
         [n] { fact((n + "_complete_title_text").c_str(), visible_text("upload_title")); }},
        {"upload complete settled", after_ticks(20),
         [n] {
             // The prompt's texts are noted and pictured before it is answered, as the answer
             // closes it.
             prompt_facts((n + "_complete").c_str());
             picture((n + "_complete").c_str());
             answer_prompt("prompt_primary");
         }},
        {"review after upload",
         [] { return review_shown() && !review()->get_busy() && !prompt_open() && first_card_drawn(review()); },
         [n] {
             // The amplifier is read only once the prompt is answered and the review is idle, so
             // the values are those left by the finished upload.
             amplifier_facts(n.c_str());
             fact((n + "_phase_button_visible").c_str(), review()->get_phase_adjust_button()->get_visible());
             fact((n + "_phase_button_text").c_str(), review()->get_phase_adjust_button()->get_text());
             // The button is checked twice: above through the model that says it should be
             // visible, here through the item in the window. No item at all counts as not shown.
             QQuickItem* phase = find_item(main_window(), QStringLiteral("review_phase_adjust"));
             fact((n + "_phase_item_shown").c_str(), phase != nullptr && phase->isVisible());
         }},
        {"review after upload drawn", after_ticks(20), [n] { picture(("review_after_" + n).c_str()); }},
    };
}

// Begins at the prompt that opens over the review after the calculation. Its primary answer starts
// the upload, whose completion is the first thing the appended upload steps wait for.
std::vector<step> review_and_upload() {
    std::vector<step> steps = {
        {"review offer", [] { return review_shown() && prompt_open() && first_card_drawn(review()); },
         [] {
             fact("review_header", header_title());
             fact("review_legend", legend_of(review()));
         }},
        {"review offer settled", after_ticks(20),
         [] {
             prompt_facts("offer");
             picture("review_offer");
             answer_prompt("prompt_primary");
         }},
    };
    append(steps, upload_steps("upload"));
    return steps;
}

// Opens the phase adjust step twice, first to cancel it and then to carry it through. The
// cancelled visit must return to an idle review without a prompt, because the second visit starts
// from the same button there.
std::vector<step> phase_adjustment() {
    std::vector<step> steps = {
        // Opened and left again with Cancel at its first question.
        {"phase adjust to cancel", [] { return review()->get_phase_adjust_button()->get_visible(); },
         [] { click_item("review_phase_adjust"); }},
        {"phase adjust to cancel prompt",
         [] { return phase_adjust_shown() && phase_adjust()->get_state() == screen_state::paused; },
         [] { invoke_action(phase_adjust()->get_cancel_button()); }},
        {"phase adjust cancelled", [] { return review_shown() && !review()->get_busy() && !prompt_open(); },
         [] { fact("phase_cancel_back_at", QStringLiteral("review")); }},
        {"phase adjust", after_ticks(10), [] { click_item("review_phase_adjust"); }},
        {"phase adjust prompt", [] { return phase_adjust_shown() && !phase_adjust()->get_busy() &&
                                            phase_adjust()->get_state() == screen_state::paused; },
         [] {
             fact("phase_header", header_title());
             // The status and the button text at the first question are noted before Continue is
             // pressed, since they belong to the paused screen.
             fact("phase_status_at_prompt", phase_adjust()->get_status_message());
             fact("phase_continue_at_prompt", phase_adjust()->get_continue_button()->get_text());
         }},
        {"phase adjust prompt drawn", after_ticks(20),
         [] {
             picture("phase_adjust_prompt");
             invoke_action(phase_adjust()->get_continue_button());
         }},
        {"phase adjust measuring",
         [] { return phase_adjust_shown() && phase_adjust()->get_legend()->get_names().size() >= 2; },
         [] { fact("phase_legend_while_measuring", phase_adjust()->get_legend()->get_names().join(QLatin1Char(','))); }},
        {"phase adjust measuring drawn", after_ticks(5), [] { picture("phase_adjust_measuring"); }},
        {"phase adjust done", [] { return phase_adjust_shown() && prompt_open(); }, [] {}},
        {"phase adjust done settled", after_ticks(20),
         [] {
             prompt_facts("phase_done");
             fact("phase_status_done", phase_adjust()->get_status_message());
             fact("phase_legend_done", phase_adjust()->get_legend()->get_names().join(QLatin1Char(',')));
             fact("phase_legend_colors_done", phase_adjust()->get_legend()->get_colors().join(QLatin1Char(',')));
             QStringList filters;
             for (const auto& [profile, groups] : walk::back().get_file().phase_filters) {
                 for (const auto& [group, filter] : groups) {
                     // Notes the phase alone, as the screen leaves it in the document.
                     // phase_filters_of below adds the frequency for the comparison across saving.
                     filters << QString::fromLatin1(group->name().data(), static_cast<int>(group->name().size())) +
                                    QLatin1Char('=') + QString::number(filter.phase);
                 }
             }
             fact("phase_filters", filters.join(QLatin1Char(',')));
             picture("phase_adjust_done");
             // Closes the prompt; the next condition then waits for the review.
             answer_prompt("prompt_primary");
         }},
        // Back at the review, the phase filters go to the amplifier with the next upload.
        {"review after phase adjust", [] { return review_shown() && !review()->get_busy() && first_card_drawn(review()); },
         [] { fact("offer_after_phase_adjust", prompt_open()); }},
        {"review after phase adjust settled", after_ticks(20),
         [] {
             picture("review_after_phase_adjust");
             // The review may or may not offer the upload by itself at this point, and the fact
             // above records which. Both branches lead to the upload, so the steps appended below
             // work either way.
             if (prompt_open()) {
                 answer_prompt("prompt_primary");
             } else {
                 invoke_action(review()->get_continue_button());
             }
         }},
    };
    // Another prefix than the first upload's, so neither its facts nor its pictures share a name
    // with the earlier ones.
    append(steps, upload_steps("second_upload"));
    return steps;
}

// ---- 4: saved, closed and opened again ---------------------------------------------------------

QString phase_filters_of(const qor::file& doc) {
    // Each filter reads "group=frequency/phase", so a frequency of 80 and a phase of 45 give
    // "group=80/45". The text depends on the document alone, which lets it be taken before closing
    // and again after reopening.
    QStringList out;
    for (const auto& [profile, groups] : doc.phase_filters) {
        for (const auto& [group, filter] : groups) {
            out << QString::fromLatin1(group->name().data(), static_cast<int>(group->name().size())) + QLatin1Char('=') +
                       QString::number(filter.frequency) + QLatin1Char('/') + QString::number(filter.phase);
        }
    }
    return out.join(QLatin1Char(','));
}

std::vector<step> save_close_and_reopen() {
    // The callbacks frame the save and the reopening. The filters are written by the same function
    // on both sides, so saved_phase_filters and reopened_phase_filters match when the file has
    // kept them.
    std::vector<step> steps = steps_to_save_close_and_reopen(
        document_name, [] { fact("saved_phase_filters", phase_filters_of(walk::back().get_file())); },
        [] { fact("saved_exists", std::filesystem::exists(walk::back().get_current_file_path())); },
        [] { return review_shown() && !review()->get_busy() && first_card_drawn(review()); },
        [] {
            fact("reopened_path", QString::fromStdString(walk::back().get_current_file_path()));
            fact("reopened_phase_filters", phase_filters_of(walk::back().get_file()));
            fact("prompt_after_reopening", prompt_open());
        });
    // Comes last, because nothing can be checked once the application has been told to quit.
    append(steps, steps_to_quit());
    return steps;
}

walk::scenario the_whole_wizard_on_the_amplifier() {
    walk::scenario s;
    s.settings.record_connections = record_connection;
    s.settings.before_start = seed_amplifier;
    // The step list is built when this function is called, not when the scenario is put together.
    // The groups must stay in this order, as each begins in the view where the one before it ends.
    s.steps = [] {
        std::vector<step> steps = connect_and_measure();
        append(steps, settings_steps());
        append(steps, review_and_upload());
        append(steps, phase_adjustment());
        append(steps, save_close_and_reopen());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // The name given here identifies the scenario to walk_main, whose result becomes the exit code
    // of the program.
    return walk::walk_main(argc, argv, {{"the_whole_wizard_on_the_amplifier", the_whole_wizard_on_the_amplifier()}});
}
