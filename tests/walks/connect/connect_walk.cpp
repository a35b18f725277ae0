// The start screen, the device lists and the connecting screens in the real window: the
// simulated subwoofers of demo mode, a network device on loopback, the passcode of the first
// simulated subwoofer, the update check against the loopback download server.

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"
#include "ui/shell/window_controller.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

// The model of the first simulated subwoofer, the one whose state file holds the passcode.
constexpr const char* first_subwoofer_model = "Selcourt";
// The test file holds its own copies of both codes and searches the output and the logs for them,
// so a change here must be made there too.
constexpr const char* passcode = "4711";
// Must differ from the passcode and be as long as it, four characters, because the field's maximum
// length is expected to be 4.
constexpr const char* wrong_passcode = "1234";
// What the loopback device announces; its model is one the registry knows.
constexpr const char* loopback_name = "Loopback Sub";

// The accessors here ask the back end anew on each call, so the steps keep no screen pointers from
// one tick to the next.
qor3_qml_cpp::qlaunch_screen* launch_screen() { return walk::back().get_launch_screen(); }
// The wizard and quick measure each have a controller with a discovery and a connecting screen of
// its own, yet both show shared/Discovery.qml. The view name alone cannot tell the flows apart, so
// a step must use the accessor of the flow it started.
qor3_qml_cpp::qdiscovery_screen* wizard_discovery() {
    return walk::back().get_run_qor_controller()->get_discovery_screen();
}
qor3_qml_cpp::qconnecting_screen* wizard_connecting() {
    return walk::back().get_run_qor_controller()->get_connecting_screen();
}
qor3_qml_cpp::qdiscovery_screen* quick_discovery() {
    return walk::back().get_run_quick_measure_controller()->get_discovery_screen();
}
qor3_qml_cpp::qconnecting_screen* quick_connecting() {
    return walk::back().get_run_quick_measure_controller()->get_connecting_screen();
}

QString button_text(const char* name) {
    QQuickItem* b = visible_item(name);
    auto* model = b ? b->property("model").value<QObject*>() : nullptr;
    return model ? model->property("text").toString() : QStringLiteral("<none>");
}

// For plain text items. When the property cannot be read the result is "<hidden>", so a missing
// item differs from one that shows an empty text.
QString item_text(const char* name) {
    const QVariant text = item_property(name, "text");
    return text.isValid() ? text.toString() : QStringLiteral("<hidden>");
}

// The listed rows as "friendly name|model", top to bottom.
QString device_rows(const qor3_qml_cpp::qdiscovery_screen* screen) {
    // Two rows A and B with models M1 and M2 give "A|M1,B|M2", and an empty list gives an empty
    // string. The test finds the last row by the absence of a later comma, so the separators are
    // part of the contract.
    QStringList rows;
    for (const auto& row : screen->device_rows()) {
        rows << row->friendly_name() + QLatin1Char('|') + row->model_name();
    }
    return rows.join(QLatin1Char(','));
}

// Matches on a part of the model name, so "Selcourt" also finds a longer name that contains it. No
// rows gives false, which lets a step poll this while the search is still running.
bool lists_model(const qor3_qml_cpp::qdiscovery_screen* screen, const char* model) {
    for (const auto& row : screen->device_rows()) {
        if (row->model_name().contains(QLatin1String(model))) {
            return true;
        }
    }
    return false;
}

