#pragma once
// Rows that only show text: a label alone, and a label with a read-only value.

#include <QString>
#include <string>

#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

class QPIStaticText : public QPropertyInterfaceBase {
    Q_OBJECT
public:
    explicit QPIStaticText(qor::basic_property<QString>& label);
};

// Always shown disabled, so its view is a read-only field.
class QPIStaticTextWithValue : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(QString value READ get_value NOTIFY value_changed)
public:
    QPIStaticTextWithValue(qor::basic_property<QString>& label, qor::basic_property<std::string>& value);

    QString get_value() const { return value_; }

signals:
    void value_changed();

private:
    qor::basic_property<std::string>& value_source_;
    QString value_;
};

}  // namespace qor3_qml_cpp
