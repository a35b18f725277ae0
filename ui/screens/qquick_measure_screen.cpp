/*
 * Ties the quick measure screen to the QUICK_MEASURE state of its mode; activate and deactivate
 * have empty bodies, and the controller argument goes unused.
 */
#include "ui/screens/qquick_measure_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
}  // namespace

qquick_measure_screen::qquick_measure_screen(back_end_base& back_end, qrun_quick_measure_controller&)
    : qscreen_base(back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::QUICK_MEASURE) {}

void qquick_measure_screen::activate() {}

void qquick_measure_screen::deactivate() {}

}  // namespace qor3_qml_cpp
