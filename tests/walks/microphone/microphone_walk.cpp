// The microphone step and the firmware offer while connecting, in the real window: the demo
// microphone in the wizard and in quick measure, a scripted platform microphone over a loopback
// device with its calibration files, and a USB device whose firmware is older than the file the
// application carries.

#include <QFile>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "device/base_firmware_manager.h"
#include "support/profiles/connect_test_profile.h"
#include "procedures/connection_holder.h"
#include "procedures/measurement/microphone_enumerator.h"
#include "procedures/qor_lib.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/ozb_demo_models.h"
#include "support/fakes/fake_capture_enumerator.h"
#include "support/fakes/fake_finder.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/scripted_pairing_manager.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/test_families.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qdata_terminal_controller.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/shell/qreset_equalization_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;
using QUICK_MEASURE_STATE = qor3_qml_cpp::back_end_base::QUICK_MEASURE_STATE;
namespace dc = qor::mini_pals::discovery_and_connection;

// The wizard and quick measure show the same view, so a condition that uses this path also has to
// ask the screen of the right controller.
const char* microphone_view = "shared/MicrophoneSelection.qml";

qor3_qml_cpp::back_end& b() { return walk::back(); }
// This and the next accessor dereference without a check, so they are meant for conditions and
// actions that run once the back end exists. Going through them at each use also spares the
// lambdas a stored pointer.
qor3_qml_cpp::qrun_qor_controller& wizard() { return *b().get_run_qor_controller(); }
qor3_qml_cpp::qrun_quick_measure_controller& quick() { return *b().get_run_quick_measure_controller(); }

qor3_qml_cpp::qmicrophone_selection_screen* quick_mic() { return quick().get_microphone_selection_screen(); }

// The row of that name in a discovery list, or null.
qor3_qml_cpp::qt_device_handle* device_row(qor3_qml_cpp::qdiscovery_screen& screen, const QString& name) {
    // The names must match exactly, and the first match wins. The pointer is borrowed from the
    // row's smart pointer, so the steps look the row up again when they need it and do not keep
    // it.
    for (const auto& row : screen.device_rows()) {
        if (row->friendly_name() == name) {
            return row.get();
        }
    }
    return nullptr;
}
// Gives the names in row order, joined by commas. The model hands out an object for a row under
// the first role after Qt::UserRole, and the name is a property of that object; a row without an
// object is not expected.
QString microphone_names(qor3_qml_cpp::qmicrophone_selection_screen& screen) {
    QStringList names;
    auto* m = screen.get_microphones();
    for (int r = 0; r < m->rowCount(); ++r) {
        names << m->data(m->index(r), Qt::UserRole + 1).value<QObject*>()->property("name").toString();
    }
    return names.join(",");
}
// Reads the calibration files that the screen lists, in the same way as the microphones. After
// sorting, two files read "123456,222222" whichever the folder gives first, so a step can compare
// the text directly.
QString serial_names(qor3_qml_cpp::qmicrophone_selection_screen& screen) {
    QStringList names;
    auto* m = screen.get_serial_numbers();
    for (int r = 0; r < m->rowCount(); ++r) {
        names << m->data(m->index(r), Qt::UserRole + 1).value<QObject*>()->property("name").toString();
    }
    // The folder's order is the file system's.
    names.sort();
    return names.join(",");
}
// Paused is the state in which the screen waits for the user. The steps ask for the view as well,
// since the state alone does not tell that the screen is the one shown.
bool waiting_for_choice(qor3_qml_cpp::qmicrophone_selection_screen& screen) {
    return screen.get_state() == qor3_qml_cpp::screen_state::paused;
}
void microphone_facts(const char* prefix) {
    auto m = b().get_microphone();
    fact((std::string(prefix) + "_microphone_kind").c_str(), m ? m->info.kind : -1);
    fact((std::string(prefix) + "_calibration").c_str(),
         QString::fromStdString(m ? m->calibration_file_name : std::string("<none>")));
}
// Closes the main window; a question about unsaved work is answered No.
std::vector<step> quit_steps() {
    // The first condition always holds, so the window closes as soon as the steps before it are
    // done.
    return {
        {"quit", [] { return true; }, [] { main_window()->close(); }},
        {"no save", [] { return prompt_open() || !window_shown(QStringLiteral("main_window")); },
         [] {
             // The step passes on either outcome, a question or a window already gone, so the
             // action has to ask which it was. Waiting for the question alone would hold up a walk
             // that has nothing to save.
             if (prompt_open()) {
                 answer_prompt("prompt_secondary");
             }
         }},
    };
}
// Takes the list by value and appends, so a scenario can pass its steps in braces. The closing
// steps are moved out of a temporary that lives as long as the loop.
std::vector<step> with_quit(std::vector<step> steps) {
    for (auto& s : quit_steps()) {
        steps.push_back(std::move(s));
    }
    return steps;
}

