/*
 * Owns the wizard's screens and the device object and offers them to QML as constant properties.
 * The constructor fills one unique_ptr per screen, and the getters lend out the raw pointers
 * without giving up ownership. The screens are given the controller by reference, so they can
 * reach each other, the prompt and the device through it. The order of the private members
 * matters, since it decides the order of destruction.
 */
#pragma once
// The correction wizard's screens and the device banner of its views.
// The screens register themselves for their states while the controller makes them; the state
// machine activates them.

#include <QObject>

#include <memory>

#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/qor/qcalculate_screen.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qopen_file_screen.h"
#include "ui/screens/qor/qphase_adjust_screen.h"
#include "ui/screens/qor/qreconnecting_to_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

// A forward declaration is enough here because the header only names a reference to it; the source
// file includes the full type for get_prompt().
class back_end_base;

// CONSTANT properties have no change signal, so a binding is not told if a pointer changes: each
// screen must stay the same object for as long as views use the controller. The property types
// carry the namespace, whereas register_back_end_types() adds the short pointer names separately.
// Reading an object through a property does not hand its ownership to QML.
class qrun_qor_controller : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qdiscovery_screen* discovery_screen READ get_discovery_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qconnecting_screen* connecting_screen READ get_connecting_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qopen_file_screen* open_file_screen READ get_open_file_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qreconnecting_to_screen* reconnecting_to_screen READ get_reconnecting_to_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qmicrophone_selection_screen* microphone_selection_screen READ get_microphone_selection_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qconfiguration_screen* configuration_screen READ get_configuration_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qmeasurement_screen* measurement_screen READ get_measurement_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qmeasurement_review_screen* measurement_review_screen READ get_measurement_review_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qspeaker_profiles_screen* speaker_profiles_screen READ get_speaker_profiles_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qspeaker_enables_screen* speaker_enables_screen READ get_speaker_enables_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qlevels_screen* levels_screen READ get_levels_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qtargets_screen* targets_screen READ get_targets_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qcalculate_screen* calculate_screen READ get_calculate_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qreview_screen* review_screen READ get_review_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qupload_screen* upload_screen READ get_upload_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qphase_adjust_screen* phase_adjust_screen READ get_phase_adjust_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
public:
    // Makes the screens in order; when one fails, those already made go, the last first.
    explicit qrun_qor_controller(back_end_base& back_end);
    // The device object first, then the screens from the last to the first.
    ~qrun_qor_controller() override;

    // Like the other screen getters, this lends a pointer that is valid until the controller goes.
    // During construction it is null until the screen has been made.
    qdiscovery_screen* get_discovery_screen() const { return discovery_screen_.get(); }
    qconnecting_screen* get_connecting_screen() const { return connecting_screen_.get(); }
    qopen_file_screen* get_open_file_screen() const { return open_file_screen_.get(); }
    qreconnecting_to_screen* get_reconnecting_to_screen() const { return reconnecting_to_screen_.get(); }
    qmicrophone_selection_screen* get_microphone_selection_screen() const { return microphone_selection_screen_.get(); }
    qconfiguration_screen* get_configuration_screen() const { return configuration_screen_.get(); }
    qmeasurement_screen* get_measurement_screen() const { return measurement_screen_.get(); }
    qmeasurement_review_screen* get_measurement_review_screen() const { return measurement_review_screen_.get(); }
    qspeaker_profiles_screen* get_speaker_profiles_screen() const { return speaker_profiles_screen_.get(); }
    qspeaker_enables_screen* get_speaker_enables_screen() const { return speaker_enables_screen_.get(); }
    qlevels_screen* get_levels_screen() const { return levels_screen_.get(); }
    qtargets_screen* get_targets_screen() const { return targets_screen_.get(); }
    qcalculate_screen* get_calculate_screen() const { return calculate_screen_.get(); }
    // Not to be confused with get_measurement_review_screen(): this is the screen of the REVIEW
    // step, the other that of MEASUREMENT_REVIEW.
    qreview_screen* get_review_screen() const { return review_screen_.get(); }
    qupload_screen* get_upload_screen() const { return upload_screen_.get(); }
    qphase_adjust_screen* get_phase_adjust_screen() const { return phase_adjust_screen_.get(); }
    // Points at a member, so it is never null and stays the same after reset_device(); a view
    // learns of new contents through the object's changed() signal.
    qt_device_information* get_device() { return &device_; }
    // Has no property of its own in this class, so it serves C++ callers such as the screens.
    qprompt* get_prompt() const { return prompt_; }
    // Forgets the device shown: four empty texts, one changed().
    void reset_device();

private:
    // Borrowed from the back-end and not deleted here. It is set in the initializer list, before
    // the first screen is made.
    qprompt* prompt_;
    // Members are destroyed in the reverse of this order, and the constructor makes the screens in
    // the same order, so a screen goes before those made ahead of it. A new screen needs the same
    // place in both lists. If a constructor throws partway, the pointers not yet filled are null
    // and their destruction does nothing.
    std::unique_ptr<qdiscovery_screen> discovery_screen_;
    std::unique_ptr<qconnecting_screen> connecting_screen_;
    std::unique_ptr<qopen_file_screen> open_file_screen_;
    // Given device_ by reference at construction, as is discovery_screen_; the other screens reach
    // it through the controller.
    std::unique_ptr<qreconnecting_to_screen> reconnecting_to_screen_;
    std::unique_ptr<qmicrophone_selection_screen> microphone_selection_screen_;
    std::unique_ptr<qconfiguration_screen> configuration_screen_;
    std::unique_ptr<qmeasurement_screen> measurement_screen_;
    std::unique_ptr<qmeasurement_review_screen> measurement_review_screen_;
    std::unique_ptr<qspeaker_profiles_screen> speaker_profiles_screen_;
    std::unique_ptr<qspeaker_enables_screen> speaker_enables_screen_;
    std::unique_ptr<qlevels_screen> levels_screen_;
    std::unique_ptr<qtargets_screen> targets_screen_;
    std::unique_ptr<qcalculate_screen> calculate_screen_;
    std::unique_ptr<qreview_screen> review_screen_;
    std::unique_ptr<qupload_screen> upload_screen_;
    std::unique_ptr<qphase_adjust_screen> phase_adjust_screen_;
    // Although declared last, it exists before the constructor body runs, so it can be passed to
    // the first screen. It is also the first member destroyed, so a screen's destructor must not
    // use the device, whether through its own reference or through get_device().
    qt_device_information device_;
};

}  // namespace qor3_qml_cpp
