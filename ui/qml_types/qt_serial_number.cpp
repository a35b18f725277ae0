/*
 * Keeps one serial number's text, moved in and fixed from construction.
 */
#include "ui/qml_types/qt_serial_number.h"

#include <utility>

namespace qor3_qml_cpp {

qt_serial_number::qt_serial_number(QString name) : QObject(nullptr), name_(std::move(name)) {}

}  // namespace qor3_qml_cpp
