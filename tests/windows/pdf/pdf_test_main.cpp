// The report's tests need a QApplication (its charts are widgets), the application's fonts and
// the main-thread context through which the export reaches the GUI thread.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QtGlobal>

#include "support/scope_listener.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/application_font.h"

namespace {
// As in the other offscreen tests: Qt 5.15 never frees the offscreen screen.
QScreen* offscreen_screen = nullptr;
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    offscreen_screen = QGuiApplication::primaryScreen();
    if (!qor3_qml_cpp::load_application_fonts()) {
        return 1;
    }
    qor3_qml_cpp::context::main_thread = std::make_unique<qor3_qml_cpp::context>();
    qor::test::end_test_scopes_with_their_tests();
    const int status = RUN_ALL_TESTS();
    qor3_qml_cpp::context::main_thread->shutdown();
    qor3_qml_cpp::context::main_thread.reset();
    return status;
}
