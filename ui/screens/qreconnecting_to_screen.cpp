/*
 * Reuses the wizard's device list under the RECONNECTING_TO state; choosing a device there leads
 * to CONNECTING, as in the wizard's DISCOVERY.
 */
#include "ui/screens/qreconnecting_to_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qreconnecting_to_screen::qreconnecting_to_screen(back_end_base& back_end, qrun_qor_controller&,
                                                 qt_device_information& device)
    : qdiscovery_screen(back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::RECONNECTING_TO, device) {}

}  // namespace qor3_qml_cpp
