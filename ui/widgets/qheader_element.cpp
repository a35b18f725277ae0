/*
 * Hands the parent to the base action and stores the label with its two flags.
 */
#include "ui/widgets/qheader_element.h"

#include <utility>

namespace qor3_qml_cpp {

qheader_element::qheader_element(QObject* parent, QString text, bool active, bool completed)
    : qaction(parent), text_(std::move(text)), active_(active), completed_(completed) {}

}  // namespace qor3_qml_cpp
