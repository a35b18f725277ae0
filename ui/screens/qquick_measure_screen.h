/*
 * Declares a screen that derives straight from qscreen_base, so it overrides activate and
 * deactivate instead of the hooks of a qsub_screen.
 */
#pragma once
// The quick (live) measurement.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_quick_measure_controller;

class qquick_measure_screen : public qscreen_base {
    Q_OBJECT
public:
    qquick_measure_screen(back_end_base& back_end, qrun_quick_measure_controller& controller);

    void activate() override;
    void deactivate() override;
};

}  // namespace qor3_qml_cpp
