// The display texts of the core's names through the real catalogues, in English (which shows
// different texts for several keys) and in German. The tables are translated once per process,
// so each language's case runs in a process of its own and installs its language first.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>

#include "dsp/target_settings.h"
#include "foundation/speaker_model.h"
#include "support/windows/qt_messages.h"
#include "support/own_process.h"
#include "ui/qml_types/string_helper.h"

namespace {

using qor3_qml_cpp::string_helper;
using qor::basic_measurement_position;
using qor::basic_speaker;
using qor::basic_speaker_combination;
using qor::speaker_info_t;
using qor::subwoofer_info_t;

// Qt does not take ownership of an installed translator, and a translator removes itself when
// destroyed. The caller therefore has to keep the returned pointer for as long as it wants texts
// in that language. A missing catalogue is recorded as a failure and gives null; an ASSERT could
// not be used in a function that returns a value.
std::unique_ptr<QTranslator> install(const char* code) {
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QStringLiteral(":/translations/qor3_%1").arg(code))) {
        ADD_FAILURE() << "no catalogue for " << code;
        return nullptr;
    }
    QCoreApplication::installTranslator(catalogue.get());
    return catalogue;
}

// A position object named as the test needs.
class named_position : public qor::measurement_position {
public:
    // The object keeps its own copy of the name because name() hands out a view into it. number()
    // is 0 for each such object, so "Messpunkt 3" for "Position 3" can only come from the name.
    explicit named_position(std::string name) : name_(std::move(name)) {}
    std::string_view name() const override { return name_; }
    std::int64_t number() const override { return 0; }

private:
    std::string name_;
};

struct text_case {
    const char* what;
    // A call and not a finished text: the table of cases is built before main, when no catalogue
    // is installed, and asking for a text that early would translate the helper's tables too soon.
    std::function<QString()> show;
    // Some literals are split after an escape, as in "\xBC" "che". A hex escape takes in every hex
    // digit that follows it, and the c of "che" is one.
    const char* english;  // UTF-8
    const char* german;
    // Counted for this one call, so a text that is right but comes with an unexpected warning
    // still fails.
    int warnings;  // lines with "WARNING" that the call writes
};

// A speaker with a model name of its own. The name is expected back unchanged in both languages
// and without a warning.
const basic_speaker marlow("Marlow 4T", *basic_speaker_combination::subwoofers());
// The older USB subwoofers' pseudo speaker, by its name.
const basic_speaker qor_on("QOR on", *basic_speaker_combination::subwoofers());
const named_position position_3("Position 3");
// Differs from position_3 only in its name, which has no translation, so it shows the fallback for
// positions.
const named_position p3("P3");

// The rows fix these rules. A slope outside its range (8 for speakers, 17 for subwoofers) gives an
// empty text and one warning. A name without a translation comes back between exclamation marks,
// also with one warning. A key starting with <NOTR> loses that prefix and is shown as it stands,
// read as UTF-8. The numbers "2" and "-3" pass through unchanged, but "0" counts as missing.
const text_case cases[] = {
    {"speaker slope small", [] { return string_helper::convert(speaker_info_t::small); }, "Send bass to the sub",
     "Bass an den Subwoofer", 0},
    {"speaker slope 1", [] { return string_helper::convert(speaker_info_t::flat); }, "Flat", "Linear", 0},
    {"speaker slope 7", [] { return string_helper::convert(speaker_info_t::order_6); }, "6th", "6. Ordnung", 0},
    {"speaker slope outside", [] { return string_helper::convert(static_cast<speaker_info_t::order_t>(8)); }, "",
     "", 1},
    {"subwoofer slope 0", [] { return string_helper::convert(subwoofer_info_t::flat); }, "Flat", "Linear", 0},
    {"subwoofer slope 16", [] { return string_helper::convert(static_cast<subwoofer_info_t::order_t>(16)); },
     "16th", "16. Ordnung", 0},
    {"subwoofer slope outside", [] { return string_helper::convert(static_cast<subwoofer_info_t::order_t>(17)); },
     "", "", 1},
    {"speaker", [] { return string_helper::get_translation(basic_speaker::left()); }, "Front Left", "Vorne links", 0},
    {"speaker None", [] { return string_helper::get_translation(basic_speaker::not_a_speaker()); }, "!None!",
     "!None!", 1},
    {"model name Marlow 4T", [] { return string_helper::get_translation(&marlow); }, "Marlow 4T", "Marlow 4T", 0},
    {"speaker QOR on", [] { return string_helper::get_translation(&qor_on); }, "QOR on", "QOR an", 0},
    {"model speaker", [] { return string_helper::get_translation(basic_speaker::zuv_model_speaker()); },
     "Ostrel 6J", "Ostrel 6J", 0},
    {"group Centers", [] { return string_helper::get_translation(basic_speaker_combination::centers()); },
     "Center", "Center", 0},
    {"group Subwoofers", [] { return string_helper::get_translation(basic_speaker_combination::subwoofers()); },
     "Subwoofer(s)", "Subwoofer", 0},
    {"group none",
     [] { return string_helper::get_translation(basic_speaker_combination::not_a_speaker_combination()); },
     "!none!", "!none!", 1},
    {"position 3", [] { return string_helper::get_translation(&position_3); }, "Position 3", "Messpunkt 3", 0},
    {"position 12", [] { return string_helper::get_translation(&basic_measurement_position::position12); },
     "Position 12", "Messpunkt 12", 0},
    {"position P3", [] { return string_helper::get_translation(&p3); }, "!P3!", "!P3!", 1},
    {"key <NOTR>Kitchen", [] { return string_helper::get_translation("<NOTR>Kitchen"); }, "Kitchen", "Kitchen", 0},
    {"key <NOTR>K\xC3\xBC" "che", [] { return string_helper::get_translation("<NOTR>K\xC3\xBC" "che"); },
     "K\xC3\xBC" "che", "K\xC3\xBC" "che", 0},
    {"key 2", [] { return string_helper::get_translation("2"); }, "2", "2", 0},
    {"key -3", [] { return string_helper::get_translation("-3"); }, "-3", "-3", 0},
    {"key 0", [] { return string_helper::get_translation("0"); }, "!0!", "!0!", 1},
    {"key Foo", [] { return string_helper::get_translation("Foo"); }, "!Foo!", "!Foo!", 1},
    {"key Centers", [] { return string_helper::get_translation("Centers"); }, "Center", "Center", 0},
    {"key Main Back", [] { return string_helper::get_translation("Main Back"); }, "Back Surrounds",
     "Hintere Surround", 0},
    {"key Height 2 (amp sel)", [] { return string_helper::get_translation("Height 2 (amp sel)"); }, "Height 2",
     "H\xC3\xB6he 2", 0},
    {"key Channel 1 Distance", [] { return string_helper::get_translation("Channel 1 Distance"); },
     "Front Left Distance", "Abstand vorne links", 0},
    {"key Front Left Distance", [] { return string_helper::get_translation("Front Left Distance"); },
     "Front Left Distance", "Abstand vorne links", 0},
    {"measurement E", [] { return string_helper::get_measurement_translation("Measurement E"); }, "Measurement E",
     "Measurement E", 0},
    {"measurement A", [] { return string_helper::get_measurement_translation("Measurement A"); }, "Measurement A",
     "Messung A", 0},
    {"measurement <NOTR>My set", [] { return string_helper::get_measurement_translation("<NOTR>My set"); },
     "My set", "My set", 0},
    {"measurement <NOTR>K\xC3\xBC" "che",
     [] { return string_helper::get_measurement_translation("<NOTR>K\xC3\xBC" "che"); }, "K\xC3\xBC" "che",
     "K\xC3\xBC" "che", 0},
};

