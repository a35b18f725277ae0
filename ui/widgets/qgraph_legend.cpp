/*
 * Keeps the shown texts and their colours in two parallel lists, where one index means one entry,
 * so both must change together before legend_changed() goes out. A map from plot name to shown
 * text lets remove() find the entry.
 */
#include "ui/widgets/qgraph_legend.h"

#include <QColor>

#include "ui/widgets/color_controller.h"

namespace qor3_qml_cpp {

qgraph_legend::qgraph_legend(QObject* parent) : QObject(parent) {}

void qgraph_legend::add(QString const& plot_name, QString const& display_name) {
    // The colour follows the plot name, as on the chart, not the text shown.
    add(plot_name, display_name, color_controller::getPlotColorFromPlotName(plot_name));
}

void qgraph_legend::add(QString const& plot_name, QString const& display_name, QColor const& color) {
    const QString shown = display_name.isEmpty() ? plot_name : display_name;
    // Entries are unique by shown text: a second plot with the same text adds no entry and its
    // colour is not used.
    if (names_.contains(shown)) {
        return;
    }
    display_names_.insert(plot_name, shown);
    names_.append(shown);
    // Stored as "#rrggbb", so any transparency is dropped.
    colors_.append(color.name(QColor::HexRgb));
    emit legend_changed();
}

void qgraph_legend::remove(QString const& plot_name) {
    const int at = names_.indexOf(display_names_.value(plot_name));
    if (at < 0) {
        return;
    }
    names_.removeAt(at);
    colors_.removeAt(at);
    emit legend_changed();
}

void qgraph_legend::removeAll() {
    names_.clear();
    colors_.clear();
    emit legend_changed();
}

}  // namespace qor3_qml_cpp
