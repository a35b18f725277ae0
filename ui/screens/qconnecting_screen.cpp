/*
 * Implements the connecting step shared by six modes, with one constructor for each mode's
 * controller type. The controller argument is unnamed and unused: its type alone picks the
 * overload, and with it the states handed to qsub_screen. After construction the modes share the
 * same handlers, which hold no mode-specific branch.
 */
#include "ui/screens/qconnecting_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::CONNECTING, sub_screen_options{0, 5, 0}) {}

// Passes the step's own state, then DISCOVERY, then MICROPHONE_SELECTION, where the overloads
// below name their tool's main state. The last two have the same enum type, so swapping them would
// still compile.
qconnecting_screen::qconnecting_screen(back_end_base& back_end, qrun_quick_measure_controller&)
    : qsub_screen(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING,
      QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY,
      QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::MICROPHONE_SELECTION, sub_screen_options{0, 5, 2}) {}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qreset_equalization_controller&)
    : qsub_screen(back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::CONNECTING,
      RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::DISCOVERY,
      RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::RESET_EQUALIZATION, sub_screen_options{0, 5, 2})
      {}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qfirmware_update_controller&)
    : qsub_screen(back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::CONNECTING,
      FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::DISCOVERY,
      FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE, sub_screen_options{0, 5, 2}) {}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qpairing_tool_controller&)
    : qsub_screen(back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::CONNECTING,
      PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::DISCOVERY,
      PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE::PAIRING_TOOL, sub_screen_options{0, 5, 2}) {}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qdata_terminal_controller&)
    : qsub_screen(back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::CONNECTING,
      DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DISCOVERY,
      DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DATA_TERMINAL, sub_screen_options{0, 5, 2}) {}

// Until the step's own work exists, it completes at once.
void qconnecting_screen::on_idle() {}

// Reports completion from inside the call, so no work of this step is left running when it
// returns.
void qconnecting_screen::do_work() { event_completed(); }

// Cancel is granted at once, since there is no pending work to wait for.
bool qconnecting_screen::do_request_cancel() { return true; }

void qconnecting_screen::on_exit() {}

}  // namespace qor3_qml_cpp
