// The tool screens in the real window on the demo subwoofer: quick measure with its snapshots,
// removing the corrections, and the data terminal.

#include <QMetaEnum>
#include <QMetaObject>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>

#include <atomic>
#include <memory>
#include <mutex>

#include "pals/common/audio/microphone_handle.h"
#include "procedures/discovery_and_query_proc.h"
#include "simulator/demo_devices.h"
#include "ui/screens/qdata_terminal_screen.h"
#include "ui/screens/qquick_measure_screen.h"
#include "ui/screens/qreset_equalization_screen.h"
#include "ui/shell/back_end.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using QM = qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RE = qor3_qml_cpp::RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
using DT = qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// The order of the checks matters: back() is used only after back_end_ready() has confirmed it.
// The walks wait for this both at their start and, except for the data terminal, at their end.
bool at_launch() {
    return window_shown(QStringLiteral("main_window")) && walk::back_end_ready() &&
           walk::back().get_current_state() == APP_STATE::LAUNCH && current_view() == QLatin1String("launch/Launch.qml");
}

// ---- the demo subwoofer, connected through the core ---------------------------------------
// What the mode's discovery and connecting steps hand over: the chosen device and its open
// connection.
struct demo_link {
    // Guards device and holder, which the discovery callbacks write while the steps' conditions
    // read them.
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> device;
    std::shared_ptr<qor::connection_holder> holder;
    std::function<bool()> cancel_connect;
};

demo_link& link() {
    static demo_link l;
    return l;
}

// Only starts the search and returns. The first callback stores the device, and the "found" step
// waits until it is there; the other notifications are ignored.
void find_demo_subwoofer() {
    walk::back().get_discovery()->start_discovery(
        [](std::shared_ptr<qor::dev_info_t> d) {
            if (d->is_demo() && d->brand_name() == "Selcourt") {
                std::lock_guard lock(link().mutex);
                // The first match is kept. A later announcement must not replace the device that
                // the following steps are already connecting to.
                if (!link().device) {
                    link().device = std::move(d);
                }
            }
        },
        [](auto) {}, [](auto) {}, [](auto) {}, [] {});
}

bool demo_subwoofer_found() {
    std::lock_guard lock(link().mutex);
    return link().device != nullptr;
}

void connect_demo_subwoofer() {
    std::shared_ptr<qor::dev_info_t> device;
    {
        // The lock covers only the copy of the pointer. It must be free again before
        // connect_and_query(), because the callback that delivers the connection locks the same
        // non-recursive mutex.
        std::lock_guard lock(link().mutex);
        device = link().device;
    }
    // Success is reported only by the last callback, which fills the holder. An error is recorded
    // as the fact "connect_error" and leaves the holder null, so the "connected" condition stays
    // false.
    link().cancel_connect = walk::back().get_discovery()->connect_and_query(
        *device, true, {}, [] {}, [](std::string, std::string) {}, [](unsigned) {},
        [](std::function<void(std::string)> answer) { answer(""); },
        [](qor::discovery_and_query_proc::err_t e) { fact("connect_error", static_cast<int>(e)); }, [] {},
        [](std::shared_ptr<qor::connection_holder> holder) {
            std::lock_guard lock(link().mutex);
            link().holder = std::move(holder);
        });
}

bool demo_subwoofer_connected() {
    std::lock_guard lock(link().mutex);
    return link().holder != nullptr;
}

// Hands the connection to the back-end and fills the mode's device banner.
void hand_over(qor3_qml_cpp::qt_device_information* banner) {
    // Needs both device and holder, so it may run only after the "connected" condition has held.
    // Each tool passes the banner of its own mode.
    std::lock_guard lock(link().mutex);
    walk::back().get_discovery()->cancel();
    walk::back().set_target(link().device);
    walk::back().set_connection(link().holder);
    banner->identity = {link().device->friendly_name(), link().device->model_name(), link().device->brand_name(),
                        link().device->serial_number()};
    // The identity is written as a plain field, which notifies nobody, so the signal has to be
    // sent by hand after the four texts are in place.
    emit banner->changed();
    // Gives up this file's share of the connection, so that it doesn't keep the connection alive
    // once the others let go of it. The device pointer is kept.
    link().holder.reset();
}

