/*
 * Registers the device list screen under the DISCOVERY state of one of six modes, chosen by the
 * type of the controller passed in. The controllers themselves are not stored; the device
 * information is, as a reference, so the object passed in must outlive the screen.
 */
#include "ui/screens/qdiscovery_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

// Delegates to the state-taking constructor instead of the base, so a derived wizard step and this
// one are built by the same path.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qrun_qor_controller&, qt_device_information& device)
    : qdiscovery_screen(back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::DISCOVERY, device) {}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qrun_quick_measure_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY), device_(device) {}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qreset_equalization_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::DISCOVERY),
      device_(device) {}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qfirmware_update_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::DISCOVERY), device_(device) {}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qpairing_tool_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::DISCOVERY), device_(device) {}

qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, qdata_terminal_controller&,
                                     qt_device_information& device)
    : qscreen_base(back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DISCOVERY), device_(device) {}

// Takes the state as a parameter so that a subclass can register under a different RUN_QOR_STATE;
// the public overload supplies DISCOVERY.
qdiscovery_screen::qdiscovery_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state,
                                     qt_device_information& device)
    : qscreen_base(back_end, state), device_(device) {}

void qdiscovery_screen::activate() {}

void qdiscovery_screen::deactivate() {}

}  // namespace qor3_qml_cpp
