// The Targets cards over real documents at the Targets step: the selectors' texts and rules, the
// subwoofer card's rows, which groups the overview plots, which edits re-plot which charts, and
// how a burst of slider moves is re-plotted on the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "calc/bass_management.h"
#include "recording_chart_view.h"
#include "support/step_documents.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/temp_folder.h"
#include "ui/bindings/levels_model.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/qml_types/string_helper.h"
#include "ui/bindings/targets_model.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using qor::basic_speaker_combination;
using qor::speaker_info_t;
using qor::subwoofer_info_t;
using qor::test::pump_until;
using qor::test::settled;

// Drives the rows of the target cards and watches the charts through recording views that count
// how often each curve is replaced. The rows write into the fixture's customisation at once, while
// the charts follow later from jobs on the pool. A test therefore opens a document, adjusts the
// copies, builds, refreshes for the first plots, and notes the counts before an edit. After the
// edit it pumps events until the expected curve has been replaced, and lets the pool settle before
// it checks what stayed unchanged.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;

QStringList labels_of(QSettingsGraph* card) {
    QStringList labels;
    for (int i = 0; i < card->get_settings()->count(); ++i) labels << card->get_settings()->at(i)->get_label();
    return labels;
}

// The cast is unchecked, so the caller must name the real type of the row at that position.
// QPropertyInterfaceBase will do where the label, type or enabled state is all that is asked for.
template <class Row = QPIStringListSelector>
Row* row_of(QSettingsGraph* card, int i) {
    return static_cast<Row*>(card->get_settings()->at(i));
}

struct targets_model_test : ::testing::Test {
    // Copies the current profile's customisation and phase filters out of the document. The cards
    // edit these copies, so a test can change them before build and read the results afterwards. A
    // profile without phase filters is normal and gives an empty map.
    void open(qor::file d) {
        doc = std::move(d);
        customisation = doc.target_customizations_map.at(doc.current_profile);
        auto known = doc.phase_filters.find(doc.current_profile);
        phases = known == doc.phase_filters.end() ? phase_filters{} : known->second;
    }
    // The views go before the model they watch, and the model before the args it was built with.
    // New views are attached last, so their counts start at zero after each build. Without caps,
    // the choice of capabilities is left to args_of.
    void build(const qor::target_capabilities* caps = nullptr) {
        views.views.clear();
        model = {};
        args.emplace(qor::test::args_of(pool, doc, caps));
        model = bind_targets(*args, nullptr, doc, customisation, phases, legend);
        views.watch(model);
    }
    QSettingsGraph* card(std::size_t i) { return model.cards.at(i).get(); }
    std::size_t card_of(qor::speaker_combination const* group) {
        // Starts at 1 because card 0 is the overview, which belongs to no group. A miss records a
        // failure and returns 0, so the caller would go on with the overview.
        for (std::size_t i = 1; i < model.cards.size(); ++i) {
            if (card(i)->qml_get_graph()->get_title() == string_helper::get_translation(group)) return i;
        }
        ADD_FAILURE() << "no card for " << group->name();
        return 0;
    }
    // One total per chart, in card order. Two such lists taken before and after an edit show which
    // charts were plotted again.
    std::vector<int> counts() {
        std::vector<int> c;
        for (auto& v : views.views) c.push_back(v->all_replaced());
        return c;
    }
    // Waits until each group card has its Target and the overview has at least one curve, then for
    // the rest of the jobs. The counts are compared with zero, so this is meaningful for the first
    // refresh after a build; later edits need counts noted beforehand.
    bool refreshed() {
        model.refresh();
        return pump_until([&] {
            for (std::size_t i = 1; i < model.cards.size(); ++i) {
                if (views.view(i).replaced("Target") == 0) return false;
            }
            return views.view(0).all_replaced() > 0;
        }) && settled(pool);
    }
    // Selects the choice whose text is `text`.
    static void choose(QPIStringListBase* row, const QString& text) {
        // A text that is not offered gives -1. The assertion then leaves this helper alone, and
        // the calling test continues with the failure recorded.
        const int i = row->values().indexOf(text);
        ASSERT_GE(i, 0) << text.toStdString();
        row->set_index(i);
    }

