/*
 * Drives a chart view whose methods are looked up by name at run time, and keeps its own zoom
 * level and series counts to decide what a zoom, drag or reset may do. Nothing can be plotted
 * until setup() has attached a view. Plot calls find a series by name or create it, then replace
 * its points. After a zoom, a pan or a new range, the labels of the two main axes are rebuilt from
 * static tables, filtered by the visible range and the zoom level.
 */
#include "ui/widgets/qgraph.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPen>
#include <QSet>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QXYSeries>

#include <cmath>

#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

namespace {

constexpr double lowest_scroll_start = 1.0;                // 10 Hz
constexpr double highest_scroll_end = 4.477121254719663;   // log10(30000)
// Bounds for dragging only, in both directions from zero; the pan slots do not consult them.
constexpr double y_scroll_limit = 150;
// Spans 50, like the window set_max() gives the main axis, so at the default ranges one dB is
// equally tall on both.
constexpr double secondary_min = -10;
constexpr double secondary_max = 40;
constexpr int line_series_type = 0;

// The ChartView's invokable of that name taking `params` arguments; `first_is_string` picks
// between series(int) and series(QString).
QMetaMethod view_method(const QObject* view, const char* name, int params, bool first_is_string = false) {
    const QMetaObject* mo = view->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        QMetaMethod m = mo->method(i);
        if (m.name() != name || m.parameterCount() != params) {
            continue;
        }
        if (first_is_string && m.parameterType(0) != QMetaType::QString) {
            continue;
        }
        return m;
    }
    // An invalid method: callers must test isValid() before they invoke it.
    return {};
}

// Removes only labels found in `ours`, so others the view put on the axis stay. categoriesLabels()
// returns a copy, which makes removal inside the loop possible.
void remove_labels(QtCharts::QCategoryAxis* axis, const QSet<QString>& ours) {
    for (const QString& label : axis->categoriesLabels()) {
        if (ours.contains(label)) {
            axis->remove(label);
        }
    }
}

// Adds the rows that lie within the axis's current limits, ends included, and whose level has been
// reached. The axis accepts only rising values, so the tables must be in ascending order. On the x
// axis a zoom level of 0 shows 50 and 100, level 2 adds 60 to 90 in tens, and level 4 adds 55, 65
// and so on.
void append_in_range(QtCharts::QCategoryAxis* axis, const std::vector<qgraph::tick_mark>& table, int zoom_level) {
    const double lo = axis->min();
    const double hi = axis->max();
    const auto level = static_cast<unsigned int>(zoom_level);
    for (const auto& row : table) {
        if (row.value >= lo && row.value <= hi && level >= row.minimum_zoom_level) {
            axis->append(row.label, row.value);
        }
    }
}

QSet<QString> labels_of(std::initializer_list<const std::vector<qgraph::tick_mark>*> tables) {
    QSet<QString> labels;
    for (const auto* table : tables) {
        for (const auto& row : *table) {
            labels.insert(row.label);
        }
    }
    return labels;
}

}  // namespace

qgraph::qgraph(QObject* parent)
    : QObject(parent), x_axis_title_(tr("Frequency (Hz)")), y_axis_title_(tr("dB")) {}

qgraph::qgraph(QObject* parent, QString title) : qgraph(parent) {
    qDebug().nospace() << "qgraph(): " << static_cast<void*>(this);
    title_ = std::move(title);
}

qgraph::~qgraph() { qDebug().nospace() << "~qgraph(): " << static_cast<void*>(this); }

std::shared_ptr<qgraph> qgraph::make() { return std::shared_ptr<qgraph>(new qgraph(context::main_thread.get())); }

std::shared_ptr<qgraph> qgraph::make(QString title) {
    return std::shared_ptr<qgraph>(new qgraph(context::main_thread.get(), std::move(title)));
}

void qgraph::set_title(QString const& title) {
    title_ = title;
    emit title_changed();
}

// A second setup() without a detach in between finds valid_ already true and therefore emits no
// signal.
void qgraph::set_valid(bool valid) {
    if (valid != valid_) {
        valid_ = valid;
        emit valid_changed(valid_);
    }
}

