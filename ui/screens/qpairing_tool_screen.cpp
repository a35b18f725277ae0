/*
 * Places the pairing tool's own screen in the PAIRING_TOOL state; entering and leaving it do
 * nothing, and the constructor ignores the controller it is given.
 */
#include "ui/screens/qpairing_tool_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qpairing_tool_screen::qpairing_tool_screen(back_end_base& back_end, qpairing_tool_controller&)
    : qscreen_base(back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::PAIRING_TOOL) {}

void qpairing_tool_screen::activate() {}

void qpairing_tool_screen::deactivate() {}

}  // namespace qor3_qml_cpp
