/*
 * Checks that the legend keeps shown texts and colours in step and signals just real changes.
 * Entries are added with a plot name and a text; the plot name picks the colour and is the key for
 * removal, while the text is what gets listed.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ui/widgets/color_controller.h"
#include "ui/widgets/qgraph_legend.h"

namespace {

using qor3_qml_cpp::qgraph_legend;

TEST(qgraph_legend_test, entries_show_their_text_in_the_colour_of_their_plot_name) {
    qgraph_legend legend(nullptr);
    QSignalSpy changed(&legend, &qgraph_legend::legend_changed);
    legend.add("Front Left", "Front left speaker");
    // An empty text falls back to the plot name, so "Curve 3" is listed as itself.
    legend.add("Curve 3", "");
    EXPECT_EQ(legend.get_names(), (QStringList{"Front left speaker", "Curve 3"}));
    // The plot name's colour, not the shown text's (which would be palette[0]).
    EXPECT_EQ(legend.get_colors(), (QStringList{"#0000ff", "#26bfa1"}));
    EXPECT_EQ(changed.count(), 2);

    // Removal goes by plot name, although the list shows "Front left speaker". Name and colour
    // must leave together, or the two lists would no longer match by index.
    legend.remove("Front Left");
    EXPECT_EQ(legend.get_names(), (QStringList{"Curve 3"}));
    EXPECT_EQ(legend.get_colors(), (QStringList{"#26bfa1"}));
    EXPECT_EQ(changed.count(), 3);
    legend.removeAll();
    EXPECT_TRUE(legend.get_names().isEmpty());
    EXPECT_TRUE(legend.get_colors().isEmpty());
    EXPECT_EQ(changed.count(), 4);
}

TEST(qgraph_legend_test, no_op_cases_emit_nothing) {
    struct row {
        const char* what;
        void (*act)(qgraph_legend&);
    };
    const row rows[] = {
        {"a shown text already listed", [](qgraph_legend& l) { l.add("Center", "Front left"); }},
        {"a plot name shown under its own name again", [](qgraph_legend& l) { l.add("Curve 3", ""); }},
        {"removing a name never added", [](qgraph_legend& l) { l.remove("Subwoofer"); }},
        {"removing by the shown text", [](qgraph_legend& l) { l.remove("Front left"); }},
    };
    for (const auto& r : rows) {
        qgraph_legend legend(nullptr);
        legend.add("Front Left", "Front left");
        legend.add("Curve 3", "");
        // Copies taken before the act, so a change that failed to signal is still caught.
        const QStringList names = legend.get_names();
        const QStringList colors = legend.get_colors();
        QSignalSpy changed(&legend, &qgraph_legend::legend_changed);
        r.act(legend);
        EXPECT_EQ(changed.count(), 0) << r.what;
        EXPECT_EQ(legend.get_names(), names) << r.what;
        EXPECT_EQ(legend.get_colors(), colors) << r.what;
    }
}

}  // namespace
