// The tools that never list demo devices, in the real window over fakes: the firmware update on a
// loopback network device that takes the blocks, reboots and comes back with the new version, and
// the pairing tool on a scripted USB speaker.

#include <QFileDialog>
#include <QMetaEnum>
#include <QMetaObject>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "support/firmware_test_files.h"
#include "procedures/qor_lib.h"
#include "support/fakes/fake_finder.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/scripted_pairing_manager.h"
#include "support/fakes/test_dispatcher.h"
#include "support/fakes/updatable_device.h"
#include "support/gate.h"
#include "support/profiles/test_families.h"
#include "support/profiles/tool_test_profile.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/tools/qpairing_tool_screen.h"
#include "ui/screens/tools/qupdate_firmware_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
namespace dc = qor::mini_pals::discovery_and_connection;

qor3_qml_cpp::back_end& b() { return walk::back(); }

// The friendly names a discovery screen lists, joined by "|".
QString listed_names(const qor3_qml_cpp::qdiscovery_screen* screen) {
    // The names keep the order of the rows, and a single row gives its name with no separator.
    // With no rows the result is empty, which the "listed" steps use as their sign that discovery
    // has found nothing yet.
    QStringList names;
    for (const auto& row : screen->device_rows()) names << row->friendly_name();
    return names.join(QLatin1Char('|'));
}

// A real click on the row of the device with that name.
void click_device(const QString& name) {
    // Matching is on the friendly name alone, so it must equal what the device announces: "Den"
    // for the loopback device, "Den Left" for the USB speaker. The name is passed a second time as
    // plain text beside the predicate.
    click_device_row([&name](const qor3_qml_cpp::qt_device_handle& d) { return d.friendly_name() == name; }, name);
}

// Whether a prompt opened from the moment this is first called.
bool& prompt_seen() {
    static bool seen = false;
    return seen;
}
// Both tools' "launch" steps call this before the tool is opened, so a prompt during discovery or
// connecting is caught even if it has closed again by the time the flag is read. The flag is set
// but never cleared, and a second call would connect a second handler. The static context object
// keeps the connection in place after this function returns.
void watch_prompts() {
    static QObject context;
    QObject::connect(b().get_prompt(), &qor3_qml_cpp::qprompt::active_changed, &context, [] {
        if (b().get_prompt()->get_active()) prompt_seen() = true;
    });
}

QString state_name(APP_STATE s) {
    return QString::fromLatin1(QMetaEnum::fromType<APP_STATE>().valueToKey(static_cast<int>(s)));
}

// What happened from trace_changes() on: the screen's status texts, "busy"/"idle" and the
// application states entered, joined by "|".
QString& trace() {
    // Entries are only appended, each followed by "|", so a trace ends with a separator. Nothing
    // resets it between readings; one scenario per process keeps runs apart.
    static QString t;
    return t;
}
// Recording starts at the call, so the step that makes it decides what the trace leaves out. The
// three kinds of entry share one string in the order their signals arrive, which lets a trace
// show, for example, whether the screen went idle before the application state changed.
template <class Screen>
void trace_changes(Screen* screen) {
    // Being a static in a template, this is one object for each screen type. It outlives the
    // calling step, so the connections last beyond it.
    static QObject context;
    QObject::connect(screen, &Screen::status_message_changed, &context,
                     [screen] { trace() += screen->get_status_message() + "|"; });
    QObject::connect(screen, &qor3_qml_cpp::qscreen_base::busy_changed, &context,
                     [screen] { trace() += (screen->get_busy() ? "busy|" : "idle|"); });
    QObject::connect(&b(), &qor3_qml_cpp::back_end_base::current_state_changed, &context,
                     [] { trace() += state_name(b().get_current_state()) + "|"; });
}

