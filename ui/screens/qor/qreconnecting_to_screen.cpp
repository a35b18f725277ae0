/*
 * Narrows device discovery to one model: each device found is compared with the identity stored in
 * the document's device, and only a match is handed on to the base discovery screen.
 */
#include "ui/screens/qor/qreconnecting_to_screen.h"

#include <QString>

#include "ui/qml_types/qt_device_information.h"
#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

qreconnecting_to_screen::qreconnecting_to_screen(back_end_base& back_end, qrun_qor_controller&,
                                                 qt_device_information& device)
    : qdiscovery_screen(back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::RECONNECTING_TO, device) {}

bool qreconnecting_to_screen::same_model(const qor::device_information& stored, const qor::dev_info_t& device) {
    return QString::fromStdString(stored.brand_name) == QString::fromLatin1(device.brand_name().c_str()) &&
           QString::fromStdString(stored.model_name) == QString::fromLatin1(device.model_name().c_str());
}

void qreconnecting_to_screen::item_found(std::shared_ptr<qor::dev_info_t> device) {
    // The null check comes first because same_model takes a reference; a null or differing device
    // is dropped without notice.
    if (device && same_model(get_device().identity, *device)) {
        qdiscovery_screen::item_found(std::move(device));
    }
}

}  // namespace qor3_qml_cpp
