/*
 * Runs the RESET_EQUALIZATION state as a sub-screen that reports completion as soon as its work
 * starts, with LAUNCH passed for both neighbouring states.
 */
#include "ui/screens/qreset_equalization_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qreset_equalization_screen::qreset_equalization_screen(back_end_base& back_end, qreset_equalization_controller&)
    : qsub_screen(back_end, RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE::RESET_EQUALIZATION,
      APP_STATE::LAUNCH, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}) {}

// Until the step's own work exists, it completes at once.
void qreset_equalization_screen::on_idle() {}

void qreset_equalization_screen::do_work() { event_completed(); }

// do_work leaves nothing running behind it, so a cancel request has no work to stop and is
// accepted.
bool qreset_equalization_screen::do_request_cancel() { return true; }

void qreset_equalization_screen::on_exit() {}

}  // namespace qor3_qml_cpp
