/*
 * Builds the wizard's sixteen screens in the order in which the header declares them, and clears
 * the device details on request. Each screen gets the controller while it is still being built, so
 * a screen's constructor must not rely on one made after it.
 */
#include "ui/shell/qrun_qor_controller.h"

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qrun_qor_controller::qrun_qor_controller(back_end_base& back_end) : prompt_(back_end.get_prompt()) {
    discovery_screen_ = std::make_unique<qdiscovery_screen>(back_end, *this, device_);
    connecting_screen_ = std::make_unique<qconnecting_screen>(back_end, *this);
    open_file_screen_ = std::make_unique<qopen_file_screen>(back_end, *this);
    // Gets the same device_ as the discovery screen, so both work on the one object that the views
    // show.
    reconnecting_to_screen_ = std::make_unique<qreconnecting_to_screen>(back_end, *this, device_);
    microphone_selection_screen_ = std::make_unique<qmicrophone_selection_screen>(back_end, *this);
    configuration_screen_ = std::make_unique<qconfiguration_screen>(back_end, *this);
    measurement_screen_ = std::make_unique<qmeasurement_screen>(back_end, *this);
    measurement_review_screen_ = std::make_unique<qmeasurement_review_screen>(back_end, *this);
    speaker_profiles_screen_ = std::make_unique<qspeaker_profiles_screen>(back_end, *this);
    speaker_enables_screen_ = std::make_unique<qspeaker_enables_screen>(back_end, *this);
    levels_screen_ = std::make_unique<qlevels_screen>(back_end, *this);
    targets_screen_ = std::make_unique<qtargets_screen>(back_end, *this);
    calculate_screen_ = std::make_unique<qcalculate_screen>(back_end, *this);
    review_screen_ = std::make_unique<qreview_screen>(back_end, *this);
    upload_screen_ = std::make_unique<qupload_screen>(back_end, *this);
    phase_adjust_screen_ = std::make_unique<qphase_adjust_screen>(back_end, *this);
}

qrun_qor_controller::~qrun_qor_controller() = default;

void qrun_qor_controller::reset_device() {
    // Overwrites the details in place, because views keep the pointer from get_device(). The
    // assignment by itself tells them nothing, so changed() has to follow it.
    device_.identity = qor::device_information{};
    emit device_.changed();
}

}  // namespace qor3_qml_cpp
