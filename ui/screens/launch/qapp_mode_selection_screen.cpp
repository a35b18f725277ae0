#include "ui/screens/launch/qapp_mode_selection_screen.h"

#include <QDebug>

#include "file_management/app_settings.h"
#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qapp_mode_selection_screen::qapp_mode_selection_screen(back_end_base& back_end)
    : qscreen_base(back_end, APP_STATE_WRAPPER::APP_STATE::APP_MODE_SELECTION),
      wizard_button_(this, tr("Wizard")),
      professional_button_(this, tr("Professional")) {}

void qapp_mode_selection_screen::activate() {}

void qapp_mode_selection_screen::deactivate() {}

void qapp_mode_selection_screen::on_app_mode_selected(bool is_wizard_mode) {
    qDebug() << "on_app_mode_selected, is wizard:" << is_wizard_mode;
    auto& settings = get_back_end().get_app_settings_controller();
    settings.set_app_mode(is_wizard_mode ? qor::app_mode::wizard : qor::app_mode::professional);
    // The first launch ends here and nowhere else: a run that stops before this point starts
    // with the language window again.
    settings.set_first_time_launch(false);
    get_back_end().rebind_application_settings();
    get_back_end().set_current_state(APP_STATE_WRAPPER::APP_STATE::LAUNCH, {});
}

}  // namespace qor3_qml_cpp
