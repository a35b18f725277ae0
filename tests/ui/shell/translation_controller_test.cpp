// The catalogues of the configured language: Qt's own and the application's, the default locale
// of the language, and what is written when a catalogue is missing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <ostream>
#include <string>

#include "file_management/app_settings.h"
#include "support/windows/qt_messages.h"
#include "support/temp_folder.h"
#include "ui/shell/translation_controller.h"

namespace {

using qor3_qml_cpp::translation_controller;

// Follows a language from the settings to the text and dates shown to the user. The parametrised
// tests store a language through an app_settings_controller in a temporary folder, build a
// translation_controller on it, call load_translations and then ask QCoreApplication::translate or
// the default QLocale for the result. Both of those are shared by the whole process, so every test
// has to leave them as it found them: the controller's end removes the translators, and the tests
// reset the locale. The last test skips the settings and calls the two loaders directly with a
// language that has no catalogue.
struct case_t {
    int language;  // as written to the settings file
    const char* code;
    // The default locale afterwards: Japanese is "jv" to the application only.
    const char* locale;
    // What becomes of Qt's catalogue: Debian's qttranslations5-l10n names Japanese qt_ja and
    // Chinese qt_zh_CN; its qt_en holds no entries, which the application refuses to install.
    const char* qt_outcome;
    // A text of the application's catalogue as the language shows it.
    const char* status_line;
};

// Context "Preferences": "Changes will take effect after application restart".
const case_t cases[] = {
    {3, "de", "de_DE", "Success: qt languages loaded", "Änderungen werden nach einem Neustart der Anwendung wirksam."},
    {6, "jv", "ja_JP", "Success: qt languages loaded", "変更はアプリケーションの再起動後に有効になります。"},
    {1, "zh", "zh_CN", "Success: qt languages loaded", "更改将在应用程序重新启动后生效。"},
    {0, "en", "en_US", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
    {42, "en", "en_US", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
    {-1, "en", "en_US", "Failure: qt language not loaded", "The application must be restarted for changes to take effect."},
};

void PrintTo(const case_t& c, std::ostream* os) { *os << c.code << " (" << c.language << ")"; }

class translation_controller_test : public ::testing::TestWithParam<case_t> {
protected:
    // The default locale belongs to the process, not to the fixture, so without this reset the
    // next test would start with the language of this one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // GoogleTest builds a new fixture for every case, so each starts with its own folder and no
    // language left from another.
    qor::test::temp_folder folder_;
};

TEST_P(translation_controller_test, installs_the_configured_languages_catalogues) {
    const case_t c = GetParam();
    qor::app_settings_controller settings(folder_.str());
    // The cast lets numbers through that are no language, such as 42 and -1; their rows expect the
    // English catalogue and locale.
    settings.set_language_code(static_cast<qor::language>(c.language));
    const QString status_source = QStringLiteral("Changes will take effect after application restart");

    // Has to exist before load_translations runs, because the debug lines written there are
    // checked below.
    qor::test::qt_messages messages;
    {
        // Lives in its own block so that its destructor runs before the last check, while the
        // settings it points to still exist.
        translation_controller translations(nullptr, &settings);
        EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
                  status_source)
            << "nothing before load_translations";
        translations.load_translations();

        const QString code = QString::fromLatin1(c.code);
        // A default-constructed QLocale takes the process default, so this reads what
        // load_translations has set. The row with code "jv" expects "ja_JP", which shows that the
        // locale is not simply built from the code.
        EXPECT_EQ(QLocale().name(), QString::fromLatin1(c.locale));
        EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
                  QString::fromUtf8(c.status_line));
        // The quotation marks are part of the message, since QDebug puts them around a QString:
        // for German the text ends in "de" with its quotes.
        EXPECT_TRUE(messages.contains(QtDebugMsg, "Success: custom language loaded \"" + code + "\""));
        // The two catalogues are reported separately. The English rows expect Qt's to fail while
        // the application's still loads.
        EXPECT_TRUE(messages.contains(QtDebugMsg, QString::fromLatin1(c.qt_outcome) + " \"" + code + "\""))
            << messages.all().join('\n').toStdString();
    }
    // Each translator takes itself out of the application when the controller goes.
    EXPECT_EQ(QCoreApplication::translate("Preferences", "Changes will take effect after application restart"),
              status_source);
}

INSTANTIATE_TEST_SUITE_P(languages, translation_controller_test, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             // The code alone would repeat for the three English rows, so the
                             // number is added, and because a test name cannot hold a minus sign,
                             // -1 is written as 100. The names become en_0, en_42 and en_100.
                             return std::string(info.param.code) + "_" +
                                    std::to_string(info.param.language < 0 ? 100 : info.param.language);
                         });

struct qt_case_t {
    qor::language language;
    const char* cancel;  // Qt's standard dialogs' "Cancel", from Debian's catalogue
    const char* month;   // March as the language's dates write it
};