// ---- the demo microphone ---------------------------------------------------------------------

walk::scenario wizard_demo() {
    // The road is discovery, connection, configuration, microphone, measurement. The configuration
    // is continued as it stands, since this scenario is about the microphone; measure_walk.cpp
    // edits it.
    walk::scenario s;
    s.steps = [] {
        return with_quit({
            {"launch", [] { return at_launch(); }, [] { b().new_file_clicked(); }},
            {"devices", [] { return view_shown("shared/Discovery.qml") && wizard().get_discovery_screen()->get_devices()->rowCount() > 0; },
             [] {
                 // The condition has seen at least one row, which makes the index 0 valid.
                 auto& d = *wizard().get_discovery_screen();
                 d.connect_to(d.device_rows()[0]);
             }},
            {"connected", [] { return view_shown("shared/Connecting.qml") && wizard().get_connecting_screen()->get_state() == qor3_qml_cpp::screen_state::complete; },
             [] { invoke_action(wizard().get_connecting_screen()->get_continue_button()); }},
            {"configuration", [] { return view_shown("qor/Configuration.qml"); },
             [] {
                 auto* screen = wizard().get_configuration_screen();
                 invoke_action(screen->get_continue_button());
             }},
            {"microphones", [] { return view_shown(microphone_view) && waiting_for_choice(*wizard().get_microphone_selection_screen()); },
             [] {
                 // Recorded before the click, because choosing a microphone leaves this screen.
                 fact("wizard_microphones", microphone_names(*wizard().get_microphone_selection_screen()));
                 // The professional step bar: the measuring row with the microphone step current.
                 fact("wizard_step_bar", item_property("header_arrow_0", "label_text").toString() + ":" +
                                             item_property("header_arrow_0", "state").toString());
                 shoot_step("wizard_microphones");
                 // The tile's own wiring: a real click.
                 click_item("microphone_tile_area_0");
             }},
            {"measurement", [] { return view_shown("qor/measure/Measure.qml"); },
             [] {
                 fact("wizard_after", current_view());
                 // The microphone is read once the measure view is up, when the choice has taken
                 // effect; straight after the click it might not yet be open.
                 microphone_facts("wizard");
                 shoot_step("wizard_measurement");
             }},
        });
    };
    return s;
}

// The same demo devices through quick measure, which goes from the connection to the microphones
// without a configuration. Here the connection is known to be complete by its message, and the
// microphone is chosen by a call to the screen, where the wizard's walk clicks the tile.
walk::scenario quick_measure_demo() {
    walk::scenario s;
    s.steps = [] {
        return with_quit({
            {"launch", [] { return at_launch(); }, [] { b().quick_measure_clicked(); }},
            {"devices", [] { return view_shown("shared/Discovery.qml") && quick().get_discovery_screen()->get_devices()->rowCount() > 0; },
             [] {
                 auto& d = *quick().get_discovery_screen();
                 d.connect_to(d.device_rows()[0]);
             }},
            {"connected", [] { return view_shown("shared/Connecting.qml") && quick().get_connecting_screen()->get_message() == "Connection complete"; },
             [] {
                 shoot_step("quick_connected");
                 invoke_action(quick().get_connecting_screen()->get_continue_button());
             }},
            {"microphones", [] { return view_shown(microphone_view) && waiting_for_choice(*quick().get_microphone_selection_screen()); },
             [] {
                 fact("quick_microphones", microphone_names(*quick().get_microphone_selection_screen()));
                 // The title is read from the item in the view, so the fact holds what the user
                 // sees and not what the controller meant to show.
                 fact("quick_title", item_property("header_title", "text").toString());
                 shoot_step("quick_microphones");
                 quick().get_microphone_selection_screen()->on_microphone_selected(0);
             }},
            {"quick measure", [] { return view_shown("quick_measure/QuickMeasure.qml"); },
             [] {
                 fact("quick_after", current_view());
                 microphone_facts("quick");
             }},
        });
    };
    return s;
}

// ---- a platform microphone over a loopback device --------------------------------------------

