// The measurement review's cards over a document measured at uneven positions: which cards and
// rows there are, the flags the check boxes write, the button that follows the ticks, what each
// chart shows before and after ticking, the chart range and the zoom menu.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/target_capabilities.h"
#include "file_management/file.h"
#include "foundation/worker_threadpool.h"
#include "support/gui_wait.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/bindings/remeasurement_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/qpi_bool_type.h"

namespace {

using namespace qor3_qml_cpp;
using qor::basic_speaker;

qor::mini_pals::logging::LocalLogger LOG_REMEASURE_TEST("REMEASURE_TEST");

const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;

// Counts from one, as the card titles do: position(1) is the entry at index 0.
qor::measurement_position const* position(std::size_t n) {
    return qor::basic_measurement_position::positions().at(n - 1);
}

// Stands in for the QML chart view: keeps the named series qgraph asks it for.
class fake_chart_view : public QObject {
    Q_OBJECT
public:
    // A null result tells the caller that no series has this name yet.
    Q_INVOKABLE QtCharts::QAbstractSeries* series(QString name) {
        for (auto* s : series_) {
            if (s->name() == name) return s;
        }
        return nullptr;
    }
    Q_INVOKABLE QtCharts::QAbstractSeries* createSeries(int, QString name, QtCharts::QAbstractAxis*,
                                                        QtCharts::QAbstractAxis*) {
        // The view is the parent, so series still present when a test ends are deleted with it.
        auto* s = new QtCharts::QLineSeries(this);
        s->setName(name);
        series_.push_back(s);
        return s;
    }
    Q_INVOKABLE void removeSeries(QtCharts::QAbstractSeries* s) {
        // Taken off the list before the delete, so that names() and series() never meet a dead
        // pointer.
        series_.removeAll(s);
        delete s;
    }
    Q_INVOKABLE void removeAllSeries() {
        qDeleteAll(series_);
        series_.clear();
    }

    QStringList names() const {
        QStringList n;
        for (auto* s : series_) n << s->name();
        return n;
    }

private:
    // Kept in order of creation, not sorted by name. The ticking test relies on this to see which
    // curve was added last.
    QList<QtCharts::QAbstractSeries*> series_;
};

// A chart as its view sets it up.
struct attached_chart {
    fake_chart_view view;
    QtCharts::QCategoryAxis x, y, y2;
    // The graph receives the addresses of these members, so an attached chart must not move;
    // show() therefore holds each one in a unique_ptr.
    void attach(qgraph* graph) { graph->setup(&view, &x, &y, &y2); }
};

// Series carry the speaker's own name, unlike the check boxes and the legend, which show its
// translation.
QString latin1(qor::speaker const* s) { return string_helper::from_string_view(s->name()); }

class remeasurement_model_test : public ::testing::Test {
protected:
    remeasurement_model_test() {
        // The context is a global, so each test makes its own before binding and takes it down
        // again in the destructor.
        context::main_thread = std::make_unique<context>();
        // Speaker A (front left) at positions 1 and 2, B (the subwoofer) at 1 and 3.
        auto& measured = doc.measurements[p1];
        measured[a][position(1)] = qor::make_flat_fr_curve(64, 10, 24000, 70);
        measured[a][position(2)] = qor::make_flat_fr_curve(64, 10, 24000, 71);
        measured[b][position(1)] = qor::make_flat_fr_curve(64, 10, 24000, 72);
        measured[b][position(3)] = qor::make_flat_fr_curve(64, 10, 24000, 73);
    }
    ~remeasurement_model_test() override {
        // Shut down first and then released. The destructor body runs before the members are
        // destroyed, so the pool, the parent and the document still exist at this point.
        context::main_thread->shutdown();
        context::main_thread.reset();
    }

