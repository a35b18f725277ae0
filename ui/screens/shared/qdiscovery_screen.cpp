/*
 * Lists the devices found by the core's discovery and starts a connection to the one chosen.
 * Constructors for the modes supply a text, a device filter and a callback that switches the mode
 * to CONNECTING. activate opens a run with a fresh sink and queues its start; reports then arrive
 * on the GUI thread and change devices_. deactivate queues the cancel, empties the sink and clears
 * the list. connect_to records the chosen device in the back end, the shared device information
 * and the document before it changes state, since the connecting step reads them.
 */
#include "ui/screens/shared/qdiscovery_screen.h"

#include <array>
#include <utility>

#include "file_management/file.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

// Delegates to the constructor that takes a state, which qreconnecting_to_screen uses as well.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qrun_qor_controller&, qt_device_information& device)
    : qdiscovery_screen(back_end, RUN_QOR_STATE::DISCOVERY, device) {}

// The unused controller parameter picks the overload. The callback captures the back end by
// reference, so the back end must outlive the screen.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qrun_quick_measure_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY),
      device_(device),
      prompt_(back_end.get_prompt()),
      back_button_(this, tr("Back")) {
    init(tr("To get started with Quick Measure, please choose a device from the column to the left. If QOR "
            "discovers no devices, check to make sure your computer is on the same network as your your computer "
            "using a USB cable. Make sure that the devices are plugged in and turned on.\r\n\r\nBefore continuing be "
            "sure to disconnect any IP or RS-232 control systems."),
         {false, false, true}, [&back_end] {
             back_end.set_current_quick_measure_state(QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING);
         });
}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qreset_equalization_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::DISCOVERY),
      device_(device),
      prompt_(back_end.get_prompt()),
      back_button_(this, tr("Back")) {
    init(tr("Please chose from the column to the left the device in which you wish to remove QOR Setting from. If "
            "QOR discovers no devices, check to make sure your computer is on the same network as your devices or "
            "that a device is connected to Make sure that the devices are plugged in and turned on."),
         {false, false, true}, [&back_end] {
             back_end.set_current_reset_equalization_state(
                 RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::CONNECTING);
         });
}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qfirmware_update_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::DISCOVERY),
      device_(device),
      prompt_(back_end.get_prompt()),
      back_button_(this, tr("Back")) {
    init(tr("To perform a firmware update using QOR, please choose a device from the column to the left. If QOR "
            "discovers no compatible devices, check to make sure your computer is on the same network as your QOR "
            "firmware updateable devices or that an QOR firmware updateable is connected to your computer using a "
            "USB cable. Make sure that the devices are plugged in and turned on."),
         {true, false, false}, [&back_end] {
             back_end.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::CONNECTING);
         });
}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qpairing_tool_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::DISCOVERY),
      device_(device),
      prompt_(back_end.get_prompt()),
      back_button_(this, tr("Back")) {
    init(tr("\nPlease chose from the column to the left the device in which you wish to pair. If QOR discovers no "
            "devices, check to make sure your device is connected to your computer using a USB cable.\n\nAll Tallow "
            "55K speakers start as a \"Left\" speaker from the factory and are automatically looking to pair with a "
            "\"Right\" speaker.  To set up a pair of 55K to run QOR on, you need to set one up as a \"Right\" "
            "speaker.  Speakers can only be paired if they also share the same name.  \n\nWhen pairing multiple sets "
            "of 55Ks, you will need to use a different name for the additional pairs of speakers. You can custom "
            "name your Tallow 55K speakers up to 14 characters, as long as it matches the speaker that it is "
            "intended to pair with.\n\nIf using an odd number of speakers (ex: one as a center channel), follow the "
            "steps below but rename it to something different in the pairing menu so it won't attempt to pair with "
            "the \"Right\" speaker. \n\n1. Connect both speakers to AC power\n2. Connect your laptop to the speaker "
            "you placed in the \"Right\" position using the provided USB cable\n3. Click on the 55K speaker icon\n4. "
            "From the drop down menu set the \"Type\" to be \"Right\" \n5. Click \"Apply Changes\"\n"),
         {false, true, false}, [&back_end] {
             back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::CONNECTING);
         });
}

// No filter flag is set here, so passes accepts whatever discovery reports, demo devices included.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qdata_terminal_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DISCOVERY),
      device_(device),
      prompt_(back_end.get_prompt()),
      back_button_(this, tr("Back")) {
    init(tr("Please chose from the column to the left the device in which you wish to control. If QOR discovers no "
            "devices, check to make sure your computer is on the same network as your devices or that a device is "
            "connected to Make sure that the devices are plugged in and turned on."),
         {false, false, false}, [&back_end] {
             back_end.set_current_data_terminal_state(DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::CONNECTING);
         });
}