    qor::test::gui_context gui;
    // Documents are computed on calc_pool, while the cards' jobs run on pool. The queue and
    // settling checks on pool thus see the cards' work alone.
    qor::worker_threadpool calc_pool{4};
    qor::worker_threadpool pool{4};
    qor::file doc;
    qor::customization_info customisation;
    phase_filters phases;
    qgraph_legend legend{nullptr};
    std::optional<qor::calculations::calculator_base_args> args;
    // Declared after the pool, document and copies it works on, so it is destroyed before them.
    // The views come last for the same reason.
    settings_model<QSettingsGraph> model;
    qor::test::model_views views;

    // Waits for running jobs before taking away the views and cards they may still update, then
    // waits again for anything that was started meanwhile.
    ~targets_model_test() override {
        settled(pool);
        views.views.clear();
        model = {};
        settled(pool);
    }
};

TEST(target_selectors, texts_and_the_correction_limits_moved_onto_a_choice_before_display) {
    qor::worker_threadpool pool{2};
    qor::target_capabilities caps;
    qor::test::fake_measurement_context context;
    context.fallback_capabilities = {false, {40, 60, 80}, {30, 80}, 200};
    qor::mini_pals::logging::LocalLogger log("SELECTORS_TEST");
    const qml_graph_binder binder({pool, log, caps, context});
    auto* fronts = basic_speaker_combination::fronts();

    struct limit_case {
        qor::freq_t given, stored;
        const char* shown;
    };
    // A value between two choices moves up to the next one: 1100 becomes 1200 and 999 becomes
    // 1000. One above the last choice, such as 25000, comes down to 20000. Values that are choices
    // already, such as 250, stay. From 1000 on the text is in thousands, so 1200 reads 1.2k.
    for (const limit_case c : {limit_case{0, 200, "200"}, limit_case{1100, 1200, "1.2k"},
                               limit_case{20000, 20000, "20k"}, limit_case{25000, 20000, "20k"},
                               limit_case{999, 1000, "1k"}, limit_case{1800, 1800, "1.8k"},
                               limit_case{200, 200, "200"}, limit_case{250, 250, "250"}}) {
        SCOPED_TRACE(c.given);
        qor::customization_info info;
        info.speaker_combination_infos.insert_or_assign(fronts, speaker_info_t{80, speaker_info_t::small, 30, c.given});
        // Making the row is what corrects the stored limit; no edit is needed.
        auto row = binder.qml_bind_max_eq_fs(info, fronts, "Limit");
        std::unique_ptr<QPIStringListSlider> owned(row.row);
        EXPECT_EQ(info.speaker_combination_infos.at(fronts).max_eq_fs, c.stored);
        ASSERT_EQ(owned->values().size(), 32);
        EXPECT_EQ(owned->values().at(owned->index()), c.shown);
        EXPECT_EQ(owned->get_type(), PI_TYPE_WRAPPER::PI_TYPE::STRING_LIST_SLIDER);
    }
    // Reads as "17000 is not found": the inner comparison is true when find stops before the end,
    // and the check wants it false.
    EXPECT_FALSE(qml_graph_binder::max_eq_fs_choices().end() !=
                 std::find(qml_graph_binder::max_eq_fs_choices().begin(), qml_graph_binder::max_eq_fs_choices().end(),
                           17000u));

    speaker_info_t info{80, speaker_info_t::small, 27.27, 1000};
    auto q = binder.qml_bind_qs(context, p1, fronts, info, "Q");
    std::unique_ptr<QPIStringListSelector> q_owned(q.row);
    ASSERT_EQ(q_owned->values().size(), 45);
    // Flat comes first, then the values fall from 30 down to 0.5. The stored 27.27 is thus the
    // third entry, index 2.
    EXPECT_EQ(q_owned->values().mid(0, 3), (QStringList{"Flat", "30", "27.27"}));
    EXPECT_EQ(q_owned->values().last(), "0.5");
    EXPECT_EQ(q_owned->index(), 2);
    // Whole numbers lose their decimals.
    EXPECT_EQ(qml_graph_binder::q_text(1.0), "1");

    auto x = binder.qml_bind_crossover(context, p1, fronts, info, "Crossover");
    std::unique_ptr<QPIStringListSelector> x_owned(x.row);
    // The info is set to small, so the first of the two frequency lists given above is offered,
    // not the one with 30 and 80. The crossover of 80 is its last entry.
    EXPECT_EQ(x_owned->values(), (QStringList{"40 Hz", "60 Hz", "80 Hz"}));
    EXPECT_EQ(x_owned->index(), 2);
    EXPECT_EQ(x_owned->get_tool_tip(), QString());
}

