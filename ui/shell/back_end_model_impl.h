#pragma once
// The back-end's second layer: it makes and owns the two mode-level screens and the six flow
// controllers (whose screens register themselves while they are made), publishes them to QML,
// and puts the application into its first mode.

#include <memory>

#include "ui/screens/launch/qapp_mode_selection_screen.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qdata_terminal_controller.h"
#include "ui/shell/qfirmware_update_controller.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/shell/qreset_equalization_controller.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace qor3_qml_cpp {

class back_end_model_impl : public back_end_base {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qapp_mode_selection_screen* app_mode_selection_screen READ
                   get_app_mode_selection_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qlaunch_screen* launch_screen READ get_launch_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qrun_quick_measure_controller* run_quick_measure_controller READ
                   get_run_quick_measure_controller CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qrun_qor_controller* run_qor_controller READ get_run_qor_controller CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qreset_equalization_controller* reset_equalization_controller READ
                   get_reset_equalization_controller CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qfirmware_update_controller* firmware_update_controller READ
                   get_firmware_update_controller CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qpairing_tool_controller* pairing_tool_controller READ get_pairing_tool_controller
                   CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qdata_terminal_controller* data_terminal_controller READ get_data_terminal_controller
                   CONSTANT)
public:
    // Ends in the first mode: mode selection on a first launch, else the launch screen.
    explicit back_end_model_impl(back_end_initializer::options options = {});
    // The last made goes first, each pointer cleared before its object is deleted.
    ~back_end_model_impl() override;

    qapp_mode_selection_screen* get_app_mode_selection_screen() const { return app_mode_selection_screen_.get(); }
    qlaunch_screen* get_launch_screen() const { return launch_screen_.get(); }
    qrun_quick_measure_controller* get_run_quick_measure_controller() const {
        return run_quick_measure_controller_.get();
    }
    qrun_qor_controller* get_run_qor_controller() const { return run_qor_controller_.get(); }
    qreset_equalization_controller* get_reset_equalization_controller() const {
        return reset_equalization_controller_.get();
    }
    qfirmware_update_controller* get_firmware_update_controller() const { return firmware_update_controller_.get(); }
    qpairing_tool_controller* get_pairing_tool_controller() const { return pairing_tool_controller_.get(); }
    qdata_terminal_controller* get_data_terminal_controller() const { return data_terminal_controller_.get(); }

private:
    std::unique_ptr<qapp_mode_selection_screen> app_mode_selection_screen_;
    std::unique_ptr<qlaunch_screen> launch_screen_;
    std::unique_ptr<qrun_quick_measure_controller> run_quick_measure_controller_;
    std::unique_ptr<qrun_qor_controller> run_qor_controller_;
    std::unique_ptr<qreset_equalization_controller> reset_equalization_controller_;
    std::unique_ptr<qfirmware_update_controller> firmware_update_controller_;
    std::unique_ptr<qpairing_tool_controller> pairing_tool_controller_;
    std::unique_ptr<qdata_terminal_controller> data_terminal_controller_;
};

}  // namespace qor3_qml_cpp
