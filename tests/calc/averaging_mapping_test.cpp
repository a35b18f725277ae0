/*
 * Checks the steps that turn measured curves into curves per profile: combine_all reduces a
 * speaker's position curves to one smoothed curve, mapper decides which profiles and speaker
 * groups are in use and where their measurements come from, and remap_all applies that mapping to
 * curves or plain values. The steps are built from the arguments of a test environment, whose
 * context lists the profiles where a mapping is needed. Input is made by hand from flat curves, so
 * the expected results can be worked out on paper and a step does not depend on the one before it,
 * except that remap_all gets its mapping from mapper.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/combine_all.h"
#include "calc/mapper.h"
#include "calc/remap_all.h"
#include "calc_environment.h"

namespace qor::calculations {
namespace {

using namespace test_env;

speaker const* const FL = basic_speaker::left();
speaker const* const FR = basic_speaker::right();
speaker const* const C = basic_speaker::center();
speaker const* const SUB = basic_speaker::subwoofer();
auto* const POS1 = &basic_measurement_position::position1;
auto* const POS2 = &basic_measurement_position::position2;
auto* const POS3 = &basic_measurement_position::position3;

// One flat curve at one position for each speaker given. This suffices for the mapper tests, where
// it matters which speakers were measured and not what their curves look like.
speaker_position_curves one_position(std::initializer_list<speaker const*> speakers) {
    speaker_position_curves t;
    for (auto* s : speakers) t[s].insert({POS1, flat(1.0)});
    return t;
}

TEST(CombineAll, PowerAverageOfThreePositions) {
    environment env;
    speaker_position_curves curves;
    // The average is taken over powers: (1 + 4 + 4) / 3 = 3, whose root is about 1.732. A plain
    // mean of the amplitudes would give 5 / 3, about 1.667, well outside the tolerance.
    curves[FL] = {{POS1, flat(1.0)}, {POS2, flat(2.0)}, {POS3, flat(2.0)}};
    curves[C] = {{POS1, flat(3.0)}};
    const auto result = combine_all(env.args())(measurements_table{{P1, curves}}).at(P1);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.begin()->first, FL);
    CCurve fl = result.at(FL);
    // The comparison below is with a magnitude, so the curve is brought into polar form before a()
    // is read.
    fl.ToPolar();
    for (std::size_t i = 0; i < fl.size(); ++i) EXPECT_NEAR(fl.a()[i], std::sqrt(3.0), 1e-9) << fl.x()[i];
    EXPECT_EQ(fl.GetText(), "Front Left");
    // One position: the smoothed position curve with the speaker's name.
    const CCurve expected = flat(3.0).Smooth(6, 50, 5, 24000);
    CCurve c = result.at(C);
    c.ToPolar();
    // Fatal on a mismatch, because the loop indexes both curves by the size of one.
    ASSERT_EQ(c.size(), expected.size());
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(c.a()[i], expected.a()[i], 1e-12);
    EXPECT_EQ(c.GetText(), "Center");
}

TEST(CombineAll, SpeakerWithoutPositionsIsRefused) {
    environment env;
    speaker_position_curves curves = one_position({FL});
    // The bare index creates an entry for the center speaker with no positions in it, which is the
    // case to be refused; leaving the speaker out would be a different one.
    curves[C];
    EXPECT_THROW(combine_all(env.args())(curves, P1), std::out_of_range);
}

TEST(Mapper, DefaultMappingOfProfilesOneAndThree) {
    environment env;
    env.ctx.profiles = {P1, P2, P3, P4};
    const measurements_table m{{P1, one_position({FL, FR, SUB})}, {P3, one_position({C})}};
    const speaker_mapping mapping = mapper(env.args()).get_default_mappings(m);
    const std::vector<std::pair<speaker_profile const*, bool>> enables{{P1, true}, {P2, false}, {P3, true}, {P4, false}};
    // Fatal on a mismatch, since the loop below advances an iterator through the map once per
    // expected entry. It also fixes the order of the profiles.
    ASSERT_EQ(mapping.profile_enables.size(), 4u);
    auto it = mapping.profile_enables.begin();
    for (const auto& [p, on] : enables) {
        EXPECT_EQ(it->first, p);
        EXPECT_EQ(it->second, on);
        ++it;
    }
    EXPECT_EQ(mapping.profile_names.at(P1), "Profile1");
    EXPECT_EQ(mapping.profile_names.at(P4), "Profile4");
    EXPECT_EQ(mapping.source_measurements.at(P3), P3);
    EXPECT_EQ(mapping.source_measurements.at(P2), env.ctx.get_default_source(P2));
    // Four profiles are listed but only the two measured ones get group switches.
    EXPECT_EQ(mapping.spkr_enables.size(), 2u);
    // Left and right fall into one group, so three measured speakers make two entries.
    const group_enables p1{{basic_speaker_combination::fronts(), true}, {basic_speaker_combination::subwoofers(), true}};
    EXPECT_EQ(mapping.spkr_enables.at(P1), p1);
    EXPECT_EQ(mapping.spkr_enables.at(P3), (group_enables{{basic_speaker_combination::centers(), true}}));
}

TEST(Mapper, CompletingKeepsUserChoicesThatStillApply) {
    environment env;
    env.ctx.profiles = {P1, P2};
    const measurements_table m{{P1, one_position({FL, C})}};
    speaker_mapping old = mapper(env.args()).get_default_mappings(m);
    old.profile_names.at(P1) = "Cinema";
    old.spkr_enables.at(P1).at(basic_speaker_combination::centers()) = false;
    // The result below falls back to P2 as its own source, although P2 is not in the measurements
    // either.
    old.source_measurements.at(P2) = P3;  // P3 has no measurements any more
    old.profile_enables.at(P2) = true;
    const speaker_mapping result = mapper(env.args()).fill_missing_mappings(old, env.ctx, m);
    EXPECT_EQ(result.profile_names.at(P1), "Cinema");
    EXPECT_FALSE(result.spkr_enables.at(P1).at(basic_speaker_combination::centers()));
    EXPECT_TRUE(result.spkr_enables.at(P1).at(basic_speaker_combination::fronts()));
    EXPECT_EQ(result.source_measurements.at(P2), P2);
    // The user's switch survives even though its profile has no measurements of its own.
    EXPECT_TRUE(result.profile_enables.at(P2));
}

TEST(Mapper, NewSourceDropsGroupsItDidNotMeasure) {
    environment env;
    env.ctx.profiles = {P1, P2};
    const measurements_table m{{P1, one_position({FL, C})}, {P2, one_position({FR})}};
    speaker_mapping mapping = mapper(env.args()).get_default_mappings(m);
    mapping.spkr_enables.at(P1).at(basic_speaker_combination::fronts()) = false;
    // P1 now draws on P2, where only the right front speaker was measured. That one speaker keeps
    // the fronts group, with the user's false, while the centers group disappears.
    mapping.source_measurements.at(P1) = P2;
    const speaker_mapping result = mapper(env.args()).fill_missing_enables(mapping, env.ctx, m);
    // Comparing the whole map shows both at once: the kept false and the absence of any other
    // group.
    EXPECT_EQ(result.spkr_enables.at(P1), (group_enables{{basic_speaker_combination::fronts(), false}}));
}

TEST(RemapAll, DisabledGroupAndMissingDelays) {
    environment env;
    env.ctx.profiles = {P1, P2};
    const measurements_table m{{P1, one_position({FL, FR, C})}, {P2, one_position({FL, C})}};
    speaker_mapping mapping = mapper(env.args()).get_default_mappings(m);
    mapping.spkr_enables.at(P2).at(basic_speaker_combination::centers()) = false;
    // P2 has a center curve here on purpose, so that its absence from the result can only come
    // from the switched-off group.
    const profile_curves averaged{{P1, {{FL, flat(1)}, {FR, flat(1)}, {C, flat(1)}}}, {P2, {{FL, flat(1)}, {C, flat(1)}}}};
    const profile_curves curves = remap_all(env.args())(averaged, mapping);
    EXPECT_EQ(curves.at(P1).size(), 3u);
    ASSERT_EQ(curves.at(P2).size(), 1u);
    EXPECT_TRUE(curves.at(P2).contains(FL));
    // Delays exist for P1 alone. P2 is still enabled, yet it is left out of the result without an
    // exception or an empty entry.
    const profile_values delays = remap_all(env.args())(profile_values{{P1, {{FL, 1.0}, {FR, 2.0}, {C, 3.0}}}}, mapping);
    EXPECT_EQ(delays.size(), 1u);
    EXPECT_EQ(delays.at(P1).size(), 3u);
    // An unused profile is absent.
    mapping.profile_enables.at(P2) = false;
    EXPECT_FALSE(remap_all(env.args())(averaged, mapping).contains(P2));
}

}  // namespace
}  // namespace qor::calculations
