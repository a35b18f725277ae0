#pragma once
// What the main window shows in each state of the back-end: whether it is shown at all, which
// menu items are enabled, whether the welcome background and the Save As dialog are up, and the
// view that each mode's loader holds for a step. The window only binds to these; the back-end
// publishes them as properties.

#include <QString>

#include "ui/qml_types/qml_enums.h"

namespace qor3_qml_cpp::main_window {

using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using QUICK_MEASURE_STATE = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RESET_EQUALIZATION_STATE = RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
using FIRMWARE_UPDATE_STATE = FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
using PAIRING_TOOL_STATE = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
using DATA_TERMINAL_STATE = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// The mode and the step of every mode, as the back-end holds them.
struct shown_state {
    APP_STATE state = APP_STATE::INVALID;
    RUN_QOR_STATE run_qor = RUN_QOR_STATE::DISCOVERY;
    QUICK_MEASURE_STATE quick_measure = QUICK_MEASURE_STATE::DISCOVERY;
    RESET_EQUALIZATION_STATE reset_equalization = RESET_EQUALIZATION_STATE::DISCOVERY;
    FIRMWARE_UPDATE_STATE firmware_update = FIRMWARE_UPDATE_STATE::DISCOVERY;
    PAIRING_TOOL_STATE pairing_tool = PAIRING_TOOL_STATE::DISCOVERY;
    DATA_TERMINAL_STATE data_terminal = DATA_TERMINAL_STATE::DISCOVERY;
};

// Hidden while the mode is chosen (the mode window is up then) and before the first mode.
// CLOSING is never announced, so it keeps the window as it was while it closes.
bool window_shown(APP_STATE state);
// "Open": on the launch screen, and in the wizard except while it connects, calculates,
// uploads or opens a file.
bool open_enabled(const shown_state& s);
// "Save" and "Save As": in the wizard from the configuration step on.
bool save_enabled(const shown_state& s);
// "Close": anywhere in the wizard.
bool close_enabled(const shown_state& s);
// The "Tools" menu and its items: on the launch screen only.
bool tools_shown(const shown_state& s);
// The welcome picture behind the device-finding steps, the launch screen and every step of
// the reset.
bool background_shown(const shown_state& s);
// The Save As dialog, while the back-end asks for it in the wizard or on the launch screen.
bool save_as_dialog_shown(const shown_state& s, bool show_save_as);

// The view of a step, relative to views/windows/; empty for a step its loader does not know.
QString run_qor_view(RUN_QOR_STATE step);
QString quick_measure_view(QUICK_MEASURE_STATE step);
QString reset_equalization_view(RESET_EQUALIZATION_STATE step);
QString firmware_update_view(FIRMWARE_UPDATE_STATE step);
QString pairing_tool_view(PAIRING_TOOL_STATE step);
QString data_terminal_view(DATA_TERMINAL_STATE step);
inline QString launch_view() { return QStringLiteral("../launch/Launch.qml"); }
// What a loader shows for a step it does not know: a view the bundle does not hold.
inline QString missing_view() { return QStringLiteral("../Error.qml"); }

}  // namespace qor3_qml_cpp::main_window
