/*
 * Holds three version numbers for QML and joins them with dots on request.
 */
#include "ui/qml_types/qt_version_t.h"

namespace qor3_qml_cpp {

qt_version_t::qt_version_t(std::uint64_t major, std::uint64_t minor, std::uint64_t build, QObject* parent)
    : QObject(parent), major_(major), minor_(minor), build_(build) {}

// The core's patch number becomes build_.
qt_version_t::qt_version_t(const qor::version_t& version, QObject* parent)
    : qt_version_t(version.major, version.minor, version.patch, parent) {}

// Each arg fills the lowest marker left: 1, 11, 2 give "1.11.2".
QString qt_version_t::as_string() const {
    return QStringLiteral("%1.%2.%3").arg(major_).arg(minor_).arg(build_);
}

}  // namespace qor3_qml_cpp
