// The pairing tool and the firmware update in the real window with the real speaker-pair model:
// a simulated paired speaker behind the USB finder on the fake USB bus. The pairing tool names
// its side and plays its tone; the update goes to both speakers through the connected one, which
// restarts, is off the bus for a while and comes back at the new version.

#include <QFileDialog>
#include <QMetaObject>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/firmware_test_files.h"
#include "pals/common/usb/usb_device_finder.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/speaker_pair.h"
#include "support/fakes/switchable_usb_backend.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/tools/qpairing_tool_screen.h"
#include "ui/screens/tools/qupdate_firmware_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/widgets/qpi_string_list.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
namespace dc = qor::mini_pals::discovery_and_connection;

// Goes through walk::back() on every call, so it is for use inside the steps, when the back end is
// there.
qor3_qml_cpp::back_end& b() { return walk::back(); }

// ---- the speaker on the bus -----------------------------------------------------------------

// The paired speaker, connected as the left one, below the version the application carries. It
// answers whole commands on the connection's thread; its finishing firmware command restarts it.
struct speaker_on_bus {
    // `backend` wraps `bus`, so it has to be declared after it. The finder is given the wrapper,
    // which is how feed can take the speaker off the bus without touching the list of attached
    // devices.
    std::shared_ptr<fake_usb_backend> bus = std::make_shared<fake_usb_backend>();
    std::shared_ptr<switchable_usb_backend> backend = std::make_shared<switchable_usb_backend>(bus);
    std::shared_ptr<fake_usb_device> device;
    // Guards the speaker, the pending text and the restart flag: feed runs on the connection's
    // thread while the steps read values from theirs.
    std::mutex m;
    std::shared_ptr<qor::device_shim::test::test_shim> speaker;
    std::string pending;
    bool restarted = false;

    // Chunks need not match commands. Given "A;B" and then "C;", the first call answers "A;" and
    // keeps "B", the second answers "BC;". A chunk that completes nothing gets an empty reply, and
    // one with several commands gets their replies in order.
    std::string feed(std::string const& chunk) {
        std::lock_guard<std::mutex> lock(m);
        pending += chunk;
        std::string replies;
        for (std::size_t end = pending.find(';'); end != std::string::npos; end = pending.find(';')) {
            const std::string text = pending.substr(0, end + 1);
            pending.erase(0, end + 1);
            // Answered before the restart below, so the finishing command gets its reply from the
            // speaker that received it.
            replies += shim_answers(*speaker, text);
            // Matches any command that begins this way, whatever follows. The flag lets the
            // restart happen once; a later command of the kind is simply answered.
            if (text.rfind("lPRGF01", 0) == 0 && !restarted) {
                restarted = true;
                // The new speaker starts from everything the old one held, with only the version
                // changed, so its side and name survive the restart and later reads come from the
                // new object.
                nlohmann::json state = speaker->state_snapshot();
                state["IDS"] = "0.2.7268";
                speaker = make_speaker_pair_speaker(true, state);
                // Comes after the swap, so when the speaker is found on the bus again it already
                // reports the new version.
                backend->leave_for(2);
            }
        }
        return replies;
    }
    // Reads the simulated speaker itself, not the screen, so a fact taken from here shows what
    // really reached the device. The lock matters because feed may replace the speaker meanwhile.
    std::string value(const char* key) {
        std::lock_guard<std::mutex> lock(m);
        return speaker->read_value(key);
    }
};

speaker_on_bus& sp() {
    // Lives until the process ends: the connection's thread may still answer while it ends.
    static auto* s = new speaker_on_bus;
    return *s;
}

