#include "app/start_up.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QStandardPaths>

#include <memory>
#include <utility>

#include "app/qor_application.h"
#include "file_management/app_settings.h"
#include "foundation/heap_release.h"
#include "procedures/qor_lib.h"
#include "ui/shell/application_version.h"
#include "ui/shell/back_end.h"
#include "ui/shell/back_end_first_time_launch.h"
#include "ui/shell/translation_controller.h"
#include "ui/widgets/application_font.h"

namespace qor3_qml_cpp {

namespace {

// A folder that cannot be made is reported and start-up goes on: later steps then find nothing.
QString make_folder(QStandardPaths::StandardLocation where, const char* failure) {
    const QString path = QStandardPaths::writableLocation(where);
    if (path.isEmpty() || !QDir().mkpath(QDir(path).absolutePath())) {
        qDebug() << failure;
    }
    return path;
}

bool nothing_loaded(QQmlApplicationEngine& engine) { return engine.rootObjects().isEmpty(); }

}  // namespace

int start_up(int& argc, char** argv, start_up_options options) {
    // Before any of the application's threads exist.
    qor::settle_heap_for_long_runs();
    int status = 0;
    // Made on a normal start and destroyed after everything else, the application object
    // included: its base ends the core library and joins the back-end's threads.
    std::unique_ptr<back_end> normal_back_end;
    {
        qor_application app(argc, argv);
        // Qt names the data and configuration folders after the application name.
        QApplication::setOrganizationDomain(QStringLiteral("example.verrin"));
        QApplication::setApplicationName(QStringLiteral("QOR Talvane"));
        if (options.on_application) {
            options.on_application(app);
        }

        const QString data = make_folder(QStandardPaths::AppDataLocation,
                                         "Error: Could not create the AppDataLocation path");
        const QString config = make_folder(QStandardPaths::AppConfigLocation,
                                           "Error: Could not create the AppConfigLocation path");
        ::qor::qor_lib::logging_early_initialize(data.toUtf8().toStdString());

        QApplication::setWindowIcon(QIcon(QStringLiteral(":/imgs/launcher.png")));
        if (load_application_fonts()) {
            QApplication::setFont(QFont(QString::fromLatin1(application_font_family)));
        } else {
            qDebug() << "Error: font could not be loaded";
        }
        QApplication::setApplicationVersion(QString::fromLatin1(application_version));

        // Writes the defaults when there is no settings file yet.
        qor::app_settings_controller settings(QDir(config).absolutePath().toUtf8().toStdString());
        translation_controller translations(&app, &settings);
        auto engine = std::make_unique<QQmlApplicationEngine>();

        if (settings.read_application_settings().is_first_time_launch) {
            qDebug() << "First time launch";
            back_end_first_time_launch first_time(&app, &settings, &translations, std::move(options.back_end));
            first_time.on_back_end = std::move(options.on_back_end);
            engine->rootContext()->setContextProperty(QStringLiteral("back_end_first_time"), &first_time);
            engine->load(options.language_view);
            if (nothing_loaded(*engine)) {
                qDebug() << "Fatal error";
                status = -1;
            } else {
                status = QApplication::exec();
            }
            // The first-launch object goes here, with its back-end, before the engine.
        } else {
            engine->load(QUrl(QStringLiteral("qrc:/views/windows/ReleaseNotes.qml")));
            // Closing the release notes, the only window, ends this loop. Without them there is
            // no window whose closing could end it.
            if (!nothing_loaded(*engine)) {
                QApplication::exec();
            }
            // Closed, the release notes would still hold their window, its scene and their
            // full-screen picture for as long as the application runs.
            qDeleteAll(engine->rootObjects());
            translations.load_translations();
            normal_back_end = std::make_unique<back_end>(std::move(options.back_end));
            normal_back_end->set_engine_reference(engine.get());
            engine->rootContext()->setContextProperty(QStringLiteral("back_end_singleton"), normal_back_end.get());
            normal_back_end->load_application_windows();
            app.backend_available(normal_back_end.get());
            if (options.on_back_end) {
                options.on_back_end(*normal_back_end, *engine);
            }
            if (nothing_loaded(*engine)) {
                qDebug() << "Fatal error";
                status = -1;
            } else {
                status = QApplication::exec();
            }
        }
        engine.reset();
        // Then the translations, the settings and the application object, in this order.
    }
    normal_back_end.reset();
    return status;
}

}  // namespace qor3_qml_cpp
