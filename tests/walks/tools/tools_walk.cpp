// The tool screens in the real window on the demo subwoofer: quick measure with its snapshots,
// removing the corrections, and the data terminal.

#include <QMetaEnum>
#include <QMetaObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>

#include <memory>

#include "ui/screens/tools/qdata_terminal_screen.h"
#include "ui/screens/tools/qquick_measure_screen.h"
#include "ui/screens/tools/qreset_equalization_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/shell/back_end.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using DT = qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// ---- the way into a tool: the mode's device list and its connecting step -----------------------
// The demo subwoofer the tools work on.
constexpr const char* demo_model = "Selcourt";

// A substring match on the model name, so words around it do not matter. An empty list gives
// false, which keeps the "listed" step waiting until the device turns up.
bool lists_demo_subwoofer(const qor3_qml_cpp::qdiscovery_screen* screen) {
    for (const auto& row : screen->device_rows()) {
        if (row->model_name().contains(QLatin1String(demo_model))) {
            return true;
        }
    }
    return false;
}

// A real click on the demo subwoofer's row.
void click_demo_subwoofer() {
    // The same test as in lists_demo_subwoofer, so the row that was waited for is also the row
    // that is clicked.
    click_device_row(
        [](const qor3_qml_cpp::qt_device_handle& d) { return d.model_name().contains(QLatin1String(demo_model)); },
        QLatin1String(demo_model));
}

// Launch, the mode's command, the device list, the connecting step; `after` runs once the
// connection is complete and Continue has been pressed.
std::vector<step> connect_steps(std::function<void()> open_mode, qor3_qml_cpp::qdiscovery_screen* (*discovery)(),
                                qor3_qml_cpp::qconnecting_screen* (*connecting)()) {
    // A step is a name, a condition to wait for and an action to run once it holds. The screens
    // come as functions, called when a step runs, so the list can be built before they are needed.
    // Callers append their own steps, the first of which waits for what Continue leads to.
    return {
        {"launch", [] { return at_launch(); },
         [open_mode] {
             // The picture is taken before the mode opens, since opening it replaces the launch
             // screen.
             shoot_step("launch");
             open_mode();
         }},
        {"listed", [discovery] { return view_shown("shared/Discovery.qml") && lists_demo_subwoofer(discovery()); },
         [] {
             shoot_step("listed");
             click_demo_subwoofer();
         }},
        {"connected", [connecting] { return connecting()->get_message() == QLatin1String("Connection complete"); },
         [connecting] {
             // Pictured before Continue is pressed, while the message that completed the wait is
             // still the screen's current one.
             shoot_step("connected");
             invoke_action(connecting()->get_continue_button());
         }},
    };
}

// ---- what the steps read ------------------------------------------------------------------
qor3_qml_cpp::qquick_measure_screen* quick() {
    // Asked for through the back end at each call, so the steps need not keep a screen pointer
    // from one to the next.
    return walk::back().get_run_quick_measure_controller()->get_quick_measure_screen();
}
qor3_qml_cpp::qreset_equalization_screen* reset() {
    return walk::back().get_reset_equalization_controller()->get_reset_equalization_screen();
}
qor3_qml_cpp::qdata_terminal_screen* terminal() {
    return walk::back().get_data_terminal_controller()->get_data_terminal_screen();
}

// Null when the graph is not visible or has no descendant with the object name "chart_view";
// callers have to check for it.
QObject* chart_view() {
    QQuickItem* graph = visible_item("quick_measure_graph");
    return graph ? graph->findChild<QObject*>(QStringLiteral("chart_view")) : nullptr;
}

