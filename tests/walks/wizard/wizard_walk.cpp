// The whole correction wizard in the real window on the first simulated subwoofer, as a new user
// meets it: the very first launch (language, then mode), the connection, the configuration, the
// measurement through the simulated recorder, the measurement review, the four settings steps
// with an edit on each of three, the calculation, the review and the upload to the simulated
// device; then the document saved, its PDF report exported and its curves viewed; then closed,
// reopened from the launch screen's recent list and shown again at the review. One picture per
// step; what each step shows is written as facts for the test.

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QXYSeries>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "simulator/device_shim.h"
#include "support/gate.h"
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
#include "ui/shell/window_controller.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "ui/widgets/qwindow_curve_viewer.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "card_lists.h"
#include "numbered_pictures.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;
using steady = std::chrono::steady_clock;

// Sets the choice in the configuration and the number of pauses the walk goes through. It must be
// among the numbers the configuration offers, or the step "configured" waits in vain.
constexpr int positions_wanted = 5;
// What the user calls the first profile: not ASCII, so that every place that shows it must
// decode the document's UTF-8.
const QString profile_name = QString::fromUtf8("Sal\xc3\xb3n \xc3\x9c");
// Both names hold a space, so the paths that are written, compared and shown hold one too.
constexpr const char* document_name = "Demo Room.qor3";
constexpr const char* report_name = "Demo Room.pdf";

// Asked of the back end at each call, so no pointer is kept from one step to the next. The back
// end is first waited for at the mode window; nothing before that step may call this.
qor3_qml_cpp::qwindow_curve_viewer* curve_viewer() { return walk::back().get_window_controller()->get_window_curve_viewer(); }
qor3_qml_cpp::qwindow_export_pdf* pdf_window() { return walk::back().get_window_controller()->get_window_export_pdf(); }

// ---- cards and steps ----------------------------------------------------------------------

QObject* row_labelled(QObject* card, const QString& label) {
    // Matches the start of the label, so text after it does no harm, and the first such row wins.
    // Null means no row fits: the editing steps then write a missing_row fact, and the conditions
    // simply do not hold yet.
    QAbstractListModel* rows = list_of(card);
    for (int i = 0; i < count_of(rows); ++i) {
        if (entry_of(rows, i)->property("label").toString().startsWith(label)) return entry_of(rows, i);
    }
    return nullptr;
}

// One settings step is shown, its cards are drawn and it rests, ready for Continue.
bool step_ready(RUN_QOR_STATE step, const char* view, QObject* screen) {
    // The view and the controller's step are both checked, as one may change before the other. An
    // object that is not a qsub_screen does not count as ready, so a wrong pointer shows as a step
    // that waits in vain and not as a crash.
    auto* sub = qobject_cast<qor3_qml_cpp::qsub_screen*>(screen);
    return view_shown(view) && wizard_step() == step && sub && !sub->get_busy() && cards_drawn(screen);
}

// The prefix keeps the steps' facts apart: "levels" gives levels_header, levels_cards,
// levels_card_list, levels_legend and levels_continue. Called before a step's edit, so the facts
// describe the step as it was reached.
void step_facts(const char* prefix, QObject* screen) {
    const std::string p(prefix);
    fact((p + "_header").c_str(), header_title());
    fact((p + "_cards").c_str(), count_of(list_of(screen)));
    fact((p + "_card_list").c_str(), cards_of(screen));
    fact((p + "_legend").c_str(), legend_of(screen));
    auto* sub = qobject_cast<qor3_qml_cpp::qsub_screen*>(screen);
    fact((p + "_continue").c_str(), sub ? sub->get_continue_button()->get_text() : QStringLiteral("<none>"));
}

// ---- 1: the first launch ------------------------------------------------------------------

QAbstractListModel* languages() {
    // The list is found by its object name and the model taken from its property. Null as long as
    // the window has no such list.
    QObject* list = find_object(find_window(QStringLiteral("language_window")), QStringLiteral("language_list"));
    return list ? list->property("model").value<QAbstractListModel*>() : nullptr;
}