TEST_F(targets_model_test, a_5_1_room_gives_the_overview_the_speaker_groups_then_the_subwoofers_and_every_chart_its_curves) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    build();
    QStringList titles;
    for (const auto& c : model.cards) titles << c->qml_get_graph()->get_title();
    EXPECT_EQ(titles, (QStringList{"Profile Wide Settings", "Fronts", "Centers", "Surrounds", "Subwoofers"}));
    EXPECT_EQ(labels_of(card(0)),
              (QStringList{"Room Gain (dB)", "Room Gain Center Frequency (Hz)", "Bass Boost (dB)",
                           "Bass Boost Center Frequency (Hz)", "Tilt Level (dB)", "Tilt Start Frequency (Hz)"}));
    EXPECT_EQ(labels_of(card(1)),
              (QStringList{"Subwoofer Crossover Frequency\n(or Low-Frequency Extension)", "Crossover Slope",
                           "Low-Pass Q Factor", "Maximum Correction\nFrequency (Hz)"}));
    // The limit is the one row in this card shown as a slider over a list of texts.
    EXPECT_EQ(row_of<QPropertyInterfaceBase>(card(1), 3)->get_type(), PI_TYPE_WRAPPER::PI_TYPE::STRING_LIST_SLIDER);
    EXPECT_EQ(legend.get_names(), (QStringList{"Measurement", "Bass Managed Measurement", "Target"}));
    QStringList wide_menu;
    // The two detection entries come before the zoom entries; another test invokes the second by
    // its position.
    for (int i = 0; i < card(0)->get_menu()->count(); ++i) wide_menu << card(0)->get_menu()->at(i)->get_text();
    EXPECT_EQ(wide_menu, (QStringList{"Auto-detect (system wide target)",
                                      "Auto-detect (system wide target and all channels)", "Reset graph zoom",
                                      "Zoom in graph", "Zoom out graph"}));

    ASSERT_TRUE(settled(pool));
    // Building the cards plots nothing by itself: even with the pool settled, the overview has no
    // curve until refresh is called.
    EXPECT_EQ(views.view(0).all_replaced(), 0);
    ASSERT_TRUE(refreshed());
    auto& fronts = views.view(card_of(basic_speaker_combination::fronts()));
    // Two front speakers give two numbered curves of each kind but share one Target. The single
    // subwoofer below gives one of each.
    EXPECT_EQ(fronts.names(), (QStringList{"Bass Managed Measurement 1", "Bass Managed Measurement 2", "Measurement 1",
                                           "Measurement 2", "Target"}));
    EXPECT_EQ(views.view(card_of(basic_speaker_combination::subwoofers())).names(),
              (QStringList{"Bass Managed Measurement 1", "Measurement 1", "Target"}));
    QStringList overview = views.view(0).names();
    for (const char* name : {"Fronts Target", "Centers Target", "Surrounds Target", "Subwoofers Target"}) {
        EXPECT_TRUE(overview.contains(name)) << name;
    }
    // The overview names a measured curve by the curve's own text, not by a number as the group
    // cards do.
    for (const auto& [s, curve] : doc.balanced_measurements.at(p1)) {
        EXPECT_TRUE(overview.contains(QString::fromStdString(curve.GetText()))) << s->name();
    }
    for (std::size_t i = 0; i < model.cards.size(); ++i) {
        // All charts share one top, worked out from the reference level, so levels can be compared
        // between cards.
        EXPECT_EQ(card(i)->qml_get_graph()->get_default_y_range().second,
                  level_chart_top(doc.levels.at(p1).reference_level));
    }
}

