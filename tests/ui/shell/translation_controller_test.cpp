// The catalogues of the configured language: Qt's own and the application's, the default locale
// named after the code, and what is written when a catalogue is missing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <string>

#include "file_management/app_settings.h"
#include "qt_messages.h"
#include "support/temp_folder.h"
#include "ui/shell/translation_controller.h"

namespace {

using qor3_qml_cpp::translation_controller;

struct case_t {
    int language;  // as written to the settings file
    const char* code;
    bool qt_catalogue;  // Debian's qttranslations5-l10n has one under this code
    // A text of the application's catalogue as the language shows it.
    const char* status_line;
};

// Context "Preferences": "Changes will take effect after application restart".
const case_t cases[] = {
    {3, "de", true, "Änderungen werden nach einem Neustart der Anwendung wirksam."},
    {6, "jv", false, "変更はアプリケーションの再起動後に有効になります。"},
    {1, "zh", false, "更改将在应用程序重新启动后生效。"},
    {0, "en", true, "The application must be restarted for changes to take effect."},
    {42, "en", true, "The application must be restarted for changes to take effect."},
    {-1, "en", true, "The application must be restarted for changes to take effect."},
};

class translation_controller_test : public ::testing::TestWithParam<case_t> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    qor::test::temp_folder folder_;
};

TEST_P(translation_controller_test, installs_the_configured_languages_catalogues) {
    const case_t c = GetParam();
    qor::app_settings_controller settings(folder_.str());
    settings.set_language_code(static_cast<qor::language>(c.language));
    const QString status_source = QStringLiteral("Changes will take effect after application restart");

    qor::test::qt_messages messages;
    {
        translation_controller translations(nullptr, &settings);
        EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
                  status_source)
            << "nothing before load_translations";
        translations.load_translations();

        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(QLocale().name(), QLocale(code + "_" + code.toUpper()).name());
        EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
                  QString::fromUtf8(c.status_line));
        EXPECT_TRUE(messages.contains(QtDebugMsg, "Success: custom language loaded \"" + code + "\""));
        if (c.qt_catalogue) {
            EXPECT_TRUE(messages.contains(QtDebugMsg, "Success: qt languages loaded \"" + code + "\""))
                << messages.all().join('\n').toStdString();
        } else {
            EXPECT_TRUE(messages.contains(QtDebugMsg, "Warning: qt translation file not found \"" + code + "\""))
                << messages.all().join('\n').toStdString();
        }
    }
    // Each translator takes itself out of the application when the controller goes.
    EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
              status_source);
}

INSTANTIATE_TEST_SUITE_P(languages, translation_controller_test, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             return std::string(info.param.code) + "_" +
                                    std::to_string(info.param.language < 0 ? 100 : info.param.language);
                         });

TEST(translation_controller, german_installs_qts_own_catalogue_too) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    settings.set_language_code(qor::language::german);
    translation_controller translations(nullptr, &settings);
    translations.load_translations();
    EXPECT_EQ(QLocale().name(), "de_DE");
    // A text of Qt's standard dialogs, from Debian's catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    QLocale::setDefault(QLocale::c());
}

TEST(translation_controller, a_missing_application_catalogue_is_only_reported) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    qor::test::qt_messages messages;
    translation_controller translations(nullptr, &settings);
    translations.load_custom_translations("pt");
    EXPECT_TRUE(messages.contains(QtDebugMsg, "Warning: translation file (.qm) not found:  \":/translations/qor3_pt\""))
        << messages.all().join('\n').toStdString();
    EXPECT_EQ(QCoreApplication::translate("Preferences", "Preferences"), "Preferences");
    translations.load_qt_translations("pt");
    EXPECT_TRUE(messages.contains(QtDebugMsg, "Warning: qt translation file not found \"pt\""));
    QLocale::setDefault(QLocale::c());
}

}  // namespace