// The beginning that all walks share. Each step is a name, a condition to wait for and an action;
// enter_tool becomes the action of the last one, when the connection is ready to be handed over.
std::vector<step> connect_steps(std::function<void()> enter_tool) {
    return {
        {"launch", [] { return at_launch(); },
         [] {
             shoot_step("launch");
             find_demo_subwoofer();
         }},
        {"found", [] { return demo_subwoofer_found(); }, [] { connect_demo_subwoofer(); }},
        {"connected", [] { return demo_subwoofer_connected(); }, enter_tool},
    };
}

// ---- what the steps read ------------------------------------------------------------------
qor3_qml_cpp::qquick_measure_screen* quick() {
    return walk::back().get_run_quick_measure_controller()->get_quick_measure_screen();
}
qor3_qml_cpp::qreset_equalization_screen* reset() {
    return walk::back().get_reset_equalization_controller()->get_reset_equalization_screen();
}
qor3_qml_cpp::qdata_terminal_screen* terminal() {
    return walk::back().get_data_terminal_controller()->get_data_terminal_screen();
}

// Null as long as the graph is not visible, so callers have to check the result.
QObject* chart_view() {
    QQuickItem* graph = visible_item("quick_measure_graph");
    return graph ? graph->findChild<QObject*>(QStringLiteral("chart_view")) : nullptr;
}

