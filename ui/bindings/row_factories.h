#pragma once
// Rows made the one way every binder makes them: the binding and label go into a shared storage,
// the row is built on the storage's properties and keeps the storage alive.

#include <QString>

#include "ui/widgets/qpi_bool_type.h"

namespace qor3_qml_cpp {

// A switch over the bool field, with an empty tool tip. The caller places the row.
QPIBoolType* make_check_row(const QString& label, bool* field);
QPIBoolType* make_tip_check_row(const QString& label, bool* field, const QString& tool_tip);

}  // namespace qor3_qml_cpp