// Each window takes a pair of steps: the first waits for it and writes what it shows, the second
// gives it some ticks to be drawn, takes the picture and clicks. The mode window's step is the
// first to wait for the back end, so the language steps before it do without walk::back().
std::vector<step> first_launch() {
    return {
        {"language window", [] { return window_shown(QStringLiteral("language_window")) && count_of(languages()) > 0; },
         [] {
             // Gives one "code=label" per row, joined by commas, in the order of the model.
             QStringList rows;
             for (int i = 0; i < count_of(languages()); ++i) {
                 QObject* entry = entry_of(languages(), i);
                 rows << entry->property("language_code").toString() + QLatin1Char('=') +
                             entry->property("label").toString();
             }
             fact("language_rows", count_of(languages()));
             fact("language_list", rows.join(QLatin1Char(',')));
             // Records whether the main window exists already while the language is still being
             // asked.
             fact("main_window_at_language", main_window() != nullptr);
         }},
        {"language window drawn", after_ticks(10),
         [] {
             picture_of("language_window", "language");
             QQuickWindow* w = find_window(QStringLiteral("language_window"));
             QQuickItem* english = find_item(w, QStringLiteral("language_en"));
             // Written before the click, so that a renamed or missing item shows by name in the
             // facts and not just as a walk that gets no further.
             if (!english) fact("missing_click_target", QStringLiteral("language_en"));
             click(w, english);
         }},
        {"mode window", [] { return walk::back_end_ready() && window_shown(QStringLiteral("mode_window")); },
         [] {
             QQuickWindow* w = find_window(QStringLiteral("mode_window"));
             // The mode window alone does not tell that the language window has gone, so that is
             // written as a fact of its own.
             fact("language_window_after_choice", window_shown(QStringLiteral("language_window")));
             fact("mode_title", find_item(w, QStringLiteral("mode_title"))->property("text").toString());
             QQuickItem* pro = find_item(w, QStringLiteral("mode_professional"));
             auto* model = pro ? pro->property("model").value<QObject*>() : nullptr;
             fact("mode_professional_text", model ? model->property("text").toString() : QStringLiteral("<none>"));
         }},
        {"mode window drawn", after_ticks(10),
         [] {
             picture_of("mode_window", "mode");
             QQuickWindow* w = find_window(QStringLiteral("mode_window"));
             QQuickItem* pro = find_item(w, QStringLiteral("mode_professional"));
             if (!pro) fact("missing_click_target", QStringLiteral("mode_professional"));
             click(w, pro);
         }},
        {"launch", [] { return at_launch() && !window_shown(QStringLiteral("mode_window")); },
         [] {
             fact("launch_start_text", walk::back().get_launch_screen()->get_start_button()->get_text());
             // Shows that the click on the professional mode reached the settings, and not just
             // that the window closed.
             fact("wizard_mode_after_choice", walk::back().get_app_settings_controller().is_wizard_mode());
         }},
        {"launch drawn", after_ticks(20),
         [] {
             picture("launch");
             click_item("launch_start");
         }},
    };
}

// ---- 2: connected, configured, measured ------------------------------------------------------

// The chart shows the curve of that position (it is drawn after the position's measurement).
bool charted(int position) { return measure()->get_graph()->get_title() == QStringLiteral("Position %1").arg(position); }

