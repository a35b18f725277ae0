#pragma once
// Who the connected (or documented) device is, for the views. Its owner replaces the identity,
// all four texts at once, and then emits changed().

#include <QObject>
#include <QString>

#include "file_management/device_information.h"

namespace qor3_qml_cpp {

class qt_device_information : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString friendly_name READ friendly_name NOTIFY changed)
    Q_PROPERTY(QString model_name READ model_name NOTIFY changed)
    Q_PROPERTY(QString brand_name READ brand_name NOTIFY changed)
    Q_PROPERTY(QString serial_number READ serial_number NOTIFY changed)
    // The model's name with its brand, the brand written once.
    Q_PROPERTY(QString brand_and_model READ brand_and_model NOTIFY changed)
public:
    qt_device_information();
    explicit qt_device_information(const qor::device_information& identity);

    QString friendly_name() const { return QString::fromStdString(identity.friendly_name); }
    QString model_name() const { return QString::fromStdString(identity.model_name); }
    QString brand_name() const { return QString::fromStdString(identity.brand_name); }
    QString serial_number() const { return QString::fromStdString(identity.serial_number); }
    QString brand_and_model() const;

    qor::device_information identity;

signals:
    void changed();
};

}  // namespace qor3_qml_cpp