std::shared_ptr<capture_enumerator_script> platform_microphones() {
    // One script for the whole process: the static is filled at the first call, and later calls
    // return the same object. So an enumerator made later sees the same microphone as the first.
    static auto script = [] {
        auto s = std::make_shared<capture_enumerator_script>();
        // A microphone model whose correction comes from its calibration file.
        s->microphones = {qor::microphone_info{0, 0, 0, 0x2ab1, 0x0010}};
        return s;
    }();
    return script;
}

qor3_qml_cpp::screen_procedures with_platform_microphones() {
    qor3_qml_cpp::screen_procedures p;
    // Replaces just the way the enumerator is made and leaves the other procedures at their
    // defaults. The inner function may be called again; each call gives a new fake over the shared
    // script.
    p.microphone_enumerator = [](std::shared_ptr<qor::connection_holder> holder) {
        return qor::microphone_enumerator::create(
            std::move(holder), [] { return std::make_unique<fake_capture_enumerator>(platform_microphones()); });
    };
    return p;
}

// A simulated subwoofer's default state as plain key/value answers.
fake_network_device::responder subwoofer_answers() {
    std::map<std::string, std::string> state;
    const nlohmann::json defaults = qor::device_shim::make_ozb_default_state(qor::device_shim::OZB_SELCOURT);
    for (const auto& [key, value] : defaults.items()) {
        // The responder's table maps text to text, so default values of another type are left out.
        if (value.is_string()) {
            state[key] = value.get<std::string>();
        }
    }
    return fake_network_device::key_value(std::move(state));
}

// 900 bytes of one letter serve as the downloaded file. The walk looks at the file's name and
// whether it exists, not at its content.
const std::string calibration_body(900, 'k');

// One serial number is downloaded, one fails, a third is downloaded and deleted again, and the
// first is then picked. The order matters: deleting the third leaves a single row, so the click on
// row 0 can mean no other file.
walk::scenario platform_microphone() {
    walk::scenario s;
    // The settings are filled here and not in the steps, because the procedures and the loopback
    // device have to be known before the application starts.
    s.settings.procedures = with_platform_microphones();
    fake_device_identity id;
    id.friendly_name = "Loopback Sub";
    // The code name is taken from the simulator's list of demo models, while the friendly name is
    // the one that the "device" step looks for in the list.
    id.code_name = std::string(qor::device_shim::OZB_DEMO_MODEL_CODES[0]);
    id.serial_number = "LB0001";
    s.settings.loopback_device = id;
    s.settings.demo_mode = false;
    s.steps = [] {
        return with_quit({
            {"launch", [] { return at_launch(); },
             [] {
                 // The answers and the download script are set before quick measure is entered, so
                 // both are in place when the connection asks its first question.
                 walk::loopback_device()->set_responder(subwoofer_answers());
                 // The whole target is compared, query included. The serial numbers 123456 and
                 // 222222 get the body; 999999, submitted later, falls through to 404 and brings
                 // up the failure prompt.
                 walk::http().set_script([](const http_request& r) {
                     if (r.target == "/downloads/cal.php?serial=123456" || r.target == "/downloads/cal.php?serial=222222") {
                         return http_answer::ok(calibration_body);
                     }
                     return http_answer::status_only(404);
                 });
                 b().quick_measure_clicked();
             }},
            {"device", [] { return view_shown("shared/Discovery.qml") && device_row(*quick().get_discovery_screen(), "Loopback Sub"); },
             [] { quick().get_discovery_screen()->connect_to(device_row(*quick().get_discovery_screen(), "Loopback Sub")); }},
            {"connected", [] { return view_shown("shared/Connecting.qml") && quick().get_connecting_screen()->get_message() == "Connection complete"; },
             [] { invoke_action(quick().get_connecting_screen()->get_continue_button()); }},
            {"microphones", [] { return view_shown(microphone_view) && waiting_for_choice(*quick_mic()); },
             [] {
                 fact("platform_microphones", microphone_names(*quick_mic()));
                 shoot_step("platform_microphones");
                 // This click does not open the microphone yet: its model needs a calibration
                 // file, and the screen asks for a serial number first.
                 click_item("microphone_tile_area_0");
             }},
            {"needs file", [] { return visible_item("serial_numbers_empty") != nullptr; },
             [] {
                 fact("needs_file", quick_mic()->get_needs_calibration_file());
                 shoot_step("platform_needs_file");
                 // Typed and submitted through the view: its field and button.
                 auto* field = visible_item("serial_number_field");
                 // The text is put into the field itself and then submitted by a click, so the
                 // view has to carry the number from the field to the screen. The later numbers go
                 // directly to the screen's method.
                 field->setProperty("text", "123456");
                 click_item("submit_serial_number");
             }},
            {"downloaded", [] { return serial_names(*quick_mic()) == "123456" && quick_mic()->get_submit_button()->get_enabled(); },
             [] {
                 // The step waited for the file in the list and for the button to be enabled
                 // again, so the download is over and another number can be submitted.
                 fact("after_download", serial_names(*quick_mic()));
                 fact("after_download_waiting", waiting_for_choice(*quick_mic()));
                 // A download alone must not open the microphone. This fact and the one before it
                 // show that the screen still waits for a serial number to be picked.
                 fact("after_download_opened", b().get_microphone() != nullptr);
                 shoot_step("platform_downloaded");
                 // The script has no answer for this number but 404, which leads to the prompt of
                 // the next step.
                 quick_mic()->on_submit_serial_number("999999");
             }},
            {"download failed", [] { return prompt_open(); },
             [] {
                 prompt_facts("failed");
                 shoot_step("platform_download_failed");
                 // The prompt has to be gone before the next number is sent; the following step
                 // waits for that and for the button.
                 answer_prompt("prompt_primary");
             }},
            {"second file", [] { return !prompt_open() && quick_mic()->get_submit_button()->get_enabled(); },
             [] { quick_mic()->on_submit_serial_number("222222"); }},
            {"two files", [] { return quick_mic()->get_serial_numbers()->rowCount() == 2; },
             [] {
                 fact("two_files", serial_names(*quick_mic()));
                 quick_mic()->on_delete_serial_number("222222");
                 // Read in the same action as the deletion, so the list has to be up to date when
                 // the call returns.
                 fact("after_delete", serial_names(*quick_mic()));
                 // The list could drop a row and leave its file behind, so the disk is asked too:
                 // the deleted number's file should be gone and the other one still there.
                 fact("deleted_file_exists",
                      QFile::exists(b().get_file_controller().get_calibration_path(QStringLiteral("222222"))));
                 fact("kept_file_exists",
                      QFile::exists(b().get_file_controller().get_calibration_path(QStringLiteral("123456"))));
                 shoot_step("platform_after_delete");
             }},
            {"pick serial", [] { return visible_item("serial_number_0") != nullptr; },
             [] { click_item("serial_number_0"); }},
            {"quick measure", [] { return view_shown("quick_measure/QuickMeasure.qml"); },
             [] {
                 // The calibration fact tells which file the opened microphone took, and with it
                 // that the picked serial number got through.
                 microphone_facts("platform");
                 fact("platform_after", current_view());
             }},
        });
    };
    return s;
}