// The conditions here compare English texts directly, which holds because first_launch() chose
// English. The pattern is wait, let it be drawn, take the picture, then act: the action leaves the
// screen, so the picture has to come before it.
std::vector<step> connect_and_measure() {
    std::vector<step> steps = {
        {"discovery", [] { return view_shown("shared/Discovery.qml") && first_subwoofer() != nullptr; },
         [] { fact("listed_device", first_subwoofer()->model_name()); }},
        {"discovery drawn", after_ticks(20),
         [] {
             // The picture is taken before the click, which starts the connection and leaves the
             // list.
             picture("discovery");
             click_device_row(is_first_subwoofer, QStringLiteral("first subwoofer"));
         }},
        {"connected",
         [] { return wizard()->get_connecting_screen()->get_message() == QLatin1String("Connection Complete"); },
         [] { fact("connecting_message", wizard()->get_connecting_screen()->get_message()); }},
        {"connected drawn", after_ticks(10),
         [] {
             picture("connected");
             invoke_action(wizard()->get_connecting_screen()->get_continue_button());
         }},
        {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
         [] {
             fact("positions_offered", positions_row()->values().join(QLatin1Char(',')));
             // indexOf gives -1 when the number is not offered, and then the row is left alone;
             // positions_offered, written just before, tells why the next step does not hold.
             const int wanted = positions_row()->values().indexOf(QString::number(positions_wanted));
             if (wanted >= 0) positions_row()->set_index(wanted);
         }},
        {"configured", [] { return chosen_positions() == QString::number(positions_wanted) && !configuration()->get_busy(); },
         [] {}},
        {"configured drawn", after_ticks(20),
         [] {
             // Written after the wait, so it is the number the configuration has taken on and not
             // the one asked for.
             fact("positions_chosen", chosen_positions());
             picture("configuration");
             invoke_action(configuration()->get_continue_button());
         }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; }, [] {}},
        {"microphones drawn", after_ticks(10),
         [] {
             picture("microphone");
             // Choosing the microphone leads on to the measurement; the next step waits for the
             // pause at the first position. The row is looked up again, since its number from the
             // earlier condition is not kept.
             wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row());
         }},
        {"first position", [] { return paused_at(1); }, [] {}},
        {"first position drawn", after_ticks(10),
         [] {
             picture("measure_position_1");
             invoke_action(measure()->get_continue_button());
         }},
    };
    // With five positions this adds the pauses 2, 3 and 4; the first was handled above and the
    // fifth follows below with a picture. Each Continue leads to the next pause. `k` is captured
    // by value, because the steps run after the loop is over.
    for (int k = 2; k < positions_wanted; ++k) {
        steps.push_back({"next position", [k] { return paused_at(k); },
                         [] { invoke_action(measure()->get_continue_button()); }});
    }
    // At the pause for position 5 the chart shows position 4, the last one measured. Waiting for
    // that title as well keeps an older curve out of the picture.
    steps.push_back({"last position", [] { return paused_at(positions_wanted) && charted(positions_wanted - 1); },
                     [] {}});
    steps.push_back({"last position drawn", after_ticks(10),
                     [] {
                         picture("measure_position_last");
                         // Starts the measurement of the last position, after which the screen is
                         // complete and not paused.
                         invoke_action(measure()->get_continue_button());
                     }});
    // A machine too slow to poll within the countdown still goes on to the review, and says so.
    steps.push_back({"measurements complete",
                     [] {
                         // Two ways on: the finished measurement with the last position charted,
                         // or the wizard already at the next step because the countdown ran out
                         // between two polls. Without the second, a slow machine would wait for a
                         // screen that has gone.
                         return (measure_shown() && measure()->get_state() == screen_state::complete &&
                                 charted(positions_wanted)) ||
                                wizard_step() == RUN_QOR_STATE::SPEAKER_PROFILES;
                     },
                     [] {
                         // Everything is read and pictured in this one action, without the usual
                         // step for drawing, because the screen leaves by itself when its
                         // countdown ends. in_countdown tells which of the two ways was met.
                         fact("complete_chart_title", measure()->get_graph()->get_title());
                         fact("in_countdown", measure_shown() && measure()->get_state() == screen_state::complete);
                         fact("complete_status", measure()->get_status_message());
                         fact("complete_status_shown", text_shown(QStringLiteral("Measurements Complete")));
                         fact("countdown_continue", measure()->get_continue_button()->get_text());
                         picture("measurements_complete");
                         // Leaves through the header and not through Continue; the next step waits
                         // for the measurement review to come up from it.
                         fact("header_to_review", main_header(1) ? main_header(1)->get_text() : QStringLiteral("<none>"));
                         invoke_action(main_header(1));
                     }});
    return steps;
}

// ---- 3: review of the measurements, the settings steps, calculation and upload ---------------

bool measurement_review_ready() {
    // The order matters: the card list is checked for null before its count is asked. The paused
    // state and the drawn cards come last, so that the facts and the picture show a screen at
    // rest.
    return view_shown("qor/measure/MeasurementReview.qml") && measurement_review()->get_settings_cards() != nullptr &&
           measurement_review()->get_settings_cards()->count() > 0 &&
           measurement_review()->get_state() == screen_state::paused && cards_drawn(measurement_review());
}

// The card that holds the rename row on the profiles screen and the room gain on the targets
// screen.
QObject* first_card(QObject* screen) { return entry_of(list_of(screen), 0); }
// The level row of the first speaker's card (the card after the profile-wide one).
QObject* speaker_level_row() {
    // Card 0 is the profile-wide one, so the first speaker is card 1, and its level is row 0. If
    // the order of cards changes, the edit silently lands on another row, because the level is
    // found by place and not by label.
    QObject* card = entry_of(list_of(levels_screen()), 1);
    return entry_of(list_of(card), 0);
}
// Looked up again at each call, so the condition after the edit sees the row the screen holds by
// then.
QObject* room_gain_row() { return row_labelled(first_card(targets_screen()), QStringLiteral("Room Gain (dB)")); }
// Carries the level from the step that edits it to the condition that waits for the edit. The
// steps are separate lambdas with no other way to pass a value on. The 0.0 is replaced before it
// is first read.
auto level_before = std::make_shared<double>(0.0);

