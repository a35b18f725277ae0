/*
 * Turns each chart change into a closure that the GUI thread runs later. The public functions
 * convert the curve and pack name, points and other values into an operation; on_chart wraps it
 * with a weak hold on the chart, and post hands it to the main thread. Since the closure owns what
 * it needs, the caller may drop curve and name as soon as the call returns.
 */
#include "ui/bindings/graph_plot_helpers.h"

#include <utility>

#include "ui/widgets/color_controller.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/convert_curve.h"

namespace qor3_qml_cpp::qhelpers {

namespace {

// The closure that runs `op` on the chart if it still exists when the GUI thread gets to it.
template <class Op>
std::function<void()> on_chart(std::weak_ptr<qgraph> graph, Op op) {
    // The lock keeps the chart alive until `op` has returned, so it cannot vanish halfway.
    return [graph = std::move(graph), op = std::move(op)]() mutable {
        if (std::shared_ptr<qgraph> g = graph.lock()) {
            op(*g);
        }
    };
}

void post(std::function<void()>&& f) {
    // Without a main-thread context the operation is dropped, not run here.
    if (context::main_thread) {
        context::main_thread->run(std::move(f));
    }
}

}  // namespace

std::function<void()> add_plot_fn(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve) {
    // convert_curve runs here, while the capture is made, so `curve` need not outlive the call;
    // the colour is looked up by name only when the operation runs.
    return on_chart(std::move(graph), [name = std::move(name), points = convert_curve(curve)](qgraph& g) {
        g.add_or_replace_plot(name, points, color_controller::getPlotColorFromPlotName(name));
    });
}

void add_plot(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve) {
    post(add_plot_fn(std::move(graph), std::move(name), curve));
}

void add_plot(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve, QColor color) {
    post(on_chart(std::move(graph), [name = std::move(name), points = convert_curve(curve), color](qgraph& g) {
        g.add_or_replace_plot(name, points, color);
    }));
}

void add_plot_secondary(std::weak_ptr<qgraph> graph, QString name, qor::CCurve const& curve) {
    post(on_chart(std::move(graph), [name = std::move(name), points = convert_curve(curve)](qgraph& g) {
        g.replace_plot_secondary(name, points, color_controller::getPlotColorFromPlotName(name));
    }));
}

void remove_plot(std::weak_ptr<qgraph> graph, QString name) {
    post(on_chart(std::move(graph), [name = std::move(name)](qgraph& g) { (void)g.remove_plot(name); }));
}

void remove_plot(std::weak_ptr<qgraph> graph, std::string name) {
    remove_plot(std::move(graph), QString::fromStdString(name));
}

void remove_plot_secondary(std::weak_ptr<qgraph> graph, std::string name) {
    post(on_chart(std::move(graph),
                  [name = QString::fromStdString(name)](qgraph& g) { g.remove_plot_secondary(name); }));
}

void remove_all_plots(std::weak_ptr<qgraph> graph) {
    post(on_chart(std::move(graph), [](qgraph& g) { g.remove_all(); }));
}

void set_title(std::weak_ptr<qgraph> graph, QString title) {
    post(on_chart(std::move(graph), [title = std::move(title)](qgraph& g) { g.set_title(title); }));
}

void set_max(std::weak_ptr<qgraph> graph, double max) {
    post(on_chart(std::move(graph), [max](qgraph& g) { g.set_max(max); }));
}

}  // namespace qor3_qml_cpp::qhelpers
