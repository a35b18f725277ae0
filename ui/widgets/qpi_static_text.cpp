/*
 * Sets up two rows that offer no way to edit: one is a label alone, the other copies its source
 * string at construction and again on each report.
 */
#include "ui/widgets/qpi_static_text.h"

namespace qor3_qml_cpp {

QPIStaticText::QPIStaticText(qor::basic_property<QString>& label)
    : QPropertyInterfaceBase(PI_TYPE::STATIC_TEXT, label, QString()) {}

QPIStaticTextWithValue::QPIStaticTextWithValue(qor::basic_property<QString>& label,
                                               qor::basic_property<std::string>& value)
    : QPropertyInterfaceBase(PI_TYPE::TEXT_BOX_RO, label, QString()), value_source_(value) {
    value_ = QString::fromStdString(watch_and_get(value_source_, [this](std::string text) {
        // Stored before the signal, so a slot that reads get_value() sees the new text.
        value_ = QString::fromStdString(text);
        emit value_changed();
    }));
    set_enabled(false);
}

}  // namespace qor3_qml_cpp
