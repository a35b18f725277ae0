#pragma once
// The device list of a document's device: the wizard shows it when the document's device has
// to be connected again, and lists only devices of the document's brand and model.

#include "file_management/device_information.h"
#include "ui/screens/shared/qdiscovery_screen.h"

namespace qor3_qml_cpp {

class qreconnecting_to_screen : public qdiscovery_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device_information CONSTANT)
public:
    qreconnecting_to_screen(back_end_base& back_end, qrun_qor_controller& controller, qt_device_information& device);

    void item_found(std::shared_ptr<qor::dev_info_t> device) override;

    // The stored brand and model (UTF-8) against the device's (Latin-1), letter case counting.
    static bool same_model(const qor::device_information& stored, const qor::dev_info_t& device);

    qt_device_information* get_device_information() const { return &get_device(); }
};

}  // namespace qor3_qml_cpp
