/*
 * Holds a default or given identity and joins brand and model anew on each read, so no stored name
 * can go stale.
 */
#include "ui/qml_types/qt_device_information.h"

#include "ui/qml_types/brand_and_model.h"

namespace qor3_qml_cpp {

qt_device_information::qt_device_information() : QObject(nullptr) {}

qt_device_information::qt_device_information(const qor::device_information& identity)
    : QObject(nullptr), identity(identity) {}

QString qt_device_information::brand_and_model() const {
    return qor3_qml_cpp::brand_and_model(brand_name(), model_name());
}

}  // namespace qor3_qml_cpp