// The chart's curves by name, without the two hidden series that carry the axes.
QStringList chart_curves() {
    // Stays empty when there is no chart, so a step waiting for a curve simply goes on waiting.
    QStringList names;
    QObject* chart = chart_view();
    if (!chart) {
        return names;
    }
    const int n = chart->property("count").toInt();
    for (int i = 0; i < n; ++i) {
        QtCharts::QAbstractSeries* s = nullptr;
        // The chart is known here only as a QObject, so its series method is called by name
        // through the meta-object. The call has to be direct, because a queued one cannot hand
        // back a return value. If it fails, s stays null and the index is skipped.
        QMetaObject::invokeMethod(chart, "series", Qt::DirectConnection,
                                  QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", s), Q_ARG(int, i));
        if (s && !s->name().isEmpty() && s->isVisible()) {
            names << s->name();
        }
    }
    return names;
}

// The upper end of the y axis, reached through the graph's chart_axes map. A missing graph, map
// entry or axis gives -1, which is not a multiple of ten and so cannot equal the top the test
// works out.
double chart_top() {
    QQuickItem* graph = visible_item("quick_measure_graph");
    auto* y = graph ? qobject_cast<QtCharts::QAbstractAxis*>(
                          graph->property("chart_axes").toMap().value(QStringLiteral("y_axis")).value<QObject*>())
                    : nullptr;
    return y ? y->property("max").toDouble() : -1;
}

// Names are joined by "|", as the other lists in the facts are; a legend without entries gives an
// empty text.
QString legend_texts() { return quick()->get_legend()->get_names().join(QLatin1Char('|')); }

bool level_text_shown() {
    QQuickItem* level = visible_item("quick_measure_level");
    return level != nullptr;
}

// Created in the microphone step and read by later ones, so they live outside the steps. results
// counts sensitivity changes, which stand for measured results here, and busy_seen counts changes
// of the busy flag.
std::unique_ptr<signal_count> results;
std::unique_ptr<signal_count> busy_seen;

// The demo microphone's row on the microphone step, -1 while it is not listed.
int demo_microphone_index() {
    // The position is handed straight back to on_microphone_selected, so it has to come from this
    // same enumeration. It is looked up again at selection instead of reusing the one found while
    // waiting.
    const auto& listed = walk::back().get_run_quick_measure_controller()->get_microphone_selection_screen()->get_enumeration();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].kind == 3) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// What happened, in order, from the moment trace_changes() was called: "busy"/"idle" of the
// screen and the application state entered, joined by "|".
QString& trace() {
    // One text for the whole process and nothing clears it. That is enough because a process runs
    // one scenario; the reset scenarios collect their status messages in it too.
    static QString t;
    return t;
}

// A value without a key makes valueToKey return null, which becomes an empty name and not a crash.
QString state_name(APP_STATE s) {
    return QString::fromLatin1(QMetaEnum::fromType<APP_STATE>().valueToKey(static_cast<int>(s)));
}

// Both connections use one static context object, so they outlast the step that makes them. A
// second call would record each change twice.
void trace_changes(qor3_qml_cpp::qscreen_base* screen) {
    static QObject context;
    // The flag is read while the signal is handled. Since both signals append to the same text,
    // their order is kept: "busy|idle|LAUNCH|" means that the screen was idle again before the
    // state changed.
    QObject::connect(screen, &qor3_qml_cpp::qscreen_base::busy_changed, &context,
                     [screen] { trace() += (screen->get_busy() ? "busy|" : "idle|"); });
    QObject::connect(&walk::back(), &qor3_qml_cpp::back_end_base::current_state_changed, &context,
                     [] { trace() += state_name(walk::back().get_current_state()) + "|"; });
}

