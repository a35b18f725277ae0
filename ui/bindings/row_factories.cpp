/*
 * Makes switch rows over a bool field held elsewhere: the storage keeps the label and a binding on
 * the field's address, and the row is built on both and then shares the storage, so the field must
 * outlive the row.
 */
#include "ui/bindings/row_factories.h"

#include <memory>

#include "foundation/bindings.h"
#include "ui/bindings/binding_storage.h"

namespace qor3_qml_cpp {

QPIBoolType* make_check_row(const QString& label, bool* field) { return make_tip_check_row(label, field, QString()); }

QPIBoolType* make_tip_check_row(const QString& label, bool* field, const QString& tool_tip) {
    auto storage = std::make_shared<basic_storage<qor::binding<bool>>>([field] { return qor::binding<bool>(field); },
                                                                       label);
    auto* row = new QPIBoolType(storage->label, storage->binding.value, tool_tip);
    row->one_time_set_storage(storage);
    return row;
}

}  // namespace qor3_qml_cpp
