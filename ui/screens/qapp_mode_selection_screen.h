#pragma once
// The first launch's choice between the wizard (auto) mode and the professional mode.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;

class qapp_mode_selection_screen : public qscreen_base {
    Q_OBJECT
public:
    explicit qapp_mode_selection_screen(back_end_base& back_end);

    void activate() override;
    void deactivate() override;

public slots:
    // Stores the mode, ends the first launch and goes on to the launch screen.
    void on_app_mode_selected(bool is_wizard_mode);
};

}  // namespace qor3_qml_cpp
