// The Levels cards over a real document at the Levels step: which cards and rows there are, what
// the charts show after refresh, what the unit and the menu entries change, and how a burst of
// slider moves is re-plotted on the pool.

#include <gtest/gtest.h>

#include <QTimer>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/level_calculators.h"
#include "calc/normalize_delays.h"
#include "recording_chart_view.h"
#include "support/step_documents.h"
#include "support/gate.h"
#include "ui/bindings/levels_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using qor::basic_speaker;
using qor::test::pump_until;
using qor::test::settled;

const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;

QStringList labels_of(QSettingsGraph* card) {
    QStringList labels;
    for (int i = 0; i < card->get_settings()->count(); ++i) labels << card->get_settings()->at(i)->get_label();
    return labels;
}

QStringList menu_of(QSettingsGraph* card) {
    QStringList texts;
    for (int i = 0; i < card->get_menu()->count(); ++i) texts << card->get_menu()->at(i)->get_text();
    return texts;
}

// A test opens a document, may adjust levels, distances or units, then builds the model and
// refreshes it. The model works on these fixture members, so a slider move can be read back from
// levels, while doc keeps the calculated values to compare with.
struct levels_model_test : ::testing::Test {
    // The document at the Levels step, calculated on a pool of its own.
    void open(qor::file d) {
        doc = std::move(d);
        levels = doc.levels.at(p1);
        auto known = doc.normalized_delays.find(p1);
        // A document without normalized delays for the profile gives an empty table, and with that
        // the cards have no unit and distance rows.
        distances = known == doc.normalized_delays.end() ? qor::calculations::speaker_values{} : known->second;
        units = doc.distance_units;
    }
    void build(const qor::target_capabilities* caps = nullptr) {
        // The views watch the model's graphs and so go first; the old model goes before emplace
        // destroys the args it was bound with. This lets a test build several times.
        views.views.clear();
        model = {};
        args.emplace(qor::test::args_of(pool, doc, caps));
        model = bind_levels(*args, nullptr, doc, units, distances, levels, legend);
        // Only after binding are there cards to watch, and only before refresh can the views
        // record the first plots.
        views.watch(model);
    }
    QSettingsGraph* card(std::size_t i) { return model.cards.at(i).get(); }
    // The card of a speaker, by its title.
    std::size_t card_of(qor::speaker const* s) {
        // Compares translated titles. When no card fits, the test is marked as failed but goes on
        // with index 0, which is the reference card, so later failures may merely follow from this
        // one.
        for (std::size_t i = 0; i < model.cards.size(); ++i) {
            if (model.cards[i]->qml_get_graph()->get_title() == string_helper::get_translation(s)) return i;
        }
        ADD_FAILURE() << "no card for " << s->name();
        return 0;
    }
    static QString key(qor::speaker const* s) { return string_helper::from_string_view(s->name()); }
    // Taken from the remapped measurements and not from the device's speaker list, so only
    // speakers with a curve to plot are in it.
    std::vector<qor::speaker const*> measured() const {
        std::vector<qor::speaker const*> list;
        for (const auto& [s, curve] : doc.remapped_measurements.at(p1)) list.push_back(s);
        return list;
    }
    // Every chart shows its Target (and each speaker card its curve).
    bool all_plotted() {
        // The counts only grow, and they start afresh with the views that build makes. This
        // therefore tells that the first plots have arrived; for a later change a test must
        // compare counts or points.
        if (views.view(0).replaced("Target") == 0) return false;
        for (auto* s : measured()) {
            auto& v = views.view(card_of(s));
            if (v.replaced("Target") == 0 || v.replaced(key(s)) == 0) return false;
        }
        return true;
    }

    qor::test::gui_context gui;  // made first, gone last
    qor::worker_threadpool calc_pool{4};
    // Kept apart from the pool that calculates the document, because tests count the queued and
    // running jobs here and expect only the model's own.
    qor::worker_threadpool pool{4};
    qor::file doc;
    qor::levels_t levels;
    qor::calculations::speaker_values distances;
    qor::distance_units units = qor::distance_units::Metric;
    qgraph_legend legend{nullptr};
    // Optional because the args need a document, which is there only after open.
    std::optional<qor::calculations::calculator_base_args> args;
    settings_model<QSettingsGraph> model;
    qor::test::model_views views;