// Each edit takes the same path: write the facts of the untouched step, set the row's property as
// the control would, wait until the change can be read back, let it be drawn, take the picture and
// press Continue. Pressing Continue earlier could leave the step before the edit has been taken
// up.
std::vector<step> settings_steps() {
    return {
        {"measurement review", [] { return measurement_review_ready(); },
         [] {
             fact("measurement_review_header", header_title());
             // The count is taken from the screen's own list and the card list is written beside
             // it, so the two can be held against each other.
             fact("measurement_review_cards", measurement_review()->get_settings_cards()->count());
             fact("measurement_review_card_list", cards_of(measurement_review()));
         }},
        {"measurement review drawn", after_ticks(20),
         [] {
             picture("measurement_review");
             fact("header_to_settings", main_header(2) ? main_header(2)->get_text() : QStringLiteral("<none>"));
             // Goes on through the header to the first settings step, as the walk did to get here.
             invoke_action(main_header(2));
         }},
        {"speaker profiles",
         [] { return step_ready(RUN_QOR_STATE::SPEAKER_PROFILES, "qor/customization/SpeakerProfile.qml", profiles_screen()); },
         [] {
             step_facts("profiles", profiles_screen());
             QObject* rename = row_labelled(first_card(profiles_screen()), QStringLiteral("Rename"));
             // The fact names the reason before the walk comes to a stop: without the new name the
             // next condition does not hold.
             if (!rename) {
                 fact("missing_row", QStringLiteral("Rename"));
                 return;
             }
             rename->setProperty("value", profile_name);
         }},
        // The title follows the name after the rename row's debounced run.
        {"renamed",
         [] {
             auto* graph = graph_of(first_card(profiles_screen()));
             // The row itself would show the new name at once; the graph's title shows that the
             // rename has gone through to the card.
             return graph && graph->get_title() == profile_name;
         },
         [] { fact("profiles_renamed_title", graph_of(first_card(profiles_screen()))->get_title()); }},
        {"renamed drawn", after_ticks(20),
         [] {
             picture("speaker_profiles");
             press_continue(profiles_screen());
         }},
        {"speaker selection",
         [] { return step_ready(RUN_QOR_STATE::SPEAKER_ENABLES, "qor/customization/SpeakerEnables.qml", enables_screen()); },
         [] { step_facts("selection", enables_screen()); }},
        {"speaker selection drawn", after_ticks(30),
         [] {
             // Nothing is edited on this step, so the picture shows the selection as the wizard
             // proposes it.
             picture("speaker_selection");
             press_continue(enables_screen());
         }},
        {"levels", [] { return step_ready(RUN_QOR_STATE::LEVELS, "qor/customization/Levels.qml", levels_screen()); },
         [] {
             step_facts("levels", levels_screen());
             QObject* row = speaker_level_row();
             if (!row) {
                 fact("missing_row", QStringLiteral("speaker level"));
                 return;
             }
             *level_before = row->property("value").toDouble();
             // Written before the change, so that the test can compare it with level_after.
             fact("level_before", QString::number(*level_before));
             // One step up from whatever the level was: -2 becomes -1. The next condition forms
             // the same sum from the number kept, so the exact comparison holds as long as the row
             // stores the value unrounded.
             row->setProperty("value", *level_before + 1.0);
         }},
        {"levels edited",
         [] { return speaker_level_row() && speaker_level_row()->property("value").toDouble() == *level_before + 1.0; },
         [] { fact("level_after", speaker_level_row()->property("formatted_label").toString()); }},
        {"levels drawn", after_ticks(20),
         [] {
             picture("levels");
             press_continue(levels_screen());
         }},
        {"targets", [] { return step_ready(RUN_QOR_STATE::TARGETS, "qor/customization/Targets.qml", targets_screen()); },
         [] {
             step_facts("targets", targets_screen());
             // Found by its label, unlike the speaker level, because this screen's first card has
             // a row labelled so.
             QObject* row = room_gain_row();
             if (!row) {
                 fact("missing_row", QStringLiteral("Room Gain (dB)"));
                 return;
             }
             fact("room_gain_before", row->property("value").toString());
             // A fixed value and not a step from the old one; 3.0 is exact in a double, so the
             // next condition can compare with ==.
             row->setProperty("value", 3.0);
         }},
        {"targets edited", [] { return room_gain_row() && room_gain_row()->property("value").toDouble() == 3.0; },
         [] { fact("room_gain_after", room_gain_row()->property("formatted_label").toString()); }},
        {"targets drawn", after_ticks(20),
         [] {
             picture("targets");
             // Must come before Continue. The calculation then cannot finish before its screen has
             // been seen and pictured, however fast the machine is. The hold ends with
             // release_the_pool() in "calculating drawn"; without that call the review offer would
             // not come.
             hold_the_pool_after(wizard()->get_targets_screen());
             press_continue(targets_screen());
         }},
    };
}

