#include "ui/screens/qconfiguration_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qconfiguration_screen::qconfiguration_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::CONFIGURATION, sub_screen_options{0, 0, -1}) {}

// Until the step's own work exists, it completes at once.
void qconfiguration_screen::on_idle() {}

void qconfiguration_screen::do_work() { event_completed(); }

bool qconfiguration_screen::do_request_cancel() { return true; }

void qconfiguration_screen::on_exit() {}

}  // namespace qor3_qml_cpp
