/*
 * Finds the item that shows a given chart object, then works from there: down to the chart view to
 * sum its series, or up to the parent card for the heading. The sums are keyed by series name, so
 * that two readings taken at different times can be compared without keeping the points.
 */
#include "chart_reading.h"

#include <QQuickItem>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QXYSeries>

#include <cmath>

#include "main_window_view.h"
#include "ui/widgets/qgraph.h"

namespace qor::test {

namespace {

// The card's chart item in the main window, found by the chart object it shows.
QQuickItem* card_graph_item(const qor3_qml_cpp::qgraph* graph) {
    for (QQuickItem* item : items_named("card_graph")) {
        // The items share one object name, so the chart object's address tells them apart.
        if (item->property("graph").value<QObject*>() == static_cast<const QObject*>(graph)) return item;
    }
    return nullptr;
}

}  // namespace

std::map<QString, double> plotted_sums(const qor3_qml_cpp::qgraph* graph) {
    std::map<QString, double> sums;
    QQuickItem* item = card_graph_item(graph);
    auto* view = item ? item->findChild<QQuickItem*>(QStringLiteral("chart_view")) : nullptr;
    if (view == nullptr) return sums;
    const int count = view->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QtCharts::QAbstractSeries* series = nullptr;
        // The view is known here just as a QQuickItem, so its series are fetched by method name at
        // run time. An index whose call fails is skipped.
        if (!QMetaObject::invokeMethod(view, "series", Q_RETURN_ARG(QtCharts::QAbstractSeries*, series), Q_ARG(int, i))) {
            continue;
        }
        auto* xy = qobject_cast<QtCharts::QXYSeries*>(series);
        if (xy == nullptr) continue;
        double sum = 0;
        // One number stands for the curve: points with y values 1, 2 and 3 give 6.
        for (const QPointF& p : xy->pointsVector()) sum += p.y();
        sums[xy->name()] = sum;
    }
    return sums;
}

// Going from {A: 6, B: 2} to {A: 6.5, C: 1} gives 3: the first loop counts A as moved and C as
// new, the second counts B as gone. Differences up to 1e-9 are taken as equal.
int changed_series(const std::map<QString, double>& before, const std::map<QString, double>& after) {
    int changed = 0;
    for (const auto& [name, sum] : after) {
        auto found = before.find(name);
        if (found == before.end() || std::fabs(found->second - sum) > 1e-9) ++changed;
    }
    for (const auto& [name, sum] : before) {
        if (after.find(name) == after.end()) ++changed;
    }
    return changed;
}

QString card_heading(const qor3_qml_cpp::qgraph* graph) {
    QQuickItem* item = card_graph_item(graph);
    QQuickItem* card = item ? item->parentItem() : nullptr;
    auto* heading = card ? card->findChild<QQuickItem*>(QStringLiteral("card_heading")) : nullptr;
    return heading ? heading->property("text").toString() : QStringLiteral("<none>");
}

}  // namespace qor::test
