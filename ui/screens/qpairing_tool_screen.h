#pragma once
// The tool that pairs wireless speakers.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;
class qpairing_tool_controller;

class qpairing_tool_screen : public qscreen_base {
    Q_OBJECT
public:
    qpairing_tool_screen(back_end_base& back_end, qpairing_tool_controller& controller);

    void activate() override;
    void deactivate() override;
};

}  // namespace qor3_qml_cpp
