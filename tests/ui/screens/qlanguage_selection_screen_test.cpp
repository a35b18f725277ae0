// The first launch's language list and the choice it hands on.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "support/temp_folder.h"
#include "ui/bindings/qt_language_entry.h"
#include "ui/screens/qlanguage_selection_screen.h"

namespace {

using qor3_qml_cpp::qlanguage_selection_screen;
using qor3_qml_cpp::qt_language_entry;

// Walks the model by row, so the order of the languages is checked together with their texts.
TEST(qlanguage_selection_screen, lists_the_seven_languages_in_their_own_names) {
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    qlanguage_selection_screen screen(nullptr, settings, [](qor::language) {});
    const struct {
        const char* label;
        const char* code;
    } expected[] = {{"English", "en"}, {"汉语", "zh"},     {"Español", "es"}, {"Deutsch", "de"},
                    {"Français", "fr"}, {"Italiano", "it"}, {"日本語", "jv"}};
    QAbstractListModel* languages = screen.get_languages();
    ASSERT_EQ(languages->rowCount(), 7);
    for (int i = 0; i < 7; ++i) {
        // The row object sits under the role Qt::UserRole + 1; value() gives null if the variant
        // holds something else.
        auto* row = languages->data(languages->index(i), Qt::UserRole + 1).value<qt_language_entry*>();
        ASSERT_NE(row, nullptr);
        // The labels hold non-ASCII characters and must be decoded as UTF-8; the codes are plain
        // ASCII, so Latin-1 is enough for them.
        EXPECT_EQ(row->get_label(), QString::fromUtf8(expected[i].label));
        EXPECT_EQ(row->get_language_code(), QString::fromLatin1(expected[i].code));
        // The image name derives from the code, so "zh" must give language_zh.png.
        EXPECT_EQ(row->get_image_name(), QStringLiteral("language_%1.png").arg(expected[i].code));
    }
    EXPECT_TRUE(screen.get_visible());
}

// Takes each code through on_language_selected and checks the language handed on, and that the
// window was hidden by then.
TEST(qlanguage_selection_screen, a_choice_hides_the_window_then_hands_on_the_language) {
    const struct {
        // The last four codes match no language and must give English: "ja" is not an alias of
        // "jv", and "DE" differs from "de" by case alone.
        const char* code;
        qor::language language;
    } cases[] = {{"en", qor::language::english}, {"zh", qor::language::chinese}, {"es", qor::language::spanish},
                 {"de", qor::language::german},  {"fr", qor::language::french},  {"it", qor::language::italian},
                 {"jv", qor::language::japanese}, {"ja", qor::language::english}, {"pt", qor::language::english},
                 {"", qor::language::english},    {"DE", qor::language::english}};
    qor::test::temp_folder folder;
    qor::app_settings_controller settings(folder.str());
    for (const auto& c : cases) {
        std::optional<qor::language> chosen;
        bool visible_when_chosen = true;
        // Filled in once the screen exists; the lambda holds a reference to this variable, so it
        // sees the later value when the choice is made.
        qlanguage_selection_screen* screen_ptr = nullptr;
        qlanguage_selection_screen screen(nullptr, settings, [&](qor::language l) {
            chosen = l;
            visible_when_chosen = screen_ptr->get_visible();
        });
        screen_ptr = &screen;
        // Attached after construction, so a count of one stands for the single change from visible
        // to hidden.
        QSignalSpy visible(&screen, &qlanguage_selection_screen::visible_changed);
        screen.on_language_selected(QString::fromLatin1(c.code));
        // Checked before the value is read, as dereferencing an empty optional is undefined.
        ASSERT_TRUE(chosen.has_value()) << c.code;
        EXPECT_EQ(*chosen, c.language) << c.code;
        EXPECT_FALSE(visible_when_chosen) << "the window must hide before the back-end is built";
        EXPECT_EQ(visible.count(), 1);
    }
}

}  // namespace
