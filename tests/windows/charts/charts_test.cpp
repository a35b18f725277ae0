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
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "support/windows/grid_back_end.h"
#include "support/windows/qt_messages.h"
#include "support/windows/window_kit.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/widgets/qmenu_item.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/qml_types/context.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/color_controller.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "ui/widgets/qt_3d_room.h"

using qor3_qml_cpp::color_controller;
using qor3_qml_cpp::context;
using qor3_qml_cpp::qgraph;
using qor3_qml_cpp::qgraph_legend;
using qor3_qml_cpp::qaction;
using qor3_qml_cpp::qmenu_item;
using qor3_qml_cpp::QPropertyInterfaceBase;
using qor3_qml_cpp::QSettingsGraph;
using qor3_qml_cpp::qsettings_room_3d;
using qor3_qml_cpp::qt_3d_room;
using qor3_qml_cpp::qt_vector;
using QtCharts::QCategoryAxis;
using QtCharts::QXYSeries;
using Speaker = qor::Speaker_ID;

using qor::test::find_item;

namespace {

// A dB-polar frequency curve: the given frequencies at the given level.
qor::CCurve curve_of(std::vector<double> hz, double level) {
    // Each frequency gets the same level, so curve_of({20, 200, 2000}, 75) is a flat line through
    // three points, and a test can expect exactly those points back from the chart.
    std::vector<double> a(hz.size(), level);
    return qor::CCurve(hz.size(), qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), nullptr, hz.data());
}

// The chart's x values are the base-10 logarithm of the frequency: {100, 70} becomes the point (2,
// 70) and {1000, 72} becomes (3, 72). Frequencies must be above zero. The tests use this both for
// the points they hand in and for those they expect.
QVector<QPointF> points(std::initializer_list<std::pair<double, double>> hz_db) {
    QVector<QPointF> p;
    for (auto [hz, db] : hz_db) {
        p.append(QPointF(std::log10(hz), db));
    }
    return p;
}

// Pictures load on Qt's image threads: on a machine busy with the whole test suite that takes far
// longer than QTest's default five seconds.
constexpr int load_limit_ms = 60000;

// The card's menu as every binder gives it: the zoom entries only.
std::vector<std::unique_ptr<qmenu_item>> zoom_menu(qgraph* g) {
    // The entries are appended to the vector in the order reset, zoom in, zoom out;
    // cards_edge_cases addresses them by that index. They work on g, so g has to live as long as
    // the menu is used.
    std::vector<std::unique_ptr<qmenu_item>> menu;
    add_graph_menu(nullptr, menu, g);
    return menu;
}

// Core values for the cards' rows; they outlive the cards.
struct card_values {
    qor::stored_basic_property<QString> note_label{QString("Measured at the listening position")};
    qor::stored_basic_property<QString> enable_label{QString("Enable")};
    qor::stored_basic_property<bool> enabled{true};
    qor::stored_basic_property<QString> sub_label{QString("Subwoofer")};
    qor::stored_basic_property<bool> sub{false};
};

// Builds new row objects on each call, because a card takes ownership of its rows. The order
// matters: the room card drops the first one, the note, and the height expected of the front card
// counts all three.
std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows_on(card_values& v) {
    std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;
    rows.push_back(std::make_unique<qor3_qml_cpp::QPIStaticText>(v.note_label));
    rows.push_back(std::make_unique<qor3_qml_cpp::QPIBoolType>(v.enable_label, v.enabled, QString("Measure it")));
    rows.push_back(std::make_unique<qor3_qml_cpp::QPIPillType>(v.sub_label, v.sub, QString()));
    return rows;
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test function and each data
// row; a slot ending in _data supplies the rows of the slot it is named after. The chart, legend
// and room tests share window_ and fill it through its test_ properties. The card tests share a
// second window, which the first call of show_cards builds.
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
    void cards_edge_cases();
    // Has to stay behind cards_edge_cases, since slots run in the order they are declared. It
    // starts from cells 650 wide and leaves the shared cards at 85 %, while cards_edge_cases
    // expects the chart height of 325 that belongs to 100 %.
    void grid_zoom_buttons_widen_and_narrow_the_cells();
    void a_card_far_out_of_view_draws_its_chart_once_scrolled_to();

private:
    // The grids' window over fresh cards: graph cards (the second without rows) further down
    // than the window shows, one room card.
    bool show_cards();
    // Also finds buttons and other parts by object name, not just cards; index counts from 0 among
    // those with the same name inside the grid.
    QQuickItem* card_item(const char* grid, const char* kind, int index) const;
    // A fresh chart object on a fresh view; false when the view never attached.
    bool attach_new_graph(QString title = "Levels");
    void detach_graph();
    QObject* chart_view() const;
    // Known names are x_axis, y_axis and secondary_axis. The result belongs to the view, so fetch
    // it again after a new graph has been attached.
    QCategoryAxis* axis(const char* name) const;
    QXYSeries* series(const QString& name) const;
    int view_series_count() const;
    // Needs an attached chart, because axis() gives null without one.
    QStringList x_labels() const { return axis("x_axis")->categoriesLabels(); }
    void wheel(int delta);
    // Without an item the whole window is taken.
    void shoot(const QString& name, QQuickItem* what = nullptr);
    QQuickItem* item(const QString& name) const { return find_item(window_->contentItem(), name); }
    bool show_room(qt_3d_room* room);
    bool room_drawn() const;
    bool room_drawn_in(QQuickItem* room) const;
    void shoot_window(QQuickWindow* window, const QString& name);
    bool no_qml_warnings() const;

    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Belongs to engine_ as its root object, so the pointer is good just as long as that engine
    // lives.
    QQuickWindow* window_ = nullptr;
    QString shots_;
    // Shared, because the plot helpers take a weak pointer to the chart and have to notice when it
    // has gone.
    std::shared_ptr<qgraph> graph_;
    // Both engines add to this list, so a warning from the cards' window fails a test in the same
    // way as one from the main window.
    QList<QQmlError> qml_warnings_;
    // Declared ahead of the cards, whose rows are built on these values: members are destroyed in
    // reverse order, so the values go last.
    card_values values_;
    qor::test::grid_back_end back_end_;
    // QML sees these two lists as plain pointers in the context of cards_engine_. The engine is
    // declared after them and therefore destroyed before them.
    std::unique_ptr<qt_vector<QSettingsGraph>> graph_cards_;
    std::unique_ptr<qt_vector<qsettings_room_3d>> room_cards_;
    std::unique_ptr<QQmlApplicationEngine> cards_engine_;
    QQuickWindow* cards_window_ = nullptr;
};