const std::vector<qgraph::tick_mark>& qgraph::x_tick_table() {
    static const std::vector<tick_mark> table = [] {
        struct row {
            int hz;
            unsigned int level;
        };
        // In ascending order of frequency; there is no 7.5k row.
        const row rows[] = {
            {15, 0},    {20, 0},    {25, 4},    {30, 2},    {35, 4},    {40, 2},    {45, 4},    {50, 0},
            {55, 4},    {60, 2},    {65, 4},    {70, 2},    {75, 4},    {80, 2},    {85, 4},    {90, 2},
            {95, 4},    {100, 0},   {125, 4},   {150, 2},   {175, 4},   {200, 0},   {250, 4},   {300, 2},
            {350, 4},   {400, 2},   {450, 4},   {500, 0},   {550, 4},   {600, 2},   {650, 4},   {700, 2},
            {750, 4},   {800, 2},   {850, 4},   {900, 2},   {950, 4},   {1000, 0},  {1500, 4},  {2000, 0},
            {2500, 4},  {3000, 2},  {3500, 4},  {4000, 2},  {4500, 4},  {5000, 0},  {5500, 4},  {6000, 2},
            {6500, 4},  {7000, 2},  {8000, 2},  {8500, 4},  {9000, 2},  {9500, 4},  {10000, 0}, {12500, 4},
            {15000, 2}, {17500, 4}, {20000, 0},
        };
        std::vector<tick_mark> t;
        t.reserve(std::size(rows));
        for (const auto& r : rows) {
            // Dividing by 1000.0 keeps the fraction: 1500 becomes "1.5k" and 1000 becomes "1k",
            // while 950 stays "950".
            const QString label = r.hz < 1000 ? QString::number(r.hz) : QString::number(r.hz / 1000.0) + "k";
            t.push_back({std::log10(static_cast<double>(r.hz)), label, r.level});
        }
        return t;
    }();
    return table;
}

const std::vector<qgraph::tick_mark>& qgraph::y_coarse_tick_table() {
    static const std::vector<tick_mark> table = [] {
        std::vector<tick_mark> t;
        for (int v = -200; v <= 200; v += 10) {
            // Tens show at every zoom level, fives from level 1 and the quarter steps from level
            // 2: 40 at once, then 45, then 42.5 and 47.5.
            for (auto [offset, level] : {std::pair{0.0, 0u}, {2.5, 2u}, {5.0, 1u}, {7.5, 2u}}) {
                t.push_back({v + offset, QStringLiteral("%1").arg(v + offset), level});
            }
        }
        return t;
    }();
    return table;
}

const std::vector<qgraph::tick_mark>& qgraph::y_fine_tick_table() {
    static const std::vector<tick_mark> table = [] {
        std::vector<tick_mark> t;
        for (int v = -200; v <= 200; v += 10) {
            for (int k = 0; k < 10; ++k) {
                // Every whole dB from -200 to 209, used from zoom level 4 on. The value is
                // formatted as a double, as in the coarse table, so 40 has the same label in both.
                t.push_back({static_cast<double>(v + k), QStringLiteral("%1").arg(static_cast<double>(v + k)), 4u});
            }
        }
        return t;
    }();
    return table;
}

// Asks the guarded pointers, not valid_: when a view is destroyed without detaching, this turns
// false although valid_ still reads true.
bool qgraph::is_setup() const { return chart_view_ && x_axis_ && y_axis_ && secondary_y_axis_; }

void qgraph::setup(QObject* chartView, QtCharts::QCategoryAxis* axisX, QtCharts::QCategoryAxis* axisY,
                   QtCharts::QCategoryAxis* yAxisEQCurve) {
    chart_view_ = chartView;
    x_axis_ = axisX;
    y_axis_ = axisY;
    secondary_y_axis_ = yAxisEQCurve;
    if (!is_setup()) {
        set_valid(false);
        return;
    }
    // The view starts empty and unzoomed. This is settled before valid_changed goes out, so an
    // owner that re-plots from inside that signal keeps its series counted.
    secondary_y_axis_->setVisible(false);
    zoom_level_ = 0;
    series_count_ = 0;
    secondary_series_count_ = 0;
    default_x_min_ = default_x_min;
    default_x_max_ = default_x_max;
    // The range has to be set before the tick marks are rebuilt, because they are chosen by the
    // axis's current limits. The y range is left as the axis has it.
    x_axis_->setRange(default_x_min_, default_x_max_);
    update_axis_tick_marks();
    set_valid(true);
}