void PrintTo(const qt_case_t& c, std::ostream* os) { *os << "language " << static_cast<int>(c.language); }

class qt_catalogue_test : public ::testing::TestWithParam<qt_case_t> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    qor::test::temp_folder folder_;
};

TEST_P(qt_catalogue_test, qts_own_catalogue_and_dates_follow_the_language) {
    const qt_case_t c = GetParam();
    qor::app_settings_controller settings(folder_.str());
    settings.set_language_code(c.language);
    // Declared after the settings it points to, so it is destroyed first.
    translation_controller translations(nullptr, &settings);
    translations.load_translations();
    // The context is one of Qt's own, so the answer has to come from Qt's catalogue and not from
    // the application's texts.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
    // Months count from 1, so 3 is March. The name comes from the default locale's data and not
    // from a catalogue, so this checks the locale half of the loading.
    EXPECT_EQ(QLocale().monthName(3), QString::fromUtf8(c.month));
}

INSTANTIATE_TEST_SUITE_P(languages, qt_catalogue_test,
                         ::testing::Values(qt_case_t{qor::language::german, "Abbrechen", "März"},
                                           qt_case_t{qor::language::japanese, "キャンセル", "3月"},
                                           qt_case_t{qor::language::chinese, "取消", "三月"}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.language)); });

// Texts that reach the screen only at run time, or that changed with their code, each in a
// compiled catalogue.
struct catalogue_case_t {
    qor::language language;
    // Context and source together are the lookup key and have to match the catalogue's entry
    // exactly.
    const char* context;
    const char* source;
    const char* starts;  // how the translation begins
    const char* ends;    // and how it ends
};

// Cut to 30 characters so that the long help text does not fill the test's output.
void PrintTo(const catalogue_case_t& c, std::ostream* os) {
    *os << "language " << static_cast<int>(c.language) << " " << c.context << " " << std::string(c.source).substr(0, 30);
}

class application_catalogue_test : public ::testing::TestWithParam<catalogue_case_t> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    qor::test::temp_folder folder_;
};

TEST_P(application_catalogue_test, holds_the_text) {
    const catalogue_case_t c = GetParam();
    qor::app_settings_controller settings(folder_.str());
    settings.set_language_code(c.language);
    translation_controller translations(nullptr, &settings);
    translations.load_translations();
    // Without a matching entry translate returns the source text itself. A row therefore proves
    // something only where its beginning or end differs from the English: "Level (dB)" also ends
    // in ")", so there "Pegel (dB)" decides.
    const QString shown = QCoreApplication::translate(c.context, c.source);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.starts))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.ends))) << shown.toStdString();
}

// This is a lookup key and not just sample text. Any difference from the catalogue's source, down
// to the \r\n pairs, would bring back the English text and fail the rows that use it.
constexpr const char* start_help =
    "To start using QOR, please choose a device from the column to the left. If QOR discovers no devices, "
    "check to make sure your computer is on the same network as your QOR compatible devices or that an QOR "
    "compatible device is connected to your computer using a USB cable. Make sure that the devices are "
    "plugged in and turned on.\r\n\r\nBefore continuing be sure to disconnect any IP or RS-232 control "
    "systems.";

INSTANTIATE_TEST_SUITE_P(
    texts, application_catalogue_test,
    ::testing::Values(
        catalogue_case_t{qor::language::german, "qor3_qml_cpp::pdf_controller", "Frequency (Hz)", "Frequenz (Hz)", ")"},
        catalogue_case_t{qor::language::german, "qor3_qml_cpp::pdf_controller", "Level (dB)", "Pegel (dB)", ")"},
        catalogue_case_t{qor::language::german, "qor3_qml_cpp::qdiscovery_screen", start_help, "Um QOR zu verwenden",
                         "RS-232-Steuerungssysteme."},
        catalogue_case_t{qor::language::japanese, "qor3_qml_cpp::qdiscovery_screen", start_help, "",
                         "制御システムをすべて切断してください。"}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST(translation_controller, a_missing_application_catalogue_is_only_reported) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    qor::test::qt_messages messages;
    translation_controller translations(nullptr, &settings);
    // Called directly, so the language in the settings plays no part. The code becomes the end of
    // the resource path: "pt" gives qor3_pt.
    translations.load_custom_translations("pt");
    EXPECT_TRUE(messages.contains(QtDebugMsg, "Warning: translation file (.qm) not found:  \":/translations/qor3_pt\""))
        << messages.all().join('\n').toStdString();
    // With no catalogue in place the source text comes back unchanged, so the user still sees
    // English.
    EXPECT_EQ(QCoreApplication::translate("Preferences", "Preferences"), "Preferences");
    translations.load_qt_translations("pt");
    EXPECT_TRUE(messages.contains(QtDebugMsg, "Warning: qt translation file not found \"pt\""));
    // A plain TEST has no TearDown, so the reset is the last statement. It is reached even after a
    // failed check, because the checks above are EXPECTs and do not return.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
