/*
 * Makes C++ classes known to QML under one module name and version, as types that QML can use but
 * not create. Both public functions go through the two templates below, which differ in whether a
 * pointer name is registered too.
 */
#include "ui/shell/widget_type_registration.h"

#include <QtQml>

#include "ui/bindings/qt_device_handle.h"
#include "ui/bindings/qt_device_information.h"
#include "ui/bindings/qt_recent_file_entry.h"
#include "ui/bindings/qt_version_t.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

constexpr const char* uri = "com.back_end_uri";

// Objects the back-end hands out: their pointers also travel under the plain class name.
template <typename T>
void handed_out(const char* qml_name, const char* pointer_name) {
    // The name is given by hand because the classes live in a namespace, and a lookup by the plain
    // "qprompt*" needs that exact spelling.
    qRegisterMetaType<T*>(pointer_name);
    qmlRegisterUncreatableType<T>(uri, 1, 0, qml_name, QStringLiteral("Singleton"));
}

// Registers the QML name only; the text below is the error QML reports on an attempt to create
// one.
template <typename T>
void value(const char* qml_name) {
    qmlRegisterUncreatableType<T>(uri, 1, 0, qml_name, QStringLiteral("Uncreatable"));
}

}  // namespace

void register_value_object_types() {
    value<qt_recent_file_entry>("CPP_recent_file_entry");
    value<qt_device_information>("CPP_device_information");
    value<qt_version_t>("CPP_version_t");
    handed_out<qt_device_handle>("CPP_device_handle", "qt_device_handle*");
}

void register_prompt_and_button_types() {
    handed_out<qprompt>("QPROMPT", "qprompt*");
    handed_out<qbutton>("QBUTTON", "qbutton*");
}

}  // namespace qor3_qml_cpp