// The state says where this screen belongs, not where it leads: both DISCOVERY and RECONNECTING_TO
// go on to CONNECTING.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, RUN_QOR_STATE state, qt_device_information& device)
    : qscreen_base(back_end, state), device_(device), prompt_(back_end.get_prompt()), back_button_(this, tr("Back")) {
    init(tr("To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, "
            "check to make sure your computer is on the same network as your QOR compatible devices or that an QOR "
            "compatible device is connected to your computer using a USB cable. Make sure that the devices are "
            "plugged in and turned on.\r\n\r\nBefore continuing be sure to disconnect any IP or RS-232 control "
            "systems."),
         {false, false, true}, [&back_end] { back_end.set_current_run_qor_state(RUN_QOR_STATE::CONNECTING); });
}

// Callbacks of a running discovery share the sink and may outlive the screen; the cleared pointer
// turns their reports into no-ops.
qdiscovery_screen::~qdiscovery_screen() {
    if (sink_) {
        sink_->screen = nullptr;
    }
}

// Shared tail of the constructors: it stores what differs between the modes and wires up the Back
// button. Nothing is searched for until activate.
void qdiscovery_screen::init(QString message, device_filter filter, std::function<void()> on_device_chosen) {
    message_ = std::move(message);
    filter_ = filter;
    on_device_chosen_ = std::move(on_device_chosen);
    back_button_.connect_action(&qdiscovery_screen::back_button_clicked, this);
}

void qdiscovery_screen::activate() {
    // connect_to and back_button_clicked disable the button on the way out, so it has to be
    // enabled again when the screen is shown once more.
    if (!back_button_.get_enabled()) {
        back_button_.set_enabled(true);
    }
    devices_.clear();
    // A run's reports reach only the screen of that run: a report still on its way from a run
    // that has ended finds its sink emptied.
    if (sink_) {
        // The old callbacks keep their own reference to this sink, so replacing sink_ without
        // clearing the pointer would let them add devices to the new list.
        sink_->screen = nullptr;
    }
    sink_ = std::make_shared<sink>();
    sink_->screen = this;
    // Builds a callback that carries the sink rather than the screen. The pointer is checked on
    // the GUI thread, where activate and deactivate change it, so the check and the call cannot be
    // split by a change of screen.
    auto on_gui = [](std::shared_ptr<sink> s, void (qdiscovery_screen::*member)(std::shared_ptr<qor::dev_info_t>)) {
        return [s, member](std::shared_ptr<qor::dev_info_t> device) {
            if (!context::main_thread) {
                return;
            }
            context::main_thread->run_sync([s, member, device] {
                if (s->screen) {
                    (s->screen->*member)(device);
                }
            });
        };
    };
    auto found = on_gui(sink_, &qdiscovery_screen::item_found);
    auto updated = on_gui(sink_, &qdiscovery_screen::item_updated);
    auto lost = on_gui(sink_, &qdiscovery_screen::item_lost);
    // Separate from on_gui because it takes an error code instead of a device and posts with run
    // rather than run_sync.
    auto failed = [s = sink_](qor::discovery_and_query_proc::err_t code) {
        if (!context::main_thread) {
            return;
        }
        context::main_thread->run([s, code] {
            if (s->screen) {
                s->screen->error(code);
            }
        });
    };
    // Made here, on the GUI thread, where every other screen asks for it: the library makes it
    // on first use without a lock of its own.
    qor::discovery_and_query_proc* proc = get_back_end().get_discovery();
    // Without a procedure the screen stays usable with an empty list, and Back still works.
    if (!proc) {
        return;
    }
    // Everything the queued start needs is captured by value, because activate returns without
    // waiting for it. Start and cancel both pass through the library gate.
    dispatcher()->async_impl([gate = get_back_end().get_library_gate(), proc, found, updated, lost, failed] {
        gate->run([&] { proc->start_discovery(found, updated, lost, failed, [] {}); });
    });
}

// Safe to repeat: the first call resets sink_, so a second one queues no further cancel and just
// clears an empty list.
void qdiscovery_screen::deactivate() {
    if (sink_) {
        // Through the dispatcher, behind the start that activate queued there, so that a quick
        // leave never cancels before the run has started.
        if (qor::discovery_and_query_proc* proc = get_back_end().get_discovery()) {
            dispatcher()->async_impl([gate = get_back_end().get_library_gate(), proc] {
                gate->run([proc] { proc->cancel(); });
            });
        }
        // Emptied at once, without waiting for the queued cancel, so devices reported in between
        // do not reach a list that has been left.
        sink_->screen = nullptr;
        sink_.reset();
    }
    devices_.clear();
}