TEST_F(targets_model_test, the_chart_top_is_15_dB_above_the_reference_level_to_the_nearest_10) {
    struct row {
        double spl, offset, top;
    };
    // The level and its offset are added, then 15, then rounded: 72.4 gives 87.4 and so 90. The
    // pair 74.9 and 75.1 gives 89.9 and 90.1, both 90, which tells rounding to the nearest from
    // rounding up. With an offset, 80 and 0.5 give 95.5 and so 100.
    for (const row r : {row{72.4, 0, 90}, row{74.9, 0, 90}, row{75.1, 0, 90}, row{85, 0, 100}, row{64.9, 0, 80},
                        row{70, 2.4, 90}, row{75, 0, 90}, row{80, 0.5, 100}}) {
        EXPECT_EQ(level_chart_top({r.spl, r.offset}), r.top) << r.spl << " " << r.offset;
    }
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    // 84 plus 1 plus 15 is exactly 100. The range is read after the refresh, so plotting must not
    // have altered it.
    doc.levels.at(p1).reference_level = {84.0, 1.0};
    build();
    ASSERT_TRUE(refreshed());
    for (std::size_t i = 0; i < model.cards.size(); ++i) {
        EXPECT_EQ(card(i)->qml_get_graph()->get_default_y_range().second, 100.0);
    }
}

TEST_F(targets_model_test, flat_turns_the_crossover_and_the_high_pass_off_and_other_slopes_on) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    // Both orders are set before build, so the first checks cover the initial state of the rows,
    // before any choice is made.
    customisation.speaker_combination_infos.at(basic_speaker_combination::fronts()).high_pass_order = speaker_info_t::flat;
    customisation.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).high_pass_order =
        subwoofer_info_t::flat;
    build();
    QSettingsGraph* fronts = card(card_of(basic_speaker_combination::fronts()));
    QSettingsGraph* subs = card(card_of(basic_speaker_combination::subwoofers()));
    EXPECT_FALSE(row_of<>(fronts, 0)->get_enabled());
    // In the subwoofer card row 1 is the high-pass frequency and row 2 its slope. In a speaker
    // card the crossover is row 0 and the slope row 1.
    EXPECT_FALSE(row_of<QPropertyInterfaceBase>(subs, 1)->get_enabled());
    EXPECT_TRUE(row_of<>(card(card_of(basic_speaker_combination::centers())), 0)->get_enabled());

    // Each change of slope must take effect at once on the row beside it, so nothing waits for the
    // pool here.
    choose(row_of<>(fronts, 1), "2nd");
    EXPECT_TRUE(row_of<>(fronts, 0)->get_enabled());
    choose(row_of<>(fronts, 1), "Flat");
    EXPECT_FALSE(row_of<>(fronts, 0)->get_enabled());
    choose(row_of<>(subs, 2), "4th");
    EXPECT_TRUE(row_of<QPropertyInterfaceBase>(subs, 1)->get_enabled());
    choose(row_of<>(subs, 2), "Flat");
    EXPECT_FALSE(row_of<QPropertyInterfaceBase>(subs, 1)->get_enabled());
}