// Begins with the pool still held by settings_steps(), so the calculation is sure to be busy when
// the first condition is asked. It ends at the review after the upload, the screen on which
// save_report_and_view() goes on.
std::vector<step> calculate_and_upload() {
    std::vector<step> steps = {
        {"calculating", [] { return calculate_shown() && wizard()->get_calculate_screen()->get_busy(); },
         [] {
             // The same message is checked in two ways: what the named item holds, and whether the
             // text is shown in the window.
             fact("calculate_text", visible_text("calculate_text"));
             fact("calculate_text_shown", text_shown(QStringLiteral("Please wait while calculating")));
         }},
        {"calculating drawn", after_ticks(20),
         [] {
             picture("calculating");
             // After the picture, since the calculation may be over soon once its work can run.
             release_the_pool();
         }},
        {"review offer", [] { return review_shown() && prompt_open() && cards_drawn(review()); },
         [] {
             // The review is read while the offer still lies over it; the condition waited for the
             // prompt and for the cards behind it.
             fact("review_header", header_title());
             fact("review_card_list", cards_of(review()));
             fact("review_legend", legend_of(review()));
             // Takes the name from the document itself, through the index of the current profile,
             // so it shows whether the new name got as far as the data that will be saved.
             // fromStdString decodes UTF-8, which the accented letters need.
             fact("profile_document_name",
                  QString::fromStdString(walk::back().get_file().speaker_mapping.profile_names.at(
                      walk::back().get_file().current_profile)));
         }},
        // A click while the offer still moves into place can land beside its button.
        {"review offer settled", after_ticks(20),
         [] {
             prompt_facts("offer");
             picture("review_offer");
             // The counterpart of reopened_eq: the same function is run on the document after it
             // has been saved and opened again, so equal texts mean that the equalisers came
             // through.
             fact("uploaded_eq", equalisers(walk::back().get_file()));
             fact("device_name", wizard()->get_device()->friendly_name());
             // Accepts the offer, which starts the upload; the steps appended next follow it to
             // its end.
             answer_prompt("prompt_primary");
         }},
    };
    append(steps, steps_through_the_upload_complete());
    append(steps, {
        {"review after upload", [] { return review_shown() && !review()->get_busy() && !prompt_open() && cards_drawn(review()); },
         [] {
             auto shim = connected_shim();
             fact("state_PRGS1", shim ? QString::fromStdString(shim->read_value("PRGS1")) : QStringLiteral("<none>"));
             fact("state_PRGF1", shim ? QString::fromStdString(shim->read_value("PRGF1")) : QStringLiteral("<none>"));
             fact("sent_PRGF1", last_sent("PRGF1"));
             // The subwoofer cannot adjust its phase: the review offers no adjustment, neither
             // through the screen's button nor in the window.
             fact("review_phase_button_visible", review()->get_phase_adjust_button()->get_visible());
             // An item that does not exist counts as not shown, so the fact is the same whether
             // the button is hidden or not created at all.
             QQuickItem* phase = find_item(main_window(), QStringLiteral("review_phase_adjust"));
             fact("review_phase_item_shown", phase != nullptr && phase->isVisible());
             fact("review_phase_text_shown", text_shown(QStringLiteral("Launch Automatic Phase Adjustment")));
         }},
        {"review after upload drawn", after_ticks(20), [] { picture("review_after_upload"); }},
    });
    return steps;
}

// ---- 4: saved, reported, viewed ------------------------------------------------------------

QObject* export_popup() { return find_object(main_window(), QStringLiteral("export_pdf_window")); }
// `opened` holds when the popup is there and no opening or closing transition is running, so a
// picture does not catch it halfway. The test for the object comes first because it may not exist.
bool export_popup_open() { return export_popup() && export_popup()->property("opened").toBool(); }
QString switch_rows() {
    // Gives "label=1" for a switch that is on and "label=0" for one that is off, joined by commas
    // in the order of the model.
    QStringList rows;
    QAbstractListModel* model = pdf_window()->get_pdf_settings();
    for (int i = 0; i < count_of(model); ++i) {
        QObject* row = entry_of(model, i);
        rows << row->property("label").toString() + QLatin1Char('=') +
                    QString::number(row->property("value").toBool() ? 1 : 0);
    }
    return rows.join(QLatin1Char(','));
}