// The enums and types are registered before anything is loaded, since QML resolves them while it
// loads. The context for the main thread is created here, on the GUI thread, and is what drain()
// posts its marker to. A failed check in this function makes Qt Test skip the test functions.
void charts_test::initTestCase() {
    qor3_qml_cpp::declareQML_enums();
    qor3_qml_cpp::register_back_end_types();
    context::main_thread = std::make_unique<context>();
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    // Connected before load() so that warnings given while the document is being built are caught
    // too; the last line of this function checks them.
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [this](const QList<QQmlError>& w) { qml_warnings_ += w; });
    engine_->load(QUrl("qrc:/charts/Charts.qml"));
    // A document that fails to load leaves the list of root objects empty, and first() must not be
    // called on an empty list.
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(no_qml_warnings());
}

// Together with cleanup() this charges a QML warning to the row during which it came, not to a
// later one.
void charts_test::init() { qml_warnings_.clear(); }

void charts_test::cleanup() { QVERIFY(no_qml_warnings()); }

bool charts_test::no_qml_warnings() const {
    // Prints each warning first, because a failing QVERIFY shows just the expression and not what
    // QML complained about.
    for (const auto& e : qml_warnings_) {
        qWarning().noquote() << e.toString();
    }
    return qml_warnings_.isEmpty();
}

void charts_test::cleanupTestCase() {
    // The order is that of use. The cards' engine goes before the lists its context points to. The
    // properties of window_ are emptied while the window still exists, which means before engine_
    // goes. The chart follows once no view can refer to it, and the main thread's context is last.
    cards_engine_.reset();
    graph_cards_.reset();
    room_cards_.reset();
    detach_graph();
    window_->setProperty("test_room", QVariant());
    window_->setProperty("test_legend", QVariant());
    engine_.reset();
    graph_.reset();
    context::main_thread.reset();
}

// The old view is let go before graph_ is replaced, and the loader is switched on after test_graph
// is set, so the new view is built with its chart already in place. The result is true once the
// chart reports a view and the window is exposed; each wait gives up after Qt Test's default five
// seconds.
bool charts_test::attach_new_graph(QString title) {
    detach_graph();
    graph_ = qgraph::make(std::move(title));
    window_->setProperty("test_graph", QVariant::fromValue(graph_.get()));
    item("graph_loader")->setProperty("active", true);
    return QTest::qWaitFor([this] { return graph_->get_valid(); }) && QTest::qWaitForWindowExposed(window_);
}

void charts_test::detach_graph() {
    // The loader is switched off before test_graph is emptied, so the view is dismissed while its
    // chart is still set. The chart may report itself invalid a little later, which is why the
    // test of a detached chart waits for it. Calling this with nothing attached does no harm: the
    // properties are just set again.
    if (QQuickItem* loader = item("graph_loader")) {
        loader->setProperty("active", false);
    }
    window_->setProperty("test_graph", QVariant());
}

QObject* charts_test::chart_view() const { return item("chart_view"); }

QCategoryAxis* charts_test::axis(const char* name) const {
    // The graph item publishes its axes as a map from name to object. An unknown name gives an
    // empty value, which ends as null just as a missing graph item does.
    QQuickItem* graph = item("graph");
    return graph ? qobject_cast<QCategoryAxis*>(graph->property("chart_axes").toMap().value(name).value<QObject*>())
                 : nullptr;
}

