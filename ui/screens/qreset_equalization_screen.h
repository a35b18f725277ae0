#pragma once
// The step that removes every correction from the device.

#include "ui/screens/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qreset_equalization_controller;

class qreset_equalization_screen : public qsub_screen {
    Q_OBJECT
public:
    qreset_equalization_screen(back_end_base& back_end, qreset_equalization_controller& controller);

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;
};

}  // namespace qor3_qml_cpp
