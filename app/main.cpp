// qor_talvane: creates the application folders, starts logging in the application-data folder
// and shows the main window.

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include "pals/common/logging/local_logger.h"
#include "procedures/qor_lib.h"
#include "ui/shell/back_end_initializer.h"

namespace {

qor::mini_pals::logging::LocalLogger APP("APP");

QString make_folder(QStandardPaths::StandardLocation where, const char* failure) {
    const QString path = QStandardPaths::writableLocation(where);
    if (path.isEmpty() || !QDir().mkpath(path)) {
        qWarning("%s", failure);
    }
    return path;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationDomain("qor.audio");
    QApplication::setApplicationName("QOR Talvane");

    const QString data = make_folder(QStandardPaths::AppDataLocation, "Error: Could not create the AppDataLocation path");
    make_folder(QStandardPaths::AppConfigLocation, "Error: Could not create the AppConfigLocation path");
    qor::qor_lib::logging_early_initialize(data.toStdString());
    for (int i = 0; i < argc; ++i) {
        QOR_LOG_INFO(APP, "argument {}: {}", i, argv[i]);
    }

    // Before the engine, so that the views find the native types, and destroyed after it.
    qor3_qml_cpp::back_end_initializer back_end;
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/views/windows/QOR.qml")));
    if (engine.rootObjects().isEmpty()) {
        QOR_LOG_ERROR(APP, "Fatal error");
        return -1;
    }
    return QApplication::exec();
}
