// The chart object, the plot helpers and the room drawing against their real views: a Qt Charts
// ChartView made by Graph.qml and the room's SVG layers, in a window under Xvfb on the xcb
// platform. Windows are grabbed to PNG for the developer to look at.

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QXYSeries>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "qt_messages.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/qml_enums.h"
#include "ui/shell/context.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/color_controller.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qt_3d_room.h"

using qor3_qml_cpp::color_controller;
using qor3_qml_cpp::context;
using qor3_qml_cpp::qgraph;
using qor3_qml_cpp::qgraph_legend;
using qor3_qml_cpp::qt_3d_room;
using QtCharts::QCategoryAxis;
using QtCharts::QXYSeries;
using Speaker = qor::Speaker_ID;

namespace {

// Depth-first search that starts with the given item itself and returns the first match, or
// nullptr. It walks the visual children, not the QObject children, so it also reaches items a
// Loader or a Repeater put into the scene. The item passed in must not be null.
QQuickItem* find_item(QQuickItem* in, const QString& name) {
    if (in->objectName() == name) {
        return in;
    }
    for (QQuickItem* child : in->childItems()) {
        if (QQuickItem* found = find_item(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A dB-polar frequency curve: the given frequencies at the given level.
qor::CCurve curve_of(std::vector<double> hz, double level) {
    // One level for each frequency, so both arrays handed to the curve have hz.size() entries:
    // levels first, frequencies last.
    std::vector<double> a(hz.size(), level);
    return qor::CCurve(hz.size(), qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), nullptr, hz.data());
}

// The chart's x axis runs in log10 of the frequency, so the points are converted here: 100 Hz at
// 70 dB becomes (2, 70). The same helper makes both the input and the expected points, which lets
// them be compared directly.
QVector<QPointF> points(std::initializer_list<std::pair<double, double>> hz_db) {
    QVector<QPointF> p;
    for (auto [hz, db] : hz_db) {
        p.append(QPointF(std::log10(hz), db));
    }
    return p;
}

}  // namespace

// One engine and one window serve the whole run, while each row brings its own chart, room or
// legend object. These reach the QML through the window properties test_graph, test_room and
// test_legend, and two loaders create and destroy the views. Qt Test calls init() before and
// cleanup() after every row, so a QML warning fails the row that caused it.
class charts_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void chart_edge_cases_data();
    void chart_edge_cases();
    void legend_shows_names_in_their_plot_colours();
    void plot_helpers_from_a_worker_thread_data();
    void plot_helpers_from_a_worker_thread();
    void room_edge_cases_data();
    void room_edge_cases();

private:
    // A fresh chart object on a fresh view; false when the view never attached.
    bool attach_new_graph(QString title = "Levels");
    void detach_graph();
    QObject* chart_view() const;
    // Gives nullptr when the graph is not loaded or has no axis of that name. The rows use the
    // result directly, so they call it only with a view attached.
    QCategoryAxis* axis(const char* name) const;
    QXYSeries* series(const QString& name) const;
    int view_series_count() const;
    QStringList x_labels() const { return axis("x_axis")->categoriesLabels(); }
    void wheel(int delta);
    void shoot(const QString& name, QQuickItem* what = nullptr);
    QQuickItem* item(const QString& name) const { return find_item(window_->contentItem(), name); }
    bool show_room(qt_3d_room* room);
    bool room_drawn() const;
    bool no_qml_warnings() const;

    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Belongs to the engine, so the pointer is dead once engine_ is reset.
    QQuickWindow* window_ = nullptr;
    QString shots_;
    // The view gets only the raw pointer and the worker rows only weak ones, so this member is
    // what keeps the chart alive. Take the chart away from the window before replacing or
    // resetting it.
    std::shared_ptr<qgraph> graph_;
    // Filled by the handler connected in initTestCase(), emptied by init() and checked by
    // cleanup().
    QList<QQmlError> qml_warnings_;
};

// The order matters: the enums and types must be registered and the main thread's context must
// exist before the QML that uses them is loaded.
void charts_test::initTestCase() {
    qor3_qml_cpp::declareQML_enums();
    qor3_qml_cpp::register_back_end_types();
    context::main_thread = std::make_unique<context>();
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    // Connected before load(), so that warnings raised while the scene is first built are
    // collected too.
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [this](const QList<QQmlError>& w) { qml_warnings_ += w; });
    engine_->load(QUrl("qrc:/charts/Charts.qml"));
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    // Grabbing the window and sending it mouse or wheel events need a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(no_qml_warnings());
}

void charts_test::init() { qml_warnings_.clear(); }

void charts_test::cleanup() { QVERIFY(no_qml_warnings()); }

// Prints every collected warning before giving the verdict, so the log shows what failed the row.
bool charts_test::no_qml_warnings() const {
    for (const auto& e : qml_warnings_) {
        qWarning().noquote() << e.toString();
    }
    return qml_warnings_.isEmpty();
}

// Takes things down from the view inwards: first the views and the window's pointers to test
// objects, then the engine with its window, then the chart, and last the context that posted work
// runs through. The window must still exist for the first three calls.
void charts_test::cleanupTestCase() {
    detach_graph();
    window_->setProperty("test_room", QVariant());
    window_->setProperty("test_legend", QVariant());
    engine_.reset();
    graph_.reset();
    context::main_thread.reset();
}

// The old view is unloaded before graph_ is replaced, because that assignment can destroy the
// chart the view points to. The new chart is set on the window before the loader is switched on,
// so the view finds it while it is being created. The wait gives up after Qt's default timeout and
// returns false, hence the QVERIFY around each call.
bool charts_test::attach_new_graph(QString title) {
    detach_graph();
    graph_ = qgraph::make(std::move(title));
    window_->setProperty("test_graph", QVariant::fromValue(graph_.get()));
    item("graph_loader")->setProperty("active", true);
    return QTest::qWaitFor([this] { return graph_->get_valid(); }) && QTest::qWaitForWindowExposed(window_);
}

// Switches the loader off before clearing the property, so no loaded view is left looking at an
// empty chart. graph_ itself is kept: the chart object outlives its view, which the first chart
// row depends on.
void charts_test::detach_graph() {
    if (QQuickItem* loader = item("graph_loader")) {
        loader->setProperty("active", false);
    }
    window_->setProperty("test_graph", QVariant());
}

QObject* charts_test::chart_view() const { return item("chart_view"); }

// The graph item publishes its axes as a map from name to object. A name that is not in the map
// yields an empty variant, which ends up as nullptr after the cast.
QCategoryAxis* charts_test::axis(const char* name) const {
    QQuickItem* graph = item("graph");
    return graph ? qobject_cast<QCategoryAxis*>(graph->property("chart_axes").toMap().value(name).value<QObject*>())
                 : nullptr;
}

// Calls the view's own series(name) through the meta-object, since the view is known here only as
// a QObject. The call has to be direct because a return value is needed. An unknown name, like a
// failed call, gives nullptr, and rows use that to check that a plot is absent.
QXYSeries* charts_test::series(const QString& name) const {
    QtCharts::QAbstractSeries* s = nullptr;
    if (!QMetaObject::invokeMethod(chart_view(), "series", Qt::DirectConnection,
                                   QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", s),
                                   Q_ARG(QString, name))) {
        qWarning() << "series() not callable";
    }
    return qobject_cast<QXYSeries*>(s);
}

// Besides the two hidden series that attach the axes.
int charts_test::view_series_count() const { return chart_view()->property("count").toInt() - 2; }

// Sends one wheel event to the middle of the graph; a delta of 120 is one notch of an ordinary
// wheel, and the sign gives the direction. sendEvent() returns after the event was handled, so the
// zoom level can be checked on the next line.
void charts_test::wheel(int delta) {
    QQuickItem* over = item("graph");
    const QPointF scene = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
    QWheelEvent event(scene, window_->mapToGlobal(scene.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window_, &event);
}

void charts_test::shoot(const QString& name, QQuickItem* what) {
    // Gives the scene time to render the latest changes before it is grabbed.
    QTest::qWait(150);
    QImage image = window_->grabWindow();
    if (what) {
        const QRectF r = what->mapRectToScene(QRectF(0, 0, what->width(), what->height()));
        // Leaves a margin of 10 pixels around the item and clips it to the window. An item of 400
        // by 300 at the top left corner becomes (-10, -10) with 420 by 320, and after clipping 410
        // by 310 from (0, 0).
        image = image.copy(r.toAlignedRect().adjusted(-10, -10, 10, 10).intersected(image.rect()));
    }
    QVERIFY2(image.save(shots_ + "/" + name + ".png"), qPrintable(name));
}

// ---------------------------------------------------------------------------------------------
// The chart object: one row per behaviour, each on a fresh chart object and view.

namespace {

using chart_case = std::function<void(charts_test&)>;

}  // namespace

// A row carries only its index, so the order of the names must match the case numbers in
// chart_edge_cases(). A name added without a case ends in the default branch and fails.
void charts_test::chart_edge_cases_data() {
    QTest::addColumn<int>("row");
    const char* rows[] = {"without_a_view_nothing_changes",
                          "a_replaced_plot_keeps_its_colour_and_the_count",
                          "removing_an_unknown_name_gives_false",
                          "secondary_plots_reset_the_zoom_and_show_their_axis",
                          "six_wheel_steps_stop_at_level_5",
                          "x_labels_at_level_0_and_from_level_4",
                          "set_max_90_gives_40_to_90_every_10_dB",
                          "a_drag_to_the_right_stops_at_10_Hz"};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        QTest::newRow(rows[i]) << i;
    }
}

void charts_test::chart_edge_cases() {
    QFETCH(int, row);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    switch (row) {
        case 0: {
            // Never attached, and attached then detached: the same.
            for (bool was_attached : {false, true}) {
                if (was_attached) {
                    QVERIFY(attach_new_graph());
                    graph_->add_or_replace_plot("Front Left", points({{100, 70}}), red);
                    detach_graph();
                    // Polled, because the chart may learn of the view's end only when the event
                    // loop runs.
                    QTRY_VERIFY(!graph_->get_valid());
                } else {
                    // Made directly and not given to the window, so this chart has never had a
                    // view.
                    graph_ = qgraph::make("Detached");
                }
                // Taken from the chart rather than assumed to be 0, because the detached one has
                // had a plot added. What counts is that the calls below leave the number alone.
                const int series_before = graph_->get_series_count();
                // Starts after the setup, so only messages from the calls below are collected.
                qor::test::qt_messages log;
                graph_->add_or_replace_plot("Center", points({{100, 70}}), red);
                graph_->replace_plot_secondary("EQ Curve", points({{100, 0}}), blue);
                QVERIFY(!graph_->remove_plot("Front Left"));
                graph_->set_max(120);
                graph_->zoom_in();
                graph_->zoom_out();
                graph_->setMousePoint(10, 10);
                graph_->onMouseXChanged(200);
                graph_->onMouseYChanged(200);
                graph_->panLeft(50);
                graph_->panUp(50);
                graph_->remove_plot_secondary("EQ Curve");
                graph_->remove_all();
                graph_->reset_graph();
                QCOMPARE(graph_->get_series_count(), series_before);
                QCOMPARE(graph_->get_zoom_level(), 0);
                // The range is still the default one although set_max(120) was called: without a
                // view the call is refused.
                QCOMPARE(graph_->get_default_y_range(), std::make_pair(40.0, 90.0));
                QStringList errors;
                // Keeps the error lines only, in the order they came. The comparison below
                // therefore also demands that zooming, panning, mouse moves, remove_all() and
                // reset_graph() report no error of their own.
                for (const QString& line : log.all()) {
                    if (line.startsWith("Error")) {
                        errors << line;
                    }
                }
                const QStringList expected{"Error: qgraph::add_or_replace_plot graph not setup",
                                           "Error: qgraph::replace_plot_secondary graph not setup",
                                           "Error: qgraph::remove_plot graph not setup",
                                           "Error: qgraph::set_max graph not setup",
                                           // remove_plot_secondary goes through remove_plot.
                                           "Error: qgraph::remove_plot graph not setup"};
                QCOMPARE(errors, expected);
            }
            break;
        }
        case 1: {
            QVERIFY(attach_new_graph());
            graph_->add_or_replace_plot("Front Left", points({{100, 70}, {1000, 72}}), red);
            graph_->add_or_replace_plot("Center", points({{100, 60}}), blue);
            // Replaces the first plot with other points, another number of them and another
            // colour. The points must change, while the red pen and both counts of 2 must stay.
            graph_->add_or_replace_plot("Front Left", points({{50, 80}, {500, 81}, {5000, 82}}), blue);
            QCOMPARE(graph_->get_series_count(), 2);
            QCOMPARE(view_series_count(), 2);
            QXYSeries* s = series("Front Left");
            QVERIFY(s);
            QCOMPARE(s->pen().color(), red);
            QCOMPARE(s->pen().width(), 2);
            QCOMPARE(s->pointsVector(), points({{50, 80}, {500, 81}, {5000, 82}}));
            shoot("chart_two_plots", item("graph"));
            break;
        }
        case 2: {
            QVERIFY(attach_new_graph());
            graph_->add_or_replace_plot("Center", points({{100, 60}}), blue);
            // A failed removal must leave the existing plot in place, both in the chart's own
            // count and in the view.
            QVERIFY(!graph_->remove_plot("Front Left"));
            QCOMPARE(graph_->get_series_count(), 1);
            QCOMPARE(view_series_count(), 1);
            QVERIFY(graph_->remove_plot("Center"));
            QCOMPARE(graph_->get_series_count(), 0);
            QCOMPARE(view_series_count(), 0);
            // The same name that was removed a moment ago is unknown now, so the second removal
            // gives false.
            QVERIFY(!graph_->remove_plot("Center"));
            break;
        }
        case 3: {
            QVERIFY(attach_new_graph());
            QCategoryAxis* secondary = axis("secondary_axis");
            QVERIFY(secondary);
            QVERIFY(!secondary->isVisible());
            // Zooming has no effect on a chart without series, so the zoom steps below need this
            // plot first.
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            graph_->zoom_in();
            graph_->zoom_in();
            QCOMPARE(graph_->get_zoom_level(), 2);
            // Adding a secondary plot drops the zoom from level 2 to 0 and puts the x axis back to
            // its default ends.
            graph_->replace_plot_secondary("EQ Curve", points({{20, 0}, {200, 5}, {20000, -3}}), blue);
            QCOMPARE(graph_->get_zoom_level(), 0);
            QCOMPARE(axis("x_axis")->min(), qgraph::default_x_min);
            QCOMPARE(axis("x_axis")->max(), qgraph::default_x_max);
            QVERIFY(secondary->isVisible());
            QCOMPARE(secondary->categoriesLabels(), (QStringList{"-10", "0", "+10"}));
            QCOMPARE(graph_->get_secondary_series_count(), 1);
            // A secondary plot is counted twice over: once among the secondary ones and once in
            // the total, here with "Measurement".
            QCOMPARE(graph_->get_series_count(), 2);
            graph_->replace_plot_secondary("Result", points({{20, 1}, {20000, 1}}), blue);
            // The axis goes with the last secondary plot, not with the first one removed: "Result"
            // still needs it here.
            graph_->remove_plot_secondary("EQ Curve");
            QVERIFY2(secondary->isVisible(), "one secondary plot is left");
            QCOMPARE(secondary->categoriesLabels().size(), 3);
            shoot("chart_secondary_axis", item("graph"));
            graph_->remove_plot_secondary("Result");
            QVERIFY(!secondary->isVisible());
            QCOMPARE(graph_->get_secondary_series_count(), 0);
            QCOMPARE(graph_->get_series_count(), 1);
            break;
        }
        case 4: {
            QVERIFY(attach_new_graph());
            wheel(120);
            QCOMPARE(graph_->get_zoom_level(), 0);  // no series yet
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            // The width of the x axis at level 0, in log10 units; the widths after zooming in and
            // back out are measured against it.
            const double span = axis("x_axis")->max() - axis("x_axis")->min();
            // One step more than there are levels, to show that the sixth is refused.
            for (int i = 0; i < 6; ++i) {
                wheel(120);
            }
            QCOMPARE(graph_->get_zoom_level(), 5);
            // Level 5 magnifies 1.5^5 times.
            QVERIFY(std::abs((axis("x_axis")->max() - axis("x_axis")->min()) * 7.59375 - span) < 1e-6);
            // The refused sixth step must not be remembered: a single step back already leads from
            // 5 to 4.
            wheel(-120);
            QCOMPARE(graph_->get_zoom_level(), 4);
            for (int i = 0; i < 4; ++i) {
                wheel(-120);
            }
            QCOMPARE(graph_->get_zoom_level(), 0);
            // Zooming out must undo the narrowing without drift, hence the tight tolerance.
            QVERIFY(std::abs(axis("x_axis")->max() - axis("x_axis")->min() - span) < 1e-9);
            wheel(-120);
            QCOMPARE(graph_->get_zoom_level(), 0);
            break;
        }
        case 5: {
            QVERIFY(attach_new_graph());
            const QStringList level_0{"15", "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
            QCOMPARE(x_labels(), level_0);
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            // Four steps narrow the axis by 1.5^4, about 5.06 times, which brings up the finer
            // labels.
            for (int i = 0; i < 4; ++i) {
                graph_->zoom_in();
            }
            QCOMPARE(graph_->get_zoom_level(), 4);
            // Over to 7 kHz, where the table has no 7.5k row.
            for (int i = 0; i < 100 && axis("x_axis")->max() < std::log10(9000.0); ++i) {
                // Pans until the right edge passes 9 kHz. The limit of 100 steps ends the loop if
                // panning stops short, and the checks after it then decide.
                graph_->panRight(20);
            }
            // The visible part must contain 7.5 kHz, about 3.875 on the axis. Otherwise the
            // missing 7.5k label would prove nothing.
            QVERIFY(axis("x_axis")->min() < std::log10(7500.0));
            QVERIFY(axis("x_axis")->max() > std::log10(7500.0));
            const double lo = axis("x_axis")->min();
            const double hi = axis("x_axis")->max();
            QStringList expected;
            // Expects exactly the table's marks inside the visible range, both ends included, in
            // table order.
            for (const auto& mark : qgraph::x_tick_table()) {
                if (mark.value >= lo && mark.value <= hi) {
                    expected << mark.label;
                }
            }
            // Guards the expectation itself: if the table or the range held too little, the
            // comparison below could pass on a nearly empty list.
            QVERIFY(expected.contains("7k") && expected.contains("8k") && expected.contains("6.5k"));
            QCOMPARE(x_labels(), expected);
            QVERIFY(!x_labels().contains("7.5k"));
            shoot("chart_level_4_near_7k", item("graph"));
            break;
        }
        case 6: {
            QVERIFY(attach_new_graph());
            // Moves the range away from 40 to 90 first, so the next call has something to change.
            // The range stays 50 dB wide: 120 gives 70 to 120, and 90 gives 40 to 90.
            graph_->set_max(120);
            QCOMPARE(axis("y_axis")->min(), 70.0);
            graph_->set_max(90);
            QCOMPARE(axis("y_axis")->min(), 40.0);
            QCOMPARE(axis("y_axis")->max(), 90.0);
            QCOMPARE(axis("y_axis")->categoriesLabels(), (QStringList{"40", "50", "60", "70", "80", "90"}));
            QCOMPARE(graph_->get_default_y_range(), std::make_pair(40.0, 90.0));
            break;
        }
        case 7: {
            QVERIFY(attach_new_graph());
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            QQuickItem* area = item("graph_mouse_area");
            QVERIFY(area);
            // Mouse events for the window take scene coordinates, so the starting point inside the
            // mouse area is mapped first.
            QPoint at = area->mapToScene(QPointF(100, area->height() / 2)).toPoint();
            QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, at);
            double previous = axis("x_axis")->min();
            bool stopped = false;
            // Drags in steps of 8 pixels, 480 at most. The axis works in log10, so 1.0 is 10 Hz.
            // The step that reaches it may overshoot: going from 1.02 to 0.98 is accepted, but the
            // next step then finds 0.98 as the previous value and must leave it unchanged.
            for (int step = 0; step < 60 && !stopped; ++step) {
                at += QPoint(8, 0);
                QTest::mouseMove(window_, at);
                // Lets the view handle each move before the axis is read; without it several moves
                // could be judged as one.
                QTest::qWait(90);
                const double now = axis("x_axis")->min();
                QVERIFY2(now <= previous, "a drag to the right only goes down in frequency");
                if (previous <= 1.0) {
                    QCOMPARE(now, previous);
                    stopped = true;
                }
                previous = now;
            }
            // Releases the button so that the next row does not start in the middle of a drag.
            QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY2(stopped, "the drag reached 10 Hz and stopped there");
            // Limits the overshoot of the last moving step to 0.2, that is, the left edge stays
            // above about 6.3 Hz.
            QVERIFY(previous > 1.0 - 0.2);
            QVERIFY(x_labels().contains("15"));
            shoot("chart_dragged_to_10_Hz", item("graph"));
            break;
        }
        default:
            QFAIL("no such row");
    }
}

void charts_test::legend_shows_names_in_their_plot_colours() {
    qgraph_legend legend(nullptr);
    // The legend lives on the stack while the QML holds a plain pointer to it, so the property
    // must be cleared before the function ends.
    window_->setProperty("test_legend", QVariant::fromValue(&legend));
    legend.add("Front Left", "Front left");
    legend.add("Center", "");
    legend.add("Curve 3", "Position 1");
    // Entries are numbered from 0, so this waits for the third one to be created.
    QTRY_VERIFY(item("legend_entry_2"));
    QCOMPARE(legend.get_colors(), (QStringList{"#0000ff", "#008000", "#26bfa1"}));
    // Nine more entries make twelve, more than fit at once, which is what brings up the caret on
    // the right.
    for (int i = 4; i <= 12; ++i) {
        legend.add(QStringLiteral("Curve %1").arg(i), QStringLiteral("Measured at position %1").arg(i));
    }
    QTRY_VERIFY(item("legend_caret_right") && item("legend_caret_right")->isVisible());
    shoot("legend", item("legend"));
    window_->setProperty("test_legend", QVariant());
}

// ---------------------------------------------------------------------------------------------
// The plot helpers, called on a worker thread; the chart is looked at once the GUI thread ran
// what they posted.

void charts_test::plot_helpers_from_a_worker_thread_data() {
    QTest::addColumn<int>("row");
    const char* rows[] = {"an_empty_point_list_still_makes_the_series", "a_replaced_plot_keeps_its_first_colour",
                          "a_chart_gone_before_the_gui_thread_runs_is_left_alone",
                          "two_adds_from_one_thread_leave_the_second", "titles_maxima_and_removals"};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        QTest::newRow(rows[i]) << i;
    }
}