    // Waits for the pool first, so that no pass is at work while the views and the model go, and
    // once more afterwards while the other members still exist.
    ~levels_model_test() override {
        settled(pool);
        views.views.clear();
        model = {};
        settled(pool);
    }
};

TEST_F(levels_model_test, a_5_1_room_gives_the_reference_card_then_the_speakers_then_the_subwoofer_with_charts_on_refresh) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    // Without distances the Units and Distance rows would be missing, and the label checks below
    // would fail for a reason of their own.
    ASSERT_FALSE(distances.empty());
    build();

    QStringList titles;
    for (const auto& c : model.cards) titles << c->qml_get_graph()->get_title();
    const QStringList expected_titles{"Profile Wide Settings", string_helper::get_translation(basic_speaker::left()),
                                      string_helper::get_translation(basic_speaker::right()),
                                      string_helper::get_translation(basic_speaker::center()),
                                      string_helper::get_translation(basic_speaker::surround_left()),
                                      string_helper::get_translation(basic_speaker::surround_right()),
                                      string_helper::get_translation(basic_speaker::subwoofer())};
    EXPECT_EQ(titles, expected_titles);
    EXPECT_EQ(labels_of(card(0)), (QStringList{"Level", "Units"}));
    // Card 0 is the reference card, so left is 1, right 2 and center 3.
    EXPECT_EQ(labels_of(card(3)), (QStringList{string_helper::get_translation(basic_speaker::center()), "Distance"}));
    EXPECT_EQ(menu_of(card(0)),
              (QStringList{"Auto-detect (system wide level)", "Auto-detect (system wide level and all channels)",
                           "Reset graph zoom", "Zoom in graph", "Zoom out graph"}));
    EXPECT_EQ(menu_of(card(6)), (QStringList{"Autodetect", "Reset graph zoom", "Zoom in graph", "Zoom out graph"}));
    // Seven names: the target and the six speakers. The reference card adds no name of its own
    // beyond Target.
    ASSERT_EQ(legend.get_names().size(), 7);
    EXPECT_EQ(legend.get_names().front(), "Target");
    EXPECT_EQ(legend.get_names().back(), string_helper::get_translation(basic_speaker::subwoofer()));

    // Nothing is plotted before refresh.
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(views.view(0).all_replaced(), 0);

    model.refresh();
    ASSERT_TRUE(pump_until([&] { return all_plotted(); }));
    ASSERT_TRUE(settled(pool));
    // The target is a flat line at the reference level plus its offset, on the reference card and
    // on each speaker's card alike. The tolerance only allows for rounding in floating point.
    const double at = levels.reference_level.db_spl + levels.reference_level.db_offset;
    for (std::size_t i = 0; i < model.cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(card(i)->qml_get_graph()->get_default_y_range().second, level_chart_top(levels.reference_level));
        const auto target = views.view(i).points("Target");
        ASSERT_FALSE(target.isEmpty());
        for (const QPointF& p : target) EXPECT_NEAR(p.y(), at, 1e-9);
    }
    // A speaker's curve is its averaged measurement shifted by its offset.
    auto* center = basic_speaker::center();
    // Runs the same calculator on the same input as the expected value, so the points can be
    // compared exactly.
    const qor::CCurve shifted = qor::calculations::balance_one(*args)(doc.remapped_measurements.at(p1).at(center),
                                                                      levels.speaker_level.at(center).db_offset);
    EXPECT_EQ(views.view(card_of(center)).points(key(center)), qhelpers::convert_curve(shifted));
}

