// The measurement step in the real window: the wizard connects to the first simulated
// subwoofer, passes the configuration and the demo microphone, and measures the room position
// by position through the real measurement procedure and the simulated recorder; then the
// wizard moves on. A second scenario quits while a sweep is running; a third reviews the
// measurements during the countdown and sends one position back to be measured again.

#include <QAbstractListModel>
#include <QDateTime>
#include <QQuickItem>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "file_management/file.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;

constexpr int positions_wanted = 6;

// Asks the document and not the screen, so the number shows what the wizard really handed on. The
// count belongs to the current profile; without a measurement context it is 0.
int document_positions() {
    const qor::file& doc = walk::back().get_file();
    const qor::measurement_context* context = doc.measurement_metadata.get_measurement_context();
    return context ? static_cast<int>(context->get_position_count(doc.current_profile)) : 0;
}

// Writes one set of facts under the prefix, so that the same readings can be told apart at
// different moments: "first" gives first_status, "complete" gives complete_status. The byte array
// behind constData() is a temporary that lives until the end of the full expression, long enough
// for the call it is passed to.
void measure_facts(const char* prefix) {
    const QString p = QLatin1String(prefix);
    fact((p + "_status").toLatin1().constData(), measure()->get_status_message());
    fact((p + "_message").toLatin1().constData(), measure()->get_current_message());
    fact((p + "_continue").toLatin1().constData(), measure()->get_continue_button()->get_text());
    fact((p + "_chart_title").toLatin1().constData(), measure()->get_graph()->get_title());
    fact((p + "_series").toLatin1().constData(), measure()->get_graph()->get_series_count());
    fact((p + "_legend").toLatin1().constData(), measure()->get_legend()->get_names().join(QLatin1Char(',')));
}

