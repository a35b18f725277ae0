// The current family's editing rows as a screen sees them: which rows each model type offers,
// their kinds, choices, labels and first enabled flags, over a context as it is built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/recorded_rows.h"

namespace {

using namespace qor;
using namespace qor::gn4_priv;
using qor::test::recorded_rows;
using qor::test::row_view;
using t = gn4_model_type;
using p = basic_speaker_profile;
using labels = std::vector<std::string>;
using table = std::vector<row_view>;

// The tables compare choices whole and selections by position, so the order within these lists
// matters as much as the labels.
const labels units_labels = {"Imperial", "Metric"};
const labels positions = {"5", "6", "7", "8", "9", "10"};
const labels height_1 = {"Front In-Ceiling", "Front Dolby", "Front On-Wall", "Middle In-Ceiling", "Middle Dolby",
                         "Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"};
// Height 2 drops the front places and Height 3 the middle ones too, which takes the lists from 9
// entries to 6 and then 4.
const labels height_2 = {"Middle In-Ceiling", "Middle Dolby", "Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"};
const labels height_3 = {"Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"};

// The recorder reports a row's value as text, so the index is turned into a string. An index equal
// to the number of choices means that nothing is selected.
row_view sel(std::string label, bool enabled, int index, labels choices) {
    return {std::move(label), "selector", enabled, std::to_string(index), std::move(choices)};
}
row_view flag(std::string label, bool enabled, bool on) { return {std::move(label), "bool", enabled, on ? "on" : "off", {}}; }
row_view text(std::string label, bool enabled, std::string value) { return {std::move(label), "text", enabled, value, {}}; }
row_view real(std::string label, bool enabled, std::string value) { return {std::move(label), "real", enabled, value, {}}; }

// The rows of one profile of a fresh context (only the first profile enabled, only its fronts
// on, one subwoofer), by the groups the model type has.
struct profile_shape {
    // A group set to false here has no row at all on that model type, which differs from a row
    // that is present but disabled.
    bool wides, backs, heights_2, heights_3;
    labels subwoofers;
};

// Lists the expected rows in screen order, since the tables are compared as a whole. Profile 1 has
// no "Enabled" row; in the other profiles that row is the only enabled one, because the profile
// starts switched off.
table fresh_profile(profile_shape const& s, int number, bool compact) {
    const bool en = number == 1;
    table out;
    if (number > 1) out.push_back(flag("Enabled", true, false));
    // The letter follows the profile number: number 3 gives 'A' + 2, hence "Measurement C".
    out.push_back(text("Name", en, std::string("Measurement ") + char('A' + number - 1)));
    // Index 0 is the first label, so a fresh profile measures 5 positions.
    out.push_back(sel("Number of positions", en, 0, positions));
    out.push_back(real("Front Left Distance", en, "0.00 m"));
    // The fronts are shown as on but cannot be switched, not even in an enabled profile.
    out.push_back(flag("Fronts", false, true));
    if (s.wides) out.push_back(flag("Wides", false, false));  // the surrounds are off
    out.push_back(flag("Centers", en, false));
    // The compact receiver's "Surround" has never been read, so the pair counts as reassigned.
    out.push_back(flag("Surrounds", en && !compact, false));
    // The backs depend on the surrounds just as the wides do, so they start disabled even in
    // profile 1.
    if (s.backs) out.push_back(flag("Backs", false, false));
    out.push_back(flag("Heights 1", en, false));
    if (s.heights_2) out.push_back(flag("Heights 2", false, false));  // Heights 1 is off
    if (s.heights_3) out.push_back(flag("Heights 3", false, false));
    out.push_back(sel("Subwoofers", en, 1, s.subwoofers));
    return out;
}

// The rows outside the profiles come as a full table, while those of the four profiles are
// generated from the shape, as they differ only by number.
struct type_case {
    t type;
    table wide;
    profile_shape shape;
};

// "None" comes first in these lists, so the position of a label equals the number of subwoofers it
// stands for.
const labels one = {"None", "One"};
const labels two = {"None", "One", "Two"};
const labels four = {"None", "One", "Two", "Three", "Four"};

// Apart from "Units", each selector here has an index equal to the size of its list, as a context
// without any answers from a device has nothing to select: "Height 1" has 9 choices and index 9,
// "Back Amp" has 5 and index 5. A choice added to a list moves that index along with it.
const std::vector<type_case> type_cases = {
    {t::receiver_base,
     {sel("Units", true, 1, units_labels), sel("Height", true, 2, {"Height (Atmos)", "Back (No Atmos)"}),
      sel("Height 1", true, 9, height_1)},
     {false, true, false, false, one}},
    {t::receiver_plus,
     {sel("Units", true, 1, units_labels), sel("Front Amp", true, 4, {"Front", "Zone 2", "Height 1", "Height 2"}),
      sel("Surround Amp", true, 3, {"Surround", "Zone 2", "Height 2"}),
      sel("Back Amp", true, 5, {"Back", "Zone 2", "Zone 2 On Demand", "Height 1", "Front (Bi-Amp)"}),
      sel("Height 1", true, 9, height_1), sel("Height 2", true, 6, height_2)},
     {false, true, true, false, one}},
    {t::receiver_top,
     {sel("Units", true, 1, units_labels), sel("Front Amp", true, 4, {"Front", "Zone 2", "Front Wide", "Height 3"}),
      sel("Surround Amp", true, 3, {"Surround", "Zone 2", "Height 3"}),
      sel("Back Amp", true, 5, {"Back", "Zone 2", "Zone 2 On Demand", "Front Wide", "Front (Bi-Amp)"}),
      sel("Height 1 Amp", true, 3, {"Height 1", "Zone 2", "Front (Bi-Amp)"}),
      sel("Height 2 Amp", true, 4, {"Height 2", "Zone 2", "Front Wide", "Front (Bi-Amp)"}),
      sel("Height 1", true, 9, height_1), sel("Height 2", true, 6, height_2), sel("Height 3", true, 4, height_3)},
     {true, true, true, true, two}},
    {t::processor,
     {sel("Units", true, 1, units_labels), sel("Height 1", true, 9, height_1), sel("Height 2", true, 6, height_2),
      sel("Height 3", true, 4, height_3)},
     {true, true, true, true, two}},
    {t::processor_top,
     {sel("Units", true, 1, units_labels), sel("Height 1", true, 9, height_1), sel("Height 2", true, 6, height_2),
      sel("Height 3", true, 4, height_3)},
     {true, true, true, true, four}},
    {t::receiver_compact,
     {sel("Units", true, 1, units_labels),
      sel("Surround", true, 8,
          {"Surround", "Front (Bi-Amp)", "Front In-Ceiling", "Front Dolby", "Front On-Wall", "Middle In-Ceiling",
           "Back In-Ceiling", "Back On-Wall"})},
     {false, false, false, false, one}},
};

// Builds one untouched context for each model type and compares the complete tables, so an extra,
// missing or reordered row fails as well as a wrong flag.
TEST(vhk_gn4_customize_rows, each_model_type_offers_its_rows_with_their_choices_and_first_enabled_flags) {
    for (auto const& c : type_cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        vhk_gn4_measurement_context context(c.type);
        auto results = context.customize();
        EXPECT_EQ(recorded_rows(results.rows).table(), c.wide);
        const std::vector<speaker_profile const*> profiles = {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
        // This has to be an ASSERT, because the loop below uses its running number as an index
        // into the list of four profiles.
        ASSERT_EQ(results.profile_rows.size(), profiles.size());
        int number = 1;
        // The iteration itself is under test: the profiles have to come out in ascending order,
        // since the number also selects the expected name and the enabled flags.
        for (auto const& [profile, rows] : results.profile_rows) {
            SCOPED_TRACE(number);
            EXPECT_EQ(profile, profiles[static_cast<std::size_t>(number - 1)]);
            EXPECT_EQ(recorded_rows(rows).table(),
                      fresh_profile(c.shape, number, c.type == t::receiver_compact));
            ++number;
        }
        ASSERT_EQ(results.profile_measured_speakers.size(), profiles.size());
        // The pointer is checked before the next line reads the list through it.
        ASSERT_TRUE(results.measured_speakers);
        EXPECT_EQ(results.measured_speakers->get(), context.get_measured_speakers(nullptr));
    }
}

// Runs the channel 2 types 0 to 4 through the single profile of this model. Type 1 labels the row
// as a subwoofer, 0 and 2 as a speaker, and 3 and 4 offer no row at all.
TEST(vhk_gn4_customize_rows, the_two_channel_model_names_its_channel_two_row_by_what_the_channel_drives) {
    struct row {
        std::int32_t ch2_type;
        std::vector<row_view> last;  // after "Channel 1 Distance"
    };
    const row rows[] = {
        {0, {flag("Channel 2 (Speaker)", true, true)}},
        {1, {flag("Channel 2 (Sub)", true, true)}},
        {2, {flag("Channel 2 (Speaker)", true, true)}},
        {3, {}},
        {4, {}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.ch2_type);
        vhk_gn4_measurement_context context(t::two_channel);
        auto& v = context.values.profiles.at(&p::profile1);
        // The type and the values have to be in place before customize(), which decides there
        // which rows exist and what they show.
        v.ch2_type = r.ch2_type;
        v.ch2 = true;
        // The stored distance is in centimetres while the unit is metric, so 345 is shown as "3.45
        // m".
        v.front_left_distance = 345;
        auto results = context.customize();
        EXPECT_EQ(recorded_rows(results.rows).table(), (table{sel("Units", true, 1, units_labels)}));
        ASSERT_EQ(results.profile_rows.size(), 1u);
        table expected = {text("Name", true, "Measurement A"), sel("Number of positions", true, 0, positions),
                          real("Channel 1 Distance", true, "3.45 m")};
        // For types 3 and 4 nothing is appended, so the distance has to be the last row.
        expected.insert(expected.end(), r.last.begin(), r.last.end());
        EXPECT_EQ(recorded_rows(results.profile_rows.at(&p::profile1)).table(), expected);

        // Disabling the only profile leaves nothing to edit there.
        v.enabled = false;
        // The flags are read from a second build over the same context, as the change was made to
        // the values directly and not through a row.
        auto off = context.customize();
        // The loop binds to a data member of the temporary recorder, which keeps the recorder
        // alive until the loop ends.
        for (auto const& rec : recorded_rows(off.profile_rows.at(&p::profile1)).rows) {
            EXPECT_FALSE(rec.is_enabled()) << rec.label();
        }
    }
}

// The first choices of the later heights follow the placements read from the device, but the
// values stay as read and the rows stay enabled until an edit of an earlier height.
TEST(vhk_gn4_customize_rows, the_later_heights_start_with_the_choices_the_earlier_ones_leave) {
    using h1 = Sound3DHeight1Selection;
    using h2 = Sound3DHeight2Selection;
    using h3 = Sound3DHeight3Selection;
    // Holds the three placements as read and the rows they should lead to. Height 2's choices
    // follow the first placement, and Height 3's follow the second.
    struct row {
        h1 first;
        h2 second;
        h3 third;
        row_view height_2, height_3;
    };
    // With Middle Dolby first, Height 2 offers only the back places and "Off", where Back Dolby
    // has index 1. With "Off" first, the Middle In-Ceiling that was read is missing from the
    // single choice, so the index is 1, one past the end. Height 3 still offers its full list
    // there, because it looks at the second placement as read. An unknown placement narrows
    // nothing.
    const row rows[] = {
        {h1::middle_dolby, h2::back_dolby, h3::off, sel("Height 2", true, 1, {"Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"}),
         sel("Height 3", true, 0, {"Off"})},
        {h1::off, h2::middle_in_ceiling, h3::back_on_wall, sel("Height 2", true, 1, {"Off"}),
         sel("Height 3", true, 2, height_3)},
        {h1::back_on_wall, h2::off, h3::unknown, sel("Height 2", true, 0, {"Off"}), sel("Height 3", true, 1, {"Off"})},
        {h1::front_on_wall, h2::unknown, h3::back_dolby, sel("Height 2", true, 6, height_2),
         sel("Height 3", true, 1, height_3)},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.height_2);
        vhk_gn4_measurement_context context(t::processor);
        context.values.sound3d_height1_selection = r.first;
        context.values.sound3d_height2_selection = r.second;
        context.values.sound3d_height3_selection = r.third;
        auto results = context.customize();
        recorded_rows wide(results.rows);
        EXPECT_EQ(wide.at("Height 2").view(), r.height_2);
        EXPECT_EQ(wide.at("Height 3").view(), r.height_3);
        // A placement that its own row no longer offers is still left in the context by the build,
        // so opening the rows does not change what was read.
        EXPECT_EQ(context.values.sound3d_height2_selection, r.second);
        EXPECT_EQ(context.values.sound3d_height3_selection, r.third);
    }
}

// Puts contradictory values into an enabled and a disabled profile before the build, to separate
// what the selections rule out from what is only disabled.
TEST(vhk_gn4_customize_rows, the_build_clears_only_what_the_selections_exclude) {
    vhk_gn4_measurement_context context(t::processor);
    auto& first = context.values.profiles.at(&p::profile1);
    // The wides need the surrounds, which a fresh context has off, so this is the value that the
    // build has to clear.
    first.wides = true;  // without surrounds
    first.centers = true;
    auto& second = context.values.profiles.at(&p::profile2);
    second.enabled = false;
    // With the surrounds on, the wides are allowed by the profile's own values, so only the
    // disabled profile could be a reason to clear them, and it must not be.
    second.surrounds = true;
    second.wides = true;
    second.centers = true;
    // The value 7 matches neither unit, which leaves the distance without a range to take.
    context.values.units = static_cast<distance_units>(7);
    auto results = context.customize();

    // The references still point into the context, so they show what customize() wrote there.
    EXPECT_FALSE(first.wides);
    EXPECT_TRUE(first.centers);
    // A disabled profile keeps the groups its own values allow.
    EXPECT_TRUE(second.wides);
    EXPECT_TRUE(second.surrounds);
    recorded_rows rows(results.profile_rows.at(&p::profile2));
    // In a disabled profile only the row that can enable it again may be used.
    for (auto const& r : rows.rows) {
        EXPECT_EQ(r.is_enabled(), r.label() == "Enabled") << r.label();
    }
    // No row for the unit: no range.
    EXPECT_EQ(rows.at("Front Left Distance").range->get(), (value_descriptor_t<double>{0, 0, 0}));
}

}  // namespace
