/*
 * Gives the list models their shared role table, built on first call.
 */
#include "ui/qml_types/qt_vector_base.h"

namespace qor3_qml_cpp {

QHash<int, QByteArray> qt_vector_base::value_role_names() {
    static const QHash<int, QByteArray> names{{value_role, QByteArrayLiteral("value")}};
    return names;
}

}  // namespace qor3_qml_cpp
