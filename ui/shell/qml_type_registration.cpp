#include "ui/shell/qml_type_registration.h"

#include <QMetaType>
#include <QtQml>

#include "ui/bindings/qml_enums.h"
#include "ui/bindings/qt_device_handle.h"
#include "ui/bindings/qt_device_information.h"
#include "ui/bindings/qt_readonly_vector.h"
#include "ui/bindings/qt_recent_file_entry.h"
#include "ui/bindings/qt_vector_base.h"
#include "ui/bindings/qt_version_t.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qt_3d_room.h"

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
    uncreatable<qt_recent_file_entry>("CPP_recent_file_entry");
    uncreatable<qt_device_information>("CPP_device_information");
    uncreatable<qt_version_t>("CPP_version_t");
    singleton<qt_device_handle>("CPP_device_handle", "qt_device_handle*");
    uncreatable<qt_3d_room>("CPP_3d_room");
    singleton<qprompt>("QPROMPT", "qprompt*");
    singleton<qbutton>("QBUTTON", "qbutton*");
    singleton<qgraph>("QGRAPH", "qgraph*");
    // The settings rows. The unsigned slider, the string-list slider and the two bases are used
    // through their meta-objects only.
    uncreatable<QPIStaticText>("STATIC_TEXT");
    uncreatable<QPIBoolType>("BOOL_TYPE");
    uncreatable<QPIPillType>("PILL_TYPE");
    uncreatable<QPITextbox>("TEXT_BOX");
    uncreatable<QPIStaticTextWithValue>("TEXT_BOX_RO");
    uncreatable<QPISlider>("SLIDER");
    uncreatable<QPIStringListSelector>("STRING_LIST_SELECTOR");
}

}  // namespace qor3_qml_cpp
