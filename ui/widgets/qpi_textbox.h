#pragma once
// A row with an editable text over a UTF-8 string value.

#include <QString>
#include <functional>
#include <string>

#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

class QPITextbox : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE set_value NOTIFY value_changed)
    Q_PROPERTY(int max_length READ max_length CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
public:
    // The descriptor's maximum is the longest text the field accepts.
    QPITextbox(qor::basic_property<QString>& label, qor::basic_property<std::string>& value,
               qor::value_descriptor_t<unsigned long> descriptor);

    QString value() const { return value_; }
    // Takes the text at once and writes it to the source, which notifies only a different text;
    // value_changed() then comes from the monitor, never for an unchanged text.
    void set_value(QString value);
    int max_length() const;
    QString placeholder() const;

    void monitor(std::function<void()> on_change);

signals:
    void value_changed();

private:
    qor::basic_property<std::string>& value_source_;
    QString value_;
    qor::value_descriptor_t<unsigned long> descriptor_;
};

}  // namespace qor3_qml_cpp
