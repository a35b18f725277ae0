// The speaker-selection cards over a real two-profile document: one room card per profile with a
// switch per speaker group, what the rooms show at first and after the switches change on the
// pool, which switches may not be touched, and what a damaged document makes the binder do.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/step_documents.h"
#include "ui/bindings/speaker_enables_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/qpi_bool_type.h"

namespace {

using namespace qor3_qml_cpp;
using qor::basic_speaker_combination;
using qor::speaker_combination;
using qor::test::settled;

// Binds the speaker switches to a copy of the document's flags and compares the speaker ids in
// each room with ids worked out independently from the measured curves. A test calls open, may
// then damage or reorder the copies, and calls build to get the cards. A switch writes its flag,
// and the room follows from work on the pool, so each change is followed by a wait for the pool
// before the room is read. The comparisons rest on two orders: cards follow the document's
// profiles, and speakers follow the measurement.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;
const qor::speaker_profile* p2 = &qor::basic_speaker_profile::profile2;

struct speaker_enables_model_test : ::testing::Test {
    // Loads fresh copies of the flags and capabilities, so a test can change them between open and
    // build without touching the document.
    void open(qor::test::step_room room = qor::test::step_room::fronts_reference) {
        doc = qor::test::two_profile_room_at(calc_pool, qor::file_progress::customizing_levels, room);
        enables = doc.speaker_mapping.spkr_enables;
        caps = *doc.capabilities;
    }
    void build() {
        // The old model is dropped before args is replaced, so no card outlives the arguments it
        // was built with. It also means that a build that throws leaves an empty model.
        model = {};
        args.emplace(qor::test::args_of(pool, doc, &caps));
        model = bind_speaker_enables(*args, nullptr, doc, enables);
    }
    qsettings_room_3d* card(std::size_t i) { return model.cards.at(i).get(); }
    QStringList labels_of(std::size_t i) {
        QStringList labels;
        for (int r = 0; r < card(i)->get_settings()->count(); ++r) labels << card(i)->get_settings()->at(r)->get_label();
        return labels;
    }
    QPIBoolType* row_of(std::size_t i, speaker_combination const* group) {
        auto* rows = card(i)->get_settings();
        for (int r = 0; r < rows->count(); ++r) {
            // Rows are found by their translated label. The cast is unchecked and relies on each
            // row of these cards being a switch. A missing label records a failure and returns
            // null, so callers assert on the pointer before using it.
            if (rows->at(r)->get_label() == string_helper::get_translation(group)) return static_cast<QPIBoolType*>(rows->at(r));
        }
        ADD_FAILURE() << "no switch for " << group->name();
        return nullptr;
    }
    // The room's speakers, in the room's order.
    std::vector<int> shown(std::size_t i) {
        // Reads the ids as the room publishes them, keeping their order, because some tests
        // compare the order too.
        std::vector<int> ids;
        for (const QVariant& v : card(i)->get_room()->get_speakers()) ids.push_back(v.toInt());
        return ids;
    }
    // The room places of the profile's measured speakers, in the measurement's order, of the
    // groups `keep` accepts.
    std::vector<int> places(qor::speaker_profile const* p, const std::function<bool(speaker_combination const*)>& keep) {
        std::vector<int> ids;
        const auto& context = *doc.measurement_metadata.get_measurement_context();
        // A profile may take its curves from another one, so the lookup goes through
        // source_measurements first. The ids are still asked for with the profile p itself.
        for (const auto& [s, curve] : doc.combined_measurements.at(doc.speaker_mapping.source_measurements.at(p))) {
            if (keep(s->combination())) ids.push_back(static_cast<int>(context.speaker_id(s, p)));
        }
        return ids;
    }
    // Takes its argument by value, so the caller's list keeps its order.
    static std::vector<int> sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    qor::test::gui_context gui;  // made first, gone last
    // The documents are made on calc_pool and the cards work on pool. Waiting for pool to settle
    // therefore concerns the cards' jobs alone.
    qor::worker_threadpool calc_pool{4};
    qor::worker_threadpool pool{4};
    qor::file doc;
    qor::target_capabilities caps;
    profile_group_enables enables;
    std::optional<qor::calculations::calculator_base_args> args;
    settings_model<qsettings_room_3d> model;