// Compares the whole friendly name, unlike the model search above, because the loopback device
// announces a name the walk itself chose.
bool lists_name(const qor3_qml_cpp::qdiscovery_screen* screen, const char* name) {
    for (const auto& row : screen->device_rows()) {
        if (row->friendly_name() == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

// A real click on the row view of the first listed device of that model.
void click_device(const char* model) {
    // Uses the same partial match as lists_model, so a step that waited for lists_model knows that
    // a matching row is in the list before it clicks.
    click_device_row([model](const qor3_qml_cpp::qt_device_handle& d) { return d.model_name().contains(QLatin1String(model)); },
                     QLatin1String(model));
}

// Every title and message the connecting screen shows, in order, as facts.
void record_connecting_texts(qor3_qml_cpp::qconnecting_screen* screen) {
    // The screen is both sender and context, so the connections end with it. They must be made
    // before the device is clicked, or the first texts go unrecorded. Each change reports another
    // fact under the same name, and the test reads them back in order through values().
    QObject::connect(screen, &qor3_qml_cpp::qconnecting_screen::title_changed, screen,
                     [screen] { fact("connecting_title", screen->get_title()); });
    QObject::connect(screen, &qor3_qml_cpp::qconnecting_screen::message_changed, screen,
                     [screen] { fact("connecting_message", screen->get_message()); });
}

// Waits a few ticks of the step timer, for what must not happen.
std::function<bool()> after_ticks(int n) {
    // The counter is shared because std::function may be copied, and each copy has to count down
    // the same number. With n = 40 the first 39 calls return false and the 40th returns true, as
    // does any later call.
    auto left = std::make_shared<int>(n);
    return [left] { return --*left <= 0; };
}

// Reads the open document after a connection, to show what was taken over from the device. Both
// the wizard scenario and the passcode scenario use it once their screen says the connection is
// complete.
void document_facts() {
    const qor::file& doc = walk::back().get_file();
    fact("doc_friendly_name", QString::fromStdString(doc.info.friendly_name));
    fact("doc_model_name", QString::fromStdString(doc.info.model_name));
    fact("doc_brand_name", QString::fromStdString(doc.info.brand_name));
    const qor::measurement_context* context = doc.measurement_metadata.get_measurement_context();
    // Reported in either case, so the test can tell a missing context from a walk that stopped
    // early. The position count depends on the current profile and is reported only when there is
    // a context to ask.
    fact("doc_has_context", context != nullptr);
    if (context) {
        fact("doc_positions", static_cast<int>(context->get_position_count(doc.current_profile)));
    }
}

// ---- the start screen -----------------------------------------------------------------------

// The texts, the update offer (once), then a mode and back: no second check.
walk::scenario launch_texts() {
    // The steps sit in a function, so the list and the counters inside after_ticks are made when
    // it is called, not when main builds its table of scenarios.
    walk::scenario s;
    // One patch step above the 1.11.2 that the test expects to find in the offer as the running
    // version.
    s.settings.newest_version = "1.11.3";
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch() && prompt_open(); },
             [] {
                 fact("start_text", button_text("launch_start"));
                 fact("open_text", button_text("launch_open"));
                 fact("other_tools", item_text("launch_other_tools"));
                 fact("quick_measure_text", button_text("launch_quick_measure"));
                 fact("reset_text", button_text("launch_reset_equalization"));
                 fact("pairing_text", button_text("launch_pairing_tool"));
                 fact("firmware_text", button_text("launch_firmware_update"));
                 fact("recent_empty", item_text("recent_files_empty"));
                 fact("welcome", item_text("launch_welcome"));
                 // The test reads these facts with the given prefix, as update_title,
                 // update_message and update_primary.
                 prompt_facts("update");
                 shoot_step("launch_update_offer");
                 // The primary button is the one labelled Download, so the secondary one turns the
                 // offer down and no download starts.
                 answer_prompt("prompt_secondary");
             }},
            {"offer closed", [] { return !prompt_open(); },
             [] {
                 shoot_step("launch");
                 // Leaving the start screen and coming back is the point of the scenario, because
                 // a second check would be made on the return, if at all.
                 invoke_action(launch_screen()->get_quick_measure_button());
             }},
            {"quick measure", [] { return view_shown("shared/Discovery.qml"); },
             [] { invoke_action(quick_discovery()->get_back_button()); }},
            {"launch again", [] { return at_launch(); }, [] {}},
            {"no second offer", after_ticks(40),
             [] {
                 // Read 40 ticks after the return, which leaves a second offer time to appear. The
                 // request count covers the other half: it stays at 1 when no second check was
                 // sent, even if such a check would have stayed silent.
                 fact("prompt_after_return", prompt_open());
                 fact("version_requests", static_cast<int>(walk::http().request_count()));
                 main_window()->close();
             }},
        };
    };
    return s;
}

