// The start screen, the device lists and the connecting screens in the real window.

#include "ui/shell/back_end.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;

bool at_launch() {
    // The checks run left to right and stop at the first false one, so the back end's state is
    // read only once the window is shown and the back end is ready.
    return window_shown(QStringLiteral("main_window")) && walk::back_end_ready() && walk::back().get_current_state() == APP_STATE::LAUNCH &&
           current_view() == QLatin1String("launch/Launch.qml");
}

walk::scenario launch_view() {
    walk::scenario s;
    s.steps = [] {
        return std::vector<step>{
            {"launch", [] { return at_launch(); },
             [] {
                 // The value recorded here is what the test compares as `r["view"]`, so it is
                 // taken before the window closes.
                 fact("view", current_view());
                 shoot_step("launch");
                 main_window()->close();
             }},
        };
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv, {{"launch_view", launch_view()}});
}
