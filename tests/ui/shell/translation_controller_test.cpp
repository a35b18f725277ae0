// The catalogues of the configured language: Qt's own and the application's, the default locale
// named after the code, and what is written when a catalogue is missing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <ostream>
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
    // What becomes of Qt's catalogue: Debian's qttranslations5-l10n has none named qt_zh or
    // qt_jv, and its qt_en holds no entries, which the application refuses to install.
    const char* qt_outcome;
    // A text of the application's catalogue as the language shows it.
    const char* status_line;
};

// Context "Preferences": "Changes will take effect after application restart".
const case_t cases[] = {
    {3, "de", "Success: qt languages loaded", "Änderungen werden nach einem Neustart der Anwendung wirksam."},
    {6, "jv", "Warning: qt translation file not found", "変更はアプリケーションの再起動後に有効になります。"},
    {1, "zh", "Warning: qt translation file not found", "更改将在应用程序重新启动后生效。"},
    {0, "en", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
    {42, "en", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
    {-1, "en", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
};

void PrintTo(const case_t& c, std::ostream* os) { *os << c.code << " (" << c.language << ")"; }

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
        EXPECT_TRUE(messages.contains(QtDebugMsg, QString::fromLatin1(c.qt_outcome) + " \"" + code + "\""))
            << messages.all().join('\n').toStdString();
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
