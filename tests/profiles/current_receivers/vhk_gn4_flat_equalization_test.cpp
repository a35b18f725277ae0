/*
 * Checks that the flat equalization leaves a signal as it is: gain 1 and fifteen biquads with b0 =
 * 1 and the other coefficients zero.
 */
#include <gtest/gtest.h>

#include "profiles/current_receivers/vhk_gn4_flat_equalization.h"

namespace {

TEST(flat_equalization, is_unit_gain_and_fifteen_pass_through_sections) {
    qor::channel_equalization_t const eq = qor::flat_equalization();
    EXPECT_EQ(eq.gain, 1.0);
    ASSERT_EQ(eq.biquads.size(), 15u);
    for (qor::biquad const& b : eq.biquads) {
        EXPECT_EQ(b.b0, 1.0);
        EXPECT_EQ(b.b1, 0.0);
        EXPECT_EQ(b.b2, 0.0);
        EXPECT_EQ(b.a1, 0.0);
        EXPECT_EQ(b.a2, 0.0);
    }
}

}  // namespace