    remeasurement_model bind() {
        // The braces make a temporary that ends with the call, while the pool, the logger, the
        // capabilities and the context it names outlive the model. Calling this twice in one test
        // adds to the same legend.
        return bind_remeasurements({pool, LOG_REMEASURE_TEST, caps, ctx}, &parent, doc, p1, legend);
    }
    static QPIBoolType* row(const remeasurement_model& m, std::size_t card, std::size_t r) {
        return static_cast<QPIBoolType*>(m.cards.at(card)->get_settings()->at(r));
    }
    // Every card's chart set up, then the refresh and its posted chart work.
    void show(const remeasurement_model& m) {
        // Charts are found by card index, so those of an earlier model are dropped before new ones
        // are added.
        charts.clear();
        for (const auto& card : m.cards) {
            charts.push_back(std::make_unique<attached_chart>());
            charts.back()->attach(card->qml_get_graph());
        }
        m.refresh();
        settle();
    }
    // Runs the event loop in ten short rounds, so that work posted during one round gets its turn
    // in a later one. A round ends early when nothing is pending, so this is a bounded effort of
    // about 50 ms at most and does not wait for the pool.
    static void settle() {
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QStringList plotted(std::size_t card) const { return charts.at(card)->view.names(); }

    qor::speaker const* a = basic_speaker::left();
    qor::speaker const* b = basic_speaker::subwoofer();
    QObject parent;
    qgraph_legend legend{nullptr};
    qor::worker_threadpool pool{2};
    qor::target_capabilities caps;
    qor::test::fake_measurement_context ctx;
    qor::file doc;
    std::vector<std::unique_ptr<attached_chart>> charts;
};

TEST_F(remeasurement_model_test, one_card_per_position_with_a_box_per_speaker_measured_there) {
    auto m = bind();
    struct expected_card {
        std::size_t position;
        std::vector<qor::speaker const*> speakers;
    };
    // Follows from the fixture's measurements: position 1 has both speakers, position 2 only the
    // first and position 3 only the second.
    const std::vector<expected_card> cards{{1, {a, b}}, {2, {a}}, {3, {b}}};
    ASSERT_EQ(m.cards.size(), cards.size());
    for (std::size_t c = 0; c < cards.size(); ++c) {
        const auto& card = *m.cards[c];
        EXPECT_EQ(card.qml_get_graph()->get_title(), QStringLiteral("Position %1").arg(cards[c].position));
        ASSERT_EQ(card.get_settings()->count(), static_cast<int>(cards[c].speakers.size())) << c;
        for (std::size_t r = 0; r < cards[c].speakers.size(); ++r) {
            auto* box = row(m, c, r);
            EXPECT_EQ(box->get_type(), PI_TYPE_WRAPPER::PI_TYPE::BOOL_TYPE);
            EXPECT_EQ(box->get_label(), string_helper::get_translation(cards[c].speakers[r]));
            EXPECT_FALSE(box->value());
        }
    }
    // Four flags, speakers and positions in measurement order.
    ASSERT_EQ(m.choices.size(), 2u);
    EXPECT_EQ(m.choices.begin()->first, a);
    std::vector<qor::measurement_position const*> of_a, of_b;
    for (const auto& [pos, flag] : m.choices.at(a)) {
        of_a.push_back(pos);
        EXPECT_FALSE(flag);
    }
    for (const auto& [pos, flag] : m.choices.at(b)) {
        of_b.push_back(pos);
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(of_a, (std::vector<qor::measurement_position const*>{position(1), position(2)}));
    EXPECT_EQ(of_b, (std::vector<qor::measurement_position const*>{position(1), position(3)}));
    EXPECT_EQ(legend.get_names(),
              (QStringList{string_helper::get_translation(a), string_helper::get_translation(b)}));

    // A box writes its own flag, and the flag stays where the box points when the model moves.
    auto moved = std::move(m);
    // Card index 2 is position 3, whose single row is the subwoofer. The two checks on position 1
    // would expose a box that writes to the wrong position or the wrong speaker.
    row(moved, 2, 0)->set_value(true);
    EXPECT_TRUE(moved.choices.at(b).at(position(3)));
    EXPECT_FALSE(moved.choices.at(b).at(position(1)));
    EXPECT_FALSE(moved.choices.at(a).at(position(1)));
}

TEST_F(remeasurement_model_test, the_button_is_enabled_exactly_while_something_is_ticked) {
    const auto m = bind();
    auto* button = m.remeasure_button.get();
    EXPECT_EQ(button->get_text(), "Remeasure");
    EXPECT_FALSE(button->get_enabled());
    QSignalSpy changes(button, &qbutton::enabled_changed);
    struct tick {
        std::size_t card, row;
        bool value;
        bool enabled_after;
        // The total number of signals so far, not the number for this step.
        int signals_after;
    };
    // The first tick enables the button and gives signal 1. The second tick, and then removing the
    // first, change nothing because one box stays ticked. Clearing the last box gives signal 2,
    // and a new tick gives signal 3.
    const tick ticks[] = {
        {0, 1, true, true, 1},  {2, 0, true, true, 1},   {0, 1, false, true, 1},
        {2, 0, false, false, 2}, {1, 0, true, true, 3},
    };
    for (const auto& t : ticks) {
        row(m, t.card, t.row)->set_value(t.value);
        EXPECT_EQ(button->get_enabled(), t.enabled_after) << t.card << "/" << t.row << " " << t.value;
        EXPECT_EQ(changes.count(), t.signals_after) << t.card << "/" << t.row << " " << t.value;
    }
}

TEST_F(remeasurement_model_test, the_first_tick_in_a_card_leaves_only_the_ticked_speakers_on_its_chart) {
    const auto m = bind();
    show(m);
    EXPECT_EQ(plotted(0), (QStringList{latin1(a), latin1(b)}));
    EXPECT_EQ(plotted(1), QStringList{latin1(a)});
    EXPECT_EQ(plotted(2), QStringList{latin1(b)});

    struct step {
        std::size_t row;
        bool value;
        QStringList first_card;
    };
    // Row 1 is the subwoofer. Ticking it takes the unticked speaker off the chart; ticking row 0
    // then adds that speaker behind it, hence b before a. After the last tick is removed the chart
    // stays empty and does not go back to showing both.
    const step steps[] = {
        {1, true, {latin1(b)}},
        {0, true, {latin1(b), latin1(a)}},
        {1, false, {latin1(a)}},
        {0, false, {}},
    };
    for (const auto& s : steps) {
        row(m, 0, s.row)->set_value(s.value);
        settle();
        EXPECT_EQ(plotted(0), s.first_card) << s.row << " " << s.value;
        // The other cards have no ticks and must keep their curves throughout.
        EXPECT_EQ(plotted(1), QStringList{latin1(a)});
        EXPECT_EQ(plotted(2), QStringList{latin1(b)});
    }
}

TEST_F(remeasurement_model_test, the_charts_top_comes_from_the_stored_levels_or_from_the_measurements) {
    struct expected_top {
        const char* what;
        bool stored;
        double db_spl;
        double db_offset;
        // The expected values fit the level plus its offset, rounded down to a ten, plus 20: 84.4
        // gives 100, 84.4 - 5 = 79.4 gives 90, and a level between 70 and 73 gives 90 too.
        double top;
    };
    // Without stored levels the reference comes from the speakers' averaged curves, between 70
    // and 73 dB here.
    const expected_top cases[] = {
        {"stored 84.4", true, 84.4, 0.0, 100.0},
        {"stored with an offset", true, 84.4, -5.0, 90.0},
        {"from the measurements", false, 0.0, 0.0, 90.0},
    };
    for (const auto& c : cases) {
        doc.levels = {};
        if (c.stored) doc.levels[p1].reference_level = {c.db_spl, c.db_offset};
        // The legend outlives each round's model, so the entries from the round before are removed
        // by hand.
        legend.removeAll();
        const auto m = bind();
        show(m);
        for (const auto& card : m.cards) {
            // The range spans 50 dB below the top, so a top of 100 means 50 to 100.
            EXPECT_EQ(card->qml_get_graph()->get_default_y_range(), std::make_pair(c.top - 50.0, c.top)) << c.what;
        }
    }
}

TEST_F(remeasurement_model_test, every_card_menu_holds_the_three_zoom_entries_in_order) {
    const auto m = bind();
    show(m);
    for (const auto& card : m.cards) {
        auto* menu = card->get_menu();
        ASSERT_EQ(menu->count(), 3);
        EXPECT_EQ(menu->at(0)->get_text(), "Reset graph zoom");
        EXPECT_EQ(menu->at(1)->get_text(), "Zoom in graph");
        EXPECT_EQ(menu->at(2)->get_text(), "Zoom out graph");
    }
    // The entries zoom their own card's chart.
    m.cards[1]->get_menu()->at(1)->invoke_action();
    EXPECT_EQ(m.cards[1]->qml_get_graph()->get_zoom_level(), 1);
    // The neighbouring chart has to stay at 0; an entry bound to the wrong card would show up
    // here.
    EXPECT_EQ(m.cards[0]->qml_get_graph()->get_zoom_level(), 0);
    m.cards[1]->get_menu()->at(0)->invoke_action();
    EXPECT_EQ(m.cards[1]->qml_get_graph()->get_zoom_level(), 0);
}

TEST_F(remeasurement_model_test, a_profile_without_measurements_is_refused) {
    doc.measurements = {};
    // The lookup fails while binding, so the caller gets no model at all instead of one without
    // cards.
    EXPECT_THROW(bind(), std::out_of_range);
}

}  // namespace

#include "remeasurement_model_test.moc"
