#include "ui/screens/qlaunch_screen.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qlaunch_screen::qlaunch_screen(back_end_base& back_end) : qscreen_base(back_end, APP_STATE_WRAPPER::APP_STATE::LAUNCH) {}

void qlaunch_screen::activate() {}

void qlaunch_screen::deactivate() {}

// The launch view's list joins with the view.
void qlaunch_screen::update_recent_list() {}

}  // namespace qor3_qml_cpp
