#include "ui/shell/translation_controller.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>

#include "file_management/app_settings.h"

namespace qor3_qml_cpp {

translation_controller::translation_controller(QApplication* application, qor::app_settings_controller* settings)
    : application_(application), settings_(settings), application_translator_(application) {}

void translation_controller::load_translations() {
    const QString code = QString::fromStdString(settings_->get_language_code_string());
    load_qt_translations(code);
    load_custom_translations(code);
}

void translation_controller::load_qt_translations(const QString& code) {
    // "jv" stays "jv" here too: the locale is named after the catalogue code, not ISO 639.
    QLocale::setDefault(QLocale(code + QLatin1Char('_') + code.toUpper()));
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (!qt_translator_.load(QStringLiteral("qt_") + code, folder)) {
        qDebug() << "Warning: qt translation file not found" << code << folder;
        return;
    }
    if (QCoreApplication::installTranslator(&qt_translator_)) {
        qDebug() << "Success: qt languages loaded" << code << folder;
    } else {
        qDebug() << "Failure: qt language not loaded" << code << folder;
    }
}

void translation_controller::load_custom_translations(const QString& code) {
    const QString catalogue = QStringLiteral(":/translations/qor3_") + code;
    if (!application_translator_.load(catalogue, QString(), QString(), QString())) {
        qDebug() << "Warning: translation file (.qm) not found: " << catalogue;
        return;
    }
    if (QCoreApplication::installTranslator(&application_translator_)) {
        qDebug() << "Success: custom language loaded" << code;
    } else {
        qDebug() << "Failure: custom language not loaded" << code;
    }
}

}  // namespace qor3_qml_cpp
