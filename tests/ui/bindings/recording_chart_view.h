#pragma once
// A stand-in for the chart view a qgraph drives, for tests without a window: it answers the
// view's invokables with real line series and axes, and counts how often each series' points
// were replaced, so a test can tell how many passes plotted on a chart and what the last one
// drew.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QVector>
#include <QPointF>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>

#include <memory>
#include <vector>

#include "ui/bindings/settings_model.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor::test {

class recording_chart_view : public QObject {
    Q_OBJECT
public:
    // Attaches itself to the chart (which then counts as set up by a view).
    explicit recording_chart_view(qor3_qml_cpp::qgraph& graph);
    ~recording_chart_view() override;

    Q_INVOKABLE QtCharts::QAbstractSeries* series(QString name) const;
    Q_INVOKABLE QtCharts::QAbstractSeries* createSeries(int type, QString name, QtCharts::QAbstractAxis* x,
                                                       QtCharts::QAbstractAxis* y);
    Q_INVOKABLE void removeSeries(QtCharts::QAbstractSeries* series);
    Q_INVOKABLE void removeAllSeries();

    // How often the named series got new points (0: never plotted).
    int replaced(const QString& name) const { return replaced_.value(name, 0); }
    QVector<QPointF> points(const QString& name) const;
    QStringList names() const { return series_.keys(); }
    // The top of the y range the chart last took.
    double top() const { return y_.max(); }
    // Whether the named series was made on the secondary (equaliser-curve) axis.
    bool on_secondary(const QString& name) const { return secondary_names_.contains(name); }
    // Every replacement of every series on this chart.
    int all_replaced() const;

private:
    QPointer<qor3_qml_cpp::qgraph> graph_;
    QtCharts::QCategoryAxis x_;
    QtCharts::QCategoryAxis y_;
    QtCharts::QCategoryAxis secondary_;
    QMap<QString, QtCharts::QLineSeries*> series_;
    QMap<QString, int> replaced_;
    QStringList secondary_names_;
};

// A recording view on every card's chart; cleared before the cards go.
struct model_views {
    void watch(const qor3_qml_cpp::settings_model<qor3_qml_cpp::QSettingsGraph>& model) {
        views.clear();
        for (const auto& card : model.cards) {
            views.push_back(std::make_unique<recording_chart_view>(*card->qml_get_graph()));
        }
    }
    recording_chart_view& view(std::size_t card) { return *views.at(card); }

    std::vector<std::unique_ptr<recording_chart_view>> views;
};

}  // namespace qor::test