QObject* qgraph::find_series(const QString& name) const {
    QMetaMethod m = view_method(chart_view_, "series", 1, true);
    QtCharts::QAbstractSeries* series = nullptr;
    // The method's own type names are passed back to it, since invoke() refuses arguments whose
    // type names do not match. The call is direct because the result is read as soon as it
    // returns.
    if (!m.isValid() ||
        !m.invoke(chart_view_, Qt::DirectConnection, QGenericReturnArgument(m.typeName(), &series),
                  QGenericArgument(m.parameterTypes().at(0).constData(), &name))) {
        return nullptr;
    }
    return series;
}

QObject* qgraph::create_series(const QString& name, QtCharts::QCategoryAxis* y_axis) const {
    QMetaMethod m = view_method(chart_view_, "createSeries", 4);
    QtCharts::QAbstractSeries* series = nullptr;
    const int type = line_series_type;
    // invoke() receives the addresses of these variables untyped, so they must have the
    // parameter's exact pointer type, the base class, rather than QCategoryAxis.
    QtCharts::QAbstractAxis* x = x_axis_.data();
    QtCharts::QAbstractAxis* y = y_axis;
    // Empty for an invalid method; the at() calls below are reached only after isValid() has
    // passed.
    const QList<QByteArray> types = m.parameterTypes();
    if (!m.isValid() ||
        !m.invoke(chart_view_, Qt::DirectConnection, QGenericReturnArgument(m.typeName(), &series),
                  QGenericArgument(types.at(0).constData(), &type), QGenericArgument(types.at(1).constData(), &name),
                  QGenericArgument(types.at(2).constData(), &x), QGenericArgument(types.at(3).constData(), &y))) {
        return nullptr;
    }
    return series;
}

// Does nothing when the view is gone or has no such method, so callers get no word of a failure.
void qgraph::call_view(const char* method) const {
    if (!chart_view_) {
        return;
    }
    QMetaMethod m = view_method(chart_view_, method, 0);
    if (m.isValid()) {
        m.invoke(chart_view_, Qt::DirectConnection);
    }
}

void qgraph::call_view(const char* method, double value) const {
    if (!chart_view_) {
        return;
    }
    QMetaMethod m = view_method(chart_view_, method, 1);
    const qreal v = value;
    if (m.isValid()) {
        m.invoke(chart_view_, Qt::DirectConnection, QGenericArgument(m.parameterTypes().at(0).constData(), &v));
    }
}

void qgraph::add_or_replace_plot(QString plot_name, QVector<QPointF> plot_points, QColor color) {
    if (!is_setup()) {
        qDebug() << "Error: qgraph::add_or_replace_plot graph not setup";
        return;
    }
    // The search covers the whole chart, so a name already plotted on the secondary axis stays on
    // that axis and only gets new points.
    QObject* series = find_series(plot_name);
    if (!series) {
        series = create_series(plot_name, y_axis_);
        if (!series) {
            qDebug() << "Error: createSeries null series";
            return;
        }
        if (auto* xy = qobject_cast<QtCharts::QXYSeries*>(series)) {
            xy->setPen(QPen(QBrush(color), 2, Qt::SolidLine));
        }
        // Counted only on creation. The count includes secondary plots, and at zero it blocks
        // zooming in and dragging.
        ++series_count_;
    }
    if (auto* xy = qobject_cast<QtCharts::QXYSeries*>(series)) {
        xy->replace(plot_points);
    }
}

