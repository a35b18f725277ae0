// The review cards over the room stand-in's calculated document: one card per corrected speaker
// in the device's speaker order, each with its zoom menu; the legend's three entries; the charts'
// top from the profile's reference level; a missing curve is a lookup error.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

#include "calc/calculator_base.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "screens/qor/attached_chart.h"
#include "screens/qor/wizard_end_fixture.h"
#include "ui/bindings/review_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/qml_types/context.h"

namespace {

using qor::basic_speaker;
using qor3_qml_cpp::bind_review;
using qor3_qml_cpp::context;
using qor3_qml_cpp::qgraph_legend;

qor::speaker_profile const* const profile1 = &qor::basic_speaker_profile::profile1;

// Each test gets a freshly calculated document and binds it with bind(). Since bind() reads the
// document as it stands at the call, a test makes its changes first.
struct review_model_test : ::testing::Test {
    review_model_test() {
        // The order counts: the room family is installed and the context set up before the
        // document is calculated.
        qor::test::install_room_family_for_back_ends();
        context::main_thread = std::make_unique<context>();
        doc = qor::test::wizard_end_document(pool);
    }
    ~review_model_test() override {
        // Runs before the members are destroyed, so the pool and the document are still there
        // during the shutdown.
        context::main_thread->shutdown();
        context::main_thread.reset();
    }

    qor3_qml_cpp::settings_model<qor3_qml_cpp::QSettingsGraph> bind() {
        // The capabilities and the measurement context belong to the document, so both must be
        // present in it before binding.
        qor::calculations::calculator_base_args args{pool, qor::test::wizard_end_logger(), *doc.capabilities,
                                                     *doc.measurement_metadata.get_measurement_context()};
        return bind_review(args, &parent, doc, legend);
    }

