/*
 * Checks the biquad sections that the two EqGen builders return for 80 Hz at a 48 kHz sample rate.
 * The leading sections are compared with expected coefficients and with unit gain at one end of
 * the spectrum; the rest of the requested count must be default biquads. A count too small for the
 * filter has to raise a runtime_error with the exact message.
 */
#include "device/eq_gen.h"

#include <gtest/gtest.h>

#include <complex>
#include <stdexcept>

namespace qor {
namespace {

TEST(EqGen, subwoofer_low_pass) {
    const auto eq = EqGen::MakeSubwooferLowPass_2ndOrderSquared(10, 80, 48000);
    EXPECT_EQ(eq.gain, 1.0);
    ASSERT_EQ(eq.biquads.size(), 10u);
    for (int i = 0; i < 2; ++i) {
        const biquad& s = eq.biquads[i];
        EXPECT_NEAR(s.a1, -1.9851907, 1e-7);
        EXPECT_NEAR(s.a2, 0.9852995, 1e-7);
        EXPECT_NEAR(s.b0, 2.72133e-5, 1e-10);
        // Exact equality holds because doubling a floating-point value loses nothing; the
        // numerator is b0 times 1, 2, 1.
        EXPECT_EQ(s.b1, 2 * s.b0);
        EXPECT_EQ(s.b2, s.b0);
        // Unity at 0 Hz.
        EXPECT_NEAR(std::abs(response_at(s, 0.0, 48000)), 1.0, 1e-9);
    }
    for (std::size_t i = 2; i < 10; ++i) {
        EXPECT_EQ(eq.biquads[i], biquad{});
    }
    EXPECT_EQ(EqGen::MakeSubwooferLowPass_2ndOrderSquared(2, 80, 48000).biquads.size(), 2u);
    try {
        EqGen::MakeSubwooferLowPass_2ndOrderSquared(1, 80, 48000);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Biquad count must be greater than or equal to 2");
    }
}

TEST(EqGen, speaker_high_pass) {
    const auto eq = EqGen::MakeSpeakerHighpass_2ndOrder(1, 80, 48000);
    EXPECT_EQ(eq.gain, 1.0);
    ASSERT_EQ(eq.biquads.size(), 1u);
    const biquad& s = eq.biquads[0];
    EXPECT_NEAR(s.b0, 0.9926225, 1e-7);
    EXPECT_NEAR(s.b1, -1.9852451, 1e-7);
    EXPECT_EQ(s.b2, s.b0);
    EXPECT_NEAR(s.a1, -1.9851907, 1e-7);
    EXPECT_NEAR(s.a2, 0.9852995, 1e-7);
    // 24000 Hz is half the sample rate, the top of the band, where a high pass should leave the
    // level unchanged.
    EXPECT_NEAR(std::abs(response_at(s, 24000.0, 48000)), 1.0, 1e-9);
    const auto three = EqGen::MakeSpeakerHighpass_2ndOrder(3, 80, 48000);
    EXPECT_EQ(three.biquads[1], biquad{});
    EXPECT_EQ(three.biquads[2], biquad{});
    try {
        EqGen::MakeSpeakerHighpass_2ndOrder(0, 80, 48000);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Biquad count must be greater than or equal to 1");
    }
}

}  // namespace
}  // namespace qor