// The chart's curves by name, without the two hidden series that carry the axes.
QStringList chart_curves() {
    QStringList names;
    QObject* chart = chart_view();
    if (!chart) {
        return names;
    }
    const int n = chart->property("count").toInt();
    for (int i = 0; i < n; ++i) {
        QtCharts::QAbstractSeries* s = nullptr;
        // The chart is known here only as a QObject, so its series are fetched by method name. The
        // connection must be direct, because a queued call can't return a value. If the call
        // fails, s stays null and the entry is skipped.
        QMetaObject::invokeMethod(chart, "series", Qt::DirectConnection,
                                  QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", s), Q_ARG(int, i));
        if (s && !s->name().isEmpty() && s->isVisible()) {
            names << s->name();
        }
    }
    return names;
}

// The upper end of the y axis, or -1 when the graph is not visible or has no such axis; the casts
// pass a null through to the final test.
double chart_top() {
    QQuickItem* graph = visible_item("quick_measure_graph");
    auto* y = graph ? qobject_cast<QtCharts::QAbstractAxis*>(
                          graph->property("chart_axes").toMap().value(QStringLiteral("y_axis")).value<QObject*>())
                    : nullptr;
    return y ? y->property("max").toDouble() : -1;
}

QString legend_texts() { return quick()->get_legend()->get_names().join(QLatin1Char('|')); }

bool level_text_shown() {
    QQuickItem* level = visible_item("quick_measure_level");
    return level != nullptr;
}

// Counts the sensitivity changes, which serve as the sign that a new result has arrived. It lives
// outside the steps because their lambdas capture nothing and several of them share it.
std::unique_ptr<signal_count> results;

// What happened, in order, from the moment trace_changes() was called: "busy"/"idle" of the
// screen and the application state entered, joined by "|".
QString& trace() {
    static QString t;
    return t;
}

QString state_name(APP_STATE s) {
    return QString::fromLatin1(QMetaEnum::fromType<APP_STATE>().valueToKey(static_cast<int>(s)));
}

// Must be called before the action to be observed, since it records only signals sent after it.
// Each entry reads the state at the moment the signal is delivered.
void trace_changes(qor3_qml_cpp::qscreen_base* screen) {
    static QObject context;
    QObject::connect(screen, &qor3_qml_cpp::qscreen_base::busy_changed, &context,
                     [screen] { trace() += (screen->get_busy() ? "busy|" : "idle|"); });
    QObject::connect(&walk::back(), &qor3_qml_cpp::back_end_base::current_state_changed, &context,
                     [] { trace() += state_name(walk::back().get_current_state()) + "|"; });
}

// ---- quick measure --------------------------------------------------------------------------
walk::scenario quick_measure() {
    // The steps are wrapped in a function and built when it is called. Building the scenario in
    // main() therefore touches neither the window nor the back-end.
    walk::scenario s;
    s.steps = [] {
        auto steps = connect_steps([] {
            hand_over(walk::back().get_run_quick_measure_controller()->get_device());
            auto microphone = std::make_shared<qor::microphone_handle>();
            microphone->info.kind = 3;
            walk::back().set_microphone(microphone);
            // Created before the mode is entered, so that no change of the new measurement is
            // missed.
            results = std::make_unique<signal_count>(quick(), &qor3_qml_cpp::qquick_measure_screen::sensitivity_changed);
            walk::back().set_current_quick_measure_state(QM::QUICK_MEASURE);
            // Read directly after the switch, to catch the screen while it is still preparing; the
            // next step waits until it is no longer busy.
            fact("preparing_busy", quick()->get_busy());
            shoot_step("preparing");
        });
        std::vector<step> more{
            {"ready", [] { return current_view() == "quick_measure/QuickMeasure.qml" && quick()->get_interaction_enabled() && !quick()->get_busy(); },
             [] {
                 fact("ready_start", quick()->get_start_button()->get_enabled());
                 fact("ready_pin", quick()->get_pin_button()->get_enabled());
                 fact("ready_clear", quick()->get_clear_snapshot_button()->get_enabled());
                 fact("ready_profiles", quick()->get_profile()->values().join('|'));
                 fact("ready_speakers", quick()->get_speaker()->values().join('|'));
                 fact("ready_level_shown", level_text_shown());
                 shoot_step("ready");
                 // Set before the click, so that only results caused by this start count towards
                 // the two that the next step waits for.
                 results->mark();
                 click_item("quick_measure_start");
             }},
            {"curve_1", [] { return results->seen_since_mark(2) && chart_curves().contains("Curve 1"); },
             [] {
                 fact("curve_1_curves", chart_curves().join('|'));
                 fact("curve_1_level", item_property("quick_measure_level", "text").toString());
                 fact("curve_1_sensitivity", QString::number(quick()->get_sensitivity(), 'f', 2));
                 fact("curve_1_top", QString::number(chart_top()));
                 fact("curve_1_pin", quick()->get_pin_button()->get_enabled());
                 fact("curve_1_stop", quick()->get_stop_button()->get_enabled());
                 shoot_step("curve_1");
                 click_item("quick_measure_pin");
                 // Set after the pin, so the next step needs a result that arrived later. By then
                 // the pinned curve keeps the name Curve 1 and the running measurement appears as
                 // Curve 2.
                 results->mark();
             }},
            {"snapshot_1", [] { return results->seen_since_mark(1) && chart_curves().contains("Curve 2"); },
             [] {
                 fact("snapshot_1_legend", legend_texts());
                 fact("snapshot_1_curves", chart_curves().join('|'));
                 shoot_step("snapshot_1");
                 invoke_action(quick()->get_clear_snapshot_button());
             }},
            {"cleared", [] { return !chart_curves().contains("Curve 1"); },
             [] {
                 fact("cleared_legend", legend_texts());
                 fact("cleared_curves", chart_curves().join('|'));
                 shoot_step("cleared");
                 invoke_action(quick()->get_stop_button());
                 // Taken immediately after Stop, without waiting, to record the buttons while the
                 // measurement is still ending. The next step reads them again once Start is
                 // enabled.
                 fact("stopping_pin", quick()->get_pin_button()->get_enabled());
                 fact("stopping_clear", quick()->get_clear_snapshot_button()->get_enabled());
             }},
            {"stopped", [] { return quick()->get_start_button()->get_enabled(); },
             [] {
                 fact("stopped_pin", quick()->get_pin_button()->get_enabled());
                 fact("stopped_clear", quick()->get_clear_snapshot_button()->get_enabled());
                 fact("stopped_stop", quick()->get_stop_button()->get_enabled());
                 shoot_step("stopped");
                 results->mark();
                 invoke_action(quick()->get_start_button());
             }},
            {"measuring_again", [] { return results->seen_since_mark(1); },
             [] {
                 fact("again_pin", quick()->get_pin_button()->get_enabled());
                 shoot_step("measuring_again");
                 // Home while measuring: the screen holds the switch until it has cleaned up.
                 trace_changes(quick());
                 click_item("header_logo");
             }},
            {"home", [] { return at_launch(); },
             [] {
                 fact("home_busy", quick()->get_busy());
                 // The order of the entries is the point: "busy|idle|LAUNCH|", for example, means
                 // that the screen had finished its work before the launch state was entered.
                 fact("leaving_trace", trace());
                 shoot_step("home");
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
    // go_on selects the answer to the warning: true confirms and adds the "removed" step, false
    // declines and goes straight to waiting for the launch screen. The lambdas capture it by value
    // because they run after this function has returned.
    walk::scenario s;
    s.steps = [go_on] {
        auto steps = connect_steps([] {
            hand_over(walk::back().get_reset_equalization_controller()->get_device());
            walk::back().set_current_reset_equalization_state(RE::RESET_EQUALIZATION);
        });
        // Waits for the prompt as well as the view, because the action reads the prompt's contents
        // and answers it.
        steps.push_back({"warning", [] { return current_view() == "reset_equalization/ResetEqualization.qml" && prompt_open(); },
                         [go_on] {
                             // Connected before the prompt is answered, so that the messages sent
                             // during the removal are collected from the first one on.
                             QObject::connect(reset(), &qor3_qml_cpp::qreset_equalization_screen::status_message_changed,
                                              reset(), [] { trace() += reset()->get_status_message() + "|"; });
                             prompt_facts("warning");
                             fact("warning_status", reset()->get_status_message());
                             shoot_step("warning");
                             answer_prompt(go_on ? "prompt_primary" : "prompt_secondary");
                         }});
        if (go_on) {
            // An open prompt alone would not do, since the warning may still be showing; the title
            // tells the two apart.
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
    // The connection is used for two exchanges, a command that sets a value and one that asks for
    // it, and then given up from within the tool.
    walk::scenario s;
    s.steps = [] {
        auto steps = connect_steps([] {
            hand_over(walk::back().get_data_terminal_controller()->get_device());
            walk::back().set_current_data_terminal_state(DT::DATA_TERMINAL);
        });
        std::vector<step> more{
            {"terminal", [] { return current_view() == "data_terminal/DataTerminal.qml"; },
             [] {
                 shoot_step("terminal");
                 terminal()->set_command_text("VOL-35;");
                 click_item("data_terminal_send");
             }},
            {"set", [] { return terminal()->get_rx_text() == ";"; },
             [] {
                 fact("set_received", terminal()->get_rx_text());
                 shoot_step("set");
                 // The old reply has to go before the query is sent: it ends with a semicolon too
                 // and would satisfy the next step's condition at once.
                 click_item("data_terminal_clear");
                 fact("cleared_received", terminal()->get_rx_text());
                 fact("cleared_command", terminal()->get_command_text());
                 terminal()->set_command_text("VOLUME?;");
                 invoke_action(terminal()->get_send_command_button());
             }},
            {"query", [] { return terminal()->get_rx_text().endsWith(';'); },
             [] {
                 fact("query_received", terminal()->get_rx_text());
                 // Records the text in the visible item beside the screen object's own, so that a
                 // difference between the two shows up in the facts.
                 fact("query_shown", item_property("data_terminal_received", "text").toString());
                 shoot_step("query");
                 invoke_action(terminal()->get_disconnect_button());
                 // This and the busy flag are read right after the disconnect is requested, before
                 // the next step waits for the change of state.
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

// The reset scenario is entered twice, once for each answer to its warning.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"quick_measure", quick_measure()},
                            {"reset_cancel", reset_equalization(false)},
                            {"reset_continue", reset_equalization(true)},
                            {"data_terminal", data_terminal()}});
}
