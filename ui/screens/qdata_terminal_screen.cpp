/*
 * Registers a screen under the DATA_TERMINAL state of the data terminal mode; activating and
 * deactivating it do nothing, and the controller argument is not kept.
 */
#include "ui/screens/qdata_terminal_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qdata_terminal_screen::qdata_terminal_screen(back_end_base& back_end, qdata_terminal_controller&)
    : qscreen_base(back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::DATA_TERMINAL) {}

void qdata_terminal_screen::activate() {}

void qdata_terminal_screen::deactivate() {}

}  // namespace qor3_qml_cpp