// Everything but the steps, which each scenario adds to the copy it gets back.
walk::scenario on_the_bus() {
    walk::scenario s;
    // The speaker is made before the device is attached: once it is on the bus a command may
    // arrive, and feed uses the speaker without checking for null.
    s.settings.before_start = [] {
        auto& on = sp();
        on.speaker = make_speaker_pair_speaker(true, {{"CHAN", "L"}, {"IDF", "           Den"}, {"IDS", "0.2.7000"}});
        on.device = make_cdc_device(qor::tallow_55k::usb_vendor, qor::tallow_55k::usb_product, 1, 7, "TL0001");
        // Looks the speaker up at the time of the call, so replies come from the current one after
        // a restart as well.
        on.device->respond = [](std::string const& chunk) { return sp().feed(chunk); };
        on.bus->attached = {on.device};
    };
    // Each finder made here gets the same backend, whatever its index, so that they agree on
    // whether the speaker is on the bus.
    s.settings.finders = [](dc::finder_config& config) {
        config.usb = [](std::size_t index) -> std::shared_ptr<dc::device_finder> {
            dc::usb_connection_options options;
            // An empty pause takes the waiting out of the connection; the pairing tool's sleep
            // below is emptied in the same way.
            options.legacy_pause = [](std::chrono::milliseconds) {};
            return std::make_shared<dc::usb_device_finder>(sp().backend, index, options);
        };
    };
    s.settings.procedures.pairing_tool_timing.sleep = [](std::chrono::milliseconds) {};
    // The restart wait, a hundred times faster.
    s.settings.procedures.firmware_update_timing.sleep = [](std::chrono::milliseconds) {
        // Sleeps 10 ms whatever time is asked for, so a wait of one second becomes a hundredth of
        // it. It is still a real pause, which leaves the other threads time to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    return s;
}

// The names a discovery screen lists, joined by "|".
QString listed_names(const qor3_qml_cpp::qdiscovery_screen* screen) {
    // Nothing listed yet gives an empty string, which the "listed" steps use to tell that the
    // search has not found the speaker.
    QStringList names;
    for (const auto& row : screen->device_rows()) names << row->friendly_name();
    return names.join(QLatin1Char('|'));
}

// Accepts any row, which is enough because a single device is attached to the bus.
void click_the_speaker() {
    click_device_row([](const qor3_qml_cpp::qt_device_handle&) { return true; }, QStringLiteral("the speaker"));
}

// ---- the pairing tool -----------------------------------------------------------------------

qor3_qml_cpp::qpairing_tool_controller& pairing() { return *b().get_pairing_tool_controller(); }
qor3_qml_cpp::qpairing_tool_screen* pairer() { return pairing().get_pairing_tool_screen(); }
// Needs at least one card, so this and the helpers built on it, row and room_places, are for the
// steps from "card" onwards, whose condition waits for the first card.
qor3_qml_cpp::qsettings_room_3d* card() { return pairer()->get_settings_cards()->at(0); }
// Rows go by position: 1 is the choice of side and 2 the paired setting. A row inserted before
// them shifts both uses below.
qor3_qml_cpp::QPropertyInterfaceBase* row(int i) { return card()->get_settings()->at(static_cast<std::size_t>(i)); }

QString room_places() {
    QStringList ids;
    for (const auto& id : card()->get_room()->get_speakers()) ids << QString::number(id.toInt());
    return ids.join(QLatin1Char(','));
}

walk::scenario pairing_apply() {
    walk::scenario s = on_the_bus();
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 shoot_step("launch");
                 click_item("launch_pairing_tool");
             }},
            {"listed",
             [] {
                 // The view can be shown before the search has found anything, so the list is
                 // checked too.
                 return view_shown("shared/Discovery.qml") && !listed_names(pairing().get_discovery_screen()).isEmpty();
             },
             [] {
                 fact("listed_devices", listed_names(pairing().get_discovery_screen()));
                 shoot_step("listed");
                 click_the_speaker();
             }},
            {"connected",
             [] { return pairing().get_connecting_screen()->get_message() == QLatin1String("Connection complete"); },
             [] { invoke_action(pairing().get_connecting_screen()->get_continue_button()); }},
            {"card",
             [] {
                 // A pending refresh may still change the card, so the facts wait until it is
                 // done.
                 return view_shown("pairing_tool/PairingTool.qml") && pairer()->get_settings_cards()->count() > 0 &&
                        !pairer()->refresh_pending();
             },
             [] {
                 fact("cards", pairer()->get_settings_cards()->count());
                 fact("card_title", card()->get_title());
                 fact("card_rows", card()->get_settings()->count());
                 fact("card_places", room_places());
                 fact("paired_label", row(2)->get_label());
                 fact("paired_enabled", row(2)->get_enabled());
                 shoot_step("card");
                 click_item("pairing_tool_play_tone");
             }},
            {"tone", [] { return pairer()->get_status_message() == QLatin1String("tone complete"); },
             [] {
                 fact("tone_status", pairer()->get_status_message());
                 // Read after the status says the tone is complete, so the values are those the
                 // finished tone left in the speaker.
                 fact("tone_left", QString::fromStdString(sp().value("lTSS")));
                 fact("power_left", QString::fromStdString(sp().value("lZ1POW")));
                 shoot_step("tone");
                 // The side is set on the row's model, not by a click in the window. The speaker
                 // starts as "L", so the choice at index 1 is a real change for Apply to write.
                 qobject_cast<qor3_qml_cpp::QPIStringListSelector*>(row(1))->set_index(1);
             }},
            {"right", [] { return true; },
             [] {
                 // Taken before Apply is clicked, so it shows the card following the choice by
                 // itself, with nothing yet asked of the speaker.
                 fact("right_places", room_places());
                 shoot_step("right");
                 click_item("pairing_tool_apply");
             }},
            {"summary", [] { return prompt_open() && prompt_title() == QLatin1String("Changes Complete"); },
             [] {
                 prompt_facts("summary");
                 fact("summary_card_title", card()->get_title());
                 // The side and the name come from the speaker after the changes, while the title
                 // above comes from the card, so the two can be compared.
                 fact("speaker_side", QString::fromStdString(sp().value("CHAN")));
                 fact("speaker_name", QString::fromStdString(sp().value("IDF")));
                 shoot_step("summary");
                 answer_prompt("prompt_primary");
             }},
            {"home", [] { return at_launch() && !prompt_open(); },
             [] {
                 shoot_step("home");
                 main_window()->close();
             }},
        };
    };
    return s;
}