// A published version that is not newer, or not a version at all: no offer.
walk::scenario launch_without_offer(const char* published) {
    // The absence of a prompt cannot be waited for, so the steps narrow it down. First the server
    // must have been asked, then the download controller must be idle, then 40 ticks pass. Without
    // the first two, the prompt could be found closed simply because the answer had not arrived
    // yet.
    walk::scenario s;
    s.settings.newest_version = published;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch() && walk::http().request_count() >= 1; }, [] {}},
            {"answered", [] { return !walk::back().get_download_controller().busy(); }, [] {}},
            {"settled", after_ticks(40),
             [] {
                 // The prompt is expected to be closed for all three published versions that main
                 // passes in.
                 fact("prompt_open", prompt_open());
                 shoot_step("launch_without_offer");
                 main_window()->close();
             }},
        };
    };
    return s;
}

// ---- demo mode switched on in Preferences, then a restart ------------------------------------

walk::scenario demo_off_switched_on() {
    // The first half of a pair. It changes the preference and closes, and demo_after_restart then
    // runs as a second process under the same runner to see the effect.
    walk::scenario s;
    // Starts from the opposite of what the scenario switches on, so the click has to turn the
    // setting on rather than off.
    s.settings.demo_mode = false;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 invoke_action(launch_screen()->get_start_button());
             }},
            {"nothing listed", [] { return view_shown("shared/Discovery.qml") && visible_item("devices_searching"); },
             [] {
                 // The step has already waited for this item to be visible, so "<hidden>" is not
                 // expected here.
                 fact("searching", item_text("devices_searching"));
                 shoot_step("demo_off_discovery");
             }},
            {"still nothing", after_ticks(40),
             [] {
                 // An empty list right after opening would prove little, since devices may be
                 // listed later. After 40 ticks it shows that the simulated subwoofers stay away
                 // while demo mode is off.
                 fact("rows_demo_off", static_cast<int>(wizard_discovery()->device_rows().size()));
                 invoke_action(wizard_discovery()->get_back_button());
             }},
            {"preferences", [] { return at_launch(); },
             [] { walk::back().get_window_controller()->set_show_preferences(true); }},
            {"demo switch", item_settled("row_switch"),
             [] {
                 // The step waits until the switch has settled, so the click is not aimed at a row
                 // that is still moving. The next step then waits for its on property before the
                 // window is closed.
                 click_item("row_switch");
             }},
            {"switched", [] { return item_property("row_switch", "on").toBool(); },
             [] {
                 shoot_step("preferences_demo_on");
                 // Escape closes the preferences, and the next step waits for the switch to vanish
                 // before it closes the main window.
                 key(main_window(), Qt::Key_Escape);
             }},
            {"closed", [] { return visible_item("row_switch") == nullptr; }, [] { main_window()->close(); }},
        };
    };
    return s;
}

walk::scenario demo_after_restart() {
    walk::scenario s;
    // Keeps this run from writing settings of its own, so it starts with what demo_off_switched_on
    // left behind. It has meaning only after that scenario, with the same runner.
    s.settings.write_settings = false;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); }, [] { click_item("launch_start"); }},
            {"demo subwoofers listed",
             [] { return view_shown("shared/Discovery.qml") && lists_model(wizard_discovery(), first_subwoofer_model); },
             [] {
                 fact("rows_after_restart", device_rows(wizard_discovery()));
                 shoot_step("demo_on_discovery");
                 main_window()->close();
             }},
        };
    };
    return s;
}

// ---- the wizard connects to the first simulated subwoofer ------------------------------------

