/*
 * Maps a plot name to a colour in three steps: numbered families by their number, then an exact
 * match in a fixed table, then the number in the first word. Numbers lead into a small palette
 * that repeats. Results are references into static data, so nothing is created for a lookup and
 * callers need not copy.
 */
#include "ui/widgets/color_controller.h"

#include <QHash>
#include <QStringList>
#include <QtDebug>
#include <vector>

namespace qor3_qml_cpp {

const QColor color_controller::DEFAULT_PLOT_COLOR(4, 114, 232);

namespace {

QColor named(const char* name) {
    QColor c;
    c.setNamedColor(QString::fromLatin1(name));
    return c;
}

// Built during static initialisation, before any caller can run, and only read afterwards.
const QHash<QString, QColor> plot_name_colors = [] {
    // Keys are compared whole and with case, so "front left" would miss "Front Left" and fall
    // through to the palette.
    static const char* const table[][2] = {
        {"Target", "#111111"},
        {"Subwoofers Target", "#000000"},
        {"Fronts Target", "#000000"},
        {"Subwoofer 1 Target", "#000000"},
        {"Subwoofer 2 Target", "#000000"},
        {"Result", "#BC8F8F"},
        {"EQ Curve", "#008000"},
        {"Combined Measurement", "#FF1111"},
        {"Measurement", "#FF2222"},
        {"Measurement 1", "#FF3333"},
        {"Measurement 2", "#FF4444"},
        {"Measurement 3", "#FF5555"},
        {"Bass Managed Measurement", "#800080"},
        {"Bass Managed Measurement 1", "#9932CC"},
        {"Bass Managed Measurement 2", "#9370DB"},
        {"Bass Managed Measurement 3", "#EE82EE"},
        {"Front Left", "#0000FF"},
        {"Left", "#0000FF"},
        {"Left Wide", "#0000FF"},
        {"Front Right", "#FF0000"},
        {"Right", "#FF0000"},
        {"Right Wide", "#FF0000"},
        {"Center", "#008000"},
        {"Surround Left", "#00FFFF"},
        {"Surround Right", "#CD5C5C"},
        {"Back Left", "#00008B"},
        {"Back Right", "#FFA500"},
        {"Height 1 Left", "#90EE90"},
        {"Height 1 Right", "#DC143C"},
        {"Height 2 Left", "#87CEEB"},
        {"Height 2 Right", "#FF69B4"},
        {"Height 3 Left", "#87CEEB"},
        {"Height 3 Right", "#FF69B4"},
        {"Subwoofer Left", "#A52A2A"},
        {"Subwoofer Right", "#DAA520"},
        {"Subwoofer 1", "#A52A2A"},
        {"Subwoofer 2", "#DAA520"},
        {"Subwoofer 3", "#A52A2A"},
        {"Subwoofer 4", "#DAA520"},
        {"Left Woofer", "#A52A2A"},
        {"Right Woofer", "#DAA520"},
        {"Subwoofer", "#A52A2A"},
        {"Limit High", "#008000"},
        {"Limit Low", "#90EE90"},
        {"DUT", "#DC143C"},
        {"32 kHz", "#11FFFF"},
        {"44.1 kHz", "#22FFFF"},
        {"48 kHz", "#33FFFF"},
        {"64 kHz", "#44FFFF"},
        {"88.2 kHz", "#55FFFF"},
        {"96 kHz", "#66FFFF"},
        {"128 kHz", "#77FFFF"},
        {"176.4 kHz", "#88FFFF"},
        {"192 kHz", "#99FFFF"},
    };
    QHash<QString, QColor> colors;
    for (const auto& entry : table) {
        // An insert replaces an earlier entry with the same key, so if a name were listed twice,
        // the later row would win.
        colors.insert(QString::fromLatin1(entry[0]), named(entry[1]));
    }
    return colors;
}();

// Eleven hues at the same saturation and value, so that neighbouring numbers stay apart.
const std::vector<QColor>& palette() {
    // Built on first use, which the language makes thread-safe, and kept until the program ends,
    // so references into it stay valid. Reordering, adding or removing entries changes the colours
    // of numbered curves.
    static const std::vector<QColor> colors = {
        QColor(191, 83, 38),  QColor(189, 38, 191), QColor(38, 56, 191),  QColor(38, 191, 161),
        QColor(104, 191, 38), QColor(191, 191, 38), QColor(191, 128, 38), QColor(191, 38, 38),
        QColor(105, 38, 191), QColor(38, 137, 191), QColor(38, 191, 38),
    };
    return colors;
}

const QColor& by_number(const QString& word) {
    bool ok = false;
    const uint n = word.toUInt(&ok);
    const auto& colors = palette();
    // The remainder keeps the index in range: with eleven colours, 13 gives entry 2, and 11 gives
    // the same entry as 0. Text that is no unsigned number, such as "-1", counts as 0.
    return colors[(ok ? n : 0U) % colors.size()];
}

bool is_numbered_family(const QString& name) {
    // The space after "Result" matters: "Result 4" is numbered, while plain "Result" goes on to
    // its fixed colour in the table.
    return name.startsWith(QLatin1String("Curve")) || name.startsWith(QLatin1String("Position")) ||
           name.startsWith(QLatin1String("Reference")) || name.startsWith(QLatin1String("Result "));
}

}  // namespace

const QColor& color_controller::getPlotColorFromPlotName(const QString& name) {
    // Kept empty parts: "Curve  3" has an empty number and reads as 0, like any other non-number.
    const QStringList parts = name.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (is_numbered_family(name)) {
        // "Curve" or "Curve3" has no space and so only one part; without this check parts[1] would
        // be out of range.
        if (parts.size() < 2) {
            qDebug() << "Error: unable to get index for color";
            return DEFAULT_PLOT_COLOR;
        }
        // Only the second word counts, so "Position 2 Left" has the same colour as "Position 2".
        return by_number(parts[1]);
    }
    // The iterator gives a reference to the stored colour; QHash::value would return a copy, and a
    // reference to that would dangle.
    const auto found = plot_name_colors.constFind(name);
    if (found != plot_name_colors.constEnd()) {
        return found.value();
    }
    if (parts.isEmpty()) {
        qWarning().noquote() << "Warning: unable to get color from plot name: " + name;
        return DEFAULT_PLOT_COLOR;
    }
    // "7 Left" takes palette entry 7. An empty name splits into one empty part, which is no
    // number, and so takes entry 0.
    return by_number(parts[0]);
}

}  // namespace qor3_qml_cpp