TEST_F(targets_model_test, to_and_from_small_the_crossover_choices_are_rebuilt_and_the_crossover_moved_up_onto_them) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    // A reference into the fixture's copy, taken after open because open replaces that copy. What
    // the rows write can be read straight from it.
    auto& info = customisation.speaker_combination_infos.at(basic_speaker_combination::fronts());
    info.high_pass_order = speaker_info_t::order_2;
    info.fx = 50;
    build();
    QSettingsGraph* fronts = card(card_of(basic_speaker_combination::fronts()));
    auto* crossover = row_of<>(fronts, 0);
    // The two lists overlap just in part: 30 and 50 exist for slopes alone, and 120, 150 and 200
    // for Small alone. A value from one list may therefore have no place in the other.
    const QStringList sloped{"30 Hz", "40 Hz", "50 Hz", "60 Hz", "80 Hz", "100 Hz"};
    const QStringList small{"40 Hz", "60 Hz", "80 Hz", "100 Hz", "120 Hz", "150 Hz", "200 Hz"};
    EXPECT_EQ(crossover->values(), sloped);
    EXPECT_EQ(crossover->values().at(crossover->index()), "50 Hz");

    choose(row_of<>(fronts, 1), "Small");
    EXPECT_EQ(crossover->values(), small);
    // 50 is not offered for Small, so the value moves up to 60, the next choice above, rather than
    // down to 40.
    EXPECT_EQ(info.fx, 60u);
    EXPECT_EQ(crossover->values().at(crossover->index()), "60 Hz");

    choose(crossover, "200 Hz");
    // Coming from 200 there is no higher choice in the sloped list, so the value ends on its last
    // entry, 100.
    choose(row_of<>(fronts, 1), "2nd");
    EXPECT_EQ(crossover->values(), sloped);
    EXPECT_EQ(info.fx, 100u);  // none is above: the last one
    EXPECT_EQ(crossover->index(), 5);

    choose(row_of<>(fronts, 1), "Flat");
    choose(crossover, "40 Hz");  // a disabled row still holds its value
    // Flat and 1st use the same list, so 40 keeps its place through both changes.
    choose(row_of<>(fronts, 1), "1st");
    choose(row_of<>(fronts, 1), "Flat");
    EXPECT_EQ(crossover->values(), sloped);
    EXPECT_EQ(info.fx, 40u);
}

TEST_F(targets_model_test, an_extension_lowered_below_the_high_pass_brings_both_subwoofer_sliders_into_range) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    auto& info = customisation.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers());
    info.fx = 120;
    // Together with the 110 below, this lies under the extension of 120 at first and above the 60
    // chosen later, so both values have to move.
    info.high_pass_freq = 100;
    info.min_eq_freq = 110;
    info.high_pass_order = subwoofer_info_t::order_t(4);
    build();
    QSettingsGraph* subs = card(card_of(basic_speaker_combination::subwoofers()));
    auto* high_pass = row_of<QPISliderUnsigned>(subs, 1);
    auto* lowest = row_of<QPISliderUnsigned>(subs, 3);
    // The extension is the upper end of the high-pass slider.
    EXPECT_EQ(high_pass->max(), 120.0);
    EXPECT_EQ(labels_of(subs), (QStringList{"High-Frequency Extension", "High-Pass Frequency (Hz)", "High-Pass Slope",
                                            "Minimum Correction\nFrequency (Hz)"}));

    // Lowering the extension to 60 pulls 100 and 110 down to 60 in the stored info as well as on
    // the sliders. Otherwise the filter would start above the band it belongs to.
    choose(row_of<>(subs, 0), "60 Hz");
    EXPECT_EQ(info.high_pass_freq, 60u);
    EXPECT_EQ(info.min_eq_freq, 60u);
    EXPECT_EQ(high_pass->max(), 60.0);
    EXPECT_EQ(high_pass->value(), 60.0);
    EXPECT_EQ(lowest->max(), 60.0);
    // Raising the extension again widens the range but does not bring back the old value: the
    // high-pass stays at 60, not 100.
    choose(row_of<>(subs, 0), "100 Hz");
    EXPECT_EQ(high_pass->max(), 100.0);
    EXPECT_EQ(info.high_pass_freq, 60u);
}

