// Stored target settings held to what the device allows.

#include <gtest/gtest.h>

#include <vector>

#include "file_management/customization_snapping.h"
#include "support/fakes/fake_measurement_context.h"

namespace qor {
namespace {

// Beyond either end of the table the outermost entry wins: 40.0 gives 32.5 and 0.3 gives 0.5.
// Between 30.0 and 32.5 the halfway point is 31.25, so 31.0 goes down and 31.5 goes up.
TEST(customization_snapping, a_q_goes_to_the_nearest_table_value) {
    struct row {
        double stored, expected;
    };
    const std::vector<row> rows = {
        {0.98, 0.97}, {1.03, 1.07}, {40.0, 32.5}, {0.3, 0.5},   {2.08, 2.08},
        {32.5, 32.5}, {0.5, 0.5},   {31.0, 30.0}, {31.5, 32.5}, {0.52, 0.5},
    };
    // Compared exactly, since the result has to be the table's own double and not a value near it.
    for (const auto& r : rows) EXPECT_EQ(nearest_q(r.stored), r.expected) << r.stored;
}

TEST(customization_snapping, a_crossover_goes_to_the_nearest_allowed_frequency) {
    struct row {
        freq_t stored;
        std::vector<freq_t> allowed;
        freq_t expected;
    };
    const std::vector<freq_t> list{80, 90, 100, 110};
    // With 90 and 100 both 5 away from 95 the tie is decided by rule, while 96 and 84 each have
    // one closer neighbour. Values past the ends, 30 and 200, go to the first or last entry.
    const std::vector<row> rows = {
        {95, list, 90},  // a tie goes to the lower value
        {96, list, 100}, {30, list, 80}, {200, list, 110}, {100, list, 100}, {80, list, 80},
        {110, list, 110}, {84, list, 80}, {86, list, 90},  {60, {60}, 60},    {61, {60}, 60},
        {95, {}, 95},  // nothing allowed to go to: the stored value stays
    };
    for (const auto& r : rows) EXPECT_EQ(snap_to_allowed(r.stored, r.allowed), r.expected) << r.stored;
}

TEST(customization_snapping, the_high_pass_order_chooses_the_list_a_speaker_group_is_snapped_against) {
    test::fake_measurement_context context;
    auto* fronts = basic_speaker_combination::fronts();
    auto* subs = basic_speaker_combination::subwoofers();
    // Both lists are chosen so that the stored 55 tells them apart: the nearest crossover is 60 (5
    // away, against 15 for 40), the nearest in the second list is 50 (5 away, against 15 for 70).
    context.capabilities.insert({fronts, {false, {40, 60, 80, 100}, {50, 70}, 200}});
    // The second list is empty here, so the 60 expected for the subwoofers can only come from the
    // first one, though their order is set to 2.
    context.capabilities.insert({subs, {false, {60, 80, 100, 120}, {}, 0}});
    auto* profile = &basic_speaker_profile::profile1;

    struct row {
        speaker_info_t::order_t order;
        freq_t expected;
    };
    const std::vector<row> rows = {
        {speaker_info_t::small, 60},    // against the crossovers
        {speaker_info_t::flat, 50},     // ordinal 1
        {speaker_info_t::order_1, 50},  // ordinal 2
        {speaker_info_t::order_2, 50},
    };
    for (const auto& r : rows) {
        // Built anew for each row, because snapping changes the object in place.
        customization_info c;
        c.speaker_combination_infos.insert({fronts, speaker_info_t{55, r.order, 0.98, 18000}});
        c.subwoofer_combination_infos.insert({subs, subwoofer_info_t{70, subwoofer_info_t::order_t(2), 20, 15}});
        snap_customization(c, context, profile);
        const auto& info = c.speaker_combination_infos.at(fronts);
        EXPECT_EQ(info.fx, r.expected) << int(r.order);
        EXPECT_EQ(info.low_pass_q, 0.97);
        // The crossover and the Q are snapped; these two fields come through as stored.
        EXPECT_EQ(info.high_pass_order, r.order);
        EXPECT_EQ(info.max_eq_fs, 18000u);
        const auto& sub = c.subwoofer_combination_infos.at(subs);
        EXPECT_EQ(sub.fx, 60u);  // 70 lies halfway: the lower value
        EXPECT_EQ(sub.high_pass_freq, 20u);
    }
}

TEST(customization_snapping, a_group_without_allowed_crossovers_keeps_its_crossover) {
    test::fake_measurement_context context;  // every group: empty lists
    customization_info c;
    // The two orders, small and order_2, pick different lists, and both are empty. The Q has a
    // table of its own and still moves, from 2.0 to 2.08.
    c.speaker_combination_infos.insert(
        {basic_speaker_combination::centers(), speaker_info_t{95, speaker_info_t::small, 2.0, 0}});
    c.speaker_combination_infos.insert(
        {basic_speaker_combination::fronts(), speaker_info_t{75, speaker_info_t::order_2, 2.0, 0}});
    c.subwoofer_combination_infos.insert(
        {basic_speaker_combination::subwoofers(), subwoofer_info_t{85, subwoofer_info_t::flat, 0, 0}});
    snap_customization(c, context, &basic_speaker_profile::profile1);
    EXPECT_EQ(c.speaker_combination_infos.at(basic_speaker_combination::centers()).fx, 95u);
    EXPECT_EQ(c.speaker_combination_infos.at(basic_speaker_combination::fronts()).fx, 75u);
    EXPECT_EQ(c.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx, 85u);
    EXPECT_EQ(c.speaker_combination_infos.at(basic_speaker_combination::centers()).low_pass_q, 2.08);
}

}  // namespace
}  // namespace qor
