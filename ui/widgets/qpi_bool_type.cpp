/*
 * Connects a bool row to its source property: set_value() only writes to the source, and the
 * watcher announces the change, so edits from the view and from elsewhere reach QML by one path.
 */
#include "ui/widgets/qpi_bool_type.h"

#include <utility>

namespace qor3_qml_cpp {

QPIBoolType::QPIBoolType(qor::basic_property<QString>& label, qor::basic_property<bool>& value, QString tool_tip)
    : QPIBoolType(PI_TYPE::BOOL_TYPE, label, value, std::move(tool_tip)) {}

// Keeps a reference to the value, so the source must outlive the row.
QPIBoolType::QPIBoolType(PI_TYPE type, qor::basic_property<QString>& label, qor::basic_property<bool>& value,
                         QString tool_tip)
    : QPropertyInterfaceBase(type, label, std::move(tool_tip)), value_source_(value) {
    watch(value_source_, [this](bool) { emit value_changed(); });
}

void QPIBoolType::set_value(bool value) { value_source_.set(value); }

void QPIBoolType::monitor(std::function<void(bool)> on_change) { watch(value_source_, std::move(on_change)); }

void QPIBoolType::monitor(std::function<void()> on_change) {
    // Drops the reported bool for callers that do not need it.
    watch(value_source_, [fn = std::move(on_change)](bool) { fn(); });
}

QPIPillType::QPIPillType(qor::basic_property<QString>& label, qor::basic_property<bool>& value, QString tool_tip)
    : QPIBoolType(PI_TYPE::PILL_TYPE, label, value, std::move(tool_tip)) {}

}  // namespace qor3_qml_cpp
