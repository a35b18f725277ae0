// The first launch's language list and the choice it hands on.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "support/temp_folder.h"
#include "ui/qml_types/qt_language_entry.h"
#include "ui/screens/launch/qlanguage_selection_screen.h"

namespace {

using qor3_qml_cpp::qlanguage_selection_screen;
using qor3_qml_cpp::qt_language_entry;

// Reads the list through the model interface, as a view would, and checks label, code and image
// row by row. The callback is empty because nothing is chosen here.
TEST(qlanguage_selection_screen, lists_the_seven_languages_in_their_own_names) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    qlanguage_selection_screen screen(nullptr, settings, [](qor::language) {});
    // Rows are compared by position, so this table fixes the display order too. The image names
    // follow neither the code nor one common pattern ("es" goes with spain.png, "de" with
    // german.png), so each is spelt out.
    const struct {
        const char* label;
        const char* code;
        const char* image;
    } expected[] = {{"English", "en", "english.png"},  {"汉语", "zh", "chinese.png"},
                    {"Español", "es", "spain.png"},    {"Deutsch", "de", "german.png"},
                    {"Français", "fr", "french.png"},  {"Italiano", "it", "italian.png"},
                    {"日本語", "jv", "japan.png"}};
    QAbstractListModel* languages = screen.get_languages();
    ASSERT_EQ(languages->rowCount(), 7);
    for (int i = 0; i < 7; ++i) {
        // Each row is one object pointer held under the role Qt::UserRole + 1. A wrong role or an
        // unregistered type would give null, which the assertion catches before the pointer is
        // used.
        auto* row = languages->data(languages->index(i), Qt::UserRole + 1).value<qt_language_entry*>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_label(), QString::fromUtf8(expected[i].label));
        EXPECT_EQ(row->get_language_code(), QString::fromLatin1(expected[i].code));
        EXPECT_EQ(row->get_image_name(), QString::fromLatin1(expected[i].image));
    }
    EXPECT_TRUE(screen.get_visible());
}

TEST(qlanguage_selection_screen, a_choice_hides_the_window_then_hands_on_the_language) {
    // After the seven listed codes come four that fall back to English: "ja", since Japanese is
    // listed as "jv", the unlisted "pt", the empty code, and "DE", which shows that the match is
    // case-sensitive.
    const struct {
        const char* code;
        qor::language language;
    } cases[] = {{"en", qor::language::english}, {"zh", qor::language::chinese}, {"es", qor::language::spanish},
                 {"de", qor::language::german},  {"fr", qor::language::french},  {"it", qor::language::italian},
                 {"jv", qor::language::japanese}, {"ja", qor::language::english}, {"pt", qor::language::english},
                 {"", qor::language::english},    {"DE", qor::language::english}};
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    for (const auto& c : cases) {
        // Empty until the callback runs, so a callback that never came can't pass for the English
        // fallback.
        std::optional<qor::language> chosen;
        // Starts as true so that the later check passes only if the callback saw the window
        // already hidden.
        bool visible_when_chosen = true;
        // The callback needs the screen, which doesn't exist yet when the lambda is written. The
        // pointer is captured by reference and set right after construction, before any choice is
        // made.
        qlanguage_selection_screen* screen_ptr = nullptr;
        qlanguage_selection_screen screen(nullptr, settings, [&](qor::language l) {
            chosen = l;
            visible_when_chosen = screen_ptr->get_visible();
        });
        screen_ptr = &screen;
        QSignalSpy visible(&screen, &qlanguage_selection_screen::visible_changed);
        screen.on_language_selected(QString::fromLatin1(c.code));
        ASSERT_TRUE(chosen.has_value()) << c.code;
        EXPECT_EQ(*chosen, c.language) << c.code;
        EXPECT_FALSE(visible_when_chosen) << "the window must hide before the back-end is built";
        EXPECT_EQ(visible.count(), 1);
    }
}

// Ties the two halves together: the code a row offers must be one the screen maps back to that
// row's language.
TEST(qlanguage_selection_screen, each_row_hands_on_its_own_language_and_japanese_is_jv) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    const qor::language in_row_order[] = {qor::language::english, qor::language::chinese, qor::language::spanish,
                                          qor::language::german,  qor::language::french,  qor::language::italian,
                                          qor::language::japanese};
    for (int i = 0; i < 7; ++i) {
        std::optional<qor::language> chosen;
        qlanguage_selection_screen screen(nullptr, settings, [&](qor::language l) { chosen = l; });
        QAbstractListModel* languages = screen.get_languages();
        auto* row = languages->data(languages->index(i), Qt::UserRole + 1).value<qt_language_entry*>();
        // What the view passes on a click.
        screen.on_language_selected(row->get_language_code());
        ASSERT_TRUE(chosen.has_value()) << i;
        EXPECT_EQ(*chosen, in_row_order[i]) << i;
        // The last row, index 6, pins both the unusual code and the enum's numeric value.
        if (i == 6) {
            EXPECT_EQ(row->get_language_code(), "jv");
            EXPECT_EQ(static_cast<int>(*chosen), 6);
        }
    }
}

}  // namespace