// ---- the firmware update ---------------------------------------------------------------------
constexpr std::uint32_t product = 0x51;
// The product and variant go both into the model's firmware manager and into the header of the
// prepared file, so the two agree. Mind the order: the manager takes variant then product with
// other arguments around them, while firmware_header takes the build number between the two.
constexpr std::uint32_t variant = 2;
const char* const device_name = "Den";

// The set-up asks for power with "PWR1"; its stop is "PWR0".
qor::firmware_manager::update_setup power_setup() {
    using mode = qor::basic_command::validate_mode;
    // The generators and the context are moved out to the caller, so each call has to make new
    // ones; keeping them in statics would leave the second update with null pointers.
    auto start = std::make_unique<qor::basic_command_generator>();
    start->emplace_command(mode::both, "power on", "PWR", "1");
    auto stop = std::make_unique<qor::basic_command_generator>();
    stop->emplace_command(mode::both, "power off", "PWR", "0");
    return {std::move(start), std::move(stop), std::make_unique<qor::base_firmware_update_context>()};
}

// One model for the whole process, allocated and never deleted, so the address given to
// install_test_family stays valid through shutdown. The code "FWU1" must match the one in the
// loopback device's identity. The null argument stands where pairing_model() passes its pairing
// manager: this model has a firmware side only.
tool_test_profile& updatable_model() {
    static auto* model = new tool_test_profile(
        std::make_unique<qor::base_firmware_manager>(qor::version_t{9, 0, 0}, "unused.upd", qor::version_t{1, 2, 34},
                                                     variant, product, 128, power_setup,
                                                     qor::base_firmware_manager_args{}),
        nullptr, qor::Brand::HOLMUND, "FWU1", "Update Sub");
    return *model;
}

// The loopback device's side of the update; the responder and the reboot wait run on threads of
// their own.
struct firmware_side {
    updatable_device device;
    // Set by the responder when the finishing request comes, and taken by the reboot wait on
    // another thread, hence the atomics here. The walk's own steps also read and set some of these
    // members while an update is running.
    std::atomic<bool> rebooting{false};
    std::atomic<int> refusing_rounds{0};
    std::atomic<int> blocks_seen{0};
    // The first block waits here while set.
    std::atomic<bool> hold_blocks{false};
    // Opened by the walk to let the held block go on. Until then the responder stays inside
    // firmware_reply and the device sends no answer to that block.
    gate blocks;
};
firmware_side& fw() {
    static firmware_side side;
    return side;
}

std::vector<reply_chunk> firmware_reply(const std::string& request) {
    auto& s = fw();
    // The order of the tests matters. The count goes up only for block requests, and it goes up
    // before the wait, so the cancel walk can see blocks_seen above 0 while the first block is
    // still held. Later blocks find the count at 1 or more and pass without waiting, even with
    // hold_blocks still set.
    if (request.rfind("PRGB0", 0) == 0 && s.blocks_seen++ == 0 && s.hold_blocks) {
        s.blocks.wait();
    }
    std::vector<reply_chunk> out;
    for (auto& line : s.device.answer(request)) out.push_back({line});
    // The answer to the finishing request was already made above, so it comes from the device as
    // it was before the change. The new version is stored before the reboot flag is raised, so
    // whoever reconnects after the reboot meets 1.2.34. The connection is not dropped here but in
    // the next call of the timing's sleep, which leaves this reply free to go out.
    if (request.rfind("PRGF01", 0) == 0) {
        std::lock_guard<std::mutex> lock(s.device.m);
        s.device.version = "1.2.34";
        s.rebooting = true;
    }
    return out;
}

