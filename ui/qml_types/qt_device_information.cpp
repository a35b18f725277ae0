#include "ui/qml_types/qt_device_information.h"

namespace qor3_qml_cpp {

qt_device_information::qt_device_information() : QObject(nullptr) {}

qt_device_information::qt_device_information(const qor::device_information& identity)
    : QObject(nullptr), identity(identity) {}

}  // namespace qor3_qml_cpp
