/*
 * Builds the screens and controllers on a finished back_end_base and sets the first mode last, so
 * that every getter already returns an object when the state changes.
 */
#include "ui/shell/back_end_model_impl.h"

#include <utility>

#include "file_management/app_settings.h"

namespace qor3_qml_cpp {

namespace {

template <class T>
void release(std::unique_ptr<T>& owner) {
    // Cleared first, so that nothing reached from the object's destructor finds it half gone.
    T* object = owner.release();
    // An owner that is already empty is fine, since deleting null does nothing.
    delete object;
}

}  // namespace

back_end_model_impl::back_end_model_impl(back_end_initializer::options options)
    : back_end_base(std::move(options)) {
    // Each constructor receives this object while it is half built: the base is ready, but getters
    // for members made further down still return null.
    app_mode_selection_screen_ = std::make_unique<qapp_mode_selection_screen>(*this);
    launch_screen_ = std::make_unique<qlaunch_screen>(*this);
    run_quick_measure_controller_ = std::make_unique<qrun_quick_measure_controller>(*this);
    run_qor_controller_ = std::make_unique<qrun_qor_controller>(*this);
    reset_equalization_controller_ = std::make_unique<qreset_equalization_controller>(*this);
    firmware_update_controller_ = std::make_unique<qfirmware_update_controller>(*this);
    pairing_tool_controller_ = std::make_unique<qpairing_tool_controller>(*this);
    data_terminal_controller_ = std::make_unique<qdata_terminal_controller>(*this);

    const bool first_launch = get_app_settings_controller().read_application_settings().is_first_time_launch;
    set_current_state(first_launch ? APP_STATE::APP_MODE_SELECTION : APP_STATE::LAUNCH, nullptr);
}

back_end_model_impl::~back_end_model_impl() {
    // Released in the destructor's body, while back_end_base is still whole, because each of these
    // objects was given a reference to it.
    release(data_terminal_controller_);
    release(pairing_tool_controller_);
    release(firmware_update_controller_);
    release(reset_equalization_controller_);
    release(run_qor_controller_);
    release(run_quick_measure_controller_);
    release(launch_screen_);
    release(app_mode_selection_screen_);
}

}  // namespace qor3_qml_cpp
