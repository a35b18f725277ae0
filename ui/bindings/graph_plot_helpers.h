#pragma once
// How every thread changes a chart: the curve is converted on the calling thread, and the chart
// operation is posted to the GUI thread through the main-thread context, holding the chart only
// weakly. None of them waits for the GUI thread, and none touches the chart on the calling
// thread; a chart gone by the time the operation runs is left alone without a word. Calls from
// one thread reach the chart in the order they were made.

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "dsp/curve.h"
#include "ui/widgets/qgraph.h"

namespace qor3_qml_cpp::qhelpers {

// Adds the plot, or replaces the points of the plot of that name (which keeps its colour).
void add_plot(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve);
// The same in a colour of the caller's, for a chart whose plot names do not tell them apart.
void add_plot(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve, QColor color);
// As add_plot, but returns the operation for the caller to run on the GUI thread, so that one
// calculation can hand several plots over in one posted batch.
std::function<void()> add_plot_fn(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve);
// On the secondary (equaliser-curve) axis.
void add_plot_secondary(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve);
void remove_plot(std::weak_ptr<qgraph> graph, QString name);
void remove_plot(std::weak_ptr<qgraph> graph, std::string name);
void remove_plot_secondary(std::weak_ptr<qgraph> graph, std::string name);
void remove_all_plots(std::weak_ptr<qgraph> graph);
// Emits the chart's title_changed() also when the title is the same.
void set_title(std::weak_ptr<qgraph> graph, QString title);
// The chart then shows levels from max - 50 to max.
void set_max(std::weak_ptr<qgraph> graph, double max);

}  // namespace qor3_qml_cpp::qhelpers
