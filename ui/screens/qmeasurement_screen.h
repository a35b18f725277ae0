#pragma once
// The room measurement over every position and speaker; it can pause between sweeps.

#include "ui/screens/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qmeasurement_screen : public qsub_screen {
    Q_OBJECT
public:
    qmeasurement_screen(back_end_base& back_end, qrun_qor_controller& controller);

    // Continue: while a profile still waits for measuring, the step the document's progress
    // calls for; otherwise the review with the current profile.
    static void continue_after_measuring(back_end_base& back_end);

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;
};

}  // namespace qor3_qml_cpp