// All flags that are set must be met, and an empty filter accepts everything. Demo devices fail
// the firmware and pairing checks but may pass the correction check if they support it.
bool qdiscovery_screen::passes(const device_filter& filter, const qor::dev_info_t& device) {
    if (filter.only_firmware_updatable && !(device.supports_firmware_update() && !device.is_demo())) {
        return false;
    }
    if (filter.only_correctable && !device.supports_correction()) {
        return false;
    }
    if (filter.only_pairable && !(device.supports_pairing() && !device.is_demo())) {
        return false;
    }
    return true;
}

void qdiscovery_screen::item_found(std::shared_ptr<qor::dev_info_t> device) {
    // A rejected device gets no row, so later updates or losses reported for it find nothing to
    // change.
    if (!device || !passes(filter_, *device)) {
        return;
    }
    // Demo devices above the real ones, the latest first; real ones in the order found.
    const int position = device->is_demo() ? 0 : devices_.count();
    const std::array<std::shared_ptr<qor::dev_info_t>, 1> one{std::move(device)};
    devices_.insert(position, one.begin(), one.end());
}

// Finds a row by object identity, not by name or serial number, so an update or loss has to carry
// the same object as the find did. The result is -1 if there is none, which includes a null
// device.
int qdiscovery_screen::row_of(const qor::dev_info_t* device) const {
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        if (devices_[i]->cpp().get() == device) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void qdiscovery_screen::item_updated(std::shared_ptr<qor::dev_info_t> device) {
    const int row = row_of(device.get());
    if (row >= 0) {
        // The row keeps its place and its handle; just the device in it is set again. The filter
        // is not applied a second time.
        devices_[static_cast<std::size_t>(row)]->set_cpp(std::move(device));
    }
}

void qdiscovery_screen::item_lost(std::shared_ptr<qor::dev_info_t> device) {
    const int row = row_of(device.get());
    if (row >= 0) {
        // The range is half-open: for row 2 it is 2 to 3, which removes that one entry.
        devices_.erase(row, row + 1);
    }
}

// Gives the prompt's title and message for a code; a code without a case yields two empty strings.
std::pair<QString, QString> qdiscovery_screen::error_texts(qor::discovery_and_query_proc::err_t code) {
    switch (code) {
        case qor::discovery_and_query_proc::network_error:
            return {tr("Network Error"), tr("A network error has occurred. Please check your network connections.")};
        case qor::discovery_and_query_proc::connection_failed:
            return {tr("Connection Error"), tr("Unable to connect to the device")};
        case qor::discovery_and_query_proc::internal_error:
            return {tr("Internal Error"), tr("An internal error has occurred")};
        case qor::discovery_and_query_proc::update_failed:
            return {tr("Update Error"), tr("Unable to update the device")};
        default:
            return {};
    }
}

void qdiscovery_screen::error(qor::discovery_and_query_proc::err_t code) {
    auto [title, message] = error_texts(code);
    // The posted lambda takes the prompt and texts instead of `this`, so it still works if the
    // screen has gone by the time it runs.
    qprompt* prompt = prompt_;
    if (!context::main_thread) {
        return;
    }
    context::main_thread->run([prompt, title = std::move(title), message = std::move(message)] {
        prompt->display_async_ok_prompt(title, message, [] {});
    });
}

// Order matters here: target, shared identity and document are filled in first, and the state
// change comes last, because the connecting step reads the target and the document's device names.
void qdiscovery_screen::connect_to(qt_device_handle* handle) {
    if (!handle || !handle->cpp()) {
        return;
    }
    // Blocks Back once a device is chosen, so that it cannot compete with the change to
    // CONNECTING.
    if (back_button_.get_enabled()) {
        back_button_.set_enabled(false);
    }
    // A separate reference keeps the device alive even if leaving the screen clears devices_ and
    // the handles in it.
    const std::shared_ptr<qor::dev_info_t> chosen = handle->cpp();
    get_back_end().set_target(chosen);
    qor::device_information identity{chosen->friendly_name(), chosen->model_name(), chosen->brand_name(),
                                     chosen->serial_number()};
    // Copied here first, because the document takes over the same value by move two lines below.
    device_.identity = identity;
    emit device_.changed();
    get_file().accept_and_update_device_info(std::move(identity));
    if (on_device_chosen_) {
        on_device_chosen_();
    }
}

void qdiscovery_screen::back_button_clicked() {
    // Disabled before leaving so that a second click does not go back two screens; activate
    // enables it again.
    if (back_button_.get_enabled()) {
        back_button_.set_enabled(false);
    }
    get_back_end().previous_screen();
}

}  // namespace qor3_qml_cpp