QXYSeries* charts_test::series(const QString& name) const {
    // Asks the ChartView through its meta-object, as its C++ class is not in a public header. The
    // return type is spelled without its namespace because Qt compares that text with the name the
    // method was declared with; the usual macro would pass QtCharts::QAbstractSeries* and not
    // match. The QString argument picks the overload that looks up by name. Null means there is no
    // such series.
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

// One notch of a wheel is 120, positive away from the user, which zooms in. The event is aimed at
// the middle of the graph and sent straight to the window, so it has been handled when this
// returns and the zoom level can be read at once.
void charts_test::wheel(int delta) {
    QQuickItem* over = item("graph");
    const QPointF scene = over->mapToScene(QPointF(over->width() / 2, over->height() / 2));
    QWheelEvent event(scene, window_->mapToGlobal(scene.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window_, &event);
}

void charts_test::shoot(const QString& name, QQuickItem* what) {
    // Runs the event loop for a moment so that pending changes are drawn before the window is
    // grabbed.
    QTest::qWait(150);
    const QImage image =
        what ? qor::test::grab_picture(window_, qor::test::scene_area(what), 10) : qor::test::grab_picture(window_);
    // A failed check here marks the test as failed but returns from this helper only; the calling
    // test goes on with its next line.
    QVERIFY2(qor::test::save_picture(image, shots_, name), qPrintable(name));
}

// Like shoot() without an item, but for a given window, because shoot() always takes window_.
void charts_test::shoot_window(QQuickWindow* window, const QString& name) {
    QTest::qWait(150);
    QVERIFY2(qor::test::save_picture(qor::test::grab_picture(window), shots_, name), qPrintable(name));
}

// ---------------------------------------------------------------------------------------------
// The chart object: one row per behaviour, each on a fresh chart object and view.

namespace {

using chart_case = std::function<void(charts_test&)>;

}  // namespace

void charts_test::chart_edge_cases_data() {
    QTest::addColumn<int>("row");
    // The index of a name is the case number in chart_edge_cases, so a new row needs its name and
    // its case at the same position. A row without a case ends in the default branch and fails.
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
                    // The view may be taken down by a later turn of the event loop, so the calls
                    // below wait until the chart knows that it is without one.
                    QTRY_VERIFY(!graph_->get_valid());
                } else {
                    graph_ = qgraph::make("Detached");
                }
                // The count differs between the two passes or not, depending on what a detached
                // chart remembers; what matters is that the calls below leave it as it was.
                const int series_before = graph_->get_series_count();
                // Made after the setup, so the messages compared below come from these calls
                // alone.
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
                // set_max(120) would have moved an attached chart to 70 to 120; here the range
                // stays at its initial 40 to 90.
                QCOMPARE(graph_->get_default_y_range(), std::make_pair(40.0, 90.0));
                QStringList errors;
                // Other lines in the log are ignored, so that a message from Qt itself does not
                // disturb the comparison.
                for (const QString& line : log.all()) {
                    if (line.startsWith("Error")) {
                        errors << line;
                    }
                }
                // The order is that of the calls. Zooming, panning, mouse moves, remove_all and
                // reset_graph are silent without a view: fourteen calls give five messages.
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
            // Blue is passed this time, but the series keeps the red of its first call and takes
            // just the three new points. The count stays at 2, in the chart object as well as in
            // the view.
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
            // An unknown name must neither touch the plot that is there nor lower the count.
            QVERIFY(!graph_->remove_plot("Front Left"));
            QCOMPARE(graph_->get_series_count(), 1);
            QCOMPARE(view_series_count(), 1);
            QVERIFY(graph_->remove_plot("Center"));
            QCOMPARE(graph_->get_series_count(), 0);
            QCOMPARE(view_series_count(), 0);
            // The second removal of the same name finds nothing any more and gives false.
            QVERIFY(!graph_->remove_plot("Center"));
            break;
        }
        case 3: {
            QVERIFY(attach_new_graph());
            QCategoryAxis* secondary = axis("secondary_axis");
            QVERIFY(secondary);
            // The axis exists from the start and is merely hidden, so it can be fetched before
            // there is a secondary plot.
            QVERIFY(!secondary->isVisible());
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            graph_->zoom_in();
            graph_->zoom_in();
            QCOMPARE(graph_->get_zoom_level(), 2);
            graph_->replace_plot_secondary("EQ Curve", points({{20, 0}, {200, 5}, {20000, -3}}), blue);
            // Adding the secondary plot took the zoom from level 2 back to 0; the two checks that
            // follow make sure the axis moved back too and not just the number.
            QCOMPARE(graph_->get_zoom_level(), 0);
            QCOMPARE(axis("x_axis")->min(), qgraph::default_x_min);
            QCOMPARE(axis("x_axis")->max(), qgraph::default_x_max);
            QVERIFY(secondary->isVisible());
            QCOMPARE(secondary->categoriesLabels(), (QStringList{"-10", "0", "+10"}));
            QCOMPARE(graph_->get_secondary_series_count(), 1);
            // Secondary plots count in both numbers: Measurement and EQ Curve make 2 series, of
            // which 1 is secondary.
            QCOMPARE(graph_->get_series_count(), 2);
            graph_->replace_plot_secondary("Result", points({{20, 1}, {20000, 1}}), blue);
            // The axis follows the number of secondary plots, which here goes 1, 2, 1, 0. It has
            // to stay through the step from 2 to 1 and hide with the last one.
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
            // The width of the axis at level 0, in decades, as the reference for both directions.
            const double span = axis("x_axis")->max() - axis("x_axis")->min();
            // Five steps reach the top level and the sixth must change nothing.
            for (int i = 0; i < 6; ++i) {
                wheel(120);
            }
            QCOMPARE(graph_->get_zoom_level(), 5);
            // Level 5 magnifies 1.5^5 times.
            QVERIFY(std::abs((axis("x_axis")->max() - axis("x_axis")->min()) * 7.59375 - span) < 1e-6);
            // A single step back from 5 gives 4, which shows that the surplus sixth step was not
            // stored up somewhere.
            wheel(-120);
            QCOMPARE(graph_->get_zoom_level(), 4);
            for (int i = 0; i < 4; ++i) {
                wheel(-120);
            }
            QCOMPARE(graph_->get_zoom_level(), 0);
            QVERIFY(std::abs(axis("x_axis")->max() - axis("x_axis")->min() - span) < 1e-9);
            // The same limit at the other end: a step out at level 0 is ignored.
            wheel(-120);
            QCOMPARE(graph_->get_zoom_level(), 0);
            break;
        }
        case 5: {
            QVERIFY(attach_new_graph());
            const QStringList level_0{"15", "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
            QCOMPARE(x_labels(), level_0);
            graph_->add_or_replace_plot("Measurement", points({{20, 60}, {20000, 70}}), red);
            // Level 4 is reached through zoom_in() and not the wheel, so the position of the
            // pointer plays no part.
            for (int i = 0; i < 4; ++i) {
                graph_->zoom_in();
            }
            QCOMPARE(graph_->get_zoom_level(), 4);
            // Over to 7 kHz, where the table has no 7.5k row.
            for (int i = 0; i < 100 && axis("x_axis")->max() < std::log10(9000.0); ++i) {
                // Moves the axis up until its upper end passes 9 kHz, about 3.954 on the
                // logarithmic scale. The limit of 100 moves ends the loop if the axis stops before
                // that; the checks below then fail instead of the test hanging.
                graph_->panRight(20);
            }
            // 7.5 kHz, about 3.875, has to lie inside the visible range, or its missing label
            // would prove nothing.
            QVERIFY(axis("x_axis")->min() < std::log10(7500.0));
            QVERIFY(axis("x_axis")->max() > std::log10(7500.0));
            const double lo = axis("x_axis")->min();
            const double hi = axis("x_axis")->max();
            // The expected labels come from the chart's own tick table, filtered to the visible
            // range with both ends included.
            QStringList expected;
            for (const auto& mark : qgraph::x_tick_table()) {
                if (mark.value >= lo && mark.value <= hi) {
                    expected << mark.label;
                }
            }
            // Guards against an empty or misplaced range: without these three marks the comparison
            // that follows could pass on the wrong part of the axis.
            QVERIFY(expected.contains("7k") && expected.contains("8k") && expected.contains("6.5k"));
            QCOMPARE(x_labels(), expected);
            QVERIFY(!x_labels().contains("7.5k"));
            shoot("chart_level_4_near_7k", item("graph"));
            break;
        }
        case 6: {
            QVERIFY(attach_new_graph());
            // The axis spans 50 dB below its maximum, so 120 gives 70 and 90 gives 40. Setting 120
            // first makes 90 a real change, because 40 to 90 is also the initial range.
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
            // Starts 100 pixels from the left edge at half height. Sixty steps of 8 pixels allow a
            // drag of up to 480 pixels.
            QPoint at = area->mapToScene(QPointF(100, area->height() / 2)).toPoint();
            QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, at);
            double previous = axis("x_axis")->min();
            bool stopped = false;
            for (int step = 0; step < 60 && !stopped; ++step) {
                at += QPoint(8, 0);
                QTest::mouseMove(window_, at);
                // Lets the event loop deliver the move before the axis is read.
                QTest::qWait(90);
                const double now = axis("x_axis")->min();
                QVERIFY2(now <= previous, "a drag to the right only goes down in frequency");
                // The axis holds logarithms, so 1.0 is 10 Hz. The test looks at the position
                // before this move: once that was at or below 10 Hz, one more move must leave the
                // axis exactly where it is.
                if (previous <= 1.0) {
                    QCOMPARE(now, previous);
                    stopped = true;
                }
                previous = now;
            }
            QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY2(stopped, "the drag reached 10 Hz and stopped there");
            // The move that crosses the limit may overshoot it, since the stop is noticed with the
            // next move. An end of 0.8, about 6.3 Hz, is the lowest accepted.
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
    window_->setProperty("test_legend", QVariant::fromValue(&legend));
    // Each entry has a colour in the order added, also the one whose second argument is empty.
    legend.add("Front Left", "Front left");
    legend.add("Center", "");
    legend.add("Curve 3", "Position 1");
    // Entries are numbered from 0, so this waits for the third.
    QTRY_VERIFY(item("legend_entry_2"));
    QCOMPARE(legend.get_colors(), (QStringList{"#0000ff", "#008000", "#26bfa1"}));
    // Nine more entries make twelve, too many for the width of the legend, which brings up the
    // caret for scrolling.
    for (int i = 4; i <= 12; ++i) {
        legend.add(QStringLiteral("Curve %1").arg(i), QStringLiteral("Measured at position %1").arg(i));
    }
    QTRY_VERIFY(item("legend_caret_right") && item("legend_caret_right")->isVisible());
    shoot("legend", item("legend"));
    // The legend is a local object, so the window must let go of it before this function returns.
    window_->setProperty("test_legend", QVariant());
}

// ---------------------------------------------------------------------------------------------
// The plot helpers, called on a worker thread; the chart is looked at once the GUI thread ran
// what they posted.

void charts_test::plot_helpers_from_a_worker_thread_data() {
    QTest::addColumn<int>("row");
    // As with the chart rows, the position of a name is its case number in the test below.
    const char* rows[] = {"an_empty_point_list_still_makes_the_series", "a_replaced_plot_keeps_its_first_colour",
                          "a_chart_gone_before_the_gui_thread_runs_is_left_alone",
                          "two_adds_from_one_thread_leave_the_second", "titles_maxima_and_removals"};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        QTest::newRow(rows[i]) << i;
    }
}

