#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

QPropertyInterfaceBase::QPropertyInterfaceBase(PI_TYPE type, qor::basic_property<QString>& label, QString tool_tip)
    : type_(type), label_source_(label), tool_tip_(std::move(tool_tip)) {
    label_ = watch_and_get(label_source_, [this](QString text) {
        label_ = std::move(text);
        emit label_changed();
    });
}

QPropertyInterfaceBase::~QPropertyInterfaceBase() {
    *alive_ = false;
    // The storage may hold the very values the monitors above sit on; they go with it.
    storage_.reset();
}

void QPropertyInterfaceBase::set_enabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        emit enabled_changed();
    }
}

void QPropertyInterfaceBase::set_visible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        emit visible_changed();
    }
}

}  // namespace qor3_qml_cpp
