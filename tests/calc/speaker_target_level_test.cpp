// What the user changed by hand on a speaker's level (its offset less the one the levels step
// chooses, in the device's steps and within the trim limit), and the aim of the speaker's
// equaliser that moves with it.

#include <gtest/gtest.h>

#include "calc/speaker_target_level.h"

namespace qor::calculations {
namespace {

speaker const* const FL = basic_speaker::left();
speaker const* const FR = basic_speaker::right();

TEST(speaker_target_level, the_hand_set_part_of_an_offset) {
    struct row {
        const char* name;
        double steps_per_db;
        double measured;  // the speaker's level; the reference is 75 dB
        double offset;
        double hand_set;
    };
    const row rows[] = {
        {"as the levels step chose it", 1, 70, 5, 0},
        {"raised by 1 dB", 1, 70, 6, 1},
        {"lowered by 2 dB", 1, 78, -5, -2},
        {"half-dB steps: 2.7 dB is chosen as 2.5", 2, 72.3, 3.0, 0.5},
        {"beyond the trim limit the chosen offset is the limit", 1, 40, 24, 0},
        {"and a raise above it is still the user's", 1, 40, 25, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        target_capabilities caps;
        caps.level_steps_per_db = r.steps_per_db;
        caps.trim_limit_db = 24;
        levels_t lv;
        lv.reference_level = {75, 0};
        lv.speaker_level.insert_or_assign(FL, reference_level_t{r.measured, r.offset});
        EXPECT_DOUBLE_EQ(hand_set_level(caps, lv, FL), r.hand_set);
        // The aim keeps the reference and adds the hand-set level to the profile's own offset.
        lv.reference_level.db_offset = -1.5;
        const reference_level_t aim = speaker_target_level(caps, lv, FL);
        EXPECT_DOUBLE_EQ(aim.db_spl, 75);
        EXPECT_DOUBLE_EQ(aim.db_offset, -1.5 + r.hand_set);
    }
}

TEST(speaker_target_level, a_speaker_without_levels_aims_at_the_profile_target) {
    target_capabilities caps;
    levels_t lv;
    lv.reference_level = {75, 2};
    lv.speaker_level.insert_or_assign(FL, reference_level_t{70, 9});
    EXPECT_EQ(hand_set_level(caps, lv, FR), 0.0);
    EXPECT_EQ(speaker_target_level(caps, lv, FR), (reference_level_t{75, 2}));
}

}  // namespace
}  // namespace qor::calculations
