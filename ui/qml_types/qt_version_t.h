/*
 * Exposes a version's three numbers and its dotted text to QML as read-only properties. The
 * numbers are set by a constructor and no member changes them afterwards, which is what allows the
 * properties to be CONSTANT.
 */
#pragma once
// A version for the views ("1.11.2").

#include <QObject>
#include <QString>

#include <cstdint>

#include "foundation/version.h"

namespace qor3_qml_cpp {

class qt_version_t : public QObject {
    Q_OBJECT
    Q_PROPERTY(unsigned long major READ get_major CONSTANT)
    Q_PROPERTY(unsigned long minor READ get_minor CONSTANT)
    Q_PROPERTY(unsigned long build READ get_build CONSTANT)
    Q_PROPERTY(QString as_string READ as_string CONSTANT)
public:
    qt_version_t(std::uint64_t major, std::uint64_t minor, std::uint64_t build, QObject* parent = nullptr);
    // Explicit, so that a core version never turns into a QObject unnoticed.
    explicit qt_version_t(const qor::version_t& version, QObject* parent = nullptr);

    unsigned long get_major() const { return major_; }
    unsigned long get_minor() const { return minor_; }
    unsigned long get_build() const { return build_; }
    QString as_string() const;

private:
    std::uint64_t major_;
    std::uint64_t minor_;
    std::uint64_t build_;
};

}  // namespace qor3_qml_cpp
