/*
 * Makes the discovery, connecting and firmware update screens, in that order. The prompt is taken
 * from the back-end first, so prompt_ is set before a screen receives this controller.
 */
#include "ui/shell/qfirmware_update_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qfirmware_update_controller::qfirmware_update_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    update_firmware_screen_ = std::make_unique<qupdate_firmware_screen>(back_end, *this);
}

qfirmware_update_controller::~qfirmware_update_controller() = default;

}  // namespace qor3_qml_cpp
