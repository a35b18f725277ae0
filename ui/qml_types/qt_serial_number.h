#pragma once
// A stored microphone serial number, one per calibration file.

#include <QObject>
#include <QString>

namespace qor3_qml_cpp {

class qt_serial_number : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ get_name CONSTANT)
public:
    explicit qt_serial_number(QString name);

    QString get_name() const { return name_; }

private:
    QString name_;
};

}  // namespace qor3_qml_cpp
