#include <gtest/gtest.h>

#include <QColor>
#include <QString>

#include "support/windows/qt_messages.h"
#include "ui/widgets/color_controller.h"

namespace {

using qor3_qml_cpp::color_controller;

TEST(color_controller_test, plot_names_take_their_colours) {
    struct row {
        const char* name;
        const char* colour;  // #rrggbb, as the legend reads it
    };
    const row rows[] = {
        {"Curve 3", "#26bfa1"},         // numbered family, palette[3]
        {"Position 12", "#bd26bf"},     // 12 mod 11
        {"Result 11", "#bf5326"},       // 11 mod 11
        {"Reference 9", "#2689bf"},
        {"Result", "#bc8f8f"},          // the table, not the family: it needs its space
        {"Result 2", "#2638bf"},        // the family runs before the table
        {"Front Left", "#0000ff"},
        {"Left", "#0000ff"},
        {"Subwoofer 2 Target", "#000000"},
        {"192 kHz", "#99ffff"},         // the table, before the number of its first word
        {"Measurement 4", "#bf5326"},   // neither table nor number
        {"7 dB", "#bf2626"},            // first word read as a number
        {"19 dB", "#6926bf"},           // 19 mod 11
        {"curve 3", "#bf5326"},         // case counts: no family, no table entry
        {"Curve  3", "#bf5326"},        // empty second part reads as 0
        {"Curve x", "#bf5326"},
        {"", "#bf5326"},
        {"Curve", "#0472e8"},           // no number at all: the default colour
    };
    for (const auto& r : rows) {
        const QColor& c = color_controller::getPlotColorFromPlotName(QString::fromUtf8(r.name));
        EXPECT_EQ(c.name().toStdString(), r.colour) << '"' << r.name << '"';
        EXPECT_EQ(c.alpha(), 255) << '"' << r.name << '"';
    }
}

TEST(color_controller_test, a_family_name_without_number_says_so) {
    qor::test::qt_messages messages;
    const QColor& c = color_controller::getPlotColorFromPlotName("Curve");
    EXPECT_EQ(&c, &color_controller::DEFAULT_PLOT_COLOR);
    EXPECT_TRUE(messages.contains(QtDebugMsg, "Error: unable to get index for color"));
}

TEST(color_controller_test, the_same_name_gives_the_same_object) {
    for (const char* name : {"Curve 3", "Result", "Measurement 4", "7 dB", "Curve"}) {
        const QColor* first = &color_controller::getPlotColorFromPlotName(name);
        const QColor* second = &color_controller::getPlotColorFromPlotName(QString(name));
        EXPECT_EQ(first, second) << name;
    }
    // Different names of one colour share the palette entry.
    EXPECT_EQ(&color_controller::getPlotColorFromPlotName("Curve 3"),
              &color_controller::getPlotColorFromPlotName("Position 14"));
}

}  // namespace
