/*
 * Declares a step built on qsub_screen: the base class drives it through the four protected hooks,
 * and the step itself adds no state, properties or signals.
 */
#pragma once
// The step that updates the device's firmware.

#include "ui/screens/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qfirmware_update_controller;

class qupdate_firmware_screen : public qsub_screen {
    Q_OBJECT
public:
    qupdate_firmware_screen(back_end_base& back_end, qfirmware_update_controller& controller);

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;
};

}  // namespace qor3_qml_cpp
