/*
 * Turns the configured language code into the names Qt expects and installs the matching
 * translators. load_translations reads the code once and hands it to both loaders, Qt's first. The
 * loaders do not depend on each other's success: a missing catalogue is logged and that loader
 * returns.
 */
#include "ui/shell/translation_controller.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>

#include "file_management/app_settings.h"

namespace qor3_qml_cpp {

// The application is the parent of a translator that is a plain member, so this controller must be
// destroyed before the application, which would otherwise try to delete the member as its child.
translation_controller::translation_controller(QApplication* application, qor::app_settings_controller* settings)
    : application_(application), settings_(settings), application_translator_(application) {}

void translation_controller::load_translations() {
    const QString code = QString::fromStdString(settings_->get_language_code_string());
    load_qt_translations(code);
    load_custom_translations(code);
}

namespace {

// The language codes are the application's own and stay so in the settings and its catalogue
// names ("jv" is its Japanese); Qt's catalogues and locales use the real ones.
QString qt_language(const QString& code) {
    if (code == QLatin1String("jv")) return QStringLiteral("ja");
    if (code == QLatin1String("zh")) return QStringLiteral("zh_CN");
    return code;
}

}  // namespace

QString translation_controller::locale_name(const QString& code) {
    // Handled apart because the doubling rule below would turn "ja" into "ja_JA".
    if (code == QLatin1String("jv")) return QStringLiteral("ja_JP");
    const QString language = qt_language(code);
    // "zh" has already become "zh_CN" and passes unchanged, while "de" is doubled to "de_DE".
    return language.contains(QLatin1Char('_')) ? language : language + QLatin1Char('_') + language.toUpper();
}

void translation_controller::load_qt_translations(const QString& code) {
    // Set before the catalogue is looked for, so the locale applies even when the load fails.
    QLocale::setDefault(QLocale(locale_name(code)));
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (!qt_translator_.load(QStringLiteral("qt_") + qt_language(code), folder)) {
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
    // Uses the unmapped code: "jv" looks for qor3_jv here, but for qt_ja among Qt's catalogues.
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
