/*
 * Records the user's choice between wizard and professional mode, clears the first-launch flag and
 * moves the back-end to LAUNCH. Entering or leaving the screen does no work; the slot carries the
 * whole behaviour.
 */
#include "ui/screens/qapp_mode_selection_screen.h"

#include "file_management/app_settings.h"
#include "pals/common/logging/local_logger.h"
#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

namespace {
qor::mini_pals::logging::LocalLogger logger("APP_MODE_SELECTION");
}  // namespace

qapp_mode_selection_screen::qapp_mode_selection_screen(back_end_base& back_end)
    : qscreen_base(back_end, APP_STATE_WRAPPER::APP_STATE::APP_MODE_SELECTION) {}

void qapp_mode_selection_screen::activate() {}

void qapp_mode_selection_screen::deactivate() {}

void qapp_mode_selection_screen::on_app_mode_selected(bool is_wizard_mode) {
    QOR_LOG_INFO(logger, "on_app_mode_selected, is wizard: {}", is_wizard_mode);
    auto& settings = get_back_end().get_app_settings_controller();
    // The settings are written before the state changes, so code that runs on entering LAUNCH
    // reads the new mode.
    settings.set_app_mode(is_wizard_mode ? qor::app_mode::wizard : qor::app_mode::professional);
    settings.set_first_time_launch(false);
    get_back_end().set_current_ui_state(APP_STATE_WRAPPER::APP_STATE::LAUNCH);
}

}  // namespace qor3_qml_cpp