// The reboot wait, a hundred times faster: the device drops its connection and refuses for a
// while, then takes connections again.
qor::firmware_update_timing quick_reboot() {
    // The requested length is ignored: each call takes about 10 ms and also moves the simulated
    // reboot on by one round. The reboot therefore advances only while the update code is waiting,
    // and needs no timer of its own.
    qor::firmware_update_timing timing;
    timing.sleep = [](std::chrono::milliseconds) {
        auto& s = fw();
        // The exchange clears the flag as it reads it, so one finished update causes one reboot.
        // Refusing is switched on before the connection is dropped; the other way round, a quick
        // reconnect could slip in between and the device would never seem to be away.
        if (s.rebooting.exchange(false)) {
            walk::loopback_device()->set_refusing(true);
            walk::loopback_device()->drop_connection();
            // Worked through: this call sets 25 and sleeps 10 ms, the next 24 calls count down to
            // 1, and the 25th reaches 0 and lets connections in again. The device is thus away for
            // at least 250 ms. At 0 the first test of the branch below stops the count from going
            // negative.
            s.refusing_rounds = 25;
        } else if (s.refusing_rounds > 0 && --s.refusing_rounds == 0) {
            walk::loopback_device()->set_refusing(false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    return timing;
}

std::filesystem::path updates_folder() { return walk::config_folder().parent_path() / "firmware files"; }

// An update file carrying build 34, under the given name.
QString prepare_update(const std::string& name) {
    // Does nothing if the folder is already there, so it can be called before each file is
    // written.
    std::filesystem::create_directories(updates_folder());
    const auto path = updates_folder() / name;
    // Binary mode keeps the bytes as they are on platforms that translate line ends. The stream is
    // a temporary, so it is flushed and closed at the end of this statement, before the path is
    // handed to the dialog. The build in the header is 34 whatever the file name says, which the
    // wrong-build walk relies on.
    std::ofstream(path, std::ios::binary) << firmware_header(variant, 34, product) + sub_payload(640, 0x600DF00D);
    return QString::fromStdString(path.string());
}

qor3_qml_cpp::qfirmware_update_controller& firmware() { return *b().get_firmware_update_controller(); }
qor3_qml_cpp::qupdate_firmware_screen* updater() { return firmware().get_update_firmware_screen(); }
QObject* file_dialog() { return find_object(main_window(), QStringLiteral("firmware_file_dialog")); }
// The dialog belongs to the view, so it may not exist; a missing dialog counts as closed. This
// lets the steps ask at any time, also after the walk has gone back to the launch screen.
bool dialog_open() { return file_dialog() != nullptr && file_dialog()->property("visible").toBool(); }

// Shared by the four firmware scenarios, which add only their steps. main() builds the whole table
// of scenarios before the walk starts, so this function may only fill in settings. Whatever needs
// the running application belongs in the callbacks.
walk::scenario firmware_base() {
    walk::scenario s;
    // The name is the one click_device() looks for, and "FWU1" ties the device to the model
    // installed below.
    s.settings.loopback_device = fake_device_identity{device_name, "FWU1", "FW0042", 0};
    s.settings.before_start = [] {
        // The library hands the registry the program's families when it is first made, which
        // would drop a test family installed before; so it is made once first.
        {
            // Its early log goes where the application's will.
            std::filesystem::create_directories(walk::log_folder());
            // Locals are destroyed in reverse order, so the library goes before the dispatcher it
            // was given, and both are gone at the closing brace, before the test family is
            // installed.
            test_dispatcher dispatcher;
            auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", walk::log_folder().string());
        }
        install_test_family(&updatable_model());
    };
    s.settings.procedures.firmware_update_timing = quick_reboot();
    return s;
}

// Launch, the mode's device list with the loopback device alone, the connecting step, and the
// file dialog.
std::vector<step> reach_dialog() {
    // Each step has a name, a condition to wait for and an action for when it holds. The
    // conditions look at what is shown or reported rather than at elapsed time, so a slow machine
    // only makes the walk longer. The responder is set in the first step, before the tool is
    // opened and can talk to the device.
    return {
        {"launch", [] { return at_launch(); },
         [] {
             walk::loopback_device()->set_responder(firmware_reply);
             watch_prompts();
             shoot_step("launch");
             click_item("launch_firmware_update");
         }},
        {"listed",
         [] { return view_shown("shared/Discovery.qml") && !listed_names(firmware().get_discovery_screen()).isEmpty(); },
         [] {
             fact("listed_devices", listed_names(firmware().get_discovery_screen()));
             shoot_step("listed");
             click_device(QString::fromLatin1(device_name));
         }},
        {"connected",
         [] { return firmware().get_connecting_screen()->get_message() == QLatin1String("Connection complete"); },
         [] {
             fact("connecting_prompt_seen", prompt_seen());
             shoot_step("connected");
             invoke_action(firmware().get_connecting_screen()->get_continue_button());
         }},
        {"dialog", [] { return view_shown("firmware_update/FirmwareUpdate.qml") && dialog_open(); },
         [] {
             fact("dialog_title", file_dialog()->property("title").toString());
             fact("dialog_filters", file_dialog()->property("nameFilters").toStringList().join(QLatin1Char('|')));
             fact("dialog_busy", updater()->get_busy());
             // Tracing begins with the file dialog open and nothing chosen, so the trace covers
             // the update or its cancelling but not discovery and connecting.
             trace_changes(updater());
         }},
        {"dialog drawn", [] { return true; }, [] { shoot_screen(walk::shots(), "dialog"); }},
    };
}

// The dialog the platform shows for the view's file dialog here: the toolkit's own file dialog
// window, in which the walk types the file's path and presses Open as the user would.
std::vector<step> choose_in_dialog(std::function<QString()> prepare) {
    // The preparation is passed as a function because it must run when the file is chosen, not
    // when the list of steps is built. It writes the update file, and the cancel walk also uses it
    // to set its hold.
    return {
        {"choose", [] { return shown_file_dialog() != nullptr; },
         [prepare] {
             QFileDialog* d = shown_file_dialog();
             // If the path could not be typed and accepted, the step ends here and the fact below
             // is missing from the results.
             if (!type_and_accept(d, prepare())) return;
             fact("dialog_open_after_accept", d->isVisible());
         }},
    };
}

// The full update: the file's name, its header and the model's version all say 1.2.34, the device
// takes the blocks, reboots, and is found again with the new version.
walk::scenario firmware_update() {
    walk::scenario s = firmware_base();
    s.steps = [] {
        auto steps = reach_dialog();
        for (auto& st : choose_in_dialog([] { return prepare_update("den v1.2.34.upd"); })) steps.push_back(st);
        // Only the start of the status is compared, so text after "Update in progress." does not
        // matter. The facts are read while the update is still running.
        steps.push_back({"updating", [] { return updater()->get_status_message().startsWith("Update in progress."); },
                         [] {
                             fact("chosen_path", updater()->get_update_file_path());
                             fact("footer_path", item_property("firmware_update_file", "text").toString());
                             fact("dialog_after_accept", dialog_open());
                             fact("updating_status", updater()->get_status_message());
                             shoot_step("updating");
                         }});
        // The title is checked as well as the prompt being open, so a different prompt does not
        // pass for success. The trace is read before the prompt is answered, so it ends with the
        // update and leaves out the return to the launch screen.
        steps.push_back({"completed", [] { return prompt_open() && prompt_title() == "Firmware update complete"; },
                         [] {
                             prompt_facts("completed");
                             fact("completed_status", updater()->get_status_message());
                             fact("completed_cancel", updater()->get_cancel_button()->get_enabled());
                             fact("completed_trace", trace());
                             shoot_step("completed");
                             answer_prompt("prompt_primary");
                         }});
        steps.push_back({"home", [] { return at_launch() && !prompt_open(); },
                         [] {
                             // Read from the simulated device, not from the screens. It says
                             // 1.2.34 once the finishing request has reached firmware_reply.
                             fact("device_version", QString::fromStdString(fw().device.version));
                             fact("blocks", fw().device.blocks);
                             shoot_step("home");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// Cancelling in the middle of a block. The device holds its answer to the first block, so the
// state between the click on cancel and the end of the update lasts long enough to be read and
// drawn.
walk::scenario firmware_cancel() {
    walk::scenario s = firmware_base();
    s.steps = [] {
        auto steps = reach_dialog();
        for (auto& st : choose_in_dialog([] {
                 // Set before the path is accepted, since the update can send its first block soon
                 // after. Set later, the block might already have been answered and the update
                 // could run to its end before the cancel click.
                 fw().hold_blocks = true;
                 return prepare_update("den v1.2.34.upd");
             })) {
            steps.push_back(st);
        }
        // Waits for the device to have received a block, not for a status text. From here the
        // responder is inside the gate, and the update cannot get past this block until the gate
        // is opened.
        steps.push_back({"updating", [] { return fw().blocks_seen > 0; },
                         [] {
                             fact("updating_cancel", updater()->get_cancel_button()->get_enabled());
                             shoot_step("updating");
                             click_item("firmware_update_cancel");
                         }});
        steps.push_back({"cancelling", [] { return updater()->get_cancel_button()->get_loading(); },
                         [] {
                             fact("cancelling_state", state_name(b().get_current_state()));
                             fact("cancelling_busy", updater()->get_busy());
                             shoot_step("cancelling");
                             // The facts and the picture come first, because once the gate opens
                             // the update may finish cancelling at once. Without this call the
                             // block would never be answered.
                             fw().blocks.open();
                         }});
        steps.push_back({"home", [] { return at_launch(); },
                         [] {
                             // Read only after the launch screen is back, so unlike the completed
                             // update's trace this one includes the way home. The version beside
                             // it changes only on the finishing request, so it shows whether the
                             // update was cut short.
                             fact("cancel_trace", trace());
                             fact("cancelled_version", QString::fromStdString(fw().device.version));
                             shoot_step("home");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// The file is named 1.2.35 but its header carries build 34, and the model's version is 1.2.34, so
// the name disagrees with both.
walk::scenario firmware_wrong_build() {
    walk::scenario s = firmware_base();
    s.steps = [] {
        auto steps = reach_dialog();
        for (auto& st : choose_in_dialog([] { return prepare_update("den v1.2.35.upd"); })) steps.push_back(st);
        // Waits for whatever prompt opens and records what it says, so an unexpected message shows
        // up in the facts instead of as a step that never comes.
        steps.push_back({"failed", [] { return prompt_open(); },
                         [] {
                             prompt_facts("failed");
                             shoot_step("failed");
                             answer_prompt("prompt_primary");
                         }});
        steps.push_back({"home", [] { return at_launch() && !prompt_open(); },
                         [] {
                             // The device's own count of blocks, which shows whether anything was
                             // sent before the update failed.
                             fact("failed_blocks", fw().device.blocks);
                             shoot_step("home");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// Closing the file dialog without choosing a file should lead back to the launch screen; the facts
// show whether a procedure exists and whether the dialog is still open.
walk::scenario firmware_reject() {
    walk::scenario s = firmware_base();
    s.steps = [] {
        auto steps = reach_dialog();
        // Rejects the view's own dialog object by method name, and does not go through the toolkit
        // window that choose_in_dialog() types into. The condition can be plain true because
        // reach_dialog() has already waited for the dialog.
        steps.push_back({"reject", [] { return true; }, [] { QMetaObject::invokeMethod(file_dialog(), "reject"); }});
        steps.push_back({"home", [] { return at_launch(); },
                         [] {
                             fact("rejected_procedure", updater()->has_procedure());
                             fact("rejected_dialog", dialog_open());
                             shoot_step("home");
                             main_window()->close();
                         }});
        return steps;
    };
    return s;
}

// ---- the pairing tool ----------------------------------------------------------------------------
tool_test_profile& pairing_model() {
    // The counterpart of updatable_model(): no firmware manager, but a pairing manager. It also
    // lives until the process ends, and its code "PAIR" must match the one announce_speaker()
    // gives.
    static auto* model = new tool_test_profile(nullptr, std::make_unique<scripted_pairing_manager>(),
                                               qor::Brand::HOLMUND, "PAIR", "Pair Speaker");
    return *model;
}

// A wireless speaker on USB: it answers the pairing queries from its state and takes the changes.
struct speaker_side {
    // Guards the strings and the request list, which the connection's callback changes and the
    // walk reads. The tone's hold, count and gate stay outside it.
    std::mutex m;
    std::string paired = "1";
    std::string side = "L";
    // The name is kept with its leading spaces, here 6 spaces and 8 letters for 14 characters, and
    // a rename is stored just as it was sent.
    std::string name = "      Den Left";
    std::string tone_on = "0";
    std::vector<std::string> requests;
    std::atomic<bool> hold_tone{false};
    std::atomic<int> tones_started{0};
    gate tone;

    std::vector<std::string> answer(const std::string& r) {
        // Matches a tone being switched on for either side, such as "lTSS1": one letter for the
        // side, "TSS", then "1". The count rises before the wait, so the walk can tell that a held
        // tone has arrived. The wait comes before the lock is taken; otherwise value() would block
        // the walk for as long as the tone is held.
        if (r.size() == 5 && r.substr(1, 3) == "TSS" && r[4] == '1') {
            ++tones_started;
            if (hold_tone) tone.wait();
        }
        std::lock_guard<std::mutex> lock(m);
        requests.push_back(r);
        if (r == "IDS?") return {"IDS1.0.0;"};
        // Must come before the next test, which looks only at the length and the letters "TSS".
        // The query "lTSS?" would pass it too and set the tone state to "?". With the tone off the
        // answer is "lTSS0;".
        if (r == "lTSS?" || r == "rTSS?") return {r.substr(0, 4) + tone_on + ";"};
        // There is no return here: after the state is stored, the request falls through to the
        // last line and is echoed, so "lTSS1" gets "lTSS1;".
        if (r.size() == 5 && r.substr(1, 3) == "TSS") tone_on = r.substr(4);
        if (r == "BTPAIR?") return {"BTPAIR" + paired + ";"};
        if (r == "CHAN?") return {"CHAN" + side + ";"};
        // The exact query has to be answered before the prefix test for "IDF" below, or asking for
        // the name would rename the speaker to "?".
        if (r == "IDF?") return {"IDF" + name + ";"};
        // "CHANR" stores "R". Side and name changes return an empty list, so they get no reply
        // line, unlike the tone commands.
        if (r == "CHANL" || r == "CHANR") {
            side = r.substr(4);
            return {};
        }
        if (r.rfind("IDF", 0) == 0) {
            name = r.substr(3);
            return {};
        }
        return {r + ";"};
    }
    // Takes the field as a member pointer and returns a copy made under the lock, so the caller
    // can use the text while the speaker goes on answering.
    std::string value(std::string speaker_side::*field) {
        std::lock_guard<std::mutex> lock(m);
        return this->*field;
    }
};
speaker_side& speaker() {
    static speaker_side s;
    return s;
}

// The same finder goes to the application through the settings and to announce_speaker(), so what
// the walk announces reaches the finder the application is using.
std::shared_ptr<fake_finder> usb_finder() {
    static auto finder = std::make_shared<fake_finder>();
    return finder;
}

void announce_speaker() {
    dc::hdevice_descriptor_t d;
    d.finder_index = 3;
    d.path = "usb-pair";
    d.friendly_name = "Den Left";
    d.code_name = "PAIR";
    d.serial_number = "PS0001";
    d.connection_type = dc::connection_type::usb;
    usb_finder()->announce(d);
}

qor3_qml_cpp::qpairing_tool_controller& pairing() { return *b().get_pairing_tool_controller(); }
qor3_qml_cpp::qpairing_tool_screen* pairer() { return pairing().get_pairing_tool_screen(); }
// There is no check here: index 0 is good only after the "cards" step has seen a count above 0.
// Within a card, the walks use row 0 as the name's text box, row 1 as the side selector and row 2
// as the paired row.
qor3_qml_cpp::qsettings_room_3d* card(int i) { return pairer()->get_settings_cards()->at(static_cast<std::size_t>(i)); }
qor3_qml_cpp::QPropertyInterfaceBase* row(int i) { return card(0)->get_settings()->at(static_cast<std::size_t>(i)); }

QString room_places(int i) {
    QStringList ids;
    for (const auto& id : card(i)->get_room()->get_speakers()) ids << QString::number(id.toInt());
    return ids.join(QLatin1Char(','));
}

walk::scenario pairing_base() {
    walk::scenario s;
    s.settings.before_start = [] {
        {
            // Its early log goes where the application's will.
            std::filesystem::create_directories(walk::log_folder());
            test_dispatcher dispatcher;
            auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", walk::log_folder().string());
        }
        install_test_family(&pairing_model());
        auto clock = std::make_shared<fake_clock>();
        // Each connect makes a new connection, but they all answer from the one speaker(), so a
        // name or side that was changed survives a reconnect. The clock is shared by them as well.
        // The terminator is stripped first because answer() compares whole requests and their
        // lengths.
        usb_finder()->on_connect = [clock](const dc::hdevice_descriptor_t&) {
            auto c = std::make_shared<scripted_connection>(clock);
            c->on_send = [](std::string_view sent) { return speaker().answer(without_terminator(sent)); };
            return c;
        };
    };
    s.settings.finders = [](dc::finder_config& config) {
        config.usb = [](std::size_t) -> std::shared_ptr<dc::device_finder> { return usb_finder(); };
    };
    // The pairing tool's waits return at once, which keeps the walk short. It also means that a
    // tone can be over almost as soon as it starts, so the scenarios that look at a playing tone
    // hold it with the gate.
    s.settings.procedures.pairing_tool_timing.sleep = [](std::chrono::milliseconds) {};
    return s;
}

// Launch, the list with the speaker, the connecting step, and the speaker's card drawn.
std::vector<step> reach_cards() {
    // The speaker is announced in the first step, before the tool is opened, so it is there for
    // the device list.
    return {
        {"launch", [] { return at_launch(); },
         [] {
             announce_speaker();
             watch_prompts();
             shoot_step("launch");
             click_item("launch_pairing_tool");
         }},
        {"listed",
         [] { return view_shown("shared/Discovery.qml") && !listed_names(pairing().get_discovery_screen()).isEmpty(); },
         [] {
             fact("listed_devices", listed_names(pairing().get_discovery_screen()));
             shoot_step("listed");
             click_device(QStringLiteral("Den Left"));
         }},
        {"connected",
         [] { return pairing().get_connecting_screen()->get_message() == QLatin1String("Connection complete"); },
         [] {
             fact("connecting_prompt_seen", prompt_seen());
             invoke_action(pairing().get_connecting_screen()->get_continue_button());
         }},
        {"cards",
         [] {
             // A card can be there while a refresh is still pending, so both are checked;
             // otherwise the facts could be read from a card about to be replaced.
             return view_shown("pairing_tool/PairingTool.qml") && pairer()->get_settings_cards()->count() > 0 &&
                    !pairer()->refresh_pending();
         },
         [] {
             fact("cards", pairer()->get_settings_cards()->count());
             fact("card_title", card(0)->get_title());
             fact("card_rows", card(0)->get_settings()->count());
             fact("card_places", room_places(0));
             fact("paired_label", row(2)->get_label());
             fact("paired_enabled", row(2)->get_enabled());
             fact("cards_status", pairer()->get_status_message());
             shoot_step("cards");
         }},
    };
}

// Edits the card, plays the tone, switches the side and then applies. The edits are made on the
// card's own settings, and the last facts come from the simulated speaker, so they show what was
// really sent to it.
walk::scenario pairing_apply() {
    walk::scenario s = pairing_base();
    s.steps = [] {
        auto steps = reach_cards();
        std::vector<step> more{
            {"renamed", [] { return true; },
             [] {
                 qobject_cast<qor3_qml_cpp::QPITextbox*>(row(0))->set_value(QStringLiteral("Kitchen"));
                 fact("renamed_title", card(0)->get_title());
                 shoot_step("renamed");
                 // The tone is held while the buttons are read: on a loaded machine an unheld tone
                 // could end, and the buttons come back, before the click returns.
                 speaker().hold_tone = true;
                 click_item("pairing_tool_play_tone");
                 fact("tone_loading", pairer()->get_play_tone_button()->get_loading());
                 fact("tone_apply_enabled", pairer()->get_apply_changes_button()->get_enabled());
                 // Opened only after both buttons have been read. The next step waits for "tone
                 // complete", which cannot come while the speaker holds its answer.
                 speaker().tone.open();
             }},
            {"tone", [] { return pairer()->get_status_message() == QLatin1String("tone complete"); },
             [] {
                 fact("tone_status", pairer()->get_status_message());
                 fact("tone_started", speaker().tones_started.load());
                 shoot_step("tone");
                 // Changes the side from the initial left to the selector's second entry. The room
                 // is read before the click on apply, so the fact shows the picture following the
                 // selector and not the speaker.
                 qobject_cast<qor3_qml_cpp::QPIStringListSelector*>(row(1))->set_index(1);
                 fact("right_places", room_places(0));
                 click_item("pairing_tool_apply");
             }},
            {"summary", [] { return prompt_open() && prompt_title() == QLatin1String("Changes Complete"); },
             [] {
                 prompt_facts("summary");
                 fact("summary_status", pairer()->get_status_message());
                 fact("summary_title", card(0)->get_title());
                 // Both values go through value() for its lock, since the connection's side may
                 // still be using the speaker. Reading them after the summary has appeared means
                 // the changes have been reported as done.
                 fact("speaker_name", QString::fromStdString(speaker().value(&speaker_side::name)));
                 fact("speaker_side", QString::fromStdString(speaker().value(&speaker_side::side)));
                 shoot_step("summary");
                 answer_prompt("prompt_primary");
             }},
            {"home", [] { return at_launch() && !prompt_open(); },
             [] {
                 shoot_step("home");
                 main_window()->close();
             }},
        };
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    return s;
}

// Leaves the tool by the header logo while a tone is held. It records the state and view during
// the wait, then lets the tone end and follows the way back to the launch screen.
walk::scenario pairing_leave_during_tone() {
    walk::scenario s = pairing_base();
    s.steps = [] {
        auto steps = reach_cards();
        std::vector<step> more{
            {"tone", [] { return true; },
             [] {
                 speaker().hold_tone = true;
                 click_item("pairing_tool_play_tone");
             }},
            {"playing", [] { return speaker().tones_started > 0; },
             [] {
                 trace_changes(pairer());
                 shoot_step("playing");
                 click_item("header_logo");
             }},
            {"held", [] { return pairer()->get_busy(); },
             [] {
                 fact("held_state", state_name(b().get_current_state()));
                 fact("held_view", current_view());
                 shoot_step("held");
                 // Opened after the held state has been recorded. Until then the speaker does not
                 // answer the tone request, so the tone cannot finish.
                 speaker().tone.open();
             }},
            {"home", [] { return at_launch(); },
             [] {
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

}  // namespace

// The keys are the names by which a scenario is asked for. All six are built here as arguments,
// before walk_main is entered, whichever one is to run; a new scenario needs an entry in this
// table.
int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {{"firmware_update", firmware_update()},
                            {"firmware_cancel", firmware_cancel()},
                            {"firmware_wrong_build", firmware_wrong_build()},
                            {"firmware_reject", firmware_reject()},
                            {"pairing_apply", pairing_apply()},
                            {"pairing_leave_during_tone", pairing_leave_during_tone()}});
}