    static void settle() {
        // Ten rounds, so that chart work posted while one round runs is picked up by a later one.
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    qor::worker_threadpool pool{2};
    qor::file doc;
    QObject parent;
    qgraph_legend legend{nullptr};
};

QStringList titles(const qor3_qml_cpp::settings_model<qor3_qml_cpp::QSettingsGraph>& model) {
    QStringList out;
    for (const auto& card : model.cards) out << card->qml_get_graph()->get_title();
    return out;
}

TEST_F(review_model_test, one_card_per_corrected_speaker_in_the_devices_speaker_order_with_its_zoom_menu) {
    ASSERT_EQ(doc.current_profile, profile1);
    QStringList expected;
    // Walks the device's list and keeps the speakers that have a corrected curve, which is the
    // rule the cards are held to.
    for (auto* s : doc.capabilities->speakers) {
        if (doc.equalized_measurements.at(profile1).contains(s)) {
            expected << qor3_qml_cpp::string_helper::get_translation(s);
        }
    }
    ASSERT_EQ(expected.size(), 3);
    // The literal names guard the computed list: a mistake shared by the loop above and the binder
    // would still fail here.
    EXPECT_EQ(expected, (QStringList{"Front Left", "Center", "Subwoofer"}));
    // The document's own curve order put the other way round: the cards follow the device.
    auto& corrected = doc.equalized_measurements.at(profile1);
    qor::file::speaker_curves reversed;
    // Starts at the end and steps back before each use, so the past-the-end position is never read
    // and an empty set would simply skip the loop.
    for (auto it = corrected.end(); it != corrected.begin();) {
        --it;
        reversed.insert_or_assign(it->first, it->second);
    }
    corrected = reversed;
    // Makes sure the reversal took effect. If the left speaker still came first, the test could
    // not tell device order from document order.
    ASSERT_NE(corrected.begin()->first, basic_speaker::left());
    const auto model = bind();
    EXPECT_EQ(titles(model), expected);
    for (const auto& card : model.cards) {
        EXPECT_EQ(card->parent(), &parent);
        // These cards carry a chart and a menu but no setting rows.
        EXPECT_EQ(card->get_settings()->count(), 0);
        ASSERT_EQ(card->get_menu()->count(), 3);
        EXPECT_EQ(card->get_menu()->at(0)->get_text(), "Reset graph zoom");
    }
    EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Target", "EQ Curve"}));
    EXPECT_FALSE(model.keep_alive);
}

TEST_F(review_model_test, a_speaker_without_a_corrected_curve_gets_no_card) {
    auto& corrected = doc.equalized_measurements.at(profile1);
    qor::file::speaker_curves kept;
    for (const auto& [s, curve] : corrected) {
        if (s != basic_speaker::center()) kept.insert_or_assign(s, curve);
    }
    corrected = kept;
    const auto model = bind();
    EXPECT_EQ(titles(model), (QStringList{"Front Left", "Subwoofer"}));
}

TEST_F(review_model_test, without_corrected_curves_there_are_no_cards_but_the_legend_has_its_three_entries) {
    // Round 0 keeps the profile's entry but empties it; round 1 removes the entry itself. Neither
    // may throw.
    for (int without : {0, 1}) {
        SCOPED_TRACE(without);
        // The legend is shared by both rounds, so it is emptied for the entries to be counted
        // afresh.
        legend.removeAll();
        if (without == 0) {
            doc.equalized_measurements.at(profile1) = {};
        } else {
            doc.equalized_measurements = {};
        }
        const auto model = bind();
        EXPECT_TRUE(model.cards.empty());
        EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Target", "EQ Curve"}));
        // The refresh must be callable even though there is no chart to fill.
        ASSERT_TRUE(model.refresh);
        model.refresh();
        settle();
    }
}

TEST_F(review_model_test, the_charts_top_follows_the_reference_level_on_a_ten_db_step) {
    struct row {
        double db_spl, db_offset, top;
    };
    // The level plus its offset is rounded down to a ten and 20 is added: 75 gives 90, 74.9 - 0.5
    // = 74.4 gives 90, 80 gives 100 and 60 + 3 = 63 gives 80. The value 80 shows that an exact ten
    // already belongs to the next step.
    for (const row& r : {row{75, 0, 90}, row{74.9, -0.5, 90}, row{80, 0, 100}, row{60, 3, 80}}) {
        SCOPED_TRACE(r.db_spl);
        doc.levels.at(profile1).reference_level = {r.db_spl, r.db_offset};
        EXPECT_EQ(qor3_qml_cpp::review_chart_top(doc.levels.at(profile1)), r.top);
        legend.removeAll();
        const auto model = bind();
        std::vector<std::unique_ptr<qor::test::attached_chart>> charts;
        for (const auto& card : model.cards) {
            charts.push_back(std::make_unique<qor::test::attached_chart>(card->qml_get_graph()));
        }
        // Without this the loops over the charts could pass by having nothing to check.
        ASSERT_EQ(charts.size(), 3u);
        model.refresh();
        settle();
        for (const auto& chart : charts) EXPECT_EQ(chart->top(), r.top);
        // The closure reads the levels when it runs, not when it was made.
        doc.levels.at(profile1).reference_level = {r.db_spl + 20, r.db_offset};
        model.refresh();
        settle();
        // Twenty more is two whole steps, so the top rises by exactly 20 wherever the level lies
        // within its step.
        for (const auto& chart : charts) EXPECT_EQ(chart->top(), r.top + 20);
    }
}

TEST_F(review_model_test, a_missing_curve_or_level_is_a_lookup_error) {
    struct row {
        const char* what;
        // Cuts one thing out of the document. The "one target" row keeps the profile's entry and
        // empties it, so there the lookup fails at the speaker and not at the profile.
        std::function<void(qor::file&)> remove;
    };
    const std::vector<row> rows = {
        {"levels", [](qor::file& d) { d.levels = {}; }},
        {"bass-managed curves", [](qor::file& d) { d.bass_managed_measurements = {}; }},
        {"targets", [](qor::file& d) { d.targets = {}; }},
        {"one target", [](qor::file& d) { d.targets.at(profile1) = {}; }},
        {"no profile", [](qor::file& d) { d.current_profile = nullptr; }},
    };
    const qor::file calculated = doc;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each round starts from the calculated document, so a single gap is tested at a time.
        doc = calculated;
        r.remove(doc);
        // The error must come from binding itself, before a refresh is ever run.
        EXPECT_THROW(bind(), std::out_of_range);
    }
}

}  // namespace
