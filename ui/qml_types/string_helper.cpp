/*
 * Turns the core's English names, slope orders and setting keys into text for the views. Names and
 * keys are looked up in tables that pair each English key with its translation; slopes are picked
 * by position from ordered lists. The tables and lists are function-local statics, built on first
 * use and unchanged afterwards, so a language installed later does not reach them. A miss in most
 * lookups logs a warning and returns the key between exclamation marks, or an empty string for a
 * slope; measurement names instead come back as they are.
 */
#include "ui/qml_types/string_helper.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtDebug>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace qor3_qml_cpp {

namespace {

// Prefix of a stored text that is to be shown as it stands. Both lookups that take a plain key cut
// it off: "<NOTR>Sofa" is shown as "Sofa".
constexpr std::string_view not_translated = "<NOTR>";

using table_t = std::map<std::string_view, QString, std::less<>>;

// This and tr_configure differ only in the translation context they ask. The context written in a
// QT_TRANSLATE_NOOP marker must belong to the function that later translates the key, or the
// lookup misses the catalogue entry. The markers are needed because tr receives a variable here,
// from which Qt's extraction tool cannot collect the text.
QString tr_helper(const char* text) { return string_helper::StringHelperTr::tr(text); }
QString tr_configure(const char* text) { return string_helper::ConfigureTr::tr(text); }

// Each key looked up once, in the language loaded when the table is first used.
template <std::size_t N>
table_t translated(const char* const (&keys)[N], QString (*translate)(const char*)) {
    // The map stores views of the keys, not copies. That holds because the callers pass string
    // literals, which live as long as the program.
    table_t made;
    for (const char* key : keys) {
        // emplace keeps the first entry when a key is listed twice, so a repeated key does no harm
        // but has no effect either.
        made.emplace(key, translate(key));
    }
    return made;
}

// For text the user typed, which may hold any character. Names from the core go through
// from_string_view instead, which reads Latin-1.
QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Makes a missing translation visible on screen: "Foo" becomes "!Foo!".
QString framed(const QString& name) { return QStringLiteral("!") + name + QStringLiteral("!"); }

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal
// and nothing throws.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Each table is translated when it is first used: the catalogues are installed before then.
const std::vector<QString>& subwoofer_slopes() {
    // A list and not a map, because the position carries the meaning: the text at index i belongs
    // to subwoofer order i, from 0 "Flat" to 16 "16th". Inserting or reordering a key shifts the
    // text of each order after it, and the first seven entries also serve as the speaker slopes.
    static const std::vector<QString> texts = [] {
        static const char* const keys[] = {
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Flat"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "1st"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "2nd"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "3rd"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "4th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "5th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "6th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "7th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "8th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "9th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "10th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "11th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "12th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "13th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "14th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "15th"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "16th"),
        };
        std::vector<QString> made;
        // Translating in the order of the keys keeps index and order number equal.
        for (const char* key : keys) {
            made.push_back(tr_helper(key));
        }
        return made;
    }();
    return texts;
}

// The first seven subwoofer texts, from "Flat" to "6th".
const std::vector<QString>& speaker_slopes() {
    // Calling subwoofer_slopes here builds that list first if need be. The end iterator is
    // exclusive, so indices 0 to 6 are copied, and the longer list must keep at least seven
    // entries.
    static const std::vector<QString> texts(subwoofer_slopes().begin(), subwoofer_slopes().begin() + 7);
    return texts;
}

const table_t& speaker_names() {
    // The keys must match what speaker::name() returns character for character. A speaker whose
    // name is absent here is shown between exclamation marks.
    static const table_t table = [] {
        static const char* const keys[] = {
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Front Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Front Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Left Wide"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Right Wide"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Speaker"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Center"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Surround Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Surround Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Back Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Back Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 1 Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 1 Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 2 Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 2 Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 3 Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 3 Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 1"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 3"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 4"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Left Woofer"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Right Woofer"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Tallow 55K"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Tallow 55K - Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Tallow 55K - Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Sub)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Sub)"),
            // The older USB subwoofers' subwoofer measured through the correction it holds.
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "QOR on"),
        };
        table_t made = translated(keys, tr_helper);
        // The model speaker's name is a product name: the same in every language.
        made.emplace("Marlow 4T", QStringLiteral("Marlow 4T"));
        // The model speaker's name comes from the core and is used both as key and as text. The
        // map keeps only a view of it, so the characters must stay alive as long as this table,
        // which is until the program ends.
        const std::string_view model = qor::basic_speaker::zuv_model_speaker()->name();
        // If the core's name equals a key already present, the earlier text stays.
        made.emplace(model, string_helper::from_string_view(model));
        return made;
    }();
    return table;
}