// ---- the firmware offer ----------------------------------------------------------------------

// A USB device at firmware 0.5.0 whose model's file in the firmware folder is 1.0.0; it pairs
// too, so that every tool lists it.
connect_test_profile& offered_firmware_model() {
    // Created once with new and not deleted: its address is given to the family registry, so it
    // has to stay valid until the process ends.
    static auto* model = [] {
        // The update setup holds two null pointers and a plain context. That is enough for an
        // offer, since the scenarios answer it with ignore or cancel and no update begins.
        auto setup = [] {
            return qor::firmware_manager::update_setup{nullptr, nullptr,
                                                      std::make_unique<qor::base_firmware_update_context>()};
        };
        // The offer rests on the versions: the device answers 0.5.0, which is below the file's
        // 1.0.0. Raising the answer in firmware_offer_base() to 1.0.0 would leave the device with
        // nothing newer to be offered.
        auto* p = new connect_test_profile(
            "FWT1", std::make_unique<qor::base_firmware_manager>(qor::version_t{0, 2, 0}, "fwt1.upd",
                                                                 qor::version_t{1, 0, 0}, 2, 0x33, 128, setup,
                                                                 qor::base_firmware_manager_args{}));
        p->pairing_manager = std::make_unique<scripted_pairing_manager>();
        p->caps.supports_correction = true;
        return p;
    }();
    return *model;
}

// The application and announce_usb_device() must share one finder, hence the static. With a second
// instance the announcement would go to a finder that nobody listens to.
std::shared_ptr<fake_finder> usb_finder() {
    static auto finder = std::make_shared<fake_finder>();
    return finder;
}