void qgraph::replace_plot_secondary(QString plot_name, QVector<QPointF> plot_points, QColor color) {
    if (!is_setup()) {
        qDebug() << "Error: qgraph::replace_plot_secondary graph not setup";
        return;
    }
    QObject* series = find_series(plot_name);
    if (!series) {
        // A new secondary plot drops any zoom and pan first. If series are already shown, this
        // also sets the secondary axis to -10 to 40 beside the main axis's default window.
        reset_graph();
        series = create_series(plot_name, secondary_y_axis_);
        if (!series) {
            qDebug() << "Error: createSeries null series";
            return;
        }
        if (auto* xy = qobject_cast<QtCharts::QXYSeries*>(series)) {
            xy->setPen(QPen(QBrush(color), 2, Qt::SolidLine));
        }
        // Runs for each new secondary plot, but QCategoryAxis ignores a label it already holds, so
        // the marks are not doubled.
        for (const auto& mark : secondary_tick_marks_) {
            secondary_y_axis_->append(mark.label, mark.value);
        }
        ++series_count_;
        ++secondary_series_count_;
        secondary_y_axis_->setVisible(true);
    }
    if (auto* xy = qobject_cast<QtCharts::QXYSeries*>(series)) {
        xy->replace(plot_points);
    }
}

// Lowers only the total count. A secondary plot has to go through remove_plot_secondary(), or its
// own count and the axis's visibility would no longer match the chart. On false, no count has
// changed.
bool qgraph::remove_plot(QString plot_name) {
    if (!is_setup()) {
        qDebug() << "Error: qgraph::remove_plot graph not setup";
        return false;
    }
    QObject* series = find_series(plot_name);
    if (!series) {
        return false;
    }
    QMetaMethod m = view_method(chart_view_, "removeSeries", 1);
    // find_series() got this object as a QAbstractSeries, so the cast back is valid; invoke()
    // needs the address of a pointer of that type.
    auto* as_series = static_cast<QtCharts::QAbstractSeries*>(series);
    if (!m.isValid() ||
        !m.invoke(chart_view_, Qt::DirectConnection, QGenericArgument(m.parameterTypes().at(0).constData(), &as_series))) {
        return false;
    }
    --series_count_;
    return true;
}

void qgraph::remove_plot_secondary(QString plot_name) {
    if (!remove_plot(plot_name)) {
        return;
    }
    const int before = secondary_series_count_;
    --secondary_series_count_;
    // The axis is hidden with its last plot: going from 2 to 1 keeps it, going from 1 to 0 hides
    // it.
    if (before == 1) {
        secondary_y_axis_->setVisible(false);
    }
}

void qgraph::remove_all() {
    if (!is_setup()) {
        return;
    }
    // The counts must be cleared together with the view's series; zoom_level_ is not touched.
    call_view("removeAllSeries");
    series_count_ = 0;
    secondary_series_count_ = 0;
    secondary_y_axis_->setVisible(false);
}

void qgraph::set_max(double max) {
    if (!is_setup()) {
        qDebug() << "Error: qgraph::set_max graph not setup";
        return;
    }
    // A maximum of 90 gives 40 to 90. The window is stored as well as applied, so that a later
    // reset returns to it.
    default_y_min_ = max - 50;
    default_y_max_ = max;
    y_axis_->setRange(default_y_min_, default_y_max_);
    update_y_axis_tick_marks();
}

void qgraph::setMousePoint(int x, int y) {
    // The reference for the next drag step. The stored x is 5 greater than the one given, so a
    // first move from 100 to 108 counts as 3.
    last_mouse_x_ = x + 5;
    last_mouse_y_ = y;
}

void qgraph::reset_graph() {
    if (!is_setup()) {
        return;
    }
    reset_graph_zoom();
    update_axis_tick_marks();
}

void qgraph::reset_graph_zoom() {
    // Panning does not change zoom_level_, so a pan at level 0 is undone by the ranges below and
    // not by zoomReset. Those are set last so that they decide the final view; without series the
    // ranges are left alone.
    if (zoom_level_ != 0) {
        zoom_level_ = 0;
        call_view("zoomReset");
    }
    if (series_count_ != 0) {
        x_axis_->setRange(default_x_min_, default_x_max_);
        y_axis_->setRange(default_y_min_, default_y_max_);
        secondary_y_axis_->setRange(secondary_min, secondary_max);
    }
}

void qgraph::zoom_in() {
    if (!is_setup() || zoom_level_ >= maximum_zoom_level_ || series_count_ == 0) {
        return;
    }
    // Each level magnifies by 1.5, so the five levels reach about 7.6 times. The level is raised
    // before the ticks are rebuilt, as it selects which rows appear.
    call_view("zoom", 1.5);
    ++zoom_level_;
    update_axis_tick_marks();
}

