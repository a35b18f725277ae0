/*
 * Takes the prompt from the back-end, then makes the discovery, connecting and pairing screens.
 * Each gets the back-end and this controller, and discovery also gets device_.
 */
#include "ui/shell/qpairing_tool_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qpairing_tool_controller::qpairing_tool_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    pairing_tool_screen_ = std::make_unique<qpairing_tool_screen>(back_end, *this);
}

qpairing_tool_controller::~qpairing_tool_controller() = default;

}  // namespace qor3_qml_cpp