// ---- quick measure --------------------------------------------------------------------------
walk::scenario quick_measure() {
    // main builds all the scenarios before walk_main runs one, so the body only stores a function;
    // screens are touched when the steps themselves run.
    walk::scenario s;
    s.steps = [] {
        auto steps = connect_steps([] { click_item("launch_quick_measure"); },
                                   [] { return walk::back().get_run_quick_measure_controller()->get_discovery_screen(); },
                                   [] { return walk::back().get_run_quick_measure_controller()->get_connecting_screen(); });
        std::vector<step> more{
            {"microphone", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_index() >= 0; },
             [] {
                 shoot_step("microphone");
                 // Both counters have to exist before the microphone is selected, because the
                 // selection sets off the preparation whose busy change is to be counted.
                 results = std::make_unique<signal_count>(quick(), &qor3_qml_cpp::qquick_measure_screen::sensitivity_changed);
                 busy_seen = std::make_unique<signal_count>(quick(), &qor3_qml_cpp::qscreen_base::busy_changed);
                 walk::back().get_run_quick_measure_controller()->get_microphone_selection_screen()->on_microphone_selected(
                     demo_microphone_index());
             }},
            {"preparing", [] { return view_shown("quick_measure/QuickMeasure.qml"); },
             [] {
                 // The count is read and not the flag, so a preparation that is already over when
                 // this step runs is still noticed.
                 fact("preparing_busy_seen", busy_seen->count() > 0);
                 shoot_step("preparing");
             }},
            {"ready", [] { return current_view() == "quick_measure/QuickMeasure.qml" && quick()->get_interaction_enabled() && !quick()->get_busy(); },
             [] {
                 // Before the first measurement Start is the only one of these three that may be
                 // on: there is no curve to pin and no snapshot to clear.
                 fact("ready_start", quick()->get_start_button()->get_enabled());
                 fact("ready_pin", quick()->get_pin_button()->get_enabled());
                 fact("ready_clear", quick()->get_clear_snapshot_button()->get_enabled());
                 fact("ready_profiles", quick()->get_profile()->values().join('|'));
                 fact("ready_speakers", quick()->get_speaker()->values().join('|'));
                 fact("ready_level_shown", level_text_shown());
                 shoot_step("ready");
                 // Marked before the click, so that a result arriving right after Start is not
                 // lost to the count.
                 results->mark();
                 click_item("quick_measure_start");
             }},
            {"curve_1", [] { return results->seen_since_mark(2) && chart_curves().contains("Curve 1"); },
             [] {
                 fact("curve_1_curves", chart_curves().join('|'));
                 // Text and value are read back to back so that they belong to the same result;
                 // the test builds the expected label from the value.
                 fact("curve_1_level", item_property("quick_measure_level", "text").toString());
                 // Two decimals, so 74.256 would be reported as "74.26". The label has to use the
                 // same form for the test's text comparison to hold.
                 fact("curve_1_sensitivity", QString::number(quick()->get_sensitivity(), 'f', 2));
                 fact("curve_1_top", QString::number(chart_top()));
                 fact("curve_1_pin", quick()->get_pin_button()->get_enabled());
                 fact("curve_1_stop", quick()->get_stop_button()->get_enabled());
                 shoot_step("curve_1");
                 // Pinning keeps Curve 1 as a snapshot and measuring goes on in Curve 2. The mark
                 // follows the click, so the next step needs a result that came after the pin.
                 click_item("quick_measure_pin");
                 results->mark();
             }},
            {"snapshot_1", [] { return results->seen_since_mark(1) && chart_curves().contains("Curve 2"); },
             [] {
                 fact("snapshot_1_legend", legend_texts());
                 fact("snapshot_1_curves", chart_curves().join('|'));
                 shoot_step("snapshot_1");
                 // Removes the snapshot and leaves the running measurement alone: the test expects
                 // Curve 2 to remain under its own name.
                 invoke_action(quick()->get_clear_snapshot_button());
             }},
            {"cleared", [] { return !chart_curves().contains("Curve 1"); },
             [] {
                 fact("cleared_legend", legend_texts());
                 fact("cleared_curves", chart_curves().join('|'));
                 shoot_step("cleared");
                 invoke_action(quick()->get_stop_button());
                 // Read directly after the press, without waiting: Pin and Clear have to go off as
                 // soon as stopping begins. The next step reads them again once Start is back on,
                 // which marks the end of the stopping.
                 fact("stopping_pin", quick()->get_pin_button()->get_enabled());
                 fact("stopping_clear", quick()->get_clear_snapshot_button()->get_enabled());
             }},
            {"stopped", [] { return quick()->get_start_button()->get_enabled(); },
             [] {
                 fact("stopped_pin", quick()->get_pin_button()->get_enabled());
                 fact("stopped_clear", quick()->get_clear_snapshot_button()->get_enabled());
                 fact("stopped_stop", quick()->get_stop_button()->get_enabled());
                 shoot_step("stopped");
                 // Sets the count anew, so results from before the stop cannot pass for results of
                 // the second measurement.
                 results->mark();
                 invoke_action(quick()->get_start_button());
             }},
            {"measuring_again", [] { return results->seen_since_mark(1); },
             [] {
                 fact("again_pin", quick()->get_pin_button()->get_enabled());
                 shoot_step("measuring_again");
                 // Home while measuring: the screen holds the switch until it has cleaned up.
                 trace_changes(quick());
                 // The trace is connected before this click so that the first "busy" is in it.
                 click_item("header_logo");
             }},
            {"home", [] { return at_launch(); },
             [] {
                 // The screen must not stay busy behind the launch screen once it has let go.
                 fact("home_busy", quick()->get_busy());
                 fact("leaving_trace", trace());
                 shoot_step("home");
                 // Ending the application is also what makes the demo subwoofer save its state,
                 // which the test reads afterwards.
                 main_window()->close();
             }},
        };
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    return s;
}