void check_all(bool german) {
    for (const auto& c : cases) {
        // A new collector for each case, so warnings of an earlier call are not counted again.
        qor::test::qt_messages messages;
        const QString shown = c.show();
        EXPECT_EQ(shown.toStdString(), german ? c.german : c.english) << c.what;
        int warnings = 0;
        for (const auto& line : messages.all()) {
            // Counts lines and not occurrences, and passes over messages without the word.
            warnings += line.contains("WARNING") ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.warnings) << c.what << ": " << messages.all().join(" | ").toStdString();
    }
}

TEST(string_helper_test, display_texts_in_english) {
    // This check has to stay ahead of everything else in the body. Were another test's texts
    // already looked up in the same process, the tables would hold their language and installing a
    // catalogue would come too late.
    if (!qor::test::in_a_process_of_its_own()) return;
    auto catalogue = install("en");
    // Stops here when the catalogue is missing; otherwise each translated row would fail as well
    // and bury the cause. The pointer then lives to the end of the test, past the last lookup.
    ASSERT_TRUE(catalogue);
    check_all(false);
}

TEST(string_helper_test, display_texts_in_german) {
    if (!qor::test::in_a_process_of_its_own()) return;
    auto catalogue = install("de");
    ASSERT_TRUE(catalogue);
    // Goes through the same rows as the English test, so a new case needs both texts.
    check_all(true);
}

// Needs no catalogue and no process of its own, because a missing key falls back to the same
// marked text whatever the language. The speaker lookup and the lookup by key word their warnings
// differently, and both must name the key.
TEST(string_helper_test, the_warning_names_what_is_missing) {
    qor::test::qt_messages messages;
    EXPECT_EQ(string_helper::get_translation(basic_speaker::not_a_speaker()), "!None!");
    EXPECT_TRUE(messages.contains(QtWarningMsg, "WARNING: speaker translation string not found: None"));
    // Only the warning matters here; the returned "!Foo!" is checked among the cases above.
    string_helper::get_translation("Foo");
    EXPECT_TRUE(messages.contains(QtWarningMsg, "WARNING: translation string not found: Foo"));
}

TEST(string_helper_test, plain_conversions) {
    // Starts with an entry so that the next check can tell replacing from appending: "old" must be
    // gone. An empty list likewise empties the target and does not leave it as it was.
    QStringList target{"old"};
    string_helper::as_qt_string_list(target, {"Low", "Mid", "High"});
    EXPECT_EQ(target, (QStringList{"Low", "Mid", "High"}));
    string_helper::as_qt_string_list(target, {});
    EXPECT_TRUE(target.isEmpty());
    // Latin-1: every byte is one character.
    EXPECT_EQ(string_helper::from_string_view("K\xFC" "che"), QString::fromUtf8("K\xC3\xBC" "che"));
}

}  // namespace
