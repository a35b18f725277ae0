// The firmware update of an electrostatic pair in the real window: the real pair model over the
// fake USB bus, the simulated pair answering for both speakers, one firmware file updating both
// in one run.

#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/firmware_test_files.h"
#include "pals/common/usb/usb_device_finder.h"
#include "support/devices/electrostatic.h"
#include "support/fakes/fake_usb_backend.h"
#include "support/fakes/shim_answers.h"
#include "support/gate.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/tools/qupdate_firmware_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
namespace dc = qor::mini_pals::discovery_and_connection;

// Shortens the many calls below; bus() has a local variable of the same name that hides it there.
qor3_qml_cpp::back_end& b() { return walk::back(); }

// The friendly names a discovery screen lists, joined by "|".
QString listed_names(const qor3_qml_cpp::qdiscovery_screen* screen) {
    // An empty list gives an empty string, which the "listed" step uses as its sign to go on
    // waiting.
    QStringList names;
    for (const auto& row : screen->device_rows()) names << row->friendly_name();
    return names.join(QLatin1Char('|'));
}

// Both speakers behind the one USB row of the pair.
std::shared_ptr<electrostatic_pair>& speakers() {
    // Made once and shared, so the bus answers from the same pair whose values the steps read at
    // the end.
    static auto pair = make_electrostatic_pair("SE1x2");
    return pair;
}

// The partner's first block waits here until the progress has been read: the update is held
// mid-way, past the main speaker's blocks.
gate& partner_blocks() {
    // Shared between the device's answers, which wait on it, and the "updating" step, which opens
    // it. If that step is never reached, the update stays held.
    static gate g;
    return g;
}

// Built on first use and then handed to each finder, so whatever index a finder gets, it sees the
// same attached device.
std::shared_ptr<fake_usb_backend> bus() {
    static auto backend = [] {
        auto b = std::make_shared<fake_usb_backend>();
        auto device = make_cdc_device(0x24F3, 0x0045, 1, 4, "ES-2");
        device->respond = [](std::string const& written) {
            // Only the first matching write waits. The flag is set before the wait, so later
            // partner blocks pass straight through.
            static bool held = false;
            // Matches commands that begin with F1PRGB0. The F1 prefix marks the partner's
            // commands, as in F1IDS against IDS below, so the main speaker's blocks are not held.
            if (!held && written.rfind("F1PRGB0", 0) == 0) {
                held = true;
                // Blocks the thread that is writing to the device. This works only while the steps
                // run on another thread, since it is a step that opens the gate.
                partner_blocks().wait();
            }
            // Reached only after the wait, so the held block has not been passed to the pair while
            // the gate is closed.
            return shim_answers(*speakers(), written);
        };
        b->attached = {device};
        return b;
    }();
    return backend;
}

qor3_qml_cpp::qfirmware_update_controller& firmware() { return *b().get_firmware_update_controller(); }
qor3_qml_cpp::qupdate_firmware_screen* updater() { return firmware().get_update_firmware_screen(); }
QObject* file_dialog() { return find_object(main_window(), QStringLiteral("firmware_file_dialog")); }
// The dialog object can exist without being shown, so both are checked; a missing dialog counts as
// closed.
bool dialog_open() { return file_dialog() != nullptr && file_dialog()->property("visible").toBool(); }

// Carries the path from the step that types it to the step that waits for it to appear.
QString& chosen_path() {
    static QString path;
    return path;
}

// The pair's own firmware file, carrying build 9434 for product 1.
QString prepare_update() {
    // Placed beside the configuration folder rather than inside it, so the update file does not
    // mix with the application's settings.
    const auto folder = walk::config_folder().parent_path() / "firmware files";
    std::filesystem::create_directories(folder);
    const auto path = folder / "SE1 v0.1.9434.upd";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << firmware_header(2, 9434, 1) + sub_payload(640, 0x600DF00D);
    return QString::fromStdString(path.string());
}

