#pragma once
// What a settings card's chart draws, read back from its view in the main window: the chart
// view whose native chart object is the card's, its series, and the heading shown above it.

#include <QString>

#include <map>

namespace qor3_qml_cpp {
class qgraph;
}

namespace qor::test {

// Per series name, the sum of its points' y values; empty while no view shows the chart.
std::map<QString, double> plotted_sums(const qor3_qml_cpp::qgraph* graph);
// Names whose sums differ between two readings (a series added or gone counts too).
int changed_series(const std::map<QString, double>& before, const std::map<QString, double>& after);
// The heading text the card shows above its chart, "<none>" when no view shows it.
QString card_heading(const qor3_qml_cpp::qgraph* graph);

}  // namespace qor::test