// Each row runs the helpers on another thread, then drains what they posted, and only then looks
// at the chart from the GUI thread. Checks placed before drain() show what has not happened yet.
void charts_test::plot_helpers_from_a_worker_thread() {
    namespace qh = qor3_qml_cpp::qhelpers;
    QFETCH(int, row);
    // Joins before returning, so everything the function posts is queued before drain() posts its
    // marker, and locals captured by reference are still alive. The GUI thread is blocked
    // meanwhile: a helper that waited for it would hang here.
    auto on_worker = [](std::function<void()> f) {
        std::thread t(std::move(f));
        t.join();
    };
    // Everything posted so far has run once a marker posted after it has.
    auto drain = [] {
        bool ran = false;
        // The wait runs the event loop, which carries out the posted work. The order of posting is
        // kept, so the marker comes last.
        context::main_thread->run([&ran] { ran = true; });
        return QTest::qWaitFor([&ran] { return ran; });
    };
    switch (row) {
        case 0: {
            QVERIFY(attach_new_graph());
            std::weak_ptr<qgraph> g = graph_;
            on_worker([g] {
                // All of these frequencies lie outside the charted 15 Hz to 20 kHz, so no point is
                // left, yet both series must exist and be counted.
                qh::add_plot(g, "Below 15 Hz", curve_of({5, 8, 12}, 70));
                qh::add_plot(g, "Above 20 kHz", curve_of({21000, 22000}, 70));
            });
            QVERIFY(drain());
            for (const char* name : {"Below 15 Hz", "Above 20 kHz"}) {
                QXYSeries* s = series(name);
                QVERIFY2(s, name);
                QCOMPARE(s->count(), 0);
            }
            QCOMPARE(graph_->get_series_count(), 2);
            break;
        }
        case 1: {
            QVERIFY(attach_new_graph());
            const QColor green(0, 200, 0);
            // Makes sure that green is not the colour the name would give. If it were, the check
            // after the replacement could not tell a kept colour from a new one.
            QVERIFY(color_controller::getPlotColorFromPlotName("Front Left") != green);
            // Added directly on the GUI thread, to give the plot a colour that does not come from
            // its name.
            graph_->add_or_replace_plot("Front Left", points({{100, 50}}), green);
            std::weak_ptr<qgraph> g = graph_;
            on_worker([g] { qh::add_plot(g, "Front Left", curve_of({20, 200, 2000}, 75)); });
            QVERIFY(drain());
            QCOMPARE(series("Front Left")->pen().color(), green);
            QCOMPARE(series("Front Left")->pointsVector(), points({{20, 75}, {200, 75}, {2000, 75}}));
            // A new plot takes the colour of its name.
            on_worker([g] { qh::add_plot(g, "Front Right", curve_of({20, 20000}, 65)); });
            QVERIFY(drain());
            QCOMPARE(series("Front Right")->pen().color(), color_controller::getPlotColorFromPlotName("Front Right"));
            shoot("helpers_plots", item("graph"));
            break;
        }
        case 2: {
            // A local chart without a view, so this row holds the only owner and can destroy it at
            // will.
            auto graph = qgraph::make("Gone");
            QSignalSpy title(graph.get(), &qgraph::title_changed);
            std::weak_ptr<qgraph> g = graph;
            on_worker([g] {
                qh::add_plot(g, "Center", curve_of({20, 2000}, 70));
                qh::add_plot_secondary(g, "EQ Curve", curve_of({20, 2000}, 0));
                qh::set_max(g, 100);
                qh::set_title(g, "Renamed");
                qh::remove_plot(g, std::string("Center"));
                qh::remove_all_plots(g);
            });
            // The helpers neither ran the operations on the calling thread nor kept the chart alive.
            QCOMPARE(title.count(), 0);
            QCOMPARE(graph.use_count(), 1L);
            // Destroys the chart while six operations for it are still queued. Each must notice
            // that it is gone and return without a message, not even the one for a chart without a
            // view.
            graph.reset();
            qor::test::qt_messages log;
            QVERIFY(drain());
            QVERIFY2(log.all().isEmpty(), qPrintable(log.all().join('\n')));
            break;
        }
        case 3: {
            QVERIFY(attach_new_graph());
            std::weak_ptr<qgraph> g = graph_;
            on_worker([g] {
                qh::add_plot(g, "Measurement", curve_of({20, 200}, 60));
                // The same name twice from one thread: the operations run in the order they were
                // posted, so the second curve replaces the first and leaves one series.
                qh::add_plot(g, "Measurement", curve_of({30, 300, 3000}, 66));
                // Removing a plot that does not exist yet must not disturb the add queued behind
                // it.
                qh::remove_plot(g, QString("Target"));
                qh::add_plot(g, "Target", curve_of({20, 20000}, 75));
            });
            QVERIFY(drain());
            QCOMPARE(series("Measurement")->pointsVector(), points({{30, 66}, {300, 66}, {3000, 66}}));
            QVERIFY(series("Target"));
            QCOMPARE(graph_->get_series_count(), 2);
            break;
        }
        case 4: {
            QVERIFY(attach_new_graph("Levels"));
            QSignalSpy title(graph_.get(), &qgraph::title_changed);
            std::weak_ptr<qgraph> g = graph_;
            // Declared out here because the worker only fills it; it is run further down on the
            // GUI thread.
            std::function<void()> batch;
            on_worker([g, &batch] {
                qh::set_title(g, "Levels");
                qh::set_max(g, 90);
                qh::add_plot_secondary(g, "EQ Curve", curve_of({20, 20000}, 3));
                qh::add_plot(g, "Result", curve_of({20, 20000}, 70));
                batch = qh::add_plot_fn(g, "Target", curve_of({20, 20000}, 72));
            });
            QVERIFY(drain());
            // One signal is expected although the new title equals the old one.
            QCOMPARE(title.count(), 1);
            QCOMPARE(axis("y_axis")->min(), 40.0);
            QCOMPARE(axis("y_axis")->max(), 90.0);
            QVERIFY(axis("secondary_axis")->isVisible());
            QVERIFY2(!series("Target"), "add_plot_fn only returns the operation");
            // Runs the returned operation on the GUI thread, where the series appears at once and
            // no drain is needed.
            batch();
            QVERIFY(series("Target"));
            on_worker([g] {
                qh::remove_plot_secondary(g, std::string("EQ Curve"));
                qh::remove_plot(g, std::string("Result"));
            });
            QVERIFY(drain());
            QVERIFY(!axis("secondary_axis")->isVisible());
            // Of "EQ Curve", "Result" and "Target" only the last is left.
            QCOMPARE(graph_->get_series_count(), 1);
            on_worker([g] { qh::remove_all_plots(g); });
            QVERIFY(drain());
            QCOMPARE(graph_->get_series_count(), 0);
            // The view's own hidden series went with the rest; the axes stay for the next plot.
            QCOMPARE(chart_view()->property("count").toInt(), 0);
            // With the hidden series gone, nothing but the new series itself can tie the axes to
            // the plot, so its attachment to both is checked.
            on_worker([g] { qh::add_plot(g, "Target", curve_of({20, 20000}, 72)); });
            QVERIFY(drain());
            QVERIFY(series("Target")->attachedAxes().contains(axis("x_axis")));
            QVERIFY(series("Target")->attachedAxes().contains(axis("y_axis")));
            break;
        }
        default:
            QFAIL("no such row");
    }
}