TEST_F(targets_model_test, the_subwoofer_card_has_four_five_or_six_rows_by_the_phase_capabilities) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    auto* subs_group = basic_speaker_combination::subwoofers();
    // The first two flags are the device's capabilities, entry tells whether the group has a
    // stored phase filter, and last lists the labels expected after the first three rows.
    struct row {
        bool phase, frequency, entry;
        QStringList last;
    };
    const QString minimum = "Minimum Correction\nFrequency (Hz)";
    // The Phase row needs the capability and a stored filter, and the frequency row needs its own
    // flag on top of both. In the last case the frequency flag alone, without phase support, adds
    // nothing.
    for (const row& r : {row{false, false, true, {minimum}}, row{true, false, false, {minimum}},
                        row{true, false, true, {minimum, "Phase"}},
                        row{true, true, true, {minimum, "Phase Frequency", "Phase"}},
                        row{false, true, true, {minimum}}}) {
        SCOPED_TRACE(r.last.join("|").toStdString() + (r.entry ? " with entry" : " without entry"));
        qor::target_capabilities caps = *doc.capabilities;
        caps.supports_phase_filter = r.phase;
        caps.shows_phase_filter = r.frequency;
        // Cleared in each round, or the filter stored by an earlier case would still be there in a
        // case that wants none.
        phases = {};
        if (r.entry) phases.insert_or_assign(subs_group, qor::basic_phase_filter{62.5, 90});
        build(&caps);
        QSettingsGraph* subs = card(card_of(subs_group));
        const QStringList labels = labels_of(subs);
        // The three fixed rows come first, so the size check also guards the rows read at 4 and 5
        // below.
        ASSERT_EQ(labels.size(), 3 + r.last.size());
        EXPECT_EQ(labels.mid(3), r.last);
        if (r.frequency && r.phase && r.entry) {
            EXPECT_EQ(row_of<QPIStaticTextWithValue>(subs, 4)->get_value(), "62.5");
            EXPECT_EQ(row_of<QPIStaticTextWithValue>(subs, 5)->get_value(), "90");
        }
    }

    // Without any subwoofer group the card is left out, instead of being shown empty.
    customisation.subwoofer_combination_infos = {};
    build();
    QStringList titles;
    for (const auto& c : model.cards) titles << c->qml_get_graph()->get_title();
    EXPECT_EQ(titles, (QStringList{"Profile Wide Settings", "Fronts", "Centers", "Surrounds"}));
}

TEST_F(targets_model_test, with_only_the_fronts_as_reference_the_overview_plots_fronts_and_subwoofers_and_auto_detect_adds_no_group) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets, qor::test::step_room::fronts_reference));
    // Kept for the end of the test, where it shows that the groups erased on the way did not come
    // back.
    const auto groups_before = customisation;
    build();
    ASSERT_EQ(model.cards.size(), 5u);
    ASSERT_TRUE(refreshed());
    const QStringList overview = views.view(0).names();
    EXPECT_TRUE(overview.contains("Fronts Target"));
    EXPECT_TRUE(overview.contains("Subwoofers Target"));
    EXPECT_FALSE(overview.contains("Centers Target"));
    EXPECT_FALSE(overview.contains("Surrounds Target"));
    std::set<QString> expected_curves;
    for (const auto& [s, curve] : doc.balanced_measurements.at(p1)) {
        // The overview is expected to hold the curves of the fronts and of the subwoofers alone.
        // Their names are collected here, and the two Target curves account for the 2 added to the
        // size below.
        if (s->combination() == basic_speaker_combination::fronts() || s->isSub()) {
            expected_curves.insert(QString::fromStdString(curve.GetText()));
        }
    }
    EXPECT_EQ(overview.size(), static_cast<int>(expected_curves.size()) + 2);
    for (const auto& name : expected_curves) EXPECT_TRUE(overview.contains(name)) << name.toStdString();
    // Not being on the overview does not stop a group from being plotted: its own card still has
    // its Target.
    EXPECT_GT(views.view(card_of(basic_speaker_combination::centers())).replaced("Target"), 0);

    // A centre edit re-plots its card only: it has no overview handler.
    const int wide = views.view(0).all_replaced();
    QSettingsGraph* centers = card(card_of(basic_speaker_combination::centers()));
    auto* q = row_of<>(centers, 2);
    // Picks whichever of 5 and 6 is not current, so the edit is a real change whatever the
    // document starts with.
    q->set_index(q->index() == 5 ? 6 : 5);
    // The refresh already replaced this Target once, so a count above 1 shows a later pass. The
    // overview is compared after settling, when a late job could no longer go unseen.
    ASSERT_TRUE(pump_until([&] { return views.view(card_of(basic_speaker_combination::centers())).replaced("Target") > 1; }));
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(views.view(0).all_replaced(), wide);

    // The all-channels detection writes every group the customisation has, and adds none.
    customisation.speaker_combination_infos.erase(customisation.speaker_combination_infos.begin() + 2,
                                                  customisation.speaker_combination_infos.end());
    // The first two speaker groups remain. The cards are built again because the old ones were
    // made for groups that have just been erased.
    build();
    const auto kept = customisation;
    // Entry 1 is the detection for the system-wide target and all channels.
    card(0)->get_menu()->at(1)->invoke_action();
    EXPECT_EQ(customisation.speaker_combination_infos.size(), kept.speaker_combination_infos.size());
    EXPECT_EQ(customisation.subwoofer_combination_infos.size(), kept.subwoofer_combination_infos.size());
    // Equal sizes and every former group still present together mean that the set of groups is the
    // same, whatever values the detection wrote.
    for (const auto& [group, info] : kept.speaker_combination_infos) {
        EXPECT_TRUE(customisation.speaker_combination_infos.contains(group));
    }
    EXPECT_LT(customisation.speaker_combination_infos.size(), groups_before.speaker_combination_infos.size());
    ASSERT_TRUE(settled(pool));
}

