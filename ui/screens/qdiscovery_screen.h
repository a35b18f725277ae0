#pragma once
// The list of devices found; the one the user picks becomes the back-end's chosen device and
// fills the mode's device banner.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;
class qt_device_information;
class qrun_qor_controller;
class qrun_quick_measure_controller;
class qreset_equalization_controller;
class qfirmware_update_controller;
class qpairing_tool_controller;
class qdata_terminal_controller;

class qdiscovery_screen : public qscreen_base {
    Q_OBJECT
public:
    // Each registers for its mode's DISCOVERY step.
    qdiscovery_screen(back_end_base& back_end, qrun_qor_controller& controller, qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qrun_quick_measure_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qreset_equalization_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qfirmware_update_controller& controller,
                      qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qpairing_tool_controller& controller, qt_device_information& device);
    qdiscovery_screen(back_end_base& back_end, qdata_terminal_controller& controller,
                      qt_device_information& device);

    void activate() override;
    void deactivate() override;

    qt_device_information& get_device() const { return device_; }

protected:
    // Another wizard step that shows the same list (reconnecting to the document's device).
    qdiscovery_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state,
                      qt_device_information& device);

private:
    qt_device_information& device_;
};

}  // namespace qor3_qml_cpp
