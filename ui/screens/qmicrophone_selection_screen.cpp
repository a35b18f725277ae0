/*
 * Implements the microphone selection step for the main wizard and for quick measure; the
 * controller's type picks the overload and with it the states given to qsub_screen.
 */
#include "ui/screens/qmicrophone_selection_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::MICROPHONE_SELECTION, sub_screen_options{0, 0, 0}) {}

// DISCOVERY and QUICK_MEASURE share an enum type, so their order matters and the compiler would
// not catch a swap.
qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& back_end, qrun_quick_measure_controller&)
    : qsub_screen(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::MICROPHONE_SELECTION,
      QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY,
      QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::QUICK_MEASURE, sub_screen_options{0, 0, 0}) {}

// Until the step's own work exists, it completes at once.
void qmicrophone_selection_screen::on_idle() {}

void qmicrophone_selection_screen::do_work() { event_completed(); }

// do_work finishes within its own call, so Cancel has nothing to wait for.
bool qmicrophone_selection_screen::do_request_cancel() { return true; }

void qmicrophone_selection_screen::on_exit() {}

}  // namespace qor3_qml_cpp