const table_t& group_names() {
    // Kept apart from the speaker names because groups and speakers are looked up separately. Some
    // keys, such as "Subwoofer 1" and the channel names, stand in both tables, and a new name that
    // serves as both must be added to both.
    static const table_t table = [] {
        static const char* const keys[] = {
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Fronts"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Wides"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Centers"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Surrounds"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Backs"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Heights 1"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Heights 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Heights 3"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofers"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 1"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 3"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 4"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Tallow(s) 55K"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Sub)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Sub)"),
        };
        return translated(keys, tr_helper);
    }();
    return table;
}

const table_t& measurement_names() {
    // These keys are marked for the ConfigureTr context and therefore go through tr_configure. A
    // name missing here is no error: get_measurement_translation then returns it unchanged.
    static const table_t table = [] {
        static const char* const keys[] = {
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Measurement A"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Measurement B"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Measurement C"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Measurement D"),
        };
        return translated(keys, tr_configure);
    }();
    return table;
}

const table_t& customisation_keys() {
    // Holds setting names and their choices together, since get_translation receives either as a
    // plain key. Several words, such as "Fronts" and "Heights 1", also occur among the group names
    // but are marked here for another context, so a translator can word them differently in the
    // two places.
    static const table_t table = [] {
        static const char* const keys[] = {
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Name"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Enabled"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Number of positions"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height 1"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height 3"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front Amp"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Surround Amp"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back Amp"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height 2 Amp"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Fronts"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Wides"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Centers"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Surrounds"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Backs"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Heights 1"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Heights 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Heights 3"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Subwoofers"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front In-Ceiling"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Middle In-Ceiling"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back In-Ceiling"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front Dolby"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Middle Dolby"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back Dolby"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front On-Wall"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back On-Wall"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Off"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Main Back"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Zone 2"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Surround"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Zone 2 On Demand"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front Wide"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front (Bi-Amp)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height 1 Amp"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "None"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "One Sub"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Two Mono"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Two Stereo"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "One"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Two"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Three"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Four"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Zone"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Left and Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Left Only"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Right Only"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Mono Bridge"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Stereo Bridge"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Measure"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Type"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Paired"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Left"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Right"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Units"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Metric"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Imperial"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Height (Atmos)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Back (No Atmos)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Front Left Distance"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Channel 1 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Channel 2 (Speaker)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Channel 1 (Sub)"),
            QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::ConfigureTr", "Channel 2 (Sub)"),
        };
        // The regular keys come first; the entries added below have a key that differs from the
        // English text being translated, which the shared loop cannot express.
        table_t made = translated(keys, tr_configure);
        // Two keys borrow the text of another.
        made.emplace("Height 2 (amp sel)",
                     tr_helper(QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Height 2")));
        // No marker is needed here, because "Front Left Distance" is already marked in the list
        // above. Removing it there would take this text out of the catalogue as well.
        made.emplace("Channel 1 Distance", tr_configure("Front Left Distance"));
        return made;
    }();
    return table;
}

// Returns null on a miss. A hit points into the table itself, and stays valid because the tables
// are static and are not altered once built. The comparison is exact, including letter case and
// spaces.
const QString* find(const table_t& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// A whole decimal integer other than zero ("2", "-3").
bool is_nonzero_number(std::string_view key) {
    bool ok = false;
    // The bytes are copied into a QByteArray because a view need not end in a zero byte. ok turns
    // false for an empty key, for trailing letters as in "12a" and for a number beyond 64 bits;
    // "0" parses but is refused by the test for zero.
    const qlonglong n = QByteArray(key.data(), static_cast<int>(key.size())).toLongLong(&ok, 10);
    return ok && n != 0;
}

}  // namespace

// Replaces whatever the target held. The vector is taken by value, so its strings can be moved out
// one by one without touching the caller's own copy; a caller that no longer needs its vector can
// move it in.
void string_helper::as_qt_string_list(QStringList& target, std::vector<QString> values) {
    target.clear();
    target.reserve(static_cast<int>(values.size()));
    for (auto& v : values) {
        target.append(std::move(v));
    }
}

// Latin-1 makes one character of each byte. That suits plain ASCII names; a UTF-8 letter of two
// bytes would come out as two characters, which is why typed names use from_utf8.
QString string_helper::from_string_view(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

QString string_helper::convert(qor::subwoofer_info_t::order_t order) {
    const auto& texts = subwoofer_slopes();
    // The signed 64-bit value lets one range test catch negative orders as well as those past the
    // end.
    const auto v = static_cast<std::int64_t>(order);
    // Orders 0 to 16 pass. For example, 0 gives "Flat" and 4 gives "4th", while 17 is logged and
    // gives an empty string.
    if (v < 0 || v >= static_cast<std::int64_t>(texts.size())) {
        qWarning().noquote() << "WARNING: subwoofer slope out of range:" << v;
        return {};
    }
    return texts[static_cast<std::size_t>(v)];
}

QString string_helper::convert(qor::speaker_info_t::order_t order) {
    const auto v = static_cast<std::int64_t>(order);
    // Small is not a slope and has no entry in the list, so it must be handled before the range
    // test. Its text is translated on each call and not kept in a table.
    if (v == qor::speaker_info_t::small) {
        return tr_helper(QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Small"));
    }
    const auto& texts = speaker_slopes();
    // Speaker orders start at 1, one above the list index, unlike those of a subwoofer. With seven
    // texts, 1 to 7 pass.
    if (v < 1 || v > static_cast<std::int64_t>(texts.size())) {
        qWarning().noquote() << "WARNING: speaker slope out of range:" << v;
        return {};
    }
    // Order 1 reads index 0, "Flat"; order 3 reads index 2, "2nd"; order 7 reads index 6, "6th".
    return texts[static_cast<std::size_t>(v - 1)];
}

// The speaker must not be null, since its name is read at once.
QString string_helper::get_translation(const qor::speaker* speaker) {
    const std::string_view name = speaker->name();
    if (const QString* text = find(speaker_names(), name)) {
        return *text;
    }
    // The log carries the bare name, the view the framed one; both show the exact key that the
    // table would need.
    qWarning().noquote() << "WARNING: speaker translation string not found:" << from_string_view(name);
    return framed(from_string_view(name));
}

// Works like the speaker overload but searches the group table, so a name known only as a speaker,
// such as "Front Left", counts as missing here. The group must not be null.
QString string_helper::get_translation(const qor::speaker_combination* group) {
    const std::string_view name = group->name();
    if (const QString* text = find(group_names(), name)) {
        return *text;
    }
    qWarning().noquote() << "WARNING: speaker combination translation string not found:" << from_string_view(name);
    return framed(from_string_view(name));
}

QString string_helper::get_translation(const qor::measurement_position* position) {
    // A copy of its own, because the replacement below edits the string in place.
    QString name = from_string_view(position->name());
    static const QString word = QStringLiteral("Position");
    if (name.startsWith(word)) {
        // Only the word is translated and the rest is kept, so "Position 3" needs no entry per
        // number. replace exchanges each occurrence of the word, not just the leading one. Unlike
        // the table texts, the word is looked up anew on every call.
        return name.replace(word, tr_helper(QT_TRANSLATE_NOOP("qor3_qml_cpp::string_helper::StringHelperTr", "Position")));
    }
    qWarning().noquote() << "WARNING: position translation string not found:" << name;
    return framed(name);
}

// Tries the prefix, then the table, then gives the key back. The prefix comes first, so a typed
// name "<NOTR>Measurement A" stays "Measurement A" in every language.
QString string_helper::get_measurement_translation(std::string_view key) {
    // Names the user typed are stored as UTF-8.
    if (starts_with(key, not_translated)) {
        return from_utf8(key.substr(not_translated.size()));
    }
    if (const QString* text = find(measurement_names(), key)) {
        return *text;
    }
    // Neither warning nor frame: an unknown name, even an empty one, is returned as it came, read
    // as Latin-1.
    return from_string_view(key);
}

// The order of the steps is table, prefix, number, then failure. No key in the table begins with
// the prefix or is a number, so the first three cases do not compete.
QString string_helper::get_translation(std::string_view key) {
    if (const QString* text = find(customisation_keys(), key)) {
        return *text;
    }
    if (starts_with(key, not_translated)) {
        return from_utf8(key.substr(not_translated.size()));
    }
    // Counts such as "2" read the same in each language and pass through without a warning. "0"
    // does not qualify and ends up below as "!0!".
    if (is_nonzero_number(key)) {
        return from_string_view(key);
    }
    // Reached by a key that fits none of the cases. An empty key arrives here too and is shown as
    // "!!".
    qWarning().noquote() << "WARNING: translation string not found:" << from_string_view(key);
    return framed(from_string_view(key));
}

}  // namespace qor3_qml_cpp