// ---------------------------------------------------------------------------------------------
// The room drawing.

// Every drawing of the room that is shown has been read (Image.Ready), none failed.
bool charts_test::room_drawn() const {
    // Repeats the walk until it passes or the wait times out. An invisible item is skipped with
    // its whole subtree, so the pictures of speakers not shown hold nothing up. An image that
    // failed to load stays at a status other than 1 and makes the result false.
    return QTest::qWaitFor([this] {
        QList<QQuickItem*> pending{item("room")};
        while (!pending.isEmpty()) {
            QQuickItem* it = pending.takeLast();
            if (!it->isVisible()) {
                continue;
            }
            if (it->inherits("QQuickImage") && it->property("status").toInt() != 1) {
                return false;
            }
            pending += it->childItems();
        }
        return true;
    });
}

// Unloads any earlier room view first, then sets the room and loads a new view, so the view is
// built with this room from the start. The room stays with the caller, who has to unload the view
// and clear the property before it goes out of scope.
bool charts_test::show_room(qt_3d_room* room) {
    item("room_loader")->setProperty("active", false);
    window_->setProperty("test_room", QVariant::fromValue(room));
    item("room_loader")->setProperty("active", true);
    return QTest::qWaitFor([room] { return room->get_valid(); });
}

// As with the chart rows, the position in this list is the case number in room_edge_cases().
void charts_test::room_edge_cases_data() {
    QTest::addColumn<int>("row");
    const char* rows[] = {"the_signals", "only_the_current_position_marker_shows",
                          "a_current_speaker_not_listed_shows_no_highlight", "a_5_1_layout_with_the_centre_measured"};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        QTest::newRow(rows[i]) << i;
    }
}

