/*
 * Builds the four screens of a quick measurement, each from the same back end and with this
 * controller as its second argument.
 */
#include "ui/shell/qrun_quick_measure_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qrun_quick_measure_controller::qrun_quick_measure_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    // Besides those two, the discovery screen alone is also given device_.
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    microphone_selection_screen_ = std::make_unique<qmicrophone_selection_screen>(back_end, *this);
    quick_measure_screen_ = std::make_unique<qquick_measure_screen>(back_end, *this);
}

qrun_quick_measure_controller::~qrun_quick_measure_controller() = default;

}  // namespace qor3_qml_cpp
