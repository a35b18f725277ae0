#pragma once
// The step that aligns the phase of the speaker groups.

#include "ui/screens/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qphase_adjust_screen : public qsub_screen {
    Q_OBJECT
public:
    qphase_adjust_screen(back_end_base& back_end, qrun_qor_controller& controller);

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;
};

}  // namespace qor3_qml_cpp
