/*
 * Declares one sub-step that several modes reuse; the overload chosen by controller type decides
 * which mode's states it is registered under, while the protected handlers are common to them.
 */
#pragma once
// The step that connects to the chosen device and queries it.

#include "ui/screens/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;
class qrun_quick_measure_controller;
class qreset_equalization_controller;
class qfirmware_update_controller;
class qpairing_tool_controller;
class qdata_terminal_controller;

class qconnecting_screen : public qsub_screen {
    Q_OBJECT
public:
    // This overload names no neighbouring states to qsub_screen, unlike the five below, which pass
    // them explicitly.
    qconnecting_screen(back_end_base& back_end, qrun_qor_controller& controller);
    qconnecting_screen(back_end_base& back_end, qrun_quick_measure_controller& controller);
    qconnecting_screen(back_end_base& back_end, qreset_equalization_controller& controller);
    qconnecting_screen(back_end_base& back_end, qfirmware_update_controller& controller);
    qconnecting_screen(back_end_base& back_end, qpairing_tool_controller& controller);
    qconnecting_screen(back_end_base& back_end, qdata_terminal_controller& controller);

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;
};

}  // namespace qor3_qml_cpp
