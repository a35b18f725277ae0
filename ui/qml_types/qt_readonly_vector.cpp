/*
 * Reads the borrowed container through two function pointers that restore the type erased in
 * holder_; a default-constructed model has neither and counts zero rows.
 */
#include "ui/qml_types/qt_readonly_vector.h"

namespace qor3_qml_cpp {

int qt_readonly_vector::count() const { return holder_ && count_fn_ ? count_fn_(*holder_) : 0; }

QVariant qt_readonly_vector::at(int index) const {
    // The bound is the container's size at this moment, not a stored one.
    if (!holder_ || !value_fn_ || index < 0 || index >= count()) {
        return {};
    }
    return value_fn_(*holder_, index);
}

QVariant qt_readonly_vector::data(const QModelIndex& index, int role) const {
    if ((role != value_role && role != Qt::DisplayRole) || !index.isValid()) {
        return {};
    }
    return at(index.row());
}

void qt_readonly_vector::changed(int rows) {
    if (rows > 0) {
        emit dataChanged(index(0), index(rows - 1), {value_role});
    }
}

}  // namespace qor3_qml_cpp