// ---- reset equalisation -----------------------------------------------------------------------
walk::scenario reset_equalization(bool go_on) {
    // One builder for both answers: go_on picks the button in the warning and adds the "removed"
    // step. Without it the walk goes from the warning straight to the launch screen.
    walk::scenario s;
    s.steps = [go_on] {
        auto steps = connect_steps([] { click_item("launch_reset_equalization"); },
                                   [] { return walk::back().get_reset_equalization_controller()->get_discovery_screen(); },
                                   [] { return walk::back().get_reset_equalization_controller()->get_connecting_screen(); });
        steps.push_back({"warning", [] { return current_view() == "reset_equalization/ResetEqualization.qml" && prompt_open(); },
                         [go_on] {
                             // Connected before the warning is answered, so that the first
                             // progress message is caught. The screen is its own context, so the
                             // connection ends with it.
                             QObject::connect(reset(), &qor3_qml_cpp::qreset_equalization_screen::status_message_changed,
                                              reset(), [] { trace() += reset()->get_status_message() + "|"; });
                             prompt_facts("warning");
                             // The status before anything is removed; the test expects the same
                             // text to return after the progress message.
                             fact("warning_status", reset()->get_status_message());
                             shoot_step("warning");
                             answer_prompt(go_on ? "prompt_primary" : "prompt_secondary");
                         }});
        if (go_on) {
            // The title is part of the condition because the warning is a prompt too: an open
            // prompt alone could still be that one.
            steps.push_back({"removed", [] { return prompt_open() && prompt_title() == "QOR Settings Removed."; },
                             [] {
                                 prompt_facts("removed");
                                 fact("removed_statuses", trace());
                                 shoot_step("removed");
                                 answer_prompt("prompt_primary");
                             }});
        }
        steps.push_back({"home", [] { return at_launch() && !prompt_open(); },
                         [] {
                             shoot_step("home");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// ---- data terminal ----------------------------------------------------------------------------
walk::scenario data_terminal() {
    // Sends one command that sets a value and one that asks for it, then goes back to the device
    // list by disconnecting.
    walk::scenario s;
    s.steps = [] {
        auto steps = connect_steps([] { trigger("item_data_terminal"); },
                                   [] { return walk::back().get_data_terminal_controller()->get_discovery_screen(); },
                                   [] { return walk::back().get_data_terminal_controller()->get_connecting_screen(); });
        std::vector<step> more{
            {"terminal", [] { return current_view() == "data_terminal/DataTerminal.qml"; },
             [] {
                 shoot_step("terminal");
                 // A command that sets something is answered by a bare ";", which is what the next
                 // step waits for.
                 terminal()->set_command_text("VOL-35;");
                 click_item("data_terminal_send");
             }},
            {"set", [] { return terminal()->get_rx_text() == ";"; },
             [] {
                 fact("set_received", terminal()->get_rx_text());
                 shoot_step("set");
                 // The clearing also keeps the next wait honest: it looks for a text ending in
                 // ";", which the first answer would satisfy at once if it were still there. The
                 // command line keeps its text, as the test checks.
                 click_item("data_terminal_clear");
                 fact("cleared_received", terminal()->get_rx_text());
                 fact("cleared_command", terminal()->get_command_text());
                 terminal()->set_command_text("VOLUME?;");
                 // The first command went through a click on the item, this one through the
                 // button's action, so both ways of sending are used.
                 invoke_action(terminal()->get_send_command_button());
             }},
            {"query", [] { return terminal()->get_rx_text().endsWith(';'); },
             [] {
                 fact("query_received", terminal()->get_rx_text());
                 // The received text is taken from the item as well as from the screen object,
                 // which shows that the view follows it.
                 fact("query_shown", item_property("data_terminal_received", "text").toString());
                 shoot_step("query");
                 invoke_action(terminal()->get_disconnect_button());
                 // Read directly after the press: the button has to be off and the screen busy
                 // while the connection is being closed. The device list follows in the next step.
                 fact("back_enabled", terminal()->get_disconnect_button()->get_enabled());
                 fact("back_busy", terminal()->get_busy());
             }},
            {"discovery", [] { return walk::back().get_data_terminal_state() == DT::DISCOVERY; },
             [] {
                 fact("discovery_view", current_view());
                 shoot_step("discovery");
                 main_window()->close();
             }},
        };
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // The names are what the tests pass to the runner, so a renamed scenario has to be renamed
    // there too.
    return walk::walk_main(argc, argv,
                           {{"quick_measure", quick_measure()},
                            {"reset_cancel", reset_equalization(false)},
                            {"reset_continue", reset_equalization(true)},
                            {"data_terminal", data_terminal()}});
}
