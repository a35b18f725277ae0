#pragma once
// A measurement microphone as the microphone list shows it: name, maker and picture, chosen by
// the core's classification of the capture device.

#include <QObject>
#include <QString>

#include "pals/common/audio/microphone_info.h"

namespace qor3_qml_cpp {

class qt_microphone_handle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ get_name CONSTANT)
    Q_PROPERTY(QString manufacturer READ get_manufacturer CONSTANT)
    Q_PROPERTY(QString image_src READ get_image_src CONSTANT)
    Q_PROPERTY(bool needs_serial_number READ get_needs_serial_number CONSTANT)
public:
    explicit qt_microphone_handle(qor::microphone_info info);

    QString get_name() const { return name_; }
    QString get_manufacturer() const { return manufacturer_; }
    // A file name in the microphone picture folder; empty for a model without a picture.
    QString get_image_src() const { return image_src_; }
    bool get_needs_serial_number() const { return needs_serial_number_; }

private:
    QString name_;
    QString manufacturer_;
    QString image_src_;
    bool needs_serial_number_ = false;
};

}  // namespace qor3_qml_cpp
