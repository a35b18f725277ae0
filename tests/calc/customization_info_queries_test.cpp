// What the uploads and the phase alignment ask of a profile's customisation about one group.

#include <gtest/gtest.h>

#include "calc/customization_info.h"

namespace {

using qor::basic_speaker_combination;
using qor::customization_info;
using qor::speaker_info_t;
using qor::subwoofer_info_t;

TEST(customization_info_queries, each_group_is_read_from_its_own_list) {
    customization_info c;
    c.speaker_combination_infos.insert({basic_speaker_combination::fronts(), {80, speaker_info_t::small}});
    // A stored 0 Hz stands for no crossover: has_crossover is false although the group has an
    // entry.
    c.speaker_combination_infos.insert({basic_speaker_combination::centers(), {0, speaker_info_t::small}});
    // Crossover and order are judged separately. order_2 at 60 Hz has a crossover and still counts
    // as full range, while small at 0 Hz has neither.
    c.speaker_combination_infos.insert({basic_speaker_combination::surrounds(), {60, speaker_info_t::order_2}});
    c.speaker_combination_infos.insert({basic_speaker_combination::backs(), {0, speaker_info_t::flat}});
    c.subwoofer_combination_infos.insert({basic_speaker_combination::subwoofer1(), {100}});
    c.subwoofer_combination_infos.insert({basic_speaker_combination::subwoofer2(), {0}});

    struct row {
        qor::speaker_combination const* group;
        qor::freq_t crossover;
        bool has_crossover;
        bool full_range;
    };
    // Subwoofer groups are not full range in any row. A group without an entry answers like a
    // small one at 0 Hz, with 0, false and false, and does not throw.
    const row rows[] = {
        {basic_speaker_combination::fronts(), 80, true, false},
        {basic_speaker_combination::centers(), 0, false, false},
        {basic_speaker_combination::surrounds(), 60, true, true},
        {basic_speaker_combination::backs(), 0, false, true},
        {basic_speaker_combination::subwoofer1(), 100, true, false},
        {basic_speaker_combination::subwoofer2(), 0, false, false},
        // No entry at all.
        {basic_speaker_combination::heights_1(), 0, false, false},
        {basic_speaker_combination::subwoofer3(), 0, false, false},
    };
    for (const row& r : rows) {
        // The rows share the same three checks, so the group's name is added to a failure message.
        SCOPED_TRACE(std::string(r.group->name()));
        EXPECT_EQ(c.crossover_frequency(r.group), r.crossover);
        EXPECT_EQ(c.has_crossover(r.group), r.has_crossover);
        EXPECT_EQ(c.is_full_range(r.group), r.full_range);
    }
}

TEST(customization_info_queries, a_subwoofer_group_never_reads_the_speaker_list) {
    // A speaker entry filed under a subwoofer group, as a damaged document could hold it.
    customization_info c;
    // A lookup by key in the speaker list would find this entry and answer 90, true and true. The
    // subwoofer list is empty, so the right answers are 0, false and false.
    c.speaker_combination_infos.insert({basic_speaker_combination::subwoofer1(), {90, speaker_info_t::flat}});
    EXPECT_EQ(c.crossover_frequency(basic_speaker_combination::subwoofer1()), 0u);
    EXPECT_FALSE(c.has_crossover(basic_speaker_combination::subwoofer1()));
    EXPECT_FALSE(c.is_full_range(basic_speaker_combination::subwoofer1()));
}

}  // namespace