TEST_F(targets_model_test, a_crossover_re_plots_its_card_and_its_group_on_the_overview_a_room_curve_every_chart_a_limit_nothing) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    build();
    ASSERT_TRUE(refreshed());
    const std::size_t fronts = card_of(basic_speaker_combination::fronts());
    auto before = counts();
    // The overview carries curves of several groups, so its total cannot tell which group was
    // plotted again. These counts follow single curves.
    const int fronts_on_overview = views.view(0).replaced("Fronts Target");
    const int fronts_target = views.view(fronts).replaced("Target");
    const int centers_on_overview = views.view(0).replaced("Centers Target");

    // The limit alone: nothing is scheduled at all.
    auto* limit = row_of<QPIStringListSlider>(card(fronts), 3);
    limit->set_index(limit->index() == 0 ? 1 : 0);
    // Asked before settling, since a job started by the limit could be finished by then. The
    // comparison of the counts afterwards covers charts changed in any other way.
    EXPECT_EQ(pool.queued_count() + pool.running_count(), 0u);
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(counts(), before);

    auto* crossover = row_of<>(card(fronts), 0);
    crossover->set_index(crossover->index() == 0 ? 1 : 0);
    // The card and the overview are updated by separate handlers, in no fixed order, so the wait
    // is for both.
    ASSERT_TRUE(pump_until([&] {
        return views.view(fronts).replaced("Target") > fronts_target &&
               views.view(0).replaced("Fronts Target") > fronts_on_overview;
    }));
    ASSERT_TRUE(settled(pool));
    auto after = counts();
    // Starts at 1 because the overview is meant to change. That it did so without touching the
    // Centers curve is checked after the loop.
    for (std::size_t i = 1; i < after.size(); ++i) {
        if (i != fronts) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(views.view(0).replaced("Centers Target"), centers_on_overview);

    // Counted afresh, or the crossover's passes would be taken for those of the room gain.
    before = counts();
    auto* room_gain = row_of<QPISlider>(card(0), 0);
    // Chooses a value other than the current one, as setting the same value might cause no pass.
    room_gain->set_value(room_gain->value() == 1.0 ? 2.0 : 1.0);
    ASSERT_TRUE(pump_until([&] {
        // The room curve is part of every group's target, so each chart must grow by at least one
        // replacement, and the overview must include the Centers this time.
        auto now = counts();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] <= before[i]) return false;
        }
        return views.view(0).replaced("Centers Target") > centers_on_overview;
    }));
    ASSERT_TRUE(settled(pool));
}

