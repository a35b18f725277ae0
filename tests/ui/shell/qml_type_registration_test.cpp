// No registered type can be created from QML; each creation fails with its registration's
// reason. Rows join this table as their classes are registered.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <memory>
#include <ostream>
#include <string>

#include "ui/qml_types/qml_enums.h"
#include "ui/shell/qml_type_registration.h"

namespace {

// Runs one parametrised test over a table of QML type names and the reason each registration
// gives. For every row the test registers the types, starts a fresh engine and compiles up to two
// small documents from memory: one that only names the type as a property, and one that tries to
// create it. The second has to fail with the row's reason in its error text.
struct registered_type {
    const char* qml_name;
    const char* reason;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as registered_type. Without it a failing row would be printed as raw bytes.
void PrintTo(const registered_type& t, std::ostream* os) { *os << t.qml_name << " \"" << t.reason << '"'; }

// Each name is pasted unquoted into QML source and also becomes a test name, so it has to be a
// plain identifier and appear once. The reason "enum" does more than describe the row: it turns
// off the declaring half of the test.
const registered_type types[] = {
    {"APP_STATE", "enum"},
    {"RUN_QOR_STATE", "enum"},
    {"QUICK_MEASURE_STATE", "enum"},
    {"RESET_EQUALIZATION_STATE", "enum"},
    {"FIRMWARE_UPDATE_STATE", "enum"},
    {"PAIRING_TOOL_STATE", "enum"},
    {"DATA_TERMINAL_STATE", "enum"},
    {"PI_TYPE", "enum"},
    {"REGION_OF_ROOM", "enum"},
    {"BRAND", "enum"},
    {"SPEAKER_ID", "enum"},
    {"MICROPHONE_TYPE", "enum"},
    {"QBACK_END", "Singleton"},
    {"QRUN_QUICK_MEASURE_CONTROLLER", "Singleton"},
    {"QRUN_QOR_CONTROLLER", "Singleton"},
    {"QRESET_EQUALIZATION_CONTROLLER", "Singleton"},
    {"QFIRMWARE_UPDATE_CONTROLLER", "Singleton"},
    {"QPAIRING_TOOL_CONTROLLER", "Singleton"},
    {"QDATA_TERMINAL_CONTROLLER", "Singleton"},
    {"QVECTOR_BASE", "Singleton"},
    {"RVECTOR", "Uncreatable"},
    {"CPP_recent_file_entry", "Uncreatable"},
    {"CPP_device_information", "Uncreatable"},
    {"CPP_version_t", "Uncreatable"},
    {"CPP_device_handle", "Singleton"},
    {"CPP_3d_room", "Uncreatable"},
    {"QAPP_MODE_SELECTION_SCREEN", "Singleton"},
    {"QLAUNCH_SCREEN", "Singleton"},
    {"QOPEN_FILE_SCREEN", "Singleton"},
    {"QDISCOVERY_SCREEN", "Singleton"},
    {"QCONNECTING_SCREEN", "Singleton"},
    {"QRECONNECTING_TO_SCREEN", "Singleton"},
    {"QCONFIGURATION_SCREEN", "Singleton"},
    {"QMICROPHONE_SELECTION_SCREEN", "Singleton"},
    {"QMEASURE_SCREEN", "Singleton"},
    {"QMEASUREMENT_REVIEW_SCREEN", "Singleton"},
    {"QSPEAKER_PROFILE_SCREEN", "Singleton"},
    {"QSPEAKER_ENABLES_SCREEN", "Singleton"},
    {"QLEVELS_SCREEN", "Singleton"},
    {"QTARGETS_SCREEN", "Singleton"},
    {"QCALCULATE_SCREEN", "Singleton"},
    {"QREVIEW_SCREEN", "Singleton"},
    {"QUPLOAD_SCREEN", "Singleton"},
    {"QRESET_EQUALIZATION_SCREEN", "Singleton"},
    {"QUPDATE_FIRMWARE_SCREEN", "Singleton"},
    {"QPAIRING_TOOL_SCREEN", "Singleton"},
    {"QDATA_TERMINAL_SCREEN", "Singleton"},
    {"QPHASE_ADJUST_SCREEN", "Singleton"},
    {"QQUICK_MEASURE_SCREEN", "Singleton"},
    {"QCURVE_VIEWER_WINDOW", "Singleton"},
    {"QSUPPORTED_DEVICES_WINDOW", "Singleton"},
    {"QEXPORT_PDF_WINDOW", "Singleton"},
    {"QPROMPT", "Singleton"},
    {"QBUTTON", "Singleton"},
    {"QGRAPH", "Singleton"},
    {"STATIC_TEXT", "Uncreatable"},
    {"BOOL_TYPE", "Uncreatable"},
    {"PILL_TYPE", "Uncreatable"},
    {"TEXT_BOX", "Uncreatable"},
    {"TEXT_BOX_RO", "Uncreatable"},
    {"SLIDER", "Uncreatable"},
    {"STRING_LIST_SELECTOR", "Uncreatable"},
};

class qml_type_registration : public ::testing::TestWithParam<registered_type> {};

TEST_P(qml_type_registration, creating_the_type_fails_with_its_reason) {
    // Registration has to come before the documents that import the module are compiled. When all
    // rows run in one process both calls are repeated for each row, so they have to bear being
    // called again.
    qor3_qml_cpp::declareQML_enums();
    qor3_qml_cpp::register_back_end_types();
    QQmlEngine engine;
    QQmlComponent declares(&engine);
    // Declaring a property of the type works; creating one does not.
    declares.setData(QByteArray("import QtQml 2.15\nimport com.back_end_uri 1.0\nQtObject { property ") +
                         GetParam().qml_name + " held: null }\n",
                     QUrl::fromLocalFile("/declares.qml"));
    // Compared through std::string because == on two const char pointers would compare addresses,
    // not text.
    const bool is_enum = std::string(GetParam().reason) == "enum";
    if (!is_enum) {
        // The caller owns what create() returns. The holder is declared after the engine and the
        // component and so is destroyed before them.
        std::unique_ptr<QObject> holder(declares.create());
        EXPECT_TRUE(holder) << declares.status() << " " << declares.errorString().toStdString();
    }
    QQmlComponent creates(&engine);
    // The row for QPROMPT, for example, ends in the line "QPROMPT {}". The file address is only
    // the base for messages and relative paths; the source comes from the byte array.
    creates.setData(QByteArray("import QtQml 2.15\nimport com.back_end_uri 1.0\n") + GetParam().qml_name + " {}\n",
                    QUrl::fromLocalFile("/creates.qml"));
    std::unique_ptr<QObject> made(creates.create());
    EXPECT_FALSE(made);
    // A null object alone does not say why creation failed, so the error state is required before
    // its text is looked at.
    ASSERT_TRUE(creates.isError());
    // A part of the text is enough, because errorString() also carries the document's address and
    // line number around the reason.
    EXPECT_TRUE(creates.errorString().contains(QString(GetParam().reason)))
        << creates.errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(back_end_uri, qml_type_registration, ::testing::ValuesIn(types),
                         [](const ::testing::TestParamInfo<registered_type>& info) {
                             // Names the test after the type instead of its index, so one row can
                             // be picked with a filter. GoogleTest allows only letters, digits and
                             // underscores here.
                             return std::string(info.param.qml_name);
                         });

}  // namespace