void charts_test::plot_helpers_from_a_worker_thread() {
    namespace qh = qor3_qml_cpp::qhelpers;
    QFETCH(int, row);
    // Joins before it returns. Whatever f posts is therefore queued when the next line runs, but
    // nothing of it has been carried out, because the GUI thread was blocked here. For the same
    // reason f must never wait for the GUI thread: neither would get any further.
    auto on_worker = [](std::function<void()> f) {
        std::thread t(std::move(f));
        t.join();
    };
    // Everything posted so far has run once a marker posted after it has.
    auto drain = [] {
        bool ran = false;
        context::main_thread->run([&ran] { ran = true; });
        // Waiting runs the GUI thread's event loop, which is what carries out the posted
        // operations. False means the marker did not come through in five seconds.
        return QTest::qWaitFor([&ran] { return ran; });
    };
    switch (row) {
        case 0: {
            QVERIFY(attach_new_graph());
            std::weak_ptr<qgraph> g = graph_;
            on_worker([g] {
                // None of these frequencies lies between 15 Hz and 20 kHz, so no point is left to
                // draw. The series must still be created and counted, so that the plot can be
                // found and replaced by name later.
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
            // The colour given by hand must differ from the one derived from the name, or keeping
            // it could not be told from choosing it anew.
            QVERIFY(color_controller::getPlotColorFromPlotName("Front Left") != green);
            graph_->add_or_replace_plot("Front Left", points({{100, 50}}), green);
            std::weak_ptr<qgraph> g = graph_;
            on_worker([g] { qh::add_plot(g, "Front Left", curve_of({20, 200, 2000}, 75)); });
            QVERIFY(drain());
            // The helper takes no colour; replacing the points must not bring the colour of the
            // name back.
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
            // Held here alone and never attached to a view, so that it can be destroyed while
            // operations for it are still queued.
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
            // One owner means that the queued operations hold weak pointers; with a shared one the
            // chart would survive the reset below.
            QCOMPARE(graph.use_count(), 1L);
            graph.reset();
            // Collects from here on, to show that operations on a vanished chart end silently. One
            // that still reached a chart without a view would have logged a "graph not setup"
            // error, as the first chart row shows.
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
                qh::add_plot(g, "Measurement", curve_of({30, 300, 3000}, 66));
                // Removes a plot that does not exist yet. As the operations run in the order they
                // were posted, this must not take away the Target added right after it.
                qh::remove_plot(g, QString("Target"));
                qh::add_plot(g, "Target", curve_of({20, 20000}, 75));
            });
            QVERIFY(drain());
            // Just the second set of points is left: both calls used the same name, so the later
            // one replaced the first.
            QCOMPARE(series("Measurement")->pointsVector(), points({{30, 66}, {300, 66}, {3000, 66}}));
            QVERIFY(series("Target"));
            QCOMPARE(graph_->get_series_count(), 2);
            break;
        }
        case 4: {
            QVERIFY(attach_new_graph("Levels"));
            // Made after attaching, so it counts just the change made through the helper.
            QSignalSpy title(graph_.get(), &qgraph::title_changed);
            std::weak_ptr<qgraph> g = graph_;
            std::function<void()> batch;
            on_worker([g, &batch] {
                // The chart already has this title; the signal is still expected once.
                qh::set_title(g, "Levels");
                qh::set_max(g, 90);
                qh::add_plot_secondary(g, "EQ Curve", curve_of({20, 20000}, 3));
                qh::add_plot(g, "Result", curve_of({20, 20000}, 70));
                // Written on the worker and read after on_worker has joined it, so the two threads
                // never touch the variable at the same time.
                batch = qh::add_plot_fn(g, "Target", curve_of({20, 20000}, 72));
            });
            QVERIFY(drain());
            QCOMPARE(title.count(), 1);
            QCOMPARE(axis("y_axis")->min(), 40.0);
            QCOMPARE(axis("y_axis")->max(), 90.0);
            QVERIFY(axis("secondary_axis")->isVisible());
            QVERIFY2(!series("Target"), "add_plot_fn only returns the operation");
            // Runs on the test's own thread, which is the GUI thread, so the series is there at
            // once without a drain().
            batch();
            QVERIFY(series("Target"));
            on_worker([g] {
                qh::remove_plot_secondary(g, std::string("EQ Curve"));
                qh::remove_plot(g, std::string("Result"));
            });
            QVERIFY(drain());
            QVERIFY(!axis("secondary_axis")->isVisible());
            QCOMPARE(graph_->get_series_count(), 1);
            on_worker([g] { qh::remove_all_plots(g); });
            QVERIFY(drain());
            // The count is read directly because view_series_count() takes off the two hidden
            // series and would give -2 here.
            QCOMPARE(graph_->get_series_count(), 0);
            // The view's own hidden series went with the rest; the axes stay for the next plot.
            QCOMPARE(chart_view()->property("count").toInt(), 0);
            on_worker([g] { qh::add_plot(g, "Target", curve_of({20, 20000}, 72)); });
            QVERIFY(drain());
            // With the hidden series gone nothing else ties the axes to the chart, so the new plot
            // has to attach both itself.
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
bool charts_test::room_drawn() const { return room_drawn_in(item("room")); }

// Walks the item tree from room down, leaving out hidden items together with what is below them,
// and starts over at each poll. A picture that failed to load never reaches the ready state, so it
// ends in a false result after load_limit_ms. room must not be null.
bool charts_test::room_drawn_in(QQuickItem* room) const {
    return QTest::qWaitFor([room] {
        QList<QQuickItem*> pending{room};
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
    }, load_limit_ms);
}

// Switches the loader off and on again so that a new view is built with this room already set. The
// rooms passed in are local to the tests, so each test switches the loader off and empties
// test_room before its room goes out of scope.
bool charts_test::show_room(qt_3d_room* room) {
    item("room_loader")->setProperty("active", false);
    window_->setProperty("test_room", QVariant::fromValue(room));
    item("room_loader")->setProperty("active", true);
    return QTest::qWaitFor([room] { return room->get_valid(); }, load_limit_ms);
}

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
    // isVisible() also takes the parents into account. A name that does not exist counts as not
    // visible, so a negative check alone does not prove that the layer is there.
    auto visible = [this](const QString& name) {
        QQuickItem* layer = item(name);
        return layer && layer->isVisible();
    };
    // Highlighted means both that the tint is shown and that the layer is in its active state;
    // either one alone is not enough.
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
            // Clearing a room that has no current speaker or position, and adding a speaker
            // already listed, both give no signal.
            room.clear();
            room.add_speaker(Speaker::FRONT_LEFT);
            QCOMPARE(speakers.count() + current.count() + position.count(), 0);
            // Taking off a speaker that is not listed does signal, unlike adding one that already
            // is.
            room.remove_speaker(Speaker::CENTER);
            QCOMPARE(speakers.count(), 1);
            // update() announces the speakers even when the list is the same. Position count 0,
            // position -1 and no speaker are the initial values, so the other three signals stay
            // silent.
            room.update({Speaker::FRONT_LEFT}, 0, -1, Speaker::NONE);
            QCOMPARE(speakers.count(), 2);
            QCOMPARE(current.count() + position.count() + count.count(), 0);
            // The arguments are the speakers, the number of positions, the current position and
            // the current speaker. All four differ from before, so each signal comes exactly once
            // more.
            room.update({Speaker::FRONT_LEFT, Speaker::CENTER}, 3, 1, Speaker::CENTER);
            QCOMPARE(speakers.count(), 3);
            QCOMPARE(current.count(), 1);
            QCOMPARE(count.count(), 1);
            QCOMPARE(position.count(), 1);
            room.add_speaker(Speaker::SURROUND_LEFT);
            QCOMPARE(speakers.count(), 4);
            // QML gets the speakers as plain numbers, and they are not sorted by value.
            QCOMPARE(room.get_speakers(), (QVariantList{4, 1, 6}));
            QVERIFY(show_room(&room));
            QCOMPARE(valid.count(), 1);
            QVERIFY(visible("speaker_center") && visible("speaker_front_left") && visible("speaker_surround_left"));
            QVERIFY(!visible("speaker_front_right"));
            room.remove_speaker(Speaker::SURROUND_LEFT);
            QVERIFY2(!visible("speaker_surround_left"), "a speaker taken off the list is hidden again");
            QVERIFY(visible("speaker_center"));
            // This time there is something to clear: the current speaker and the position each
            // signal once more, while the number of positions stays at 3.
            room.clear();
            QCOMPARE(current.count(), 2);
            QCOMPARE(position.count(), 2);
            QCOMPARE(room.get_number_of_positions(), 3);
            QTRY_VERIFY(!tinted("speaker_center"));
            item("room_loader")->setProperty("active", false);
            QTRY_COMPARE(valid.count(), 2);
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        case 1: {
            qt_3d_room room(nullptr, five_one);
            QVERIFY(show_room(&room));
            // Position 2 is current, but with a count of 0 no marker may show.
            room.update(five_one, 0, 2, Speaker::FRONT_LEFT);
            for (int j = 1; j <= 10; ++j) {
                QVERIFY2(!visible(QStringLiteral("position_%1").arg(j)), "no positions, no marker");
            }
            room.update(five_one, 3, 2, Speaker::FRONT_LEFT);
            for (int j = 1; j <= 10; ++j) {
                QCOMPARE(visible(QStringLiteral("position_%1").arg(j)), j == 2);
            }
            // The room has markers 1 to 10, so these values lie just outside on both sides, with
            // -1 as the value for no position.
            for (int outside : {-1, 0, 11}) {
                room.update(five_one, 3, outside, Speaker::FRONT_LEFT);
                for (int j = 1; j <= 10; ++j) {
                    QVERIFY(!visible(QStringLiteral("position_%1").arg(j)));
                }
            }
            room.update(five_one, 3, 2, Speaker::FRONT_LEFT);
            QVERIFY(room_drawn());
            shoot("room_position_2", item("room"));
            item("room_loader")->setProperty("active", false);
            // The room has to notice that its view has gone before it is destroyed at the end of
            // this block.
            QVERIFY(!room.get_valid());
            window_->setProperty("test_room", QVariant());
            break;
        }
        case 2: {
            qt_3d_room room(nullptr, {Speaker::FRONT_LEFT, Speaker::FRONT_RIGHT});
            QVERIFY(show_room(&room));
            // The room accepts a current speaker that is not on its list. Its layer must not
            // appear, and the highlight must not fall on one of the listed speakers instead.
            room.set_current_speaker(Speaker::CENTER);
            QVERIFY(visible("speaker_front_left") && visible("speaker_front_right"));
            QVERIFY(!visible("speaker_center"));
            for (const char* name : {"speaker_front_left", "speaker_front_right"}) {
                QVERIFY2(!tinted(name), name);
            }
            // The same view must then highlight a listed speaker, which shows that the missing
            // highlight above was due to the list.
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
            // Set before any view exists; a view made afterwards has to pick up the whole state
            // without a further signal.
            room.update(five_one, 1, 1, Speaker::CENTER);
            QVERIFY(show_room(&room));
            for (const char* name : {"room_background", "room_walls_transparent", "room_couch", "room_table"}) {
                QVERIFY2(visible(name), name);
            }
            QVERIFY(tinted("speaker_center"));
            QVERIFY(visible("position_1"));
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

// ---------------------------------------------------------------------------------------------
// The settings cards in their grids.

bool charts_test::show_cards() {
    // The window is built once and kept for the later tests, so what one test changes, such as the
    // grid zoom, is there for the next.
    if (cards_window_) {
        return true;
    }
    graph_cards_ = std::make_unique<qt_vector<QSettingsGraph>>();
    room_cards_ = std::make_unique<qt_vector<qsettings_room_3d>>();
    auto front = std::make_unique<QSettingsGraph>(nullptr, "Front Left");
    front->set_settings(rows_on(values_));
    front->set_menu(zoom_menu(front->qml_get_graph()));
    graph_cards_->push_back(std::move(front));
    // Without rows on purpose: cards_edge_cases uses it for the height of a card that has none.
    auto sub = std::make_unique<QSettingsGraph>(nullptr, "Subwoofer");
    sub->set_menu(zoom_menu(sub->qml_get_graph()));
    graph_cards_->push_back(std::move(sub));
    // Four more cards make six, enough to put the last one well below the visible part of the
    // grid.
    for (const char* title : {"Center", "Surround Left", "Surround Right", "Front Height Left"}) {
        auto more = std::make_unique<QSettingsGraph>(nullptr, title);
        more->set_settings(rows_on(values_));
        graph_cards_->push_back(std::move(more));
    }
    auto room = std::make_unique<qsettings_room_3d>(nullptr, "Speakers");
    std::vector<Speaker> five_one{Speaker::FRONT_LEFT,     Speaker::FRONT_RIGHT,   Speaker::CENTER,
                                  Speaker::SUBWOOFER_LEFT, Speaker::SURROUND_LEFT, Speaker::SURROUND_RIGHT};
    room->reset_speakers(five_one);
    room->get_room()->set_current_speaker(Speaker::CENTER);
    auto two_rows = rows_on(values_);
    // Drops the note and leaves the two rows that can be switched.
    two_rows.erase(two_rows.begin());
    room->set_settings(std::move(two_rows));
    room_cards_->push_back(std::move(room));

    cards_engine_ = std::make_unique<QQmlApplicationEngine>();
    connect(cards_engine_.get(), &QQmlApplicationEngine::warnings, this,
            [this](const QList<QQmlError>& w) { qml_warnings_ += w; });
    QQmlContext* c = cards_engine_->rootContext();
    // The context is filled before load(), so the bindings find these names when they are first
    // evaluated. The objects stay owned by the test.
    c->setContextProperty("back_end_singleton", &back_end_);
    c->setContextProperty("graph_cards", graph_cards_.get());
    c->setContextProperty("room_cards", room_cards_.get());
    cards_engine_->load(QUrl("qrc:/charts/Cards.qml"));
    if (cards_engine_->rootObjects().isEmpty()) {
        return false;
    }
    cards_window_ = qobject_cast<QQuickWindow*>(cards_engine_->rootObjects().first());
    if (!cards_window_ || !QTest::qWaitForWindowExposed(cards_window_)) {
        return false;
    }
    // The menu is driven by keys, which go to the active window.
    cards_window_->requestActivate();
    if (!QTest::qWaitForWindowActive(cards_window_)) {
        return false;
    }
    // Each chart, also those out of view, must have its view before it is given plots, since a
    // chart without one refuses them.
    for (const auto& card : *graph_cards_) {
        if (!QTest::qWaitFor([&card] { return card->qml_get_graph()->get_valid(); })) {
            return false;
        }
    }
    namespace qh = qor3_qml_cpp::qhelpers;
    std::vector<double> hz;
    std::vector<double> measured;
    // Steps of 5 % from 15 Hz up to 20 kHz give 148 points, evenly spaced on the logarithmic axis.
    // The last test relies on more than 100 of them reaching the chart.
    for (double f = 15; f <= 20000; f *= 1.05) {
        hz.push_back(f);
        // A wave of 6 dB around 75, lowered by 12 below 40 Hz. The values stay between 57 and 81
        // and so inside the 40 to 90 range set below.
        measured.push_back(75 + 6 * std::sin(std::log(f) * 3) - (f < 40 ? 12 : 0));
    }
    qor::CCurve measurement(hz.size(), qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, measured.data(), nullptr, hz.data());
    for (const auto& card : *graph_cards_) {
        qh::set_max(card->get_graph_ref(), 90);
        qh::add_plot(card->get_graph_ref(), "Measurement", measurement);
        qh::add_plot(card->get_graph_ref(), "Target", curve_of({15, 20000}, 75));
    }
    // The helpers may post their work, so this runs the event loop until the second card has both
    // of its plots.
    return QTest::qWaitFor([this] { return (*graph_cards_)[1]->qml_get_graph()->get_series_count() == 2; });
}

// Searches level by level, so the index follows the order of the children, nearest level first. A
// missing grid or too few matches give null.
QQuickItem* charts_test::card_item(const char* grid, const char* kind, int index) const {
    QQuickItem* g = find_item(cards_window_->contentItem(), grid);
    if (!g) {
        return nullptr;
    }
    QList<QQuickItem*> pending{g};
    int seen = 0;
    while (!pending.isEmpty()) {
        QQuickItem* it = pending.takeFirst();
        // The counter goes up only when the name matches, because the second half is not evaluated
        // otherwise.
        if (it->objectName() == kind && seen++ == index) {
            return it;
        }
        pending += it->childItems();
    }
    return nullptr;
}

void charts_test::cards_edge_cases() {
    QVERIFY(show_cards());
    QQuickItem* front = card_item("graph_grid", "graph_card", 0);
    QQuickItem* sub = card_item("graph_grid", "graph_card", 1);
    QQuickItem* room = card_item("room_grid", "room_card", 0);
    QVERIFY(front && sub && room);
    // Each card has parts with the same names, so the search starts at the card and not at the
    // window.
    auto child = [](QQuickItem* card, const char* name) { return find_item(card, name); };
    QVERIFY(room_drawn_in(room));
    shoot_window(cards_window_, "cards");

    // A room card never shows a menu button; a graph card with menu entries does.
    QVERIFY(!child(room, "card_menu_button")->isVisible());
    QVERIFY(child(front, "card_menu_button")->isVisible());
    QVERIFY(find_item(room, "speaker_center")->property("state").toString() == "active");

    // The heading is the chart's title.
    QSettingsGraph* front_card = (*graph_cards_)[0];
    QCOMPARE(child(front, "card_heading")->property("text").toString(), QStringLiteral("Front Left"));
    front_card->qml_get_graph()->set_title("Front Left (profile 2)");
    QCOMPARE(child(front, "card_heading")->property("text").toString(), QStringLiteral("Front Left (profile 2)"));
    // Put back because the cards are shared with the tests that follow.
    front_card->qml_get_graph()->set_title("Front Left");

    // Without rows: 5 + chart + 10; with three rows in one column: 5 + chart + 3 x 55 + 10.
    const qreal chart = child(sub, "card_graph")->height();
    QCOMPARE(chart, 325.0);
    QVERIFY(!child(sub, "card_rows")->isVisible());
    // With the chart at 325 this is 340.
    QCOMPARE(sub->height(), 5 + chart + 10);
    QVERIFY(child(front, "card_rows")->isVisible());
    // With the same chart height this is 5 + 325 + 165 + 10 = 505.
    QCOMPARE(front->height(), 5 + chart + 3 * 55 + 10);

    // set_title emits also with the same title.
    qsettings_room_3d* room_card = (*room_cards_)[0];
    QSignalSpy title(room_card, &qsettings_room_3d::title_changed);
    room_card->set_title("Speakers");
    room_card->set_title("Speakers");
    QCOMPARE(title.count(), 2);
    QCOMPARE(child(room, "card_heading")->property("text").toString(), QStringLiteral("Speakers"));

    // The menu: three entries in order; each runs its chart operation once and closes the menu.
    QQuickItem* popup_list = child(front, "card_menu");
    // A popup is not part of the item tree that find_item walks, so it is looked up among the
    // child objects.
    QObject* menu = popup_list->findChild<QObject*>("popup_list_menu");
    QVERIFY(menu);
    qgraph* g = front_card->qml_get_graph();
    QQuickItem* caret = child(front, "card_menu_button");
    // Clicks the middle of the button and waits until the menu is fully open, because an entry
    // clicked while it is still opening might not react.
    auto open_menu = [&] {
        QTest::mouseClick(cards_window_, Qt::LeftButton, Qt::NoModifier,
                          caret->mapToScene({caret->width() / 2, caret->height() / 2}).toPoint());
        return QTest::qWaitFor([menu] { return menu->property("opened").toBool(); });
    };
    QVERIFY(open_menu());
    auto* list = menu->property("contentItem").value<QQuickItem*>();
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        QVERIFY(entry);
        // The label is whichever child of the entry has a text property; other children are passed
        // over.
        for (QQuickItem* c : entry->childItems()) {
            if (c->property("text").isValid()) {
                texts << c->property("text").toString();
            }
        }
    }
    QCOMPARE(texts, (QStringList{"Reset graph zoom", "Zoom in graph", "Zoom out graph"}));
    shoot_window(cards_window_, "cards_menu_open");
    QTest::keyClick(cards_window_, Qt::Key_Escape);
    // The menu stays visible until it has finished closing, so the next step must wait for that
    // before opening it again.
    QTRY_VERIFY(!menu->property("visible").toBool());

    struct step {
        int entry;
        int level_after;
    };
    // Entry and expected level: zoom in twice gives 1 and 2, out gives 1, in gives 2, and reset
    // gives 0. The reset comes at level 2 so that it cannot be taken for a zoom out, which would
    // end at 1.
    const step steps[] = {{1, 1}, {1, 2}, {2, 1}, {1, 2}, {0, 0}};
    for (const auto& st : steps) {
        QSignalSpy invoked(front_card->get_menu()->at(static_cast<std::size_t>(st.entry)), &qaction::invoked);
        QVERIFY(open_menu());
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, st.entry));
        QVERIFY(entry);
        QTest::mouseClick(cards_window_, Qt::LeftButton, Qt::NoModifier,
                          entry->mapToScene({entry->width() / 2, entry->height() / 2}).toPoint());
        // The click is delivered at once, so both the signal and the new level can be checked
        // without waiting.
        QCOMPARE(invoked.count(), 1);
        QCOMPARE(g->get_zoom_level(), st.level_after);
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
}

void charts_test::grid_zoom_buttons_widen_and_narrow_the_cells() {
    QVERIFY(show_cards());
    QQuickItem* front = card_item("graph_grid", "graph_card", 0);
    // The width at 100 %; it holds as long as no earlier test has changed the grid zoom.
    QCOMPARE(front->width(), 650.0);
    // Both grids' buttons go to the one zoom of the back-end.
    QQuickItem* zoom_in = card_item("graph_grid", "grid_zoom_in", 0);
    QTest::mouseClick(cards_window_, Qt::LeftButton, Qt::NoModifier,
                      zoom_in->mapToScene({zoom_in->width() / 2, zoom_in->height() / 2}).toPoint());
    // One click adds 15 points to the initial 100.
    QCOMPARE(back_end_.grid_zoom(), 115);
    // 747.5, and the room grid must follow although the button belongs to the graph grid.
    QTRY_COMPARE(front->width(), 650.0 * 1.15);
    QCOMPARE(card_item("room_grid", "room_card", 0)->width(), 650.0 * 1.15);
    // Above 100 % two rows share a line: 5 + chart + 2 x 55 + 10.
    QCOMPARE(front->height(), 5 + find_item(front, "card_graph")->height() + 2 * 55 + 10);
    QVERIFY(room_drawn_in(card_item("room_grid", "room_card", 0)));
    shoot_window(cards_window_, "cards_zoomed_in");
    // Taken from the other grid this time. Two clicks go from 115 through 100 to 85, and the graph
    // cards shrink to 552.5.
    QQuickItem* zoom_out = card_item("room_grid", "grid_zoom_out", 0);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(cards_window_, Qt::LeftButton, Qt::NoModifier,
                          zoom_out->mapToScene({zoom_out->width() / 2, zoom_out->height() / 2}).toPoint());
    }
    QCOMPARE(back_end_.grid_zoom(), 85);
    QTRY_COMPARE(front->width(), 650.0 * 0.85);
    QCOMPARE(find_item(front, "card_graph")->height(), 325.0 * 85 / 100);
    shoot_window(cards_window_, "cards_zoomed_out");
}

namespace {

// Pixels of `item`'s part of a window's picture within a few steps of `colour`.
int pixels_near(const QImage& shot, const QQuickItem* item, const QColor& colour) {
    // The item's area is rounded outwards to whole pixels and cut to the picture, so no pixel
    // outside is read. An item entirely outside leaves an empty area and gives 0. This takes the
    // picture to have one pixel per scene unit.
    const QRect r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect().intersected(shot.rect());
    int near = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Adds up the differences of the three channels: against pure red, (240, 5, 3) differs
            // by 23 and counts, while (239, 5, 3) differs by 24 and does not. That lets in the
            // slightly blended pixels of a smoothed line.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 24) {
                ++near;
            }
        }
    }
    return near;
}

}  // namespace