// Null while there is no such popup. close_and_reopen() relies on that and takes a null here as
// the sign that the viewer is gone.
QObject* viewer_popup() { return find_object(main_window(), QStringLiteral("curve_viewer_window")); }
QQuickItem* viewer_graph_item() {
    // A popup is not itself an item, so the search starts from its content item. It follows
    // childItems(), the visual tree, because an item made by a delegate or a loader need not be an
    // object child of what it is shown in.
    QObject* popup = viewer_popup();
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) return nullptr;
    std::vector<QQuickItem*> todo{content};
    while (!todo.empty()) {
        QQuickItem* item = todo.back();
        todo.pop_back();
        if (item->objectName() == QLatin1String("curve_viewer_graph")) return item;
        for (QQuickItem* child : item->childItems()) todo.push_back(child);
    }
    return nullptr;
}
QtCharts::QXYSeries* viewer_series(const char* name) {
    // Goes down in two stages: first to the viewer's graph, then to the chart view below it.
    // Starting from the viewer's own graph keeps the charts of the review behind it out of the
    // search.
    QQuickItem* graph = viewer_graph_item();
    QObject* view = nullptr;
    if (graph) {
        std::vector<QQuickItem*> todo{graph};
        // The loop stops once the view is found; items still on the stack are left unvisited.
        while (!todo.empty() && !view) {
            QQuickItem* item = todo.back();
            todo.pop_back();
            if (item->objectName() == QLatin1String("chart_view")) view = item;
            for (QQuickItem* child : item->childItems()) todo.push_back(child);
        }
    }
    QtCharts::QAbstractSeries* s = nullptr;
    // The chart view is reached as a plain object, so its `series` method is called by name. The
    // return type has to be spelled as the method declares it, without the namespace, since the
    // call fails when the type names differ. A direct connection is needed to get a return value
    // at all.
    if (!view || !QMetaObject::invokeMethod(view, "series", Qt::DirectConnection,
                                            QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", s),
                                            Q_ARG(QString, QString::fromLatin1(name)))) {
        return nullptr;
    }
    // Null also for a series that is not made of points, so the callers may ask for count() on
    // whatever comes back non-null.
    return qobject_cast<QtCharts::QXYSeries*>(s);
}
// The series on the chart, by name, in the chart's order.
QString viewer_series_names() {
    // The names come in the order of the list below, and a series that is not listed there is not
    // reported, so a new curve must be added here. An empty series is left out: one that is
    // switched off may stay on the chart without points.
    QStringList names;
    for (const char* name : {"Measurement", "Bass Managed Measurement", "Target", "Result", "EQ Curve",
                             "Combined Measurement"}) {
        if (auto* s = viewer_series(name); s && s->count() > 0) names << QString::fromLatin1(name);
    }
    return names.join(QLatin1Char(','));
}
// Whether the series hangs on the chart's secondary (right-hand) axis.
bool on_secondary_axis(const char* name) {
    QQuickItem* graph = viewer_graph_item();
    QtCharts::QXYSeries* s = viewer_series(name);
    // The graph gives its axes as a map. The axis is compared by identity with those attached to
    // the series, since nothing in its title or range would tell the two sides apart for sure.
    QObject* secondary = graph ? graph->property("chart_axes").toMap().value(QStringLiteral("secondary_axis")).value<QObject*>()
                               : nullptr;
    // False also when the series or the axis is missing, so the fact has to be read together with
    // the list of series.
    if (!s || !secondary) return false;
    for (QtCharts::QAbstractAxis* axis : s->attachedAxes()) {
        if (axis == secondary) return true;
    }
    return false;
}
QObject* viewer_row(const char* label) {
    // The whole label must match here, unlike in row_labelled(), where its start is enough.
    QAbstractListModel* rows = curve_viewer()->get_curve_viewer_settings();
    for (int i = 0; i < count_of(rows); ++i) {
        if (entry_of(rows, i)->property("label").toString() == QLatin1String(label)) return entry_of(rows, i);
    }
    return nullptr;
}
QString viewer_choice(const char* label) {
    auto* row = qobject_cast<qor3_qml_cpp::QPIStringListSelector*>(viewer_row(label));
    return row && row->index() >= 0 && row->index() < row->values().size() ? row->values().at(row->index())
                                                                             : QStringLiteral("<none>");
}
QString viewer_legend() { return curve_viewer()->get_legend()->get_names().join(QLatin1Char(',')); }
void viewer_facts(const char* prefix) {
    // Called with the adjustment untouched, switched on and switched off again, each under its own
    // prefix, so that the test can compare the three states. For "viewer_default" the first fact
    // is viewer_default_series.
    const std::string p(prefix);
    fact((p + "_series").c_str(), viewer_series_names());
    fact((p + "_legend").c_str(), viewer_legend());
    fact((p + "_secondary").c_str(), curve_viewer()->get_graph()->get_secondary_series_count());
    fact((p + "_eq_on_secondary").c_str(), on_secondary_axis("EQ Curve"));
}