TEST_F(levels_model_test, the_chart_top_is_15_dB_above_the_reference_level_to_the_nearest_10) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    struct row {
        double spl, offset, top;
    };
    // 75 + 15 is 90 as it is; 76 + 15 is 91 and goes down to 90; 80.5 + 15 is 95.5 and goes up to
    // 100.
    for (const row r : {row{75, 0, 90}, row{75, 1, 90}, row{80, 0.5, 100}}) {
        SCOPED_TRACE(r.spl + r.offset);
        // Starts each round from the calculated levels, then replaces only the reference. Building
        // again gives new views with counts of 0, so the wait below can't be met by plots of the
        // round before.
        levels = doc.levels.at(p1);
        levels.reference_level = {r.spl, r.offset};
        build();
        model.refresh();
        ASSERT_TRUE(pump_until([&] { return all_plotted(); }));
        ASSERT_TRUE(settled(pool));
        for (std::size_t i = 0; i < model.cards.size(); ++i) {
            EXPECT_EQ(card(i)->qml_get_graph()->get_default_y_range().second, r.top);
            for (const QPointF& p : views.view(i).points("Target")) EXPECT_NEAR(p.y(), r.spl + r.offset, 1e-9);
        }
    }
}

TEST_F(levels_model_test, without_distances_there_is_no_units_row_and_no_distance_row) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    // Emptied after open and before build, since binding decides which rows a card gets. Each
    // speaker card is then left with its level slider alone.
    distances = {};
    build();
    EXPECT_EQ(labels_of(card(0)), (QStringList{"Level"}));
    for (std::size_t i = 1; i < model.cards.size(); ++i) EXPECT_EQ(card(i)->get_settings()->count(), 1);
}

TEST_F(levels_model_test, switching_the_unit_rewrites_every_distance_from_the_delays_and_back) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    build();
    auto* unit_row = static_cast<QPIStringListSelector*>(card(0)->get_settings()->at(1));
    // Reads row 1 of the speaker cards, the distance text. Card 0 is skipped because its row 1 is
    // the unit selector.
    auto texts = [&] {
        QStringList t;
        for (std::size_t i = 1; i < model.cards.size(); ++i) {
            t << static_cast<QPIStaticTextWithValue*>(card(i)->get_settings()->at(1))->get_value();
        }
        return t;
    };
    const QStringList first_texts = texts();
    const auto first_distances = distances;
    const qor::distance_units first = units;
    // Chosen relative to the document's own unit, so the test switches in either case.
    const qor::distance_units other =
        first == qor::distance_units::Metric ? qor::distance_units::Imperial : qor::distance_units::Metric;
    ASSERT_EQ(unit_row->values(), (QStringList{"Imperial", "Metric"}));

    // The enum value serves as the index, which works because the list shown has Imperial at 0 and
    // Metric at 1.
    unit_row->set_index(static_cast<int>(other));
    EXPECT_EQ(units, other);
    // The unit changes at once, but the texts follow only after work on the pool, so they have to
    // be waited for.
    ASSERT_TRUE(pump_until([&] { return texts() != first_texts; }));
    ASSERT_TRUE(settled(pool));
    // The expected distances are calculated from the delays and not converted from the former
    // distances. That is why switching back can give exactly the first values, with no rounding
    // carried along.
    const auto expected = qor::calculations::normalize_delays(*args)(doc.remapped_delays.at(p1), other,
                                                                     doc.speaker_mapping.source_measurements.at(p1));
    QStringList expected_texts;
    for (std::size_t i = 1; i < model.cards.size(); ++i) {
        // Starts with the first measured speaker and is replaced by the one whose translated name
        // is the card's title.
        qor::speaker const* s = measured()[0];
        for (auto* m : measured()) {
            if (card(i)->qml_get_graph()->get_title() == string_helper::get_translation(m)) s = m;
        }
        EXPECT_EQ(distances.at(s), expected.at(s)) << s->name();
        expected_texts << QString::fromStdString(
            doc.capabilities->distance_table.format(static_cast<std::int32_t>(other), expected.at(s)));
    }
    EXPECT_EQ(texts(), expected_texts);
    EXPECT_NE(texts(), first_texts);

    unit_row->set_index(static_cast<int>(first));
    ASSERT_TRUE(pump_until([&] { return texts() == first_texts; }));
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(distances, first_distances);
}

