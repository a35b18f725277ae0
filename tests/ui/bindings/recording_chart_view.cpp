/*
 * Plays the view's side of a qgraph with line series indexed by name. The constructor hands the
 * graph this object and three axes, after which the graph can look up, create and remove series
 * here. Each pointsReplaced signal raises the count for its name. Counts stay when a series is
 * removed, so one made again under the same name goes on counting.
 */
#include "recording_chart_view.h"

namespace qor::test {

recording_chart_view::recording_chart_view(qor3_qml_cpp::qgraph& graph) : graph_(&graph) {
    graph.setup(this, &x_, &y_, &secondary_);
}

recording_chart_view::~recording_chart_view() {
    // The graph may be gone first, which leaves the QPointer null; a living one is detached before
    // its series are deleted.
    if (graph_) graph_->setup(nullptr, nullptr, nullptr, nullptr);
    removeAllSeries();
}

QtCharts::QAbstractSeries* recording_chart_view::series(QString name) const { return series_.value(name, nullptr); }

QtCharts::QAbstractSeries* recording_chart_view::createSeries(int, QString name, QtCharts::QAbstractAxis*,
                                                              QtCharts::QAbstractAxis* y) {
    auto* s = new QtCharts::QLineSeries(this);
    secondary_names_.removeAll(name);
    if (y == &secondary_) secondary_names_ << name;
    s->setName(name);
    series_.insert(name, s);
    connect(s, &QtCharts::QXYSeries::pointsReplaced, this, [this, name] { ++replaced_[name]; });
    return s;
}

void recording_chart_view::removeSeries(QtCharts::QAbstractSeries* series) {
    for (auto it = series_.begin(); it != series_.end(); ++it) {
        if (it.value() == series) {
            secondary_names_.removeAll(it.key());
            delete it.value();
            series_.erase(it);
            return;
        }
    }
}

void recording_chart_view::removeAllSeries() {
    qDeleteAll(series_);
    series_.clear();
    secondary_names_.clear();
}

QVector<QPointF> recording_chart_view::points(const QString& name) const {
    auto* s = series_.value(name, nullptr);
    return s ? s->pointsVector() : QVector<QPointF>{};
}

int recording_chart_view::all_replaced() const {
    int n = 0;
    for (int v : replaced_) n += v;
    return n;
}

}  // namespace qor::test