void charts_test::room_edge_cases() {
    QFETCH(int, row);
    const std::vector<Speaker> five_one{Speaker::FRONT_LEFT,    Speaker::FRONT_RIGHT,    Speaker::CENTER,
                                        Speaker::SUBWOOFER_LEFT, Speaker::SURROUND_LEFT, Speaker::SURROUND_RIGHT};
    // A layer that does not exist counts as not visible. A visible one also needs visible
    // ancestors, as isVisible() reports the effective state.
    auto visible = [this](const QString& name) {
        QQuickItem* layer = item(name);
        return layer && layer->isVisible();
    };
    // A highlight needs both signs: the layer in its "active" state and its tint shown. Either one
    // alone does not count.
    auto tinted = [this](const QString& name) {
        QQuickItem* layer = item(name);
        QQuickItem* tint = layer ? layer->findChild<QQuickItem*>("tint") : nullptr;
        return tint && tint->isVisible() && layer->property("state").toString() == "active";
    };
    switch (row) {
        case 0: {
            qt_3d_room room(nullptr, {Speaker::FRONT_LEFT});
            QSignalSpy speakers(&room, &qt_3d_room::speakers_changed);
            QSignalSpy current(&room, &qt_3d_room::current_speaker_changed);
            QSignalSpy position(&room, &qt_3d_room::position_changed);
            QSignalSpy count(&room, &qt_3d_room::number_positions_changed);
            QSignalSpy valid(&room, &qt_3d_room::valid_changed);
            // Nothing is current yet, and the speaker added next is already listed, so neither
            // call may emit a signal.
            room.clear();
            room.add_speaker(Speaker::FRONT_LEFT);
            QCOMPARE(speakers.count() + current.count() + position.count(), 0);
            // The centre is not in the list, yet removing it announces the speakers once.
            room.remove_speaker(Speaker::CENTER);
            QCOMPARE(speakers.count(), 1);
            // Hands over the values the room already has. update() announces the speakers each
            // time it is called here, but the position, the count and the current speaker only
            // when they change.
            room.update({Speaker::FRONT_LEFT}, 0, -1, Speaker::NONE);
            QCOMPARE(speakers.count(), 2);
            QCOMPARE(current.count() + position.count() + count.count(), 0);
            // The arguments after the speakers are the number of positions, the current position
            // and the current speaker. All three differ from before, so each signal comes once.
            room.update({Speaker::FRONT_LEFT, Speaker::CENTER}, 3, 1, Speaker::CENTER);
            QCOMPARE(speakers.count(), 3);
            QCOMPARE(current.count(), 1);
            QCOMPARE(count.count(), 1);
            QCOMPARE(position.count(), 1);
            room.add_speaker(Speaker::SURROUND_LEFT);
            QCOMPARE(speakers.count(), 4);
            QCOMPARE(room.get_speakers(), (QVariantList{4, 1, 6}));
            QVERIFY(show_room(&room));
            QCOMPARE(valid.count(), 1);
            QVERIFY(visible("speaker_center") && visible("speaker_front_left") && visible("speaker_surround_left"));
            QVERIFY(!visible("speaker_front_right"));
            // Resets the current speaker and the position, one signal each, but keeps the number
            // of positions at 3.
            room.clear();
            QCOMPARE(current.count(), 2);
            QCOMPARE(position.count(), 2);
            QCOMPARE(room.get_number_of_positions(), 3);
            QTRY_VERIFY(!tinted("speaker_center"));
            item("room_loader")->setProperty("active", false);
            // The second signal marks the loss of the view; the first came when it attached.
            QTRY_COMPARE(valid.count(), 2);
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        case 1: {
            qt_3d_room room(nullptr, five_one);
            QVERIFY(show_room(&room));
            // Position 2 is current, but with 0 positions there is nothing to mark.
            room.update(five_one, 0, 2, Speaker::FRONT_LEFT);
            for (int j = 1; j <= 10; ++j) {
                QVERIFY2(!visible(QStringLiteral("position_%1").arg(j)), "no positions, no marker");
            }
            room.update(five_one, 3, 2, Speaker::FRONT_LEFT);
            for (int j = 1; j <= 10; ++j) {
                QCOMPARE(visible(QStringLiteral("position_%1").arg(j)), j == 2);
            }
            // Values below the first marker and above the tenth: none of them may show a marker,
            // nor leave the one for position 2 behind.
            for (int outside : {-1, 0, 11}) {
                room.update(five_one, 3, outside, Speaker::FRONT_LEFT);
                for (int j = 1; j <= 10; ++j) {
                    QVERIFY(!visible(QStringLiteral("position_%1").arg(j)));
                }
            }
            // Brings position 2 back for the picture, since the loop ended on a value without a
            // marker.
            room.update(five_one, 3, 2, Speaker::FRONT_LEFT);
            QVERIFY(room_drawn());
            shoot("room_position_2", item("room"));
            // The view goes before the room, which is a local of this case.
            item("room_loader")->setProperty("active", false);
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        case 2: {
            qt_3d_room room(nullptr, {Speaker::FRONT_LEFT, Speaker::FRONT_RIGHT});
            QVERIFY(show_room(&room));
            // Making an unlisted speaker current must neither draw it nor highlight one of the
            // listed two.
            room.set_current_speaker(Speaker::CENTER);
            QVERIFY(visible("speaker_front_left") && visible("speaker_front_right"));
            QVERIFY(!visible("speaker_center"));
            for (const char* name : {"speaker_front_left", "speaker_front_right"}) {
                QVERIFY2(!tinted(name), name);
            }
            // A listed speaker takes the highlight, and it alone, which shows that the room still
            // reacts after the unlisted one.
            room.set_current_speaker(Speaker::FRONT_RIGHT);
            QVERIFY(tinted("speaker_front_right"));
            QVERIFY(!tinted("speaker_front_left"));
            item("room_loader")->setProperty("active", false);
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        case 3: {
            qt_3d_room room(nullptr, {});
            // Set before the view exists, so this row checks that a new view takes over the
            // present state and does not depend on later signals.
            room.update(five_one, 1, 1, Speaker::CENTER);
            QVERIFY(show_room(&room));
            for (const char* name : {"room_background", "room_walls_transparent", "room_couch", "room_table"}) {
                QVERIFY2(visible(name), name);
            }
            QVERIFY(tinted("speaker_center"));
            QVERIFY(visible("position_1"));
            // The back speakers are not part of this layout, so their layer must stay hidden.
            QVERIFY(!visible("speaker_back_left"));
            QVERIFY(room_drawn());
            shoot("room_5_1_centre", item("room"));
            item("room_loader")->setProperty("active", false);
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        default:
            QFAIL("no such row");
    }
}

// Written out instead of using Qt's test macro because the platform has to be set before the
// application object is constructed, which is when Qt reads it. The value replaces one given from
// outside.
int main(int argc, char* argv[]) {
    // The colour overlays need OpenGL, which the offscreen platform does not give.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt Charts draws through the widgets' graphics scene, which needs the widgets' application.
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it. The result of qExec() becomes the
    // exit code: 0 when all rows passed.
    charts_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "charts_test.moc"