TEST_F(targets_model_test, a_burst_of_100_slider_moves_is_at_most_two_passes_per_handler_the_last_with_the_final_value) {
    open(qor::test::room_at(calc_pool, qor::file_progress::customizing_targets));
    auto* group = basic_speaker_combination::subwoofers();
    auto& info = customisation.subwoofer_combination_infos.at(group);
    info.fx = 120;
    info.high_pass_order = subwoofer_info_t::order_t(4);
    // The start value is 20 and the burst ends on another value, so the first and last targets can
    // be told apart.
    info.high_pass_freq = 20;
    build();
    ASSERT_TRUE(refreshed());
    const std::size_t subs = card_of(group);
    auto& card_view = views.view(subs);
    auto& overview = views.view(0);
    const int card_before = card_view.replaced("Target");
    const int overview_before = overview.replaced("Subwoofers Target");
    const QVector<QPointF> first_target = card_view.points("Target");

    auto* high_pass = row_of<QPISliderUnsigned>(card(subs), 1);
    // The values run from 21 to 59, wrap to 20 and start over. The 100th move gives 20 + 20 = 40,
    // as 100 % 40 is 20.
    for (int i = 1; i <= 100; ++i) high_pass->set_value(20 + (i % 40));
    // The stored value follows every move at once; it is the plotting that is gathered into fewer
    // passes.
    ASSERT_EQ(info.high_pass_freq, 20u + 100 % 40);

    const qor::CCurve* measured = nullptr;
    for (const auto& [s, curve] : doc.balanced_measurements.at(p1)) {
        // Points into the document, which stays unchanged for the rest of the test.
        if (s->combination() == group) measured = &curve;
    }
    ASSERT_NE(measured, nullptr);
    // Works out the target for the final value directly, from the same measured curve, reference
    // level and room curve, then converts it as chart points are, so the two can be compared
    // exactly.
    qor::CCurve expected = qor::calculations::make_targets(*args)(
        *measured, doc.levels.at(p1).reference_level, qor::full_subwoofer_customization_info{customisation.room_curve, info, group});
    expected.ToDbPolar();
    const QVector<QPointF> final_target = qhelpers::convert_curve(expected);
    // If the first target were equal to the last, the wait below would succeed before any pass had
    // run.
    ASSERT_NE(final_target, first_target);
    // Waits for the points and not for a count, since a first pass may still show an early value
    // of the burst.
    ASSERT_TRUE(pump_until([&] {
        return card_view.points("Target") == final_target && overview.points("Subwoofers Target") == final_target;
    }));
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(card_view.points("Target"), final_target);
    const int card_passes = card_view.replaced("Target") - card_before;
    const int overview_passes = overview.replaced("Subwoofers Target") - overview_before;
    EXPECT_GE(card_passes, 1);
    // One pass may already be under way when further moves arrive, and one more takes up the last
    // value. The moves in between must not get passes of their own. The same bound holds for the
    // overview's handler.
    EXPECT_LE(card_passes, 2);
    EXPECT_GE(overview_passes, 1);
    EXPECT_LE(overview_passes, 2);
}

TEST_F(targets_model_test, the_simulated_subwoofer_has_the_overview_and_one_subwoofer_card) {
    // Made before the document whose file lies in it, and kept until the test ends.
    qor::test::temp_folder tmp;
    open(qor::test::subwoofer_at(calc_pool, qor::file_progress::customizing_targets, tmp / "sub.json"));
    build();
    QStringList titles;
    for (const auto& c : model.cards) titles << c->qml_get_graph()->get_title();
    // With no speaker groups the overview is still there, and the subwoofer card follows it
    // directly as card 1.
    EXPECT_EQ(titles, (QStringList{"Profile Wide Settings", "Subwoofers"}));
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(views.view(0).names().contains("Subwoofers Target"));
    EXPECT_EQ(views.view(1).names(), (QStringList{"Bass Managed Measurement 1", "Measurement 1", "Target"}));
}

}  // namespace