walk::scenario wizard_connect() {
    // Walks from the start screen to the configuration step, with a network device on loopback
    // listed beside the simulated subwoofers so that the order of the rows can be checked.
    walk::scenario s;
    // A subwoofer model of the application's own families.
    s.settings.loopback_device = fake_device_identity{loopback_name, "HM8", "LB0001", 0};
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 fact("header_title", item_text("header_title"));
                 click_item("launch_start");
             }},
            {"discovery", [] { return view_shown("shared/Discovery.qml"); },
             [] {
                 const bool empty = wizard_discovery()->device_rows().empty();
                 // Devices may already be listed when this step runs, and then there is no
                 // searching text to see. The fact is therefore true for a filled list, and for an
                 // empty one only if the text is visible.
                 fact("searching_while_empty", !empty || visible_item("devices_searching") != nullptr);
                 fact("discovery_title", item_text("discovery_title"));
                 fact("discovery_message", item_text("discovery_message"));
                 // Taken before a device is chosen. Its counterpart, taken right after the click,
                 // is expected to be false.
                 fact("back_enabled_before", wizard_discovery()->get_back_button()->get_enabled());
                 // Connected here, one step before the click, so that the first title and message
                 // are not missed.
                 record_connecting_texts(wizard_connecting());
             }},
            {"listed",
             [] {
                 // The simulated subwoofers and the loopback device may turn up at different
                 // times, so both must be there before the rows are recorded and their order is
                 // judged.
                 return lists_model(wizard_discovery(), first_subwoofer_model) &&
                        lists_name(wizard_discovery(), loopback_name);
             },
             [] {
                 fact("rows", device_rows(wizard_discovery()));
                 shoot_step("discovery");
                 click_device(first_subwoofer_model);
                 // Read in the same step as the click, without waiting for the view to change, so
                 // it shows that going back is blocked as soon as a device is chosen.
                 fact("back_enabled_after", wizard_discovery()->get_back_button()->get_enabled());
             }},
            {"connecting", [] { return view_shown("shared/Connecting.qml"); }, [] { shoot_step("connecting"); }},
            {"complete",
             [] { return wizard_connecting()->get_message() == QLatin1String("Connection Complete"); },
             [] {
                 document_facts();
                 // The message alone is not proof of a connection, so the back end's pointer is
                 // checked as well.
                 fact("connected", walk::back().get_connection() != nullptr);
                 shoot_step("connection_complete");
                 click_item("step_continue");
             }},
            {"configuration", [] { return view_shown("qor/Configuration.qml"); },
             [] {
                 fact("after_connecting", current_view());
                 shoot_step("configuration");
                 // Closing with a document open raises a question, and the last step answers it
                 // with the secondary button so that the process can end.
                 main_window()->close();
             }},
            {"quit question", [] { return prompt_open(); }, [] { answer_prompt("prompt_secondary"); }},
        };
    };
    return s;
}

// ---- the passcode ---------------------------------------------------------------------------

bool passcode_asked() {
    // Both the screen's state and the drawn field must agree. The flag alone could be set before
    // the dialog is visible, and type_passcode would then have no field to focus.
    return wizard_connecting()->get_needs_passcode() && visible_item("passcode_field") != nullptr;
}

// Sends one key click per character to the window, as a keyboard would, so the field's own limits
// and echo mode apply. The field must be visible, because the pointer is used unchecked; callers
// wait for passcode_asked first.
void type_passcode(const char* code) {
    QQuickItem* field = visible_item("passcode_field");
    // Key events go to the window and from there to the item with focus, so without this the
    // digits could land elsewhere.
    field->forceActiveFocus();
    for (const char* c = code; *c; ++c) {
        QTest::keyClick(static_cast<QWindow*>(main_window()), *c);
    }
}

std::vector<step> to_the_passcode() {
    // The shared start of both passcode scenarios. It ends with the dialog open and nothing typed,
    // and each scenario appends its own steps.
    return {
        {"launch", [] { return at_launch(); }, [] { invoke_action(launch_screen()->get_start_button()); }},
        {"listed", [] { return lists_model(wizard_discovery(), first_subwoofer_model); },
         [] { click_device(first_subwoofer_model); }},
        {"passcode asked", [] { return passcode_asked(); },
         [] {
             fact("dialog_title", find_object(main_window(), "passcode_dialog")->property("title").toString());
             // The echo mode is a Qt enumeration reported as its number; the test expects 2, the
             // password mode.
             fact("field_echo", item_property("passcode_field", "echoMode").toInt());
             fact("field_length", item_property("passcode_field", "maximumLength").toInt());
             fact("field_placeholder", item_property("passcode_field", "placeholderText").toString());
             shoot_step("passcode_dialog");
         }},
    };
}

