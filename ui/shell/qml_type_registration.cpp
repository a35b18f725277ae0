#include "ui/shell/qml_type_registration.h"

#include <QMetaType>
#include <QtQml>

#include "ui/bindings/qml_enums.h"
#include "ui/bindings/qt_readonly_vector.h"
#include "ui/bindings/qt_vector_base.h"

namespace qor3_qml_cpp {

namespace {

constexpr const char* URI = "com.back_end_uri";

template <class T>
void singleton(const char* qml_name, const char* pointer_name) {
    qRegisterMetaType<T*>(pointer_name);
    qmlRegisterUncreatableType<T>(URI, 1, 0, qml_name, QStringLiteral("Singleton"));
}

template <class T>
void uncreatable(const char* qml_name) {
    qmlRegisterUncreatableType<T>(URI, 1, 0, qml_name, QStringLiteral("Uncreatable"));
}

}  // namespace

void register_back_end_types() {
    // The order of the rows is the order in which the views' types are listed; each row joins at
    // its place as its class exists.
    singleton<qt_vector_base>("QVECTOR_BASE", "qt_vector_base*");
    // These two also travel in QVariants and signal arguments under their plain names.
    qRegisterMetaType<BRAND_WRAPPER::BRAND>("BRAND");
    qRegisterMetaType<SPEAKER_ID_WRAPPER::SPEAKER_ID>("SPEAKER_ID");
    uncreatable<qt_readonly_vector>("RVECTOR");
}

}  // namespace qor3_qml_cpp