TEST_F(levels_model_test, the_system_wide_level_entry_replots_only_when_the_offset_was_not_0) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    // Set before build, so that the first use of the menu entry finds nothing to reset.
    levels.reference_level.db_offset = 0;
    build();
    model.refresh();
    ASSERT_TRUE(pump_until([&] { return all_plotted(); }));
    ASSERT_TRUE(settled(pool));
    const int before = views.view(0).replaced("Target");

    card(0)->get_menu()->at(0)->invoke_action();
    // Looked at before any events are pumped, to see that no job was handed to the pool; the
    // unchanged plot count confirms it after settling.
    EXPECT_EQ(pool.queued_count() + pool.running_count(), 0u);
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(views.view(0).replaced("Target"), before);

    auto* reference = static_cast<QPISlider*>(card(0)->get_settings()->at(0));
    // Moves the offset to 2, so that the entry now has something to reset. The wait and the new
    // count make sure the plot seen later comes from the entry and not from this move.
    reference->set_value(2);
    ASSERT_TRUE(pump_until([&] { return views.view(0).replaced("Target") > before; }));
    ASSERT_TRUE(settled(pool));
    const int moved = views.view(0).replaced("Target");
    card(0)->get_menu()->at(0)->invoke_action();
    // Levels and slider must both be back at 0 as soon as the entry returns; only the plot comes
    // later, and the target then falls from the level plus 2 to the level itself.
    EXPECT_EQ(levels.reference_level.db_offset, 0.0);
    EXPECT_EQ(reference->value(), 0.0);
    ASSERT_TRUE(pump_until([&] { return views.view(0).replaced("Target") > moved; }));
    for (const QPointF& p : views.view(0).points("Target")) EXPECT_NEAR(p.y(), levels.reference_level.db_spl, 1e-9);
}

TEST_F(levels_model_test, the_speaker_and_all_channel_entries_store_the_calculated_levels) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    // Copied before the offsets are shifted below, and so the state that the all-channels entry
    // has to restore.
    const qor::levels_t calculated = levels;
    for (auto& [s, level] : levels.speaker_level) level.db_offset += 3;
    levels.reference_level.db_offset = 1;
    build();
    auto* center = basic_speaker::center();
    const std::size_t c = card_of(center);
    card(c)->get_menu()->at(0)->invoke_action();
    // The expected offset is calculated from the levels as they stand after the entry, when the
    // reference offset is still 1.
    EXPECT_EQ(levels.speaker_level.at(center).db_offset, qor::calculations::levels(*args)(levels, center));
    EXPECT_EQ(static_cast<QPISlider*>(card(c)->get_settings()->at(0))->value(), levels.speaker_level.at(center).db_offset);

    card(0)->get_menu()->at(1)->invoke_action();
    // Compares the whole structure, so the shift of 3 on each speaker and the 1 on the reference
    // must all be gone.
    EXPECT_EQ(levels, calculated);
    EXPECT_EQ(static_cast<QPISlider*>(card(0)->get_settings()->at(0))->value(), 0.0);
    // Nothing in this test calls refresh, so the plots seen here were set off by the menu entries.
    ASSERT_TRUE(pump_until([&] { return all_plotted(); }));
}

TEST_F(levels_model_test, subwoofer_cards_come_last_even_when_the_device_names_a_subwoofer_first) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    // A copy, so the document keeps its own order. The partition moves subwoofers to the front and
    // is stable, so left still comes first among the others and belongs on card 1.
    qor::target_capabilities caps = *doc.capabilities;
    std::stable_partition(caps.speakers.begin(), caps.speakers.end(), [](auto const* s) { return s->isSub(); });
    ASSERT_TRUE(caps.speakers.front()->isSub());
    build(&caps);
    ASSERT_EQ(model.cards.size(), 7u);
    EXPECT_EQ(card(6)->qml_get_graph()->get_title(), string_helper::get_translation(basic_speaker::subwoofer()));
    EXPECT_EQ(card(1)->qml_get_graph()->get_title(), string_helper::get_translation(basic_speaker::left()));
}