// ---- the firmware update --------------------------------------------------------------------

qor3_qml_cpp::qfirmware_update_controller& firmware() { return *b().get_firmware_update_controller(); }
qor3_qml_cpp::qupdate_firmware_screen* updater() { return firmware().get_update_firmware_screen(); }
// The dialog as the window declares it, from which the title is read; the typing goes to the one
// that shown_file_dialog returns.
QObject* file_dialog() { return find_object(main_window(), QStringLiteral("firmware_file_dialog")); }

// The carried version's file, for the model's USB product, in two parts.
QString prepare_update() {
    // Beside the configuration folder, not in it. The folder's name and the file's both contain a
    // space, so the path typed into the dialog does too.
    const auto folder = walk::config_folder().parent_path() / "firmware files";
    std::filesystem::create_directories(folder);
    const auto path = folder / "T55K v0.2.7268.upd";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. The number 7268 has to agree with the version that feed gives
    // the restarted speaker.
    std::ofstream(path, std::ios::binary) << multi_part_file(
        7268, qor::tallow_55k::firmware_product, {sub_payload(600, 0xC0DE0001), sub_payload(300, 0xC0DE0002)});
    return QString::fromStdString(path.string());
}

walk::scenario firmware_update() {
    walk::scenario s = on_the_bus();
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 shoot_step("launch");
                 click_item("launch_firmware_update");
             }},
            {"listed",
             [] {
                 return view_shown("shared/Discovery.qml") && !listed_names(firmware().get_discovery_screen()).isEmpty();
             },
             [] {
                 fact("listed_devices", listed_names(firmware().get_discovery_screen()));
                 shoot_step("listed");
                 click_the_speaker();
             }},
            {"connected",
             [] { return firmware().get_connecting_screen()->get_message() == QLatin1String("Connection complete"); },
             [] {
                 shoot_step("connected");
                 invoke_action(firmware().get_connecting_screen()->get_continue_button());
             }},
            {"choose", [] { return view_shown("firmware_update/FirmwareUpdate.qml") && shown_file_dialog() != nullptr; },
             [] {
                 fact("dialog_title", file_dialog()->property("title").toString());
                 // The file is written while the arguments are worked out, so it exists before its
                 // path is typed and accepted.
                 type_and_accept(shown_file_dialog(), prepare_update());
             }},
            {"updating", [] { return updater()->get_status_message().startsWith("Update in progress."); },
             [] {
                 // The condition compares only the start of the status, as more text may follow
                 // it; the fact keeps the whole.
                 fact("updating_status", updater()->get_status_message());
                 shoot_step("updating");
             }},
            {"completed", [] { return prompt_open() && prompt_title() == "Firmware update complete"; },
             [] {
                 prompt_facts("completed");
                 fact("completed_status", updater()->get_status_message());
                 // By now the speaker has been replaced, so this is the version given at the
                 // restart, 0.2.7268 in place of 0.2.7000.
                 fact("device_version", QString::fromStdString(sp().value("IDS")));
                 // Both sides are read from the one connected speaker, which holds the values of
                 // its partner under the "r" names.
                 fact("left_erased", QString::fromStdString(sp().value("lPRGS0")));
                 fact("right_erased", QString::fromStdString(sp().value("rPRGS0")));
                 fact("missed_listings", sp().backend->missed());
                 shoot_step("completed");
                 answer_prompt("prompt_primary");
             }},
            {"home", [] { return at_launch() && !prompt_open(); },
             [] {
                 shoot_step("home");
                 main_window()->close();
             }},
        };
    };
    return s;
}

}  // namespace

// Both scenarios share the one speaker from sp(), and its restart flag is never reset, so each is
// meant for a process of its own.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv, {{"pairing_apply", pairing_apply()}, {"firmware_update", firmware_update()}});
}
