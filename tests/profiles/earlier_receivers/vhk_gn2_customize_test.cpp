// The earlier family's editing rows: the cards each model type shows, and the rules by which
// one choice restricts or resets another, read and edited as the configuration screen does.

#include <gtest/gtest.h>

#include <functional>

#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "support/recorded_rows.h"

namespace {

using namespace qor;
using qor::gn2_priv::vhk_measurement_context;
using qor::test::recorded_rows;
using strings = std::vector<std::string>;
using H1 = qor::gn2_priv::GN2Height1Selection;
using H2 = qor::gn2_priv::GN2Height2Selection;
using BA = qor::gn2_priv::GN2BackAmpSelection;
using HA = qor::gn2_priv::GN2Height2AmpSelection;

// Where a type has several profiles, the wide rows hold the choices shared by all of them and each
// profile has its own card. A sound bar has a single profile, so its rows appear among the wide
// ones and there are no cards.
TEST(vhk_gn2_customize, each_model_type_shows_its_cards) {
    const strings five_one{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Subwoofers"};
    const strings with_backs{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Backs", "Subwoofers"};
    const strings with_heights{"Name",      "Number of positions", "Fronts",    "Centers",   "Surrounds",
                               "Backs",     "Heights 1",           "Heights 2", "Subwoofers"};
    // Takes its list by value, so the shared lists above stay unchanged. The first profile's card
    // has no "Enabled" row, while the cards of the others begin with it.
    const auto enabled_first = [](strings s) {
        s.insert(s.begin(), "Enabled");
        return s;
    };
    struct row {
        gn2_model_type type;
        strings wide;
        strings first_profile;
        strings other_profiles;
    };
    const row rows[] = {
        {0, {}, five_one, enabled_first(five_one)},
        {1, {"Back Amp", "Height 1", "Height 2"}, with_heights, enabled_first(with_heights)},
        {2, {"Back Amp", "Height 2 Amp", "Height 1", "Height 2"}, with_heights, enabled_first(with_heights)},
        {3, {"Height 1", "Height 2"}, with_heights, enabled_first(with_heights)},
        {4, five_one, {}, {}},
        {5, five_one, {}, {}},
        {6, five_one, {}, {}},
        {7, five_one, {}, {}},
        {8, {}, five_one, enabled_first(five_one)},
        {9, {}, with_backs, enabled_first(with_backs)},
        {10, {}, with_backs, enabled_first(with_backs)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        vhk_measurement_context context(r.type);
        auto result = context.customize();
        EXPECT_EQ(recorded_rows(result.rows).labels(), r.wide);
        ASSERT_TRUE(result.measured_speakers);
        EXPECT_EQ(result.profile_measured_speakers.size(), context.profiles.size());
        // With one profile there is no card to compare, and the labels were already checked as
        // wide rows.
        if (context.profiles.size() < 2) {
            EXPECT_TRUE(result.profile_rows.empty());
            continue;
        }
        ASSERT_EQ(result.profile_rows.size(), context.profiles.size());
        // The first card is recognised by its place in the iteration, so this check also depends
        // on the cards coming in profile order.
        bool first = true;
        for (auto const& [profile, card] : result.profile_rows) {
            SCOPED_TRACE(std::string(profile->name()));
            EXPECT_EQ(recorded_rows(card).labels(), first ? r.first_profile : r.other_profiles);
            first = false;
        }
    }
    vhk_measurement_context bar(5);
    // Clears two groups that a sound bar cannot do without. Building the rows must write both back
    // to true in the context, and the four group rows must come out disabled so the user cannot
    // clear them again.
    bar.profiles.begin()->second.fronts = false;
    bar.profiles.begin()->second.centers = false;
    auto result = bar.customize();
    const recorded_rows bar_rows(result.rows);
    for (const char* g : {"Fronts", "Centers", "Surrounds", "Subwoofers"}) EXPECT_FALSE(bar_rows.at(g).is_enabled()) << g;
    EXPECT_TRUE(bar.profiles.begin()->second.fronts);
    EXPECT_TRUE(bar.profiles.begin()->second.centers);
}

// One set of rows over a context, with every notification of the measured-speaker lists counted.
struct edited {
    // The setup runs before customize(), because the rows are built from the context's state at
    // that moment. The monitors are added last, so notifications sent while the rows are built are
    // not counted. They hold this object's address, so it must stay where it was constructed.
    explicit edited(gn2_model_type type, std::function<void(vhk_measurement_context&)> const& setup = {})
        : context(type) {
        // Several scenarios pass no setup, and calling an empty std::function would throw.
        if (setup) setup(context);
        result = context.customize();
        wide = recorded_rows(result.rows);
        for (auto const& [profile, card] : result.profile_rows) cards.emplace_back(card);
        result.measured_speakers->add_monitor([this](std::vector<speaker const*>) { ++union_notified; });
        for (auto& [profile, list] : result.profile_measured_speakers) {
            // The profile is copied into the lambda by name because a structured binding cannot be
            // captured directly before C++20. The counter starts at zero on first use.
            list->add_monitor([this, profile = profile](std::vector<speaker const*>) { ++notified[profile]; });
        }
    }
    // Counts from zero in stored order, so settings(1) is the second profile.
    qor::gn2_priv::profile_settings& settings(std::size_t k) { return (context.profiles.begin() + k)->second; }
    // Usable only for types with several profiles. A sound bar leaves the cards empty, and its
    // rows are found in the wide set.
    qor::test::recorded_row const& row(std::size_t card, const char* label) { return cards.at(card).at(label); }
    // Chooses the selector entry whose label is given.
    void choose(const char* row_label, const char* choice) {
        auto const& r = wide.at(row_label);
        // Looks the label up in the list offered at this moment, since earlier choices can shorten
        // it and shift the positions. A missing label ends only this helper: the failure is
        // recorded and the scenario carries on.
        auto labels = r.labels->get();
        auto it = std::find(labels.begin(), labels.end(), choice);
        ASSERT_NE(it, labels.end()) << choice;
        r.index->set(static_cast<int>(it - labels.begin()));
    }

    // Declared first and so destroyed last, after the rows that edit it.
    vhk_measurement_context context;
    measurement_context::customize_results result;
    recorded_rows wide;
    std::vector<recorded_rows> cards;
    int union_notified = 0;
    dictionary<speaker_profile const*, int> notified;
};

// Each scenario edits through the rows, as a user would, and then reads both the rows and the
// context. That catches a rule that updates only one of them.
TEST(vhk_gn2_customize, the_rules_restrict_and_reset_the_later_choices) {
    struct scenario {
        const char* what;
        gn2_model_type type;
        std::function<void(vhk_measurement_context&)> setup;
        std::function<void(edited&)> run;
    };
    const scenario scenarios[] = {
        {"back amplifier on zone 2 disables the second height amplifier and resets it", 2,
         [](vhk_measurement_context& c) {
             c.back_amp_selection = BA::main_back;
             c.height2_amp_selection = HA::zone_2;
         },
         [](edited& e) {
             EXPECT_TRUE(e.wide.at("Height 2 Amp").is_enabled());
             // Zone 2 can be driven by one of the two amplifiers only, so choosing it here
             // disables the other row and moves that selection back to height 2.
             e.choose("Back Amp", "Zone 2");
             EXPECT_FALSE(e.wide.at("Height 2 Amp").is_enabled());
             EXPECT_EQ(e.context.height2_amp_selection, HA::height_2);
             // Puts zone 2 back behind the rows' back. Choosing "Main Back" resets it once more,
             // which shows that the reset runs on a change in either direction and not only when
             // zone 2 is chosen.
             e.context.height2_amp_selection = HA::zone_2;
             e.choose("Back Amp", "Main Back");
             EXPECT_TRUE(e.wide.at("Height 2 Amp").is_enabled());
             EXPECT_EQ(e.context.height2_amp_selection, HA::height_2);
         }},
        {"a back amplifier on zone 2 at creation leaves the row enabled until changed", 2,
         [](vhk_measurement_context& c) { c.back_amp_selection = BA::zone_2; },
         [](edited& e) { EXPECT_TRUE(e.wide.at("Height 2 Amp").is_enabled()); }},
        {"Back Dolby heights leave the second pair only Off", 1,
         [](vhk_measurement_context& c) { c.height1_selection = H1::front_in_ceiling; },
         [](edited& e) {
             const int before = e.union_notified;
             e.choose("Height 1", "Back Dolby");
             // A first pair at the back leaves no place behind it. The list shrinks to "Off", the
             // row is disabled and the stored selection follows, so the published speakers are
             // refreshed.
             EXPECT_EQ(e.wide.at("Height 2").labels->get(), strings{"Off"});
             EXPECT_FALSE(e.wide.at("Height 2").is_enabled());
             EXPECT_EQ(e.context.height2_selection, H2::off);
             EXPECT_GT(e.union_notified, before);
             e.choose("Height 1", "Front In-Ceiling");
             EXPECT_EQ(e.wide.at("Height 2").labels->get().size(), 6u);
             EXPECT_TRUE(e.wide.at("Height 2").is_enabled());
             // Returning to a front pair brings back the six choices and enables the row, but the
             // earlier selection is not restored.
             EXPECT_EQ(e.context.height2_selection, H2::off);
         }},
        {"the same later choices leave Height 2 untouched", 1,
         [](vhk_measurement_context& c) { c.height1_selection = H1::front_in_ceiling; },
         [](edited& e) {
             int told = 0;
             // Listens to the row itself. "Front Dolby" allows the same second pairs as "Front
             // In-Ceiling", so neither the list nor the index may be sent again.
             e.wide.at("Height 2").labels->add_monitor([&told](strings) { ++told; });
             e.wide.at("Height 2").index->add_monitor([&told](int) { ++told; });
             const int before = e.union_notified;
             e.choose("Height 1", "Front Dolby");
             EXPECT_EQ(told, 0);
             // Only Height 1's own refreshes, one per profile: Height 2's value was not told.
             EXPECT_EQ(e.union_notified - before, static_cast<int>(e.context.profiles.size()));
         }},
        {"a middle first pair keeps a back second pair", 3,
         [](vhk_measurement_context& c) {
             c.height1_selection = H1::middle_dolby;
             c.height2_selection = H2::back_in_ceiling;
         },
         [](edited& e) {
             // A middle first pair removes the middle choices from the second, leaving the three
             // at the back and "Off".
             EXPECT_EQ(e.wide.at("Height 2").labels->get(),
                       (strings{"Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"}));
             e.choose("Height 1", "Front In-Ceiling");
             EXPECT_EQ(e.context.height2_selection, H2::back_in_ceiling);
             // The longer list can put the same selection at another position. Reading the label
             // at the current index proves that the index was moved along with the list.
             EXPECT_EQ(e.wide.at("Height 2").labels->get().at(static_cast<std::size_t>(e.wide.at("Height 2").index->get())),
                       "Back In-Ceiling");
         }},
        {"a first pair the device reports as an error still offers the back places", 2,
         [](vhk_measurement_context& c) {
             c.height1_selection = H1::error;
             c.height2_selection = H2::back_in_ceiling;
         },
         [](edited& e) {
             // An error is handled like a middle pair here: the list is the same four entries, and
             // the stored back in-ceiling selection is the first of them, hence index 0.
             EXPECT_EQ(e.wide.at("Height 2").labels->get(),
                       (strings{"Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"}));
             EXPECT_EQ(e.wide.at("Height 1").index->get(), 9) << "shown with no choice";
             EXPECT_EQ(e.wide.at("Height 2").index->get(), 0);
         }},
        {"a back first pair at creation offers Off and stays enabled", 1,
         [](vhk_measurement_context& c) { c.height1_selection = H1::back_in_ceiling; },
         [](edited& e) {
             EXPECT_EQ(e.wide.at("Height 2").labels->get(), strings{"Off"});
             // At creation the list is already cut to "Off", yet the row stays enabled. Disabling
             // it belongs to the reaction to a change, as the "Back Dolby" scenario shows.
             EXPECT_TRUE(e.wide.at("Height 2").is_enabled());
         }},
        {"a profile switched off disables its rows but keeps their values", 1,
         [](vhk_measurement_context& c) {
             auto& s = (c.profiles.begin() + 1)->second;
             s.enabled = true;
             s.surrounds = true;
             s.backs = true;
             // With the first heights off, the second heights must stay disabled even when the
             // profile is switched on again.
             s.heights_1 = false;
         },
         [](edited& e) {
             e.row(1, "Enabled").flag->set(false);
             for (const char* r : {"Name", "Number of positions", "Centers", "Surrounds", "Backs", "Heights 1",
                                   "Heights 2", "Subwoofers", "Fronts"}) {
                 EXPECT_FALSE(e.row(1, r).is_enabled()) << r;
             }
             // Switching a profile off touches the rows only, so the user's choices are still
             // there when it is switched on again.
             EXPECT_TRUE(e.settings(1).backs);
             e.row(1, "Enabled").flag->set(true);
             for (const char* r : {"Name", "Number of positions", "Centers", "Surrounds", "Backs", "Heights 1"}) {
                 EXPECT_TRUE(e.row(1, r).is_enabled()) << r;
             }
             // Switching on does not enable everything: the second heights still wait for the
             // first, and the fronts cannot be edited in either state.
             EXPECT_FALSE(e.row(1, "Heights 2").is_enabled());
             EXPECT_FALSE(e.row(1, "Fronts").is_enabled());
         }},
        {"clearing surrounds clears and disables the backs", 9,
         [](vhk_measurement_context& c) {
             auto& s = c.profiles.begin()->second;
             s.enabled = true;
             s.surrounds = true;
             s.backs = true;
         },
         [](edited& e) {
             auto const* first = e.context.profiles.begin()->first;
             const int before = e.notified[first];
             e.row(0, "Surrounds").flag->set(false);
             // Backs need surrounds, so clearing the surrounds also clears the stored flag,
             // disables the row and republishes the profile's speakers.
             EXPECT_FALSE(e.settings(0).backs);
             EXPECT_FALSE(e.row(0, "Backs").is_enabled());
             EXPECT_GT(e.notified[first], before);
             e.row(0, "Surrounds").flag->set(true);
             EXPECT_TRUE(e.row(0, "Backs").is_enabled());
             // Setting the surrounds again makes the backs available but does not bring the old
             // value back.
             EXPECT_FALSE(e.settings(0).backs);
         }},
        {"clearing the first heights clears the second", 2,
         [](vhk_measurement_context& c) {
             auto& s = c.profiles.begin()->second;
             s.enabled = true;
             s.heights_1 = true;
             s.heights_2 = true;
         },
         [](edited& e) {
             EXPECT_TRUE(e.row(0, "Heights 2").is_enabled());
             // The same dependency between the height pairs: the second is cleared and disabled
             // with the first.
             e.row(0, "Heights 1").flag->set(false);
             EXPECT_FALSE(e.settings(0).heights_2);
             EXPECT_FALSE(e.row(0, "Heights 2").is_enabled());
         }},
        {"an edit of profile 2 republishes its speakers and the union only", 8, {},
         [](edited& e) {
             auto const* one = e.context.profiles.begin()->first;
             auto const* two = (e.context.profiles.begin() + 1)->first;
             // Toggles the flag, so the edit is a real change whatever the starting value. Profile
             // 1 must hear nothing, while the union is told because it depends on every enabled
             // profile.
             e.row(1, "Enabled").flag->set(!e.settings(1).enabled);
             EXPECT_GE(e.notified[two], 1);
             EXPECT_EQ(e.notified[one], 0);
             EXPECT_GE(e.union_notified, 1);
         }},
        {"a single-profile sound bar's edits run no refresh", 4, {},
         [](edited& e) {
             // On a sound bar these rows are among the wide ones. The edits reach the context, but
             // neither one refreshes the speaker list.
             e.wide.at("Name").text->set("Den");
             e.wide.at("Number of positions").index->set(2);
             EXPECT_EQ(e.union_notified, 0);
             EXPECT_EQ(e.settings(0).name, "Den");
             // The row stores an index, not the number itself: index 2 stands for seven positions.
             EXPECT_EQ(e.settings(0).num_pos, 7u);
         }},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // A new context and new counters for each scenario, so no edit or count carries over to
        // the next.
        edited e(s.type, s.setup);
        s.run(e);
    }
}

}  // namespace