// The document is saved first, because its file is what close_and_reopen() opens later. The report
// and the viewer then start from the review. Each window is waited for until it is filled and not
// just until it exists, since the facts are read from its rows.
std::vector<step> save_report_and_view() {
    return {
        {"save as", [] { return true; }, [] { walk::back().go_to_save_as_window(); }},
        {"save as dialog",
         [] { return save_dialog() && save_dialog()->property("visible").toBool() && shown_file_dialog(); },
         [] { fact("save_as_title", save_dialog()->property("title").toString()); }},
        {"save as dialog drawn", after_ticks(20),
         [] {
             // The dialog is a window of its own, so a picture of the main window would not show
             // it.
             picture_of_screen("save_as_dialog");
             save_in_documents(document_name);
         }},
        {"saved", [] { return saved_as(document_name); },
         [] {
             // The path is what the application now takes as its document; the next fact asks the
             // disk whether the file is really there.
             fact("saved_path", QString::fromStdString(walk::back().get_current_file_path()));
             fact("saved_exists", std::filesystem::exists(walk::back().get_current_file_path()));
             fact("export_button_text", review()->get_export_to_pdf_button()->get_text());
             click_item("review_export_pdf");
         }},
        {"export window", [] { return export_popup_open() && count_of(pdf_window()->get_pdf_settings()) > 0; },
         [] {
             // Read before the export, so these are the switches as the window offers them.
             fact("pdf_switches", switch_rows());
             fact("pdf_title", visible_text("header_window_title"));
         }},
        {"export window drawn", after_ticks(20),
         [] {
             picture("export_pdf");
             // The same folder and name are put together again in the next condition, so the two
             // places must agree.
             const std::filesystem::path report = documents_folder() / report_name;
             fact("pdf_path", QString::fromStdString(report.string()));
             // What the export dialog's acceptance does.
             pdf_window()->export_to_pdf(QUrl::fromLocalFile(QString::fromStdString(report.string())));
         }},
        {"exported",
         [] {
             // The file alone is not enough, as it exists from the moment writing starts. The
             // export must also be over and its window closed before the review is pictured.
             return !pdf_window()->is_busy() && !export_popup_open() &&
                    std::filesystem::exists(documents_folder() / report_name);
         },
         [] { fact("pdf_written", true); }},
        {"exported drawn", after_ticks(20),
         [] {
             picture("review_after_export");
             fact("viewer_button_text", review()->get_curve_viewer_button()->get_text());
             click_item("review_curve_viewer");
         }},
        {"curve viewer",
         [] {
             // The popup can be open before its curves are there, so the condition also waits for
             // points in both series. viewer_series() gives null until the chart exists, which the
             // order of the tests allows for.
             QObject* popup = viewer_popup();
             return popup && popup->property("opened").toBool() && viewer_series("Result") &&
                    viewer_series("Result")->count() > 0 && viewer_series("Target") && viewer_series("Target")->count() > 0;
         },
         [] {
             QStringList labels;
             QAbstractListModel* rows = curve_viewer()->get_curve_viewer_settings();
             for (int i = 0; i < count_of(rows); ++i) labels << entry_of(rows, i)->property("label").toString();
             fact("viewer_rows", labels.join(QLatin1Char('|')));
             // The profile and the speaker the viewer starts with, read before anything in it is
             // changed.
             fact("viewer_profile", viewer_choice("Profile"));
             fact("viewer_speaker", viewer_choice("Speaker"));
         }},
        {"curve viewer drawn", after_ticks(20),
         [] {
             // Taken before the switch below is set, as the state to compare the later two with.
             viewer_facts("viewer_default");
             picture("curve_viewer");
             QObject* row = viewer_row("Show QOR Adjustment");
             if (!row) {
                 fact("missing_row", QStringLiteral("Show QOR Adjustment"));
                 return;
             }
             // Set on the row, as the switch in the window would do it; the next step waits until
             // the curve has points and the legend names it.
             row->setProperty("value", true);
         }},
        {"adjustment shown",
         [] { return viewer_series("EQ Curve") && viewer_series("EQ Curve")->count() > 0 && viewer_legend().contains("EQ Curve"); },
         [] {}},
        {"adjustment drawn", after_ticks(20),
         [] {
             viewer_facts("viewer_adjustment");
             picture("curve_viewer_adjustment");
             // The row needs no second test for null: this step is reached after the curve came
             // up, and that took the row to switch it on.
             viewer_row("Show QOR Adjustment")->setProperty("value", false);
         }},
        {"adjustment hidden",
         [] {
             // Accepts a series that was removed as well as one that was emptied, just as
             // viewer_series_names() leaves out both. The legend must have dropped the name too,
             // as it is a separate list.
             return (!viewer_series("EQ Curve") || viewer_series("EQ Curve")->count() == 0) &&
                    !viewer_legend().contains("EQ Curve");
         },
         [] {}},
        {"adjustment hidden drawn", after_ticks(20),
         [] {
             // With the switch back where it was, these facts can be held against those written
             // under viewer_default.
             viewer_facts("viewer_no_adjustment");
             picture("curve_viewer_no_adjustment");
             click_item("curve_viewer_done");
         }},
    };
}

// ---- 5: closed and opened again -------------------------------------------------------------

