#pragma once
// Rows over a bool: a switch, and a pill that toggles. The value is read from the source each
// time, so the row never holds a stale copy.

#include <QString>
#include <functional>

#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

class QPIBoolType : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE set_value NOTIFY value_changed)
public:
    QPIBoolType(qor::basic_property<QString>& label, qor::basic_property<bool>& value, QString tool_tip);

    bool value() const { return value_source_.get(); }
    // Writes and notifies only a different value; value_changed() follows through the monitor.
    void set_value(bool value);

    // Further reactions of the binder to a change of the value.
    void monitor(std::function<void(bool)> on_change);
    void monitor(std::function<void()> on_change);

signals:
    void value_changed();

protected:
    QPIBoolType(PI_TYPE type, qor::basic_property<QString>& label, qor::basic_property<bool>& value,
                QString tool_tip);

private:
    qor::basic_property<bool>& value_source_;
};

class QPIPillType : public QPIBoolType {
    Q_OBJECT
public:
    QPIPillType(qor::basic_property<QString>& label, qor::basic_property<bool>& value, QString tool_tip);
};

}  // namespace qor3_qml_cpp