void qgraph::zoom_out() {
    if (!is_setup() || zoom_level_ <= minimum_zoom_level_) {
        return;
    }
    // The last step out goes to the stored default ranges instead of scaling back, which also
    // drops any panning done while zoomed.
    if (zoom_level_ == 1) {
        reset_graph();
        return;
    }
    // The inverse of the 1.5 in zoom_in(), so one step out cancels one step in.
    call_view("zoom", 2.0 / 3.0);
    --zoom_level_;
    update_axis_tick_marks();
}

void qgraph::onMouseXChanged(double mouseX) {
    if (!is_setup() || series_count_ == 0) {
        return;
    }
    const double d = mouseX - last_mouse_x_;
    // Updated even when a limit stops the scroll, so turning back at the edge responds at once.
    last_mouse_x_ = mouseX;
    // Moving right pulls lower frequencies into view. The limit is tested before the scroll, so
    // one large move can still end beyond it.
    if (d > 0 && x_axis_->min() > lowest_scroll_start) {
        call_view("scrollLeft", d);
        update_x_axis_tick_marks();
    } else if (d < 0 && x_axis_->max() < highest_scroll_end) {
        call_view("scrollRight", -d);
        update_x_axis_tick_marks();
    }
}

void qgraph::onMouseYChanged(double mouseY) {
    if (!is_setup() || series_count_ == 0) {
        return;
    }
    const double d = mouseY - last_mouse_y_;
    last_mouse_y_ = mouseY;
    // Mouse y grows downwards, so dragging down pulls higher levels into view, until the top of
    // the axis reaches 150; dragging up stops at -150.
    if (d > 0 && y_axis_->max() < y_scroll_limit) {
        call_view("scrollUp", d);
        update_y_axis_tick_marks();
    } else if (d < 0 && y_axis_->min() > -y_scroll_limit) {
        call_view("scrollDown", -d);
        update_y_axis_tick_marks();
    }
}

// Unlike dragging, the four pan slots have no scroll limit and also work without series.
void qgraph::panUp(double pixels) {
    if (!is_setup()) {
        return;
    }
    call_view("scrollUp", pixels);
    update_y_axis_tick_marks();
}

void qgraph::panDown(double pixels) {
    if (!is_setup()) {
        return;
    }
    call_view("scrollDown", pixels);
    update_y_axis_tick_marks();
}

void qgraph::panLeft(double pixels) {
    if (!is_setup()) {
        return;
    }
    call_view("scrollLeft", pixels);
    update_x_axis_tick_marks();
}

void qgraph::panRight(double pixels) {
    if (!is_setup()) {
        return;
    }
    call_view("scrollRight", pixels);
    update_x_axis_tick_marks();
}

void qgraph::update_axis_tick_marks() {
    update_x_axis_tick_marks();
    update_y_axis_tick_marks();
}

void qgraph::update_x_axis_tick_marks() {
    if (!x_axis_) {
        return;
    }
    static const QSet<QString> labels = labels_of({&x_tick_table()});
    // Old labels go first because the axis appends only above its last value: after a scroll to
    // the left, a lower tick could not be added behind the higher ones.
    remove_labels(x_axis_, labels);
    // The first category needs a start below its own value; 0 lies under the lowest tick,
    // log10(15) or about 1.18.
    x_axis_->setStartValue(0);
    append_in_range(x_axis_, x_tick_table(), zoom_level_);
}

void qgraph::update_y_axis_tick_marks() {
    if (!y_axis_) {
        return;
    }
    static const QSet<QString> labels = labels_of({&y_coarse_tick_table(), &y_fine_tick_table()});
    remove_labels(y_axis_, labels);
    // Below the lowest tick of both tables, -200.
    y_axis_->setStartValue(-210);
    // Between 40 and 50, level 3 shows 40, 42.5, 45, 47.5 and 50; level 4 switches tables and
    // shows each whole dB instead.
    append_in_range(y_axis_, zoom_level_ < 4 ? y_coarse_tick_table() : y_fine_tick_table(), zoom_level_);
}

}  // namespace qor3_qml_cpp
