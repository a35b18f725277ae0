#include "ui/screens/qupload_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qupload_screen::qupload_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::UPLOAD, RUN_QOR_STATE::REVIEW, RUN_QOR_STATE::REVIEW,
      sub_screen_options{0, 0, 0}) {}

// Until the step's own work exists, it completes at once.
void qupload_screen::on_idle() {}

void qupload_screen::do_work() { event_completed(); }

bool qupload_screen::do_request_cancel() { return true; }

void qupload_screen::on_exit() {}

}  // namespace qor3_qml_cpp
