/*
 * Passes the parent to the base action and stores the text.
 */
#include "ui/widgets/qmenu_item.h"

#include <utility>

namespace qor3_qml_cpp {

qmenu_item::qmenu_item(QObject* parent, QString text) : qaction(parent), text_(std::move(text)) {}

}  // namespace qor3_qml_cpp