    ~speaker_enables_model_test() override {
        // Jobs still running may refer to the cards, so the pool is emptied before the model goes,
        // and once more for whatever its removal leaves behind.
        settled(pool);
        model = {};
        settled(pool);
    }
};

const auto every_group = [](speaker_combination const*) { return true; };

TEST_F(speaker_enables_model_test, one_room_card_per_profile_with_a_switch_per_group_the_subwoofers_last) {
    open();
    // The device lists its subwoofer group first: its switch still comes after the others.
    auto subs = std::stable_partition(caps.combinations.begin(), caps.combinations.end(),
                                      [](speaker_combination const* g) { return g->isSub(); });
    // Both kinds of group must be present, or moving the subwoofers to the front would prove
    // nothing.
    ASSERT_NE(subs, caps.combinations.begin());
    ASSERT_NE(subs, caps.combinations.end());
    build();

    ASSERT_EQ(model.cards.size(), doc.profile_progress.size());
    ASSERT_EQ(model.cards.size(), 2u);
    std::size_t i = 0;
    // Cards are matched to profiles by position: card i belongs to the i-th entry of
    // profile_progress.
    for (const auto& [p, progress] : doc.profile_progress) {
        SCOPED_TRACE(p->name());
        EXPECT_EQ(card(i)->get_title(), QString::fromStdString(doc.speaker_mapping.profile_names.at(p)));
        QStringList expected;
        // Two passes over the capabilities build the expected order, first the other groups and
        // then the subwoofers, each in the device's order. A group without a flag for this profile
        // is left out, as it gets no switch.
        for (bool sub : {false, true}) {
            for (auto const* g : caps.combinations) {
                if (g->isSub() == sub && enables.at(p).contains(g)) expected << string_helper::get_translation(g);
            }
        }
        EXPECT_EQ(labels_of(i), expected);
        EXPECT_EQ(expected.last(), string_helper::get_translation(basic_speaker_combination::subwoofers()));
        for (int r = 0; r < card(i)->get_settings()->count(); ++r) {
            EXPECT_EQ(card(i)->get_settings()->at(r)->get_type(), PI_TYPE_WRAPPER::PI_TYPE::PILL_TYPE);
            EXPECT_TRUE(static_cast<QPIBoolType*>(card(i)->get_settings()->at(r))->value());
        }
        // Every group is on: the room shows every measured speaker, once, in measured order.
        EXPECT_EQ(shown(i), places(p, every_group));
        // A fresh room marks no speaker and no position as current.
        EXPECT_EQ(card(i)->get_room()->get_current_speaker(), static_cast<int>(qor::Speaker_ID::NONE));
        EXPECT_EQ(card(i)->get_room()->get_current_position(), -1);
        ++i;
    }
    model.refresh();  // does nothing, and does not throw
    EXPECT_EQ(shown(0), places(p1, every_group));
}

TEST_F(speaker_enables_model_test, a_group_off_at_build_time_is_missing_from_the_room_and_its_switch_is_off) {
    open();
    // The flag is cleared before build, so this covers the initial state and not a reaction to a
    // switch.
    enables.at(p2).at(basic_speaker_combination::surrounds()) = false;
    build();
    EXPECT_EQ(shown(0), places(p1, every_group));
    EXPECT_EQ(shown(1), places(p2, [](auto g) { return g != basic_speaker_combination::surrounds(); }));
    EXPECT_FALSE(row_of(1, basic_speaker_combination::surrounds())->value());
    EXPECT_TRUE(row_of(0, basic_speaker_combination::surrounds())->value());
}

TEST_F(speaker_enables_model_test, the_switch_of_a_reference_group_is_disabled_and_shows_its_flag) {
    // Pairs a room with the groups whose switches must be disabled in it.
    struct row {
        qor::test::step_room room;
        std::vector<speaker_combination const*> disabled;
    };
    const row rows[] = {
        {qor::test::step_room::fronts_reference, {basic_speaker_combination::fronts()}},
        {qor::test::step_room::five_one,
         {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
          basic_speaker_combination::surrounds(), basic_speaker_combination::subwoofers()}},
    };
    for (const row& r : rows) {
        // The number of disabled groups tells the two cases apart in a failure message: 1 for the
        // first, 4 for the second.
        SCOPED_TRACE(r.disabled.size());
        open(r.room);
        build();
        for (std::size_t i = 0; i < model.cards.size(); ++i) {
            for (auto const* g : {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
                                  basic_speaker_combination::surrounds(), basic_speaker_combination::subwoofers()}) {
                SCOPED_TRACE(g->name());
                const bool reference = std::count(r.disabled.begin(), r.disabled.end(), g) > 0;
                QPIBoolType* sw = row_of(i, g);
                ASSERT_NE(sw, nullptr);
                EXPECT_EQ(sw->get_enabled(), !reference);
                // Disabled does not mean off: the switch of a reference group still shows its
                // flag, which is on here.
                EXPECT_TRUE(sw->value());
            }
        }
    }
}

TEST_F(speaker_enables_model_test, a_group_switched_off_and_on_quickly_ends_shown_off_hides_it_and_no_speaker_shows_twice) {
    open();
    build();
    auto* surrounds = basic_speaker_combination::surrounds();
    QPIBoolType* sw = row_of(1, surrounds);
    ASSERT_NE(sw, nullptr);
    const std::vector<int> all = places(p2, every_group);
    const std::vector<int> without = places(p2, [&](auto g) { return g != surrounds; });
    // If the profile had no surround speakers, both lists would be equal and the checks below
    // would pass without any effect.
    ASSERT_LT(without.size(), all.size());

    // Both changes are made without waiting between them, so the second can come while the work
    // for the first is pending. The last value must win.
    sw->set_value(false);
    sw->set_value(true);
    ASSERT_TRUE(settled(pool));
    // Compared sorted, because speakers that return to the room need not take their former places.
    // Sorting keeps duplicates, so a speaker shown twice still fails.
    EXPECT_EQ(sorted(shown(1)), sorted(all));
    EXPECT_TRUE(enables.at(p2).at(surrounds));

    sw->set_value(false);
    ASSERT_TRUE(settled(pool));
    // Compared unsorted: taking a group out must leave the other speakers in their order.
    EXPECT_EQ(shown(1), without);
    EXPECT_FALSE(enables.at(p2).at(surrounds));
    EXPECT_EQ(shown(0), places(p1, every_group));  // the other card is left alone

    sw->set_value(true);
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(sorted(shown(1)), sorted(all));
    // Announcing the flag again adds nothing twice.
    for (int k = 0; k < 3; ++k) {
        // Three rounds give six changes before the pool is waited for, ending on.
        sw->set_value(false);
        sw->set_value(true);
    }
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(sorted(shown(1)), sorted(all));
}

TEST_F(speaker_enables_model_test, a_group_without_measured_speakers_gets_a_switch_that_changes_nothing_in_the_room) {
    open();
    speaker_combination const* unmeasured = nullptr;
    const auto& measured = doc.combined_measurements.at(p2);
    for (auto const* g : caps.combinations) {
        const bool has = std::any_of(measured.begin(), measured.end(), [g](auto& e) { return e.first->combination() == g; });
        // Looks for a group that the device offers but that has neither a measured speaker nor a
        // flag in the second profile. If several qualify, the last one is used.
        if (!has && !enables.at(p2).contains(g)) unmeasured = g;
    }
    ASSERT_NE(unmeasured, nullptr);
    build();
    EXPECT_FALSE(labels_of(1).contains(string_helper::get_translation(unmeasured)));  // no flag: no switch

    // With a flag added and the cards rebuilt the switch exists, though there is no speaker for it
    // to show or hide.
    enables.at(p2).insert({unmeasured, true});
    build();
    QPIBoolType* sw = row_of(1, unmeasured);
    ASSERT_NE(sw, nullptr);
    const std::vector<int> before = shown(1);
    sw->set_value(false);
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(shown(1), before);
    sw->set_value(true);
    ASSERT_TRUE(settled(pool));
    EXPECT_EQ(shown(1), before);
}

TEST_F(speaker_enables_model_test, a_profile_name_with_non_ascii_letters_is_the_card_title) {
    open();
    // The name is stored as UTF-8 bytes: c3 b3 is ó and c3 9c is Ü. A title read as Latin-1 would
    // show two characters for each of them.
    doc.speaker_mapping.profile_names.at(p2) = "Sal\xc3\xb3n \xc3\x9c";
    build();
    EXPECT_EQ(card(1)->get_title(), QString::fromUtf8("Salón Ü"));
}

TEST_F(speaker_enables_model_test, a_missing_entry_throws_out_of_range) {
    struct row {
        const char* what;
        // Gets the whole fixture, so a case can damage the document or the flags.
        std::function<void(speaker_enables_model_test&)> damage;
    };
    const row rows[] = {
        {"no enables for a profile", [](auto& t) { t.enables = {{p1, t.enables.at(p1)}}; }},
        {"no name", [](auto& t) { t.doc.speaker_mapping.profile_names = {{p1, "A"}}; }},
        {"no source", [](auto& t) { t.doc.speaker_mapping.source_measurements = {{p1, p1}}; }},
        {"no combined curves", [](auto& t) { t.doc.combined_measurements = {{p1, t.doc.combined_measurements.at(p1)}}; }},
        {"a measured speaker's group without a flag",
         [](auto& t) {
             // Copies all flags but that of the centers. The group keeps its measured speakers, so
             // the binder looks up a flag that is gone.
             qor::calculations::group_enables kept;
             for (const auto& [g, on] : t.enables.at(p2)) {
                 if (g != basic_speaker_combination::centers()) kept.insert({g, on});
             }
             t.enables.at(p2) = kept;
         }},
    };
    open();
    const qor::file pristine = doc;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each case starts from the undamaged document and flags, so the damage of one case does
        // not carry over into the next and hide which lookup threw.
        doc = pristine;
        enables = doc.speaker_mapping.spkr_enables;
        r.damage(*this);
        EXPECT_THROW(build(), std::out_of_range);
    }
}

}  // namespace