// A chart card far below the grid's visible part keeps its series but holds no picture of its
// chart; scrolled to, it shows its curves, and the card scrolled away lets go of its picture.
void charts_test::a_card_far_out_of_view_draws_its_chart_once_scrolled_to() {
    QVERIFY(show_cards());
    const int last = static_cast<int>(graph_cards_->size()) - 1;
    QQuickItem* first = card_item("graph_grid", "graph_card", 0);
    QQuickItem* far = card_item("graph_grid", "graph_card", last);
    QVERIFY(first && far);
    QQuickItem* first_view = find_item(first, "chart_view");
    QQuickItem* far_view = find_item(far, "chart_view");
    QQuickItem* far_chart = find_item(far, "card_graph");
    QVERIFY(first_view && far_view && far_chart);
    // The card in view has a chart view as wide as its place, while the one far below is kept at 1
    // by 1.
    QCOMPARE(first_view->width(), find_item(first, "card_graph")->width());
    QCOMPARE(far_view->width(), 1.0);
    QCOMPARE(far_view->height(), 1.0);
    qgraph* far_graph = (*graph_cards_)[static_cast<std::size_t>(last)]->qml_get_graph();
    QCOMPARE(far_graph->get_series_count(), 2);
    QtCharts::QAbstractSeries* measured = nullptr;
    // series() asks the chart in the main window, so the view in this card is asked directly.
    QVERIFY(QMetaObject::invokeMethod(far_view, "series", Qt::DirectConnection,
                                      QReturnArgument<QtCharts::QAbstractSeries*>("QAbstractSeries*", measured),
                                      Q_ARG(QString, QStringLiteral("Measurement"))));
    auto* line = qobject_cast<QXYSeries*>(measured);
    QVERIFY(line);
    QVERIFY(line->count() > 100);

    auto* flick = card_item("graph_grid", "settings_grid", 0)->property("contentItem").value<QQuickItem*>();
    QVERIFY(flick);
    // The largest scroll offset: the height of the whole content less the part that is visible.
    const qreal bottom = flick->property("contentHeight").toReal() - flick->height();
    // At that offset the visible part ends at bottom + height, which has to lie below the top of
    // the last card, or scrolling would not bring it into view.
    QVERIFY(bottom > far->y() - flick->height());
    flick->setProperty("contentY", bottom);
    QTRY_COMPARE(far_view->width(), far_chart->width());
    QCOMPARE(far_view->height(), far_chart->height());
    QTRY_COMPARE(first_view->width(), 1.0);
    // Grabs the window anew at each try, as the curve is drawn some time after the view has its
    // size. Two hundred pixels of the line's colour are far more than a stray match would give.
    QTRY_VERIFY_WITH_TIMEOUT(pixels_near(cards_window_->grabWindow(), far_chart, line->color()) > 200, load_limit_ms);
    shoot_window(cards_window_, "cards_scrolled_to_the_last");

    // Back at the top the two cards swap roles again, and the far chart keeps its two series
    // although its view has shrunk.
    flick->setProperty("contentY", 0);
    QTRY_COMPARE(far_view->width(), 1.0);
    QTRY_COMPARE(first_view->width(), find_item(first, "card_graph")->width());
    QCOMPARE(far_graph->get_series_count(), 2);
    QVERIFY(no_qml_warnings());
}

int main(int argc, char* argv[]) {
    // The colour overlays need OpenGL, which the offscreen platform does not give.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt Charts draws through the widgets' graphics scene, which needs the widgets' application.
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it, as Qt objects have to be. The
    // number of failed tests becomes the exit code.
    charts_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "charts_test.moc"
