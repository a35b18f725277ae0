/*
 * Builds the data terminal's discovery, connecting and terminal screens in that order. Discovery
 * alone is also given device_, which is already constructed when the constructor body runs.
 */
#include "ui/shell/qdata_terminal_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qdata_terminal_controller::qdata_terminal_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    data_terminal_screen_ = std::make_unique<qdata_terminal_screen>(back_end, *this);
}

qdata_terminal_controller::~qdata_terminal_controller() = default;

}  // namespace qor3_qml_cpp