walk::scenario passcode_wrong_then_right() {
    walk::scenario s;
    // Gives the first simulated subwoofer a passcode, which is what makes the connecting screen
    // ask.
    s.settings.first_subwoofer_passcode = passcode;
    s.steps = [] {
        auto steps = to_the_passcode();
        // The step needs no condition of its own, since the last shared step has already waited
        // for the dialog and its field.
        steps.push_back({"wrong code", [] { return true; },
                         [] {
                             type_passcode(wrong_passcode);
                             // The displayText property is what the field draws, as opposed to its
                             // text property, which holds the real digits. The test checks that
                             // the code is not readable in it.
                             fact("typed_shown", item_property("passcode_field", "displayText").toString());
                             shoot_step("passcode_typed");
                             click_item("passcode_ok");
                         }});
        steps.push_back({"asked again", [] { return passcode_asked(); },
                         [] {
                             fact("asked_again", true);
                             // Must be empty. With a maximum length of 4, four digits left over
                             // from the first try would leave no room for the right code.
                             fact("field_after_reopen", item_property("passcode_field", "text").toString());
                             type_passcode(passcode);
                             click_item("passcode_ok");
                         }});
        steps.push_back({"complete",
                         [] { return wizard_connecting()->get_message() == QLatin1String("Connection Complete"); },
                         [] {
                             // False when the dialog has gone once the right code was accepted.
                             fact("dialog_after", visible_item("passcode_field") != nullptr);
                             document_facts();
                             shoot_step("passcode_connected");
                             main_window()->close();
                         }});
        steps.push_back({"quit question", [] { return prompt_open(); }, [] { answer_prompt("prompt_secondary"); }});
        return steps;
    };
    return s;
}

// The same start as above, but the dialog is dismissed without a code having been typed.
walk::scenario passcode_cancel() {
    walk::scenario s;
    s.settings.first_subwoofer_passcode = passcode;
    s.steps = [] {
        auto steps = to_the_passcode();
        steps.push_back({"cancel", [] { return true; }, [] { click_item("passcode_cancel"); }});
        steps.push_back({"stepped back", [] { return view_shown("shared/Discovery.qml"); },
                         [] {
                             fact("after_cancel", current_view());
                             fact("connected", walk::back().get_connection() != nullptr);
                             // Choosing a device disables the back button, so a cancelled
                             // connection has to enable it again or the user would be stuck on the
                             // list.
                             fact("back_enabled", wizard_discovery()->get_back_button()->get_enabled());
                             shoot_step("passcode_cancelled");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// ---- quick measure --------------------------------------------------------------------------

walk::scenario quick_measure_connect() {
    // The quick measure counterpart of wizard_connect, using that flow's own screens. Its final
    // message is "Connection complete" with a small c, where the wizard says "Connection
    // Complete". The comparisons are case sensitive, so the two texts cannot be swapped.
    walk::scenario s;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 // Recorded before the flow is even opened, so no text of the connecting screen
                 // can come too early.
                 record_connecting_texts(quick_connecting());
                 click_item("launch_quick_measure");
             }},
            {"listed",
             [] { return view_shown("shared/Discovery.qml") && lists_model(quick_discovery(), first_subwoofer_model); },
             [] {
                 fact("quick_message", item_text("discovery_message"));
                 click_device(first_subwoofer_model);
             }},
            {"complete", [] { return quick_connecting()->get_message() == QLatin1String("Connection complete"); },
             [] {
                 shoot_step("quick_connection_complete");
                 invoke_action(quick_connecting()->get_continue_button());
             }},
            {"microphone step", [] { return view_shown("shared/MicrophoneSelection.qml"); },
             [] {
                 // Quick measure goes from connecting straight to the microphone, where the wizard
                 // goes to the configuration step.
                 fact("after_connecting", current_view());
                 shoot_step("quick_microphone");
                 main_window()->close();
             }},
        };
    };
    return s;
}

}  // namespace

// All scenarios are built on each start, which is cheap because their steps are only functions at
// this point. The names are the ones the test passes to walk_runner::run, so renaming one means
// changing both files. The three version scenarios cover an equal version, an older one and a text
// that is not a version.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {
                               {"launch_texts", launch_texts()},
                               {"launch_equal_version", launch_without_offer("1.11.2")},
                               {"launch_older_version", launch_without_offer("1.10.9")},
                               {"launch_malformed_version", launch_without_offer("1.x")},
                               {"demo_off_switched_on", demo_off_switched_on()},
                               {"demo_after_restart", demo_after_restart()},
                               {"wizard_connect", wizard_connect()},
                               {"passcode_wrong_then_right", passcode_wrong_then_right()},
                               {"passcode_cancel", passcode_cancel()},
                               {"quick_measure_connect", quick_measure_connect()},
                           });
}
