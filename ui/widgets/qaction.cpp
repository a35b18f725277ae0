/*
 * Routes a click through the overridable do_invoke_action(), which by default emits invoked() and
 * so runs the connected handlers.
 */
#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

qaction::qaction(QObject* parent) : QObject(parent) {}

void qaction::invoke_action() { do_invoke_action(); }

void qaction::disconnect_action() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void qaction::do_invoke_action() { emit invoked(); }

}  // namespace qor3_qml_cpp
