#pragma once
// The tool that sends raw commands to the device.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;
class qdata_terminal_controller;

class qdata_terminal_screen : public qscreen_base {
    Q_OBJECT
public:
    qdata_terminal_screen(back_end_base& back_end, qdata_terminal_controller& controller);

    void activate() override;
    void deactivate() override;
};

}  // namespace qor3_qml_cpp
