#pragma once
// Stands in for a chart's view: attaching axes (and a view object that has no series of its own)
// makes the chart object report ready and take its y range, as Graph.qml does when it is made;
// detaching reports it gone. Plots find no series to draw on and are dropped by the chart.

#include <QObject>
#include <QtCharts/QCategoryAxis>

#include <memory>

#include "ui/widgets/qgraph.h"

namespace qor::test {

class attached_chart {
public:
    explicit attached_chart(qor3_qml_cpp::qgraph* graph) : graph_(graph) {
        graph_->setup(&view_, &x_, &y_, &y_secondary_);
    }
    ~attached_chart() { detach(); }
    attached_chart(const attached_chart&) = delete;
    attached_chart& operator=(const attached_chart&) = delete;

    void detach() {
        if (graph_ != nullptr) graph_->setup(nullptr, nullptr, nullptr, nullptr);
        graph_ = nullptr;
    }
    // The top of the y range the chart last took.
    double top() const { return y_.max(); }

private:
    qor3_qml_cpp::qgraph* graph_;
    QObject view_;
    QtCharts::QCategoryAxis x_;
    QtCharts::QCategoryAxis y_;
    QtCharts::QCategoryAxis y_secondary_;
};

}  // namespace qor::test