// When the opening step began and ended, by the steady clock.
struct opening_times {
    // A default time point is the clock's epoch and stands for "not yet"; time_the_opening() tests
    // `ended` against it.
    steady::time_point began{};
    steady::time_point ended{};
    bool seen = false;
};
opening_times& opening() {
    // Shared by the signal handler and the later step that reads it. As a static it outlives both,
    // so a state change that comes late still finds it.
    static opening_times t;
    return t;
}
void time_the_opening() {
    // Listens to the signal and does not poll, so the times are those of the changes themselves
    // and even a short opening is caught. The main window as context ends the connection when it
    // is destroyed. This must be connected before the document is opened.
    QObject::connect(&walk::back(), &qor3_qml_cpp::back_end_base::current_run_qor_state_changed, main_window(), [] {
        // The start is taken on entering the opening step and the end at the first change to any
        // other step. Later changes leave the end alone, because it is no longer the epoch.
        // Entered at 10.0 s and left at 11.2 s, the opening lasted 1200 ms.
        if (wizard_step() == RUN_QOR_STATE::OPENING_FILE) {
            opening().began = steady::now();
            opening().seen = true;
        } else if (opening().seen && opening().ended == steady::time_point{}) {
            opening().ended = steady::now();
        }
    });
}

// The launch screen's recent documents, as its rows name them, once the list shows its rows.
std::vector<step> close_and_reopen() {
    // Leaves the document through the header's logo, answers the question, and waits until the
    // launch screen lists a recent file. From there the document is opened by a click on its row
    // and compared with what was there before. The window is closed at the end with the document
    // open, so the quit question comes up once more.
    return {
        {"viewer closed", [] { return !curve_viewer()->get_shown() && !viewer_popup(); },
         [] { click_item("header_logo"); }},
        {"closing question", [] { return prompt_open(); }, [] {}},
        {"closing question settled", after_ticks(15),
         [] {
             // Read and pictured before the answer, which closes the question.
             prompt_facts("closing");
             picture("closing_question");
             answer_prompt("prompt_primary");
         }},
        {"launch again", [] { return at_launch() && !prompt_open() && !recent_names().isEmpty(); },
         [] { fact("recent_files", recent_names().join(QLatin1Char('|'))); }},
        {"launch again drawn", after_ticks(20),
         [] {
             picture("launch_with_recent_file");
             // Before the click, or the change into the opening step would be missed.
             time_the_opening();
             click_item("recent_file_row");
         }},
        {"opening", [] { return view_shown("qor/OpenFile.qml") && text_shown(QStringLiteral("Opening File")); },
         [] {
             // Pictured at once, without a step for drawing: this screen goes away by itself as
             // soon as the file is open.
             fact("opening_text_shown", true);
             picture("opening_file");
         }},
        {"reopened", [] { return review_shown() && !review()->get_busy() && cards_drawn(review()); },
         [] {
             // The condition saw the review, so the opening step has been left and both times are
             // set. Had it not been seen at all, both would still be the epoch and the fact would
             // read 0.
             const auto shown = opening().ended - opening().began;
             fact("opening_shown_ms",
                  static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
             // The path, the profile's name and the equalisers answer the facts saved_path,
             // profile_document_name and uploaded_eq written before the document was closed.
             fact("reopened_path", QString::fromStdString(walk::back().get_current_file_path()));
             fact("reopened_profile_name",
                  QString::fromStdString(walk::back().get_file().speaker_mapping.profile_names.at(
                      walk::back().get_file().current_profile)));
             fact("reopened_eq", equalisers(walk::back().get_file()));
             fact("reopened_card_list", cards_of(review()));
             // The condition does not ask about a prompt, unlike the one after the calculation, so
             // this records whether the reopened review came with a question.
             fact("prompt_after_reopening", prompt_open());
         }},
        {"reopened drawn", after_ticks(20), [] { picture("reopened_review"); }},
        {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); }, nullptr},
        {"quit question settled", after_ticks(15),
         [] {
             // The facts carry their own prefix, which keeps this question apart from the one
             // answered when the document was closed from the launch screen's logo.
             prompt_facts("quit");
             answer_prompt("prompt_secondary");
         }},
    };
}

// The order of the parts is fixed: each starts on the screen where the one before ends, and later
// parts use what earlier ones left behind, such as the held pool, the new profile name and the
// saved file. A part cannot be run alone or moved.
walk::scenario the_whole_wizard() {
    walk::scenario s;
    // Brings up the language and mode windows, which first_launch() waits for; without them the
    // first step would not hold.
    s.settings.first_launch = true;
    s.settings.record_connections = record_connection;
    s.steps = [] {
        std::vector<step> steps = first_launch();
        append(steps, connect_and_measure());
        append(steps, settings_steps());
        append(steps, calculate_and_upload());
        append(steps, save_report_and_view());
        append(steps, close_and_reopen());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv, {{"the_whole_wizard", the_whole_wizard()}});
}
