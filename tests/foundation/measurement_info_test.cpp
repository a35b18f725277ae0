/*
 * Checks that two measurement steps are equal only when profile, speaker and position all match,
 * by changing one member at a time.
 */
#include <gtest/gtest.h>

#include "foundation/measurement_info.h"

namespace {

TEST(measurement_info, steps_are_the_same_only_when_all_three_members_are) {
    auto* const s = qor::basic_speaker::left();
    auto* const pos = &qor::basic_measurement_position::position1;
    const qor::measurement_info step{&qor::basic_speaker_profile::profile1, s, pos};
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(step, (qor::measurement_info{&qor::basic_speaker_profile::profile1, s, pos}));
    EXPECT_NE(step, (qor::measurement_info{&qor::basic_speaker_profile::profile2, s, pos}));
    EXPECT_NE(step, (qor::measurement_info{&qor::basic_speaker_profile::profile1, qor::basic_speaker::right(), pos}));
    EXPECT_NE(step, (qor::measurement_info{&qor::basic_speaker_profile::profile1, s,
                                           &qor::basic_measurement_position::position2}));
}

}  // namespace