walk::scenario pair_update() {
    walk::scenario s;
    // Keeps the simulated subwoofers out of the list, where the step after launch takes any listed
    // name as its sign to go on.
    s.settings.demo_mode = false;
    s.settings.finders = [](dc::finder_config& config) {
        config.usb = [](std::size_t index) -> std::shared_ptr<dc::device_finder> {
            dc::usb_connection_options options;
            // This pause and the update's sleep further down are replaced by functions that return
            // at once, so the walk does not spend real time on them.
            options.legacy_pause = [](std::chrono::milliseconds) {};
            return std::make_shared<dc::usb_device_finder>(bus(), index, options);
        };
    };
    s.settings.procedures.firmware_update_timing.sleep = [](std::chrono::milliseconds) {};
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 shoot_step("launch");
                 click_item("launch_firmware_update");
             }},
            {"listed",
             [] {
                 return view_shown("shared/Discovery.qml") &&
                        !listed_names(firmware().get_discovery_screen()).isEmpty();
             },
             [] {
                 fact("listed_devices", listed_names(firmware().get_discovery_screen()));
                 shoot_step("listed");
                 // The row is found by its friendly name, which stands for both speakers, as the
                 // pair has a single row.
                 click_device_row(
                     [](const qor3_qml_cpp::qt_device_handle& d) { return d.friendly_name() == "Selcourt E1"; },
                     QStringLiteral("Selcourt E1"));
             }},
            {"connected",
             [] { return firmware().get_connecting_screen()->get_message() == QLatin1String("Connection complete"); },
             [] {
                 shoot_step("connected");
                 // Continue leads to the firmware view, where the next step waits for both the
                 // view and its file dialog.
                 invoke_action(firmware().get_connecting_screen()->get_continue_button());
             }},
            {"dialog", [] { return view_shown("firmware_update/FirmwareUpdate.qml") && dialog_open(); },
             [] { fact("dialog_title", file_dialog()->property("title").toString()); }},
            {"dialog drawn", [] { return shown_file_dialog() != nullptr; }, [] { shoot_screen(walk::shots(), "dialog"); }},
            {"choose", [] { return shown_file_dialog() != nullptr; },
             [] {
                 QFileDialog* d = shown_file_dialog();
                 const QString path = prepare_update();
                 auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 // Without the name field the walk reports the missing target and types nothing.
                 // The next step needs the same field, so it cannot go on by mistake.
                 if (name == nullptr) {
                     fact("missing_click_target", QStringLiteral("fileNameEdit"));
                     return;
                 }
                 name->setText(path);
                 chosen_path() = path;
             }},
            // Drawn with the path typed in before Open is pressed.
            {"chosen",
             [] {
                 QFileDialog* d = shown_file_dialog();
                 // The condition is polled, so it has to cope with a dialog or field that is not
                 // there at that moment.
                 auto* name = d != nullptr ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                 return name != nullptr && name->text() == chosen_path();
             },
             [] {
                 shoot_screen(walk::shots(), "chosen");
                 // Called by name through the meta-object, because accept is a protected slot in
                 // QFileDialog.
                 QMetaObject::invokeMethod(shown_file_dialog(), "accept");
             }},
            {"updating",
             [] {
                 // Both parts are needed: the update must have started, and the message must
                 // already carry a percentage. The gate holds the run mid-way, so the message can
                 // be read without a race to the end.
                 return updater()->get_status_message().startsWith("Update in progress.") &&
                        updater()->get_status_message().contains("% complete.");
             },
             [] {
                 fact("chosen_path", updater()->get_update_file_path());
                 fact("updating_status", updater()->get_status_message());
                 // Read before the gate opens, to show whether the partner had taken any block
                 // while the main speaker's were already written.
                 fact("partner_blocks_before", !speakers()->read_value("F1PRGB0").empty());
                 shoot_step("updating");
                 // Must come after the facts and the picture above, since from here on the update
                 // runs to its end.
                 partner_blocks().open();
             }},
            {"completed", [] { return prompt_open() && prompt_title() == "Firmware update complete"; },
             [] {
                 // The prompt facts are taken before the answer, which closes the prompt and leads
                 // back to the start screen.
                 prompt_facts("completed");
                 fact("completed_status", updater()->get_status_message());
                 shoot_step("completed");
                 answer_prompt("prompt_primary");
             }},
            {"home", [] { return at_launch() && !prompt_open(); },
             [] {
                 // The versions and start-up commands are read from the simulated pair, not from
                 // the window, so they show what reached each speaker. Plain names are the main
                 // speaker's, and those with F1 are the partner's.
                 fact("main_version", QString::fromStdString(speakers()->read_value("IDS")));
                 fact("partner_version", QString::fromStdString(speakers()->read_value("F1IDS")));
                 fact("main_start_up", !speakers()->read_value("PRGF0").empty());
                 fact("partner_start_up", !speakers()->read_value("F1PRGF0").empty());
                 shoot_step("home");
                 main_window()->close();
             }},
        };
    };
    return s;
}

}  // namespace

// Building the scenario only stores functions; the bus and the pair are not made until a finder is
// asked for.
int main(int argc, char** argv) { return walk::walk_main(argc, argv, {{"pair_update", pair_update()}}); }