TEST_F(levels_model_test, a_burst_of_100_slider_moves_is_at_most_two_passes_that_never_overlap_the_last_with_the_final_value) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_levels));
    build();
    model.refresh();
    ASSERT_TRUE(pump_until([&] { return all_plotted(); }));
    ASSERT_TRUE(settled(pool));

    auto* center = basic_speaker::center();
    auto& view = views.view(card_of(center));
    auto* row = static_cast<QPISlider*>(card(card_of(center))->get_settings()->at(0));
    const int before = view.replaced(key(center));

    // A pass asks the GUI thread for the value (do_on_context) and then posts its plot
    // (do_on_context_queued); with one handler at work the two alternate unless passes overlap.
    std::atomic<int> in_flight{0};
    std::atomic<bool> overlapped{false};
    auto* ctx = context::main_thread.get();
    // Direct connections run the handlers at once on the thread that emits, which is why the
    // counters are atomic. Queued ones would run later on the GUI thread and could miss an
    // overlap.
    QObject::connect(ctx, &context::do_on_context, ctx, [&] {
        if (++in_flight > 1) overlapped = true;
    }, Qt::DirectConnection);
    QObject::connect(ctx, &context::do_on_context_queued, ctx, [&] { --in_flight; }, Qt::DirectConnection);
    // The timer can only fire while the GUI thread's event loop turns, so a growing count shows
    // that the thread isn't blocked.
    int beats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start(1);

    double last = 0;
    for (int i = 1; i <= 100; ++i) {
        // Runs through values from -6 to 6. For i = 100 the remainder is 9, so the final value is
        // 3.
        last = (i % 13) - 6;
        row->set_value(last);
    }
    ASSERT_EQ(levels.speaker_level.at(center).db_offset, last);
    const qor::CCurve final_curve =
        qor::calculations::balance_one(*args)(doc.remapped_measurements.at(p1).at(center), last);
    // Waits for the points and not for a count, because a first pass may already have plotted an
    // earlier value of the burst.
    ASSERT_TRUE(pump_until([&] { return view.points(key(center)) == qhelpers::convert_curve(final_curve); }));
    ASSERT_TRUE(settled(pool));
    const int passes = view.replaced(key(center)) - before;
    EXPECT_GE(passes, 1);
    // One pass may have begun with an early value, and a second then takes up the latest; the
    // moves between them cause no passes of their own.
    EXPECT_LE(passes, 2);
    EXPECT_FALSE(overlapped.load());
    // Each pass adds one when it asks for the value and takes one off when it posts its plot, so 0
    // means that none was left half done.
    EXPECT_EQ(in_flight.load(), 0);
    EXPECT_GT(beats, 0);

    // With the pool's lanes all held, a burst is taken in at once and the GUI thread goes on.
    qor::test::gate held;
    std::vector<std::future<void>> blockers;
    for (std::size_t i = 0; i < pool.max_workers(); ++i) blockers.push_back(pool.emplace([&held] { held.wait(); }));
    // Waits until each lane really is held. A blocker still in the queue would be counted below,
    // and a free lane could take up the model's job.
    ASSERT_TRUE(pump_until([&] { return pool.running_count() == pool.max_workers(); }));
    for (int i = 1; i <= 100; ++i) row->set_value(i % 2 ? 4 : 5);
    // The values alternate between 4 and 5, and all 100 moves share one waiting job.
    EXPECT_EQ(pool.queued_count(), 1u);
    const int beats_then = beats;
    // Five more beats while the lanes are still held show that the GUI thread isn't waiting for
    // the queued pass.
    ASSERT_TRUE(pump_until([&] { return beats >= beats_then + 5; }));
    held.open();
    // The last move, i = 100, is even and sets 5. The waiting pass reads the value when it runs,
    // not when it was queued, so it must plot 5.
    const qor::CCurve five = qor::calculations::balance_one(*args)(doc.remapped_measurements.at(p1).at(center), 5);
    ASSERT_TRUE(pump_until([&] { return view.points(key(center)) == qhelpers::convert_curve(five); }));
    ASSERT_TRUE(settled(pool));
    EXPECT_FALSE(overlapped.load());
    heartbeat.stop();
}

}  // namespace