// The code name has to match the test model's for the device to be taken as that model, and the
// friendly name is the one that reach_connecting() looks for. The firmware_not_offered walk calls
// this once for each tool.
void announce_usb_device() {
    dc::hdevice_descriptor_t d;
    d.finder_index = 3;
    d.path = "usb-fwt1";
    d.friendly_name = "Garage Sub";
    d.code_name = "FWT1";
    d.serial_number = "FW0001";
    d.connection_type = dc::connection_type::usb;
    usb_finder()->announce(d);
}

// Holds what the firmware scenarios share: the test family, the scripted connection and the
// finder. The callers add the steps.
walk::scenario firmware_offer_base() {
    walk::scenario s;
    s.settings.demo_mode = false;
    s.settings.before_start = [] {
        // The library hands the registry the program's families when it is first made, which
        // would drop a test family installed before; so it is made once first.
        {
            // Both objects go at the end of the block, the library first, as locals are destroyed
            // in reverse order; it was given the dispatcher's address and so must not outlive it.
            // The test family is installed after that.
            test_dispatcher dispatcher;
            auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", "");
        }
        install_test_family(&offered_firmware_model());
        auto clock = std::make_shared<fake_clock>();
        // A new connection for each connect, so one tool's session leaves nothing behind for the
        // next. The clock is shared and kept alive by the capture.
        usb_finder()->on_connect = [clock](const dc::hdevice_descriptor_t&) {
            auto c = std::make_shared<scripted_connection>(clock);
            c->on_send = [](std::string_view sent) -> std::vector<std::string> {
                // The terminator is taken off to compare the command and put back on the answer.
                // "IDS?" is answered with "IDS0.5.0;", the old firmware version; any other command
                // comes back as its own echo, so "ABC;" gets "ABC;".
                const std::string r = without_terminator(sent);
                if (r == "IDS?") return {"IDS0.5.0;"};
                return {r + ";"};
            };
            return c;
        };
    };
    s.settings.finders = [](dc::finder_config& config) {
        // The argument is ignored: whichever USB finder is asked for, it is the shared one. The
        // other kinds of finder keep what the configuration already holds.
        config.usb = [](std::size_t) -> std::shared_ptr<dc::device_finder> { return usb_finder(); };
    };
    return s;
}

// One mode's road to its connecting step with the USB device.
struct mode_road {
    // Also the prefix of facts and picture names. It is a bare pointer, so it has to point to a
    // literal or to something else that outlives the steps.
    const char* name;
    std::function<void()> enter;
    // Functions and not pointers, so that the screen is looked up when a step runs and not when
    // the list of steps is built.
    std::function<qor3_qml_cpp::qdiscovery_screen*()> discovery;
    std::function<qor3_qml_cpp::qconnecting_screen*()> connecting;
};

// Gives the entry point and the two screens for a mode. A name that matches none of the five tests
// below gets the data terminal's road, so a new mode needs its own branch before the last return.
mode_road road(const std::string& mode) {
    if (mode == "wizard") {
        return {"wizard", [] { b().new_file_clicked(); }, [] { return wizard().get_discovery_screen(); },
                [] { return wizard().get_connecting_screen(); }};
    }
    if (mode == "quick_measure") {
        return {"quick_measure", [] { b().quick_measure_clicked(); }, [] { return quick().get_discovery_screen(); },
                [] { return quick().get_connecting_screen(); }};
    }
    if (mode == "reset_equalization") {
        return {"reset_equalization", [] { b().erase_eq_clicked(); },
                [] { return b().get_reset_equalization_controller()->get_discovery_screen(); },
                [] { return b().get_reset_equalization_controller()->get_connecting_screen(); }};
    }
    if (mode == "firmware_update") {
        return {"firmware_update", [] { b().go_to_firmware_update(); },
                [] { return b().get_firmware_update_controller()->get_discovery_screen(); },
                [] { return b().get_firmware_update_controller()->get_connecting_screen(); }};
    }
    if (mode == "pairing_tool") {
        return {"pairing_tool", [] { b().go_to_pairing_tool(); },
                [] { return b().get_pairing_tool_controller()->get_discovery_screen(); },
                [] { return b().get_pairing_tool_controller()->get_connecting_screen(); }};
    }
    return {"data_terminal", [] { b().go_to_data_terminal(); },
            [] { return b().get_data_terminal_controller()->get_discovery_screen(); },
            [] { return b().get_data_terminal_controller()->get_connecting_screen(); }};
}

