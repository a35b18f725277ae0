#pragma once
// The chart object behind every frequency-response chart. It never makes chart items itself:
// the QML view (views/widgets/Graph.qml) hands over its ChartView and axes through setup(), and
// from then on the named line series, the zoom, the panning and the tick marks are driven
// through the ChartView's own invokable methods. x values are log10 of the frequency in Hz.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QtCharts/QCategoryAxis>

#include <memory>
#include <utility>
#include <vector>

namespace qor3_qml_cpp {

class qgraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ get_title WRITE set_title NOTIFY title_changed)
    Q_PROPERTY(QString x_axis_title READ get_x_axis_title CONSTANT)
    Q_PROPERTY(QString y_axis_title READ get_y_axis_title CONSTANT)
    Q_PROPERTY(bool valid READ get_valid WRITE set_valid NOTIFY valid_changed)

public:
    struct tick_mark {
        double value;
        QString label;
        unsigned int minimum_zoom_level;
    };

    static constexpr double default_x_min = 1.1760912590556813;  // log10(15)
    static constexpr double default_x_max = 4.301029995663981;   // log10(20000)
    static constexpr int maximum_zoom_level = 5;

    explicit qgraph(QObject* parent);
    qgraph(QObject* parent, QString title);
    ~qgraph() override;

    qgraph(const qgraph&) = delete;
    qgraph& operator=(const qgraph&) = delete;

    // Parented to the main-thread context (when there is one); owned by the shared pointer.
    static std::shared_ptr<qgraph> make();
    static std::shared_ptr<qgraph> make(QString title);

    QString get_title() const { return title_; }
    QString get_x_axis_title() const { return x_axis_title_; }
    QString get_y_axis_title() const { return y_axis_title_; }
    bool get_valid() const { return valid_; }
    // Emits title_changed() every time, also with the same text.
    void set_title(QString const& title);
    void set_valid(bool valid);

    // What the tests and the report read back.
    int get_zoom_level() const { return zoom_level_; }
    int get_series_count() const { return series_count_; }
    int get_secondary_series_count() const { return secondary_series_count_; }
    std::pair<double, double> get_default_y_range() const { return {default_y_min_, default_y_max_}; }

    // The tables the axes take their labels from, built once per process.
    static const std::vector<tick_mark>& x_tick_table();
    static const std::vector<tick_mark>& y_coarse_tick_table();
    static const std::vector<tick_mark>& y_fine_tick_table();

public slots:
    // Four non-null pointers attach a view, anything else detaches it.
    void setup(QObject* chartView, QtCharts::QCategoryAxis* axisX, QtCharts::QCategoryAxis* axisY,
               QtCharts::QCategoryAxis* yAxisEQCurve);
    // A new series takes the colour; an existing one keeps its own and only gets the points.
    void add_or_replace_plot(QString plot_name, QVector<QPointF> plot_points, QColor color);
    void replace_plot_secondary(QString plot_name, QVector<QPointF> plot_points, QColor color);
    bool remove_plot(QString plot_name);
    void remove_plot_secondary(QString plot_name);
    void remove_all();
    void set_max(double max);

    void setMousePoint(int x, int y);
    void reset_graph();
    void zoom_in();
    void zoom_out();
    void onMouseYChanged(double mouseY);
    void onMouseXChanged(double mouseX);
    void panUp(double pixels);
    void panDown(double pixels);
    void panLeft(double pixels);
    void panRight(double pixels);

signals:
    void title_changed();
    void valid_changed(bool new_valid);

private:
    bool is_setup() const;
    void reset_graph_zoom();
    void update_axis_tick_marks();
    void update_x_axis_tick_marks();
    void update_y_axis_tick_marks();

    // The ChartView's own methods, by name.
    QObject* find_series(const QString& name) const;
    QObject* create_series(const QString& name, QtCharts::QCategoryAxis* y_axis) const;
    void call_view(const char* method) const;
    void call_view(const char* method, double value) const;

    // The view's items belong to QML; the guards keep a view that dies without detaching from
    // being reached.
    QPointer<QObject> chart_view_;
    QPointer<QtCharts::QCategoryAxis> x_axis_;
    QPointer<QtCharts::QCategoryAxis> y_axis_;
    QPointer<QtCharts::QCategoryAxis> secondary_y_axis_;
    QString title_;
    QString x_axis_title_;
    QString y_axis_title_;
    bool valid_ = false;
    double last_mouse_x_ = 0;
    double last_mouse_y_ = 0;
    double default_x_min_ = default_x_min;
    double default_x_max_ = default_x_max;
    // Where the view starts, until the first set_max.
    double default_y_min_ = 40;
    double default_y_max_ = 90;
    int minimum_zoom_level_ = 0;
    int maximum_zoom_level_ = maximum_zoom_level;
    int zoom_level_ = 0;
    int series_count_ = 0;
    int secondary_series_count_ = 0;
    std::vector<tick_mark> secondary_tick_marks_{{-10, QStringLiteral("-10"), 0},
                                                 {0, QStringLiteral("0"), 0},
                                                 {10, QStringLiteral("+10"), 0}};
};

}  // namespace qor3_qml_cpp
