// The tests of the user interface's native side need a Qt application object. Each test
// process gets its own, on the offscreen platform, with its data folders in a fresh temporary
// home so that nothing lands in the user's.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtGlobal>

#include "support/scope_listener.h"

namespace {
// Qt 5.15's offscreen platform never frees the screen it creates. Pointing at it from a global
// keeps it reachable, so the leak checker does not report Qt's own objects.
QScreen* offscreen_screen = nullptr;
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("qor_ui_test");
    offscreen_screen = QGuiApplication::primaryScreen();
    qor::test::end_test_scopes_with_their_tests();
    return RUN_ALL_TESTS();
}
