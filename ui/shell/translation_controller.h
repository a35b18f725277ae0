#pragma once
// Installs, once per process and before the back-end exists, the two catalogues of the
// configured language: Qt's own (its dialogs and controls) and the application's, compiled into
// the resources as ":/translations/qor3_<code>.qm". It also makes the language's locale the
// default one, which the dates shown follow. A language chosen later takes effect at the next start.

#include <QObject>
#include <QString>
#include <QTranslator>

class QApplication;

namespace qor {
class app_settings_controller;
}

namespace qor3_qml_cpp {

class translation_controller : public QObject {
    Q_OBJECT
public:
    translation_controller(QApplication* application, qor::app_settings_controller* settings);

    // The configured language's Qt catalogue, then the application's; the last one installed
    // wins where both hold a context.
    void load_translations();
    void load_qt_translations(const QString& code);
    void load_custom_translations(const QString& code);

    // The locale a language code stands for, which dates and numbers follow: "de" de_DE,
    // "jv" ja_JP, "zh" zh_CN.
    static QString locale_name(const QString& code);

private:
    QApplication* application_;
    qor::app_settings_controller* settings_;
    // Destroyed in reverse order, each removing itself from the application.
    QTranslator application_translator_;
    QTranslator qt_translator_;
};

}  // namespace qor3_qml_cpp