// The first two steps of a road, shared by the firmware scenarios. The device is announced before
// the mode is entered, and the second step waits until it is listed. The steps hold copies of the
// road, as the caller's own is gone by the time they run.
std::vector<step> reach_connecting(const mode_road& r) {
    return {
        {r.name, [] { return at_launch(); },
         [r] {
             announce_usb_device();
             r.enter();
         }},
        {"usb device", [r] { return device_row(*r.discovery(), "Garage Sub") != nullptr; },
         [r] { r.discovery()->connect_to(device_row(*r.discovery(), "Garage Sub")); }},
    };
}

// The modes that offer the update: the prompt, then the answer the row gives.
walk::scenario firmware_offered(const std::string& mode, const char* answer) {
    // The mode is copied into the lambda as a string, but the answer is captured as a pointer, so
    // callers have to pass a literal or something that lives as long as the scenario.
    walk::scenario s = firmware_offer_base();
    s.steps = [mode, answer] {
        const mode_road r = road(mode);
        auto steps = reach_connecting(r);
        steps.push_back({"offer", [] { return prompt_open(); },
                         [r, answer] {
                             prompt_facts("offer");
                             shoot_step(QString::fromLatin1(r.name) + "_offer");
                             answer_prompt(answer);
                             // Read right after the answer, before another step can run, so it
                             // shows the connecting step's title at once and not after the
                             // connection has moved on.
                             fact("after_answer_title", r.connecting()->get_title());
                         }});
        // The comparison is made on a string, since two char pointers would compare addresses.
        // "prompt_tertiary" leads to the connected step; any other answer is taken as a cancel,
        // which ends at the device list.
        if (std::string(answer) == "prompt_tertiary") {
            // Ignore: the connection goes on without the update.
            steps.push_back({"connected", [r] { return r.connecting()->get_message() == "Connection complete"; },
                             [r] {
                                 fact("ignored_message", r.connecting()->get_message());
                                 shoot_step(QString::fromLatin1(r.name) + "_ignored");
                             }});
        } else {
            // Cancel: the step goes back to the device list.
            steps.push_back({"back to the list", [r] { return view_shown("shared/Discovery.qml"); },
                             [] { fact("after_cancel", current_view()); }});
        }
        return with_quit(std::move(steps));
    };
    return s;
}

// The tools that never offer it: each connects at once.
walk::scenario firmware_not_offered() {
    walk::scenario s = firmware_offer_base();
    s.steps = [] {
        std::vector<step> steps;
        for (const char* mode : {"firmware_update", "pairing_tool", "data_terminal"}) {
            // Made anew in each round and captured by value, so the steps of one tool do not end
            // up with the screens of another.
            const mode_road r = road(mode);
            for (auto& st : reach_connecting(r)) {
                steps.push_back(std::move(st));
            }
            // An open prompt is accepted too. If a tool did offer the update, the walk would still
            // go on and report 1 as its prompt fact, instead of waiting for a connection held up
            // by the question.
            steps.push_back({"connected", [r] { return r.connecting()->get_message() == "Connection complete" || prompt_open(); },
                             [r] {
                                 // The road's name keeps the tools apart: firmware_update_prompt,
                                 // pairing_tool_prompt and data_terminal_prompt. Read together
                                 // with the message, a 0 here means that the tool connected
                                 // without asking.
                                 fact((std::string(r.name) + "_prompt").c_str(), prompt_open());
                                 fact((std::string(r.name) + "_message").c_str(), r.connecting()->get_message());
                                 shoot_step(QString::fromLatin1(r.name) + "_connected");
                                 // Back to the start for the next tool.
                                 b().set_current_state(APP_STATE::LAUNCH, [] {});
                             }});
        }
        // Each tool's last action returns to the launch state, which the next tool's first step
        // waits for; after the third, the closing steps follow.
        return with_quit(std::move(steps));
    };
    return s;
}

}  // namespace

// The names select a scenario and have to agree with the callers of this driver. The offer is
// walked twice: quick measure ignores it and goes on connecting, the wizard cancels and returns to
// the list. Filling the table installs no test family, as that happens in before_start, so the
// demo scenarios are not affected by it.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"wizard_demo", wizard_demo()},
                            {"quick_measure_demo", quick_measure_demo()},
                            {"platform_microphone", platform_microphone()},
                            {"firmware_offered_quick_measure", firmware_offered("quick_measure", "prompt_tertiary")},
                            {"firmware_offered_wizard", firmware_offered("wizard", "prompt_secondary")},
                            {"firmware_not_offered", firmware_not_offered()}});
}