// From the launch screen to the measurement step's first pause.
std::vector<step> to_the_measurement() {
    // A step is a name, a condition that is polled, and an action for when it holds. The shared
    // road has to come first, because the conditions below expect the wizard to be on its way to
    // the configuration.
    std::vector<step> steps = steps_to_the_configuration();
    std::vector<step> rest = {
        {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
         [] {
             // Taken before the row is edited. The test prints this number when the count after
             // the edit is not 6, which tells a failed edit from a wrong start.
             fact("configured_positions_before", document_positions());
             fact("positions_shown", chosen_positions());
             shoot_step("configuration");
             auto* row = positions_row();
             // The row offers its values as text, so the number is searched for as "6". When it is
             // not offered, indexOf gives -1 and the row is left alone; the next step then waits
             // for a choice that does not come, unless 6 was already chosen.
             const int wanted = row->values().indexOf(QString::number(positions_wanted));
             if (wanted >= 0) row->set_index(wanted);
         }},
        {"configured", [] { return chosen_positions() == QString::number(positions_wanted); },
         [] {
             // The step's condition has confirmed the new count by now. Continuing in the same
             // action as the edit could leave the configuration before the choice was taken over.
             shoot_step("configuration_edited");
             invoke_action(configuration()->get_continue_button());
         }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; },
         [] {
             shoot_step("microphone_selection");
             // The condition has already ruled out a negative row. The selection goes straight to
             // the screen object here; the click on the tile is walked in microphone_walk.cpp.
             wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row());
         }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// Position 1 is started by a click and positions 2 to 6 through the button's action; then the
// completed screen is read, and the window is closed once the wizard has gone on by itself. The
// steps are a function, so main can put the scenario in its table without touching a screen.
walk::scenario measure_the_room() {
    walk::scenario s;
    s.steps = [] {
        std::vector<step> steps = to_the_measurement();
        steps.push_back({"first position", [] { return paused_at(1); },
                         [] {
                             // The test takes this number as the count of pauses it expects, so it
                             // has to be read from the document after the configuration is done.
                             fact("positions", document_positions());
                             // Every status the step shows, in order.
                             QObject::connect(measure(), &qor3_qml_cpp::qmeasurement_screen::status_message_changed,
                                              measure(), [] { fact("status", measure()->get_status_message()); });
                             // The connection reports changes from now on, but position 1 is
                             // already on the screen. Without this line the test would find five
                             // "Measuring from position" entries, 2 to 6, where it expects six.
                             fact("status", measure()->get_status_message());
                             measure_facts("first");
                         }});
        // The pictures have steps of their own: the state can be right before the window has drawn
        // it, and the ticks leave time for that.
        steps.push_back({"first position shown", after_ticks(20),
                         [] {
                             shoot_step("measure_position_1");
                             // A click on the item in the view, so that the button's own wiring is
                             // walked once. The later positions invoke the action directly.
                             click_item("measure_continue");
                         }});
        steps.push_back({"first curve",
                         [] {
                             // The title alone does not show that a curve arrived, so the chart
                             // must also hold a series and the legend a name before the facts are
                             // taken.
                             return measure()->get_graph()->get_title() == QLatin1String("Position 1") &&
                                    measure()->get_graph()->get_series_count() > 0 &&
                                    !measure()->get_legend()->get_names().isEmpty();
                         },
                         [] {
                             measure_facts("curve");
                             fact("curve_top", QString::number(measure()->get_requested_chart_top()));
                         }});
        steps.push_back({"first curve shown", after_ticks(20), [] { shoot_step("measure_position_1_curve"); }});
        // For k = 2 to 5 the action starts the next sweep; for k = 6 it just records facts, and
        // the press waits until the picture is taken. Should the document hold fewer positions,
        // say 4, the steps for 5 and 6 pass on the complete state and do nothing, so the walk gets
        // to its end and the test reports the count.
        for (int k = 2; k <= positions_wanted; ++k) {
            // The lambdas run long after the loop has ended, so k has to be captured by value.
            steps.push_back({"next position",
                             [k] { return paused_at(k) || measure()->get_state() == screen_state::complete; },
                             [k] {
                                 // The condition lets two states through, so the action has to
                                 // tell them apart. Once complete, there is no position left to
                                 // start.
                                 if (measure()->get_state() == screen_state::complete) {
                                     return;
                                 }
                                 if (k == positions_wanted) {
                                     measure_facts("last");
                                     return;
                                 }
                                 invoke_action(measure()->get_continue_button());
                             }});
        }
        steps.push_back({"last position shown", after_ticks(20),
                         [] {
                             // Asked again because the loop may have ended on the complete state.
                             // The button then reads "Resume (5)", and pressing it would cut short
                             // the countdown that the next step wants to see.
                             if (measure()->get_state() == screen_state::paused) {
                                 shoot_step("measure_position_last");
                                 invoke_action(measure()->get_continue_button());
                             }
                         }});
        steps.push_back({"complete", [] { return measure_shown() && measure()->get_state() == screen_state::complete; },
                         [] {
                             // Taken as soon as the state is seen: the test expects "Resume (5)",
                             // the countdown's first number, and the screen leaves by itself when
                             // the countdown is over.
                             measure_facts("complete");
                             const qor::file& doc = walk::back().get_file();
                             auto* profile = doc.current_profile;
                             QStringList curves;
                             for (const auto& [speaker, by_position] : doc.measurements.at(profile)) {
                                 // The name is passed with its length, so it need not end in a
                                 // null character. With one speaker and six positions the entry is
                                 // "Subwoofer:6".
                                 curves << QString::fromLatin1(speaker->name().data(),
                                                               static_cast<int>(speaker->name().size())) +
                                               QLatin1Char(':') + QString::number(by_position.size());
                             }
                             fact("stored_curves", curves.join(QLatin1Char(',')));
                             // The stage is written as its number; the test expects 2 after a full
                             // measurement and 1 while a position has to be measured again.
                             fact("stage", static_cast<int>(doc.profile_progress.at(profile)));
                         }});
        steps.push_back({"complete shown", after_ticks(20), [] { shoot_step("measure_complete"); }});
        steps.push_back({"moved on", [] { return walk::back_end_ready() && !measure_shown() && current_view() != "<none>"; },
                         [] {
                             fact("after_measuring", current_view());
                             shoot_step("after_measuring");
                             // Closing brings up a question because the measurements are not
                             // saved; the next step answers it, and without that answer the
                             // application would stay open.
                             main_window()->close();
                         }});
        steps.push_back({"quit question", [] { return prompt_open(); }, [] { answer_prompt("prompt_secondary"); }});
        return steps;
    };
    return s;
}

// The signal handler closes the window, and the steps take over again at the question. Between the
// answer and the end of the process lies the span that the test limits to 20 seconds.
walk::scenario quit_while_measuring() {
    walk::scenario s;
    s.steps = [] {
        std::vector<step> steps = to_the_measurement();
        // The window is closed as soon as the sweep starts: a sweep of the simulated recorder can
        // end between two polls of a loaded machine.
        steps.push_back({"first position", [] { return paused_at(1); },
                         [] {
                             // This object is the context of the connection: deleting it ends the
                             // connection. It has the screen as its parent, so it goes with the
                             // screen even if no sweep starts.
                             auto* once = new QObject(measure());
                             QObject::connect(measure(), &qor3_qml_cpp::qscreen_base::busy_changed, once, [once] {
                                 // The signal comes with a change of busy in either direction, so
                                 // the state decides whether a sweep is what began.
                                 if (measure()->get_state() != screen_state::working) return;
                                 fact("busy_at_quit", measure()->get_busy());
                                 // Queued, so that the window closes from the event loop and not
                                 // inside the screen's own signal, where the question would open
                                 // while the screen is still in the middle of starting.
                                 QMetaObject::invokeMethod(main_window(), "close", Qt::QueuedConnection);
                                 // Deleted later because the handler belonging to this object is
                                 // still running.
                                 once->deleteLater();
                             });
                             // Pressed after the connection is made; the other way round, the
                             // change to working could pass unheard.
                             invoke_action(measure()->get_continue_button());
                         }});
        steps.push_back({"quit question", [] { return prompt_open(); },
                         [] {
                             prompt_facts("quit");
                             // Wall-clock time, since the test is another process and compares it
                             // with its own system clock. It is taken before the answer, so the
                             // whole shutdown counts: written at 1000 and ended at 4000 gives
                             // 3000, well under the bound of 20000.
                             fact("quit_at_ms", QString::number(QDateTime::currentMSecsSinceEpoch()));
                             answer_prompt("prompt_secondary");
                         }});
        return steps;
    };
    return s;
}

qor3_qml_cpp::qmeasurement_review_screen* review() { return wizard()->get_measurement_review_screen(); }

// Reads the header afresh at each call, because it is built anew as the wizard goes on and an
// element kept from before could be stale. An index past the end gives null, as does an entry that
// holds no header element; i must not be negative. The review walk uses 1 for the way to the
// review and 0 for the way to the configuration.
qor3_qml_cpp::qheader_element* main_header(int i) {
    const QVariantList elements = walk::back().get_header()->get_main_header();
    return i < elements.size() ? elements.at(i).value<qor3_qml_cpp::qheader_element*>() : nullptr;
}

// The view can be up before its cards are filled, so a card is asked for too; otherwise the facts
// could describe an empty review. The null check has to come before the count.
bool review_ready() {
    return view_shown("qor/measure/MeasurementReview.qml") && review()->get_settings_cards() != nullptr &&
           review()->get_settings_cards()->count() > 0 && review()->get_state() == screen_state::paused;
}

// Null when the card or the row does not exist; neither index may be negative. The cast is
// unchecked, so this is for cards whose rows are tick boxes. review_box(1, 0) is the first speaker
// on the second card, the subwoofer at position 2.
qor3_qml_cpp::QPIBoolType* review_box(int card, int row) {
    auto* cards = review()->get_settings_cards();
    if (cards == nullptr || card >= cards->count()) return nullptr;
    auto* rows = cards->at(static_cast<std::size_t>(card))->get_settings();
    return row < rows->count() ? static_cast<qor3_qml_cpp::QPIBoolType*>(rows->at(static_cast<std::size_t>(row)))
                               : nullptr;
}

// Scrolls the card grid so that card i is at its top, for the picture.
void scroll_grid_to_card(int i) {
    const std::vector<QQuickItem*> cards = items_named("graph_card");
    QQuickItem* grid = visible_item("settings_grid");
    if (grid == nullptr || i >= static_cast<int>(cards.size())) return;
    // The grid keeps its scroll position in its content item, not in itself, so contentY is set
    // there. The y comes from the card's parent, the entry that is placed in the list; the card's
    // own y is just its offset inside that entry.
    QObject* flick = grid->property("contentItem").value<QObject*>();
    QQuickItem* entry = cards[static_cast<std::size_t>(i)]->parentItem();
    if (flick != nullptr && entry != nullptr) flick->setProperty("contentY", entry->y());
}

// Per card: its title, series, rows and their labels, as "title:series:label|label".
QString review_cards() {
    QStringList cards;
    auto* list = review()->get_settings_cards();
    // A missing list gives an empty string. With one speaker, the second card becomes "Position
    // 2:1:Subwoofer", and commas separate the cards.
    for (int i = 0; list && i < list->count(); ++i) {
        auto* card = list->at(static_cast<std::size_t>(i));
        QStringList labels;
        auto* rows = card->get_settings();
        for (int r = 0; r < rows->count(); ++r) labels << rows->at(static_cast<std::size_t>(r))->get_label();
        cards << card->qml_get_graph()->get_title() + QLatin1Char(':') +
                     QString::number(card->qml_get_graph()->get_series_count()) + QLatin1Char(':') +
                     labels.join(QLatin1Char('|'));
    }
    return cards.join(QLatin1Char(','));
}

// Call this after review_ready() has held: the card list is used without a null check. The title
// comes from the item in the view, the other facts from the screen object.
void review_facts(const char* prefix) {
    const QString p = QLatin1String(prefix);
    fact((p + "_view_title").toLatin1().constData(), item_property("header", "title").toString());
    fact((p + "_cards").toLatin1().constData(), review()->get_settings_cards()->count());
    fact((p + "_card_list").toLatin1().constData(), review_cards());
    fact((p + "_remeasure_text").toLatin1().constData(), review()->get_remeasure_button()->get_text());
    fact((p + "_remeasure_enabled").toLatin1().constData(), review()->get_remeasure_button()->get_enabled());
    fact((p + "_legend").toLatin1().constData(), review()->get_legend()->get_names().join(QLatin1Char(',')));
}

// The stored subwoofer curves by position number, each with its first few levels, so that a
// curve measured again can be told from one that stayed.
QString stored_subwoofer_curves() {
    const qor::file& doc = walk::back().get_file();
    QStringList out;
    const auto found = doc.measurements.find(doc.current_profile);
    if (found == doc.measurements.end()) return QStringLiteral("<none>");
    for (const auto& [speaker, by_position] : found->second) {
        for (const auto& [position, curve] : by_position) {
            QStringList levels;
            const auto& a = curve.a();
            // Four levels spread over the curve, without its ends: for 101 points the indices are
            // 20, 40, 60 and 80. A curve of one point gives index 0 each time, an empty one gives
            // 0. Twelve significant digits keep two sweeps apart, while an untouched curve gives
            // the same text again.
            for (std::size_t k = 1; k < 5; ++k) levels << QString::number(a.empty() ? 0.0 : a[k * (a.size() - 1) / 5], 'g', 12);
            // Gives an entry such as "2=w;x;y;z". Spaces separate the entries, so there must be
            // none inside. The number alone is the key, which is enough for one speaker; with two,
            // the test's map would keep the later curve of a position.
            out << QString::number(position->number()) + QLatin1Char('=') + levels.join(QLatin1Char(';'));
        }
        static_cast<void>(speaker);
    }
    return out.join(QLatin1Char(' '));
}

// Measured, then, during the countdown, the header's way to the measurement review: a card per
// position. A tick, then leaving through the header commits nothing; back in the review, a tick
// at position 2 and Remeasure measure that position again, and only that one.
walk::scenario review_and_remeasure() {
    walk::scenario s;
    s.steps = [] {
        std::vector<step> steps = to_the_measurement();
        steps.push_back({"first position", [] { return paused_at(1); },
                         [] { invoke_action(measure()->get_continue_button()); }});
        // The first press and these five start all six sweeps. Unlike measure_the_room, nothing
        // here accepts an early complete state, so fewer positions would stop the walk at this
        // loop.
        for (int k = 2; k <= positions_wanted; ++k) {
            steps.push_back({"next position", [k] { return paused_at(k); },
                             [] { invoke_action(measure()->get_continue_button()); }});
        }
        // A machine too slow to poll within the countdown still reaches the review, and says so.
        steps.push_back({"countdown",
                         [] {
                             return (measure_shown() && measure()->get_state() == screen_state::complete) ||
                                    walk::back().get_run_qor_state() ==
                                        qor3_qml_cpp::back_end_base::RUN_QOR_STATE::SPEAKER_PROFILES;
                         },
                         [] {
                             fact("in_countdown", measure_shown() && measure()->get_state() == screen_state::complete);
                             fact("countdown_continue", measure()->get_continue_button()->get_text());
                             // The baseline: the test compares the curves after leaving the
                             // review, and the final ones, with this text.
                             fact("measured_curves", stored_subwoofer_curves());
                             fact("header_to_review", main_header(1) ? main_header(1)->get_text() : QStringLiteral("<none>"));
                             // What the window offers a click on: the measure bar's review element.
                             const QVariantList bar = walk::back().get_header()->get_measure_header();
                             auto* to_review = bar.size() > 2 ? bar.at(2).value<qor3_qml_cpp::qheader_element*>() : nullptr;
                             fact("review_element", to_review ? to_review->get_text() : QStringLiteral("<none>"));
                             fact("review_enterable", to_review && to_review->get_completed());
                             invoke_action(main_header(1));
                             // Read in the same action, so the back end's state has to change
                             // before the call above returns. The view may take longer, which is
                             // why the next step waits for it.
                             fact("review_during_countdown",
                                  walk::back().get_run_qor_state() ==
                                      qor3_qml_cpp::back_end_base::RUN_QOR_STATE::MEASUREMENT_REVIEW);
                         }});
        steps.push_back({"review", [] { return review_ready(); }, [] { review_facts("review"); }});
        steps.push_back({"review shown", after_ticks(20),
                         [] {
                             shoot_step("review");
                             // Ticks the subwoofer at position 2. If the box is missing nothing
                             // happens, and the next step waits for a button that stays disabled.
                             if (auto* box = review_box(1, 0)) box->set_value(true);
                         }});
        steps.push_back({"ticked", [] { return review()->get_remeasure_button()->get_enabled(); },
                         [] { scroll_grid_to_card(1); }});
        steps.push_back({"ticked shown", after_ticks(20),
                         [] {
                             // Listed again after the tick: the card must still hold its one
                             // series.
                             fact("ticked_card_list", review_cards());
                             shoot_step("review_ticked");
                             // Leaves for the configuration with the box ticked but Remeasure not
                             // pressed, so the next step can show that a tick alone changes no
                             // stored data.
                             invoke_action(main_header(0));
                         }});
        steps.push_back({"left through the header", [] { return configuration_ready(); },
                         [] {
                             fact("left_curves", stored_subwoofer_curves());
                             fact("left_stage", static_cast<int>(walk::back().get_file().profile_progress.at(
                                                   walk::back().get_file().current_profile)));
                             invoke_action(main_header(1));
                         }});
        steps.push_back({"second review", [] { return review_ready(); },
                         [] {
                             // Taken before the second tick. The test expects the button to be
                             // disabled, which shows that the earlier tick did not outlive the
                             // visit.
                             review_facts("second");
                             if (auto* box = review_box(1, 0)) box->set_value(true);
                         }});
        steps.push_back({"second ticked", [] { return review()->get_remeasure_button()->get_enabled(); },
                         [] { scroll_grid_to_card(1); }});
        steps.push_back({"second ticked shown", after_ticks(20),
                         [] {
                             shoot_step("review_second_ticked");
                             // The button itself, as the user presses it.
                             click_item("measurement_review_remeasure");
                         }});
        steps.push_back({"measuring again", [] { return measure_shown() && measure()->get_state() == screen_state::paused; },
                         [] {
                             // Position 2 has to be gone before the new sweep starts: the test
                             // wants five curves here and six at the end.
                             fact("again_curves", stored_subwoofer_curves());
                             fact("again_stage", static_cast<int>(walk::back().get_file().profile_progress.at(
                                                    walk::back().get_file().current_profile)));
                             QObject::connect(measure(), &qor3_qml_cpp::qmeasurement_screen::status_message_changed,
                                              measure(), [] { fact("again_status", measure()->get_status_message()); });
                             // As in the first scenario, the status already showing is written by
                             // hand, for the signal will not repeat it. The test expects
                             // "Measuring from position 2" as the one pause.
                             fact("again_status", measure()->get_status_message());
                         }});
        steps.push_back({"measuring again shown", after_ticks(20),
                         [] {
                             shoot_step("measure_again");
                             invoke_action(measure()->get_continue_button());
                         }});
        // Continue has been pressed once, and no step presses it again. If a second position were
        // waiting, the state would not become complete and the walk would stop here.
        steps.push_back({"measured again", [] { return measure_shown() && measure()->get_state() == screen_state::complete; },
                         [] { fact("final_curves", stored_subwoofer_curves()); }});
        steps.push_back({"measured again shown", after_ticks(20),
                         [] {
                             shoot_step("measured_again");
                             main_window()->close();
                         }});
        steps.push_back({"quit question", [] { return prompt_open(); }, [] { answer_prompt("prompt_secondary"); }});
        return steps;
    };
    return s;
}

}  // namespace

// The names are the strings that measure_walk_test.cpp passes to run(), so they have to change
// together. Filling the table calls the three functions, but their steps are built later.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {
                               {"measure_the_room", measure_the_room()},
                               {"quit_while_measuring", quit_while_measuring()},
                               {"review_and_remeasure", review_and_remeasure()},
                           });
}
