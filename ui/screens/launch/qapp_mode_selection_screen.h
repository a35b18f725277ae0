#pragma once
// The first launch's choice between the wizard (auto) mode and the professional mode.

#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class back_end_base;

class qapp_mode_selection_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qbutton* wizard_button READ get_wizard_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* professional_button READ get_professional_button CONSTANT)
public:
    explicit qapp_mode_selection_screen(back_end_base& back_end);

    void activate() override;
    void deactivate() override;

    qbutton* get_wizard_button() { return &wizard_button_; }
    qbutton* get_professional_button() { return &professional_button_; }

public slots:
    // Stores the mode, ends the first launch and goes on to the launch screen.
    void on_app_mode_selected(bool is_wizard_mode);

private:
    // The view binds their texts and states; its own actions call on_app_mode_selected.
    qbutton wizard_button_;
    qbutton professional_button_;
};

}  // namespace qor3_qml_cpp
