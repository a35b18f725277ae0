/*
 * Runs the FIRMWARE_UPDATE state as a sub-screen that reports completion as soon as its work
 * starts, with LAUNCH passed for both neighbouring states.
 */
#include "ui/screens/qupdate_firmware_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qupdate_firmware_screen::qupdate_firmware_screen(back_end_base& back_end, qfirmware_update_controller&)
    : qsub_screen(back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE,
      APP_STATE::LAUNCH, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}) {}

// Until the step's own work exists, it completes at once.
void qupdate_firmware_screen::on_idle() {}

void qupdate_firmware_screen::do_work() { event_completed(); }

// do_work has no procedure to interrupt, so a cancel request can be granted without waiting for
// anything.
bool qupdate_firmware_screen::do_request_cancel() { return true; }

void qupdate_firmware_screen::on_exit() {}

}  // namespace qor3_qml_cpp
