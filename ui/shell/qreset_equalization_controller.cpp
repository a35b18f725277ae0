/*
 * Makes the discovery, connecting and reset screens one after another, handing each a reference to
 * this half-built controller, whose getters return null for screens not yet made.
 */
#include "ui/shell/qreset_equalization_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qreset_equalization_controller::qreset_equalization_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    reset_equalization_screen_ = std::make_unique<qreset_equalization_screen>(back_end, *this);
}

qreset_equalization_controller::~qreset_equalization_controller() = default;

}  // namespace qor3_qml_cpp
