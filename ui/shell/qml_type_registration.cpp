/*
 * Makes the C++ classes known to QML under one URI and version, through two small templates that
 * differ in the reason text and in whether a pointer name is registered too.
 * register_back_end_types() is the only entry point and is a flat table of calls to them, plus two
 * enums registered with the meta-type system alone. The names are plain strings that the compiler
 * cannot check against the views, so a misspelt one shows up only when QML or a lookup by name
 * needs it.
 */
#include "ui/shell/qml_type_registration.h"

#include <QMetaType>
#include <QtQml>

#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/qml_types/qt_readonly_vector.h"
#include "ui/qml_types/qt_recent_file_entry.h"
#include "ui/qml_types/qt_vector_base.h"
#include "ui/qml_types/qt_version_t.h"
#include "ui/screens/qor/qreconnecting_to_screen.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qt_3d_room.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "ui/widgets/qwindow_curve_viewer.h"
#include "ui/widgets/qwindow_supported_devices.h"

namespace qor3_qml_cpp {

namespace {

// The views have to import exactly this text, so changing it means changing their import lines as
// well.
constexpr const char* URI = "com.back_end_uri";

// For classes whose pointers are also looked up by name. pointer_name is passed by hand because
// the template cannot derive the text from T.
template <class T>
void singleton(const char* qml_name, const char* pointer_name) {
    // Adds the short name for the pointer type: "back_end*" then finds the same type as
    // "qor3_qml_cpp::back_end*".
    qRegisterMetaType<T*>(pointer_name);
    // "Singleton" is only the message QML reports when a view tries to create the type. This is
    // not a QML singleton registration: the name gives access to the type and its enums, and the
    // object itself has to reach the view in another way.
    qmlRegisterUncreatableType<T>(URI, 1, 0, qml_name, QStringLiteral("Singleton"));
}

// Registers no short pointer name, so a type that must be found by a name such as
// "qlevels_screen*" belongs in singleton() instead.
template <class T>
void uncreatable(const char* qml_name) {
    qmlRegisterUncreatableType<T>(URI, 1, 0, qml_name, QStringLiteral("Uncreatable"));
}

}  // namespace

// Has to run before the engine loads a view that imports the URI, since imports are resolved
// against the types registered by then.
void register_back_end_types() {
    // The order of the rows is the order in which the views' types are listed; each row joins at
    // its place as its class exists.
    singleton<back_end>("QBACK_END", "back_end*");
    singleton<qrun_quick_measure_controller>("QRUN_QUICK_MEASURE_CONTROLLER", "qrun_quick_measure_controller*");
    singleton<qrun_qor_controller>("QRUN_QOR_CONTROLLER", "qrun_qor_controller*");
    singleton<qreset_equalization_controller>("QRESET_EQUALIZATION_CONTROLLER", "qreset_equalization_controller*");
    singleton<qfirmware_update_controller>("QFIRMWARE_UPDATE_CONTROLLER", "qfirmware_update_controller*");
    singleton<qpairing_tool_controller>("QPAIRING_TOOL_CONTROLLER", "qpairing_tool_controller*");
    singleton<qdata_terminal_controller>("QDATA_TERMINAL_CONTROLLER", "qdata_terminal_controller*");
    singleton<qt_vector_base>("QVECTOR_BASE", "qt_vector_base*");
    // These two also travel in QVariants and signal arguments under their plain names.
    qRegisterMetaType<BRAND_WRAPPER::BRAND>("BRAND");
    // The enum sits inside a wrapper scope that the registered name leaves out, so a lookup uses
    // "SPEAKER_ID" and not "SPEAKER_ID_WRAPPER::SPEAKER_ID".
    qRegisterMetaType<SPEAKER_ID_WRAPPER::SPEAKER_ID>("SPEAKER_ID");
    uncreatable<qt_readonly_vector>("RVECTOR");
    uncreatable<qt_recent_file_entry>("CPP_recent_file_entry");
    uncreatable<qt_device_information>("CPP_device_information");
    uncreatable<qt_version_t>("CPP_version_t");
    // Unlike the other CPP_ rows, this one registers a pointer name as well.
    singleton<qt_device_handle>("CPP_device_handle", "qt_device_handle*");
    uncreatable<qt_3d_room>("CPP_3d_room");
    singleton<qapp_mode_selection_screen>("QAPP_MODE_SELECTION_SCREEN", "qapp_mode_selection_screen*");
    singleton<qlaunch_screen>("QLAUNCH_SCREEN", "qlaunch_screen*");
    singleton<qopen_file_screen>("QOPEN_FILE_SCREEN", "qopen_file_screen*");
    singleton<qdiscovery_screen>("QDISCOVERY_SCREEN", "qdiscovery_screen*");
    singleton<qconnecting_screen>("QCONNECTING_SCREEN", "qconnecting_screen*");
    singleton<qreconnecting_to_screen>("QRECONNECTING_TO_SCREEN", "qreconnecting_to_screen*");
    singleton<qconfiguration_screen>("QCONFIGURATION_SCREEN", "qconfiguration_screen*");
    singleton<qmicrophone_selection_screen>("QMICROPHONE_SELECTION_SCREEN", "qmicrophone_selection_screen*");
    // The QML name need not follow the class name: here it is QMEASURE_SCREEN, while the pointer
    // name keeps the class's spelling, "qmeasurement_screen*". Copy both strings with care when
    // adding a row.
    singleton<qmeasurement_screen>("QMEASURE_SCREEN", "qmeasurement_screen*");
    singleton<qmeasurement_review_screen>("QMEASUREMENT_REVIEW_SCREEN", "qmeasurement_review_screen*");
    // Singular in the QML name, plural in the class and pointer names.
    singleton<qspeaker_profiles_screen>("QSPEAKER_PROFILE_SCREEN", "qspeaker_profiles_screen*");
    singleton<qspeaker_enables_screen>("QSPEAKER_ENABLES_SCREEN", "qspeaker_enables_screen*");
    singleton<qlevels_screen>("QLEVELS_SCREEN", "qlevels_screen*");
    singleton<qtargets_screen>("QTARGETS_SCREEN", "qtargets_screen*");
    singleton<qcalculate_screen>("QCALCULATE_SCREEN", "qcalculate_screen*");
    singleton<qreview_screen>("QREVIEW_SCREEN", "qreview_screen*");
    singleton<qupload_screen>("QUPLOAD_SCREEN", "qupload_screen*");
    singleton<qreset_equalization_screen>("QRESET_EQUALIZATION_SCREEN", "qreset_equalization_screen*");
    singleton<qupdate_firmware_screen>("QUPDATE_FIRMWARE_SCREEN", "qupdate_firmware_screen*");
    singleton<qpairing_tool_screen>("QPAIRING_TOOL_SCREEN", "qpairing_tool_screen*");
    singleton<qdata_terminal_screen>("QDATA_TERMINAL_SCREEN", "qdata_terminal_screen*");
    singleton<qphase_adjust_screen>("QPHASE_ADJUST_SCREEN", "qphase_adjust_screen*");
    singleton<qquick_measure_screen>("QQUICK_MEASURE_SCREEN", "qquick_measure_screen*");
    // For the three window classes the QML name puts WINDOW last, where the class name has it
    // first.
    singleton<qwindow_curve_viewer>("QCURVE_VIEWER_WINDOW", "qwindow_curve_viewer*");
    singleton<qwindow_supported_devices>("QSUPPORTED_DEVICES_WINDOW", "qwindow_supported_devices*");
    singleton<qwindow_export_pdf>("QEXPORT_PDF_WINDOW", "qwindow_export_pdf*");
    singleton<qprompt>("QPROMPT", "qprompt*");
    singleton<qbutton>("QBUTTON", "qbutton*");
    singleton<qgraph>("QGRAPH", "qgraph*");
    // The settings rows. The unsigned slider, the string-list slider and the two bases are used
    // through their meta-objects only.
    uncreatable<QPIStaticText>("STATIC_TEXT");
    uncreatable<QPIBoolType>("BOOL_TYPE");
    uncreatable<QPIPillType>("PILL_TYPE");
    uncreatable<QPITextbox>("TEXT_BOX");
    // TEXT_BOX_RO is bound to QPIStaticTextWithValue, not to the QPITextbox class that TEXT_BOX
    // names.
    uncreatable<QPIStaticTextWithValue>("TEXT_BOX_RO");
    uncreatable<QPISlider>("SLIDER");
    uncreatable<QPIStringListSelector>("STRING_LIST_SELECTOR");
}

}  // namespace qor3_qml_cpp
