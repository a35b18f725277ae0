/*
 * Checks second-order filter sections from two sides: as sample filters that carry a delay state,
 * and as gains applied to frequency curves. The time-domain tests design sections, then read their
 * gain through one dB helper or run samples through them. The curve tests apply a filter to a few
 * points and check the values, and in places the format the curve is left in.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/biquad.h"
#include "dsp/frequency_domain_biquad.h"
#include "dsp/time_domain_biquad.h"

namespace {

using namespace qor;

double gain_db_of(const Biquad& s, double f, double fs) { return 20 * std::log10(std::abs(response_at(s.to_biquad(), f, fs))); }

TEST(Biquad, DefaultsPassThrough) {
    EXPECT_EQ(biquad{}, (biquad{1, 0, 0, 0, 0}));
    const Biquad s;
    EXPECT_EQ(s.b0(), 1.0);
    std::vector<double> x{1, -2, 3.5, 0, 7};
    const auto orig = x;
    DirectFormIIState st;
    s.ApplyResponseTo(x.data(), x.size(), st);
    EXPECT_EQ(x, orig);
}

// The constructor takes b2, b1, b0, a2, a1, while biquad lists b0, b1, b2, a1, a2, so 1, 2, 3, 4,
// 5 comes out as 3, 2, 1, 5, 4. Five distinct values make any swap visible.
TEST(Biquad, StorageOrderIsHighestDelayFirst) {
    const Biquad s(1, 2, 3, 4, 5);
    EXPECT_EQ(s.b2(), 1);
    EXPECT_EQ(s.b1(), 2);
    EXPECT_EQ(s.b0(), 3);
    EXPECT_EQ(s.a2(), 4);
    EXPECT_EQ(s.a1(), 5);
    EXPECT_EQ(s.to_biquad(), (biquad{3, 2, 1, 5, 4}));
    EXPECT_EQ(Biquad::from(s.to_biquad()), s);
}

TEST(Biquad, HighpassDesign) {
    const auto hp = MakeSpeakerHighpass_2ndOrder(100, 48000);
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_DOUBLE_EQ(hp[0].b0(), hp[0].b2());
    EXPECT_DOUBLE_EQ(hp[0].b1(), -2 * hp[0].b0());
    EXPECT_NEAR(gain_db_of(hp[0], 24000, 48000), 0.0, 1e-12);
    EXPECT_NEAR(gain_db_of(hp[0], 100, 48000), -3.0, 0.1);
}

TEST(Biquad, SquaredLowPassHasUnityDcGain) {
    const auto lp = MakeSubwooferLowPass_2ndOrderSquared(200, 48000);
    ASSERT_EQ(lp.size(), 2u);
    EXPECT_EQ(lp[0], lp[1]);
    // The response to a constant 1 settles at the DC gain; 20000 samples, about 0.42 s, let the
    // 200 Hz transient die out first.
    std::vector<double> step(20000, 1.0);
    std::vector<DirectFormIIState> states(2);
    ApplyResponseTo(step.data(), step.size(), lp, states);
    EXPECT_NEAR(step.back(), 1.0, 1e-9);
    EXPECT_NEAR(gain_db_of(MakeLowPass_2ndOrder(200, 48000), 200, 48000), -3.0, 0.1);
}

TEST(Biquad, FilteringInPiecesEqualsFilteringWhole) {
    const Biquad s = MakeLowPass_2ndOrder(1000, 48000);
    std::vector<double> whole(1001);
    for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = std::sin(0.1 * i) + (i % 7 == 0 ? 1 : 0);
    std::vector<double> pieces = whole;
    DirectFormIIState a, b;
    s.ApplyResponseTo(whole.data(), whole.size(), a);
    // State b carries the delays across the cut at sample 500. A fresh state for the second piece
    // would restart the filter from rest and break the exact equality.
    s.ApplyResponseTo(pieces.data(), 500, b);
    s.ApplyResponseTo(pieces.data() + 500, 501, b);
    EXPECT_EQ(whole, pieces);
}

TEST(Biquad, CascadeNeedsAStatePerSection) {
    std::vector<double> x(4, 1.0);
    std::vector<DirectFormIIState> states(1);
    EXPECT_THROW(ApplyResponseTo(x.data(), x.size(), MakeSubwooferLowPass_2ndOrderSquared(100, 48000), states),
                 std::runtime_error);
}

TEST(CBiquadTest, FlatUntilSetAndPhaseZeroed) {
    const CBiquad flat(48000);
    for (double f : {0.0, 10.0, 1000.0, 23999.0}) EXPECT_DOUBLE_EQ(flat.getGainAt(f), 1.0);
    const double x[] = {100, 1000}, a[] = {2, 3}, b[] = {0.5, -1};
    CCurve c(2, CINDX_FREQUENCY, CVECT_POLAR, a, b, x);
    flat.ApplyResponseTo(c);
    EXPECT_EQ(c.b(), (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(c.a()[1], 3);
}

TEST(CBiquadTest, PeakingFromPolesAndZeros) {
    CBiquad peq(48000);
    // With poles and zeros at one frequency the gain there is about the ratio of the Qs, 4 / 1,
    // and it returns to 1 far away on both sides.
    peq.setFzQz(1000, 1.0);
    peq.setFpQp(1000, 4.0);
    EXPECT_GT(peq.getGainAt(1000), 3.0);
    EXPECT_NEAR(peq.getGainAt(20), 1.0, 0.1);
    EXPECT_NEAR(peq.getGainAt(20000), 1.0, 0.1);
    const double x[] = {1000};
    CCurve c(1, CINDX_FREQUENCY, CVECT_POLAR, nullptr, nullptr, x);
    peq.GetResponse(c);
    EXPECT_EQ(c.format(), CVECT_RECT);
    EXPECT_NEAR(std::hypot(c.a()[0], c.b()[0]), peq.getGainAt(1000), 1e-12);
}

TEST(ButterworthHighpass, LevelsOnAFlatCurve) {
    const double x[] = {25, 50, 1000};
    CCurve c(3, CINDX_FREQUENCY, CVECT_DB_POLAR, nullptr, nullptr, x);
    HpButerworthFilter(50, 4).ApplyResponseTo(c);
    EXPECT_EQ(c.format(), CVECT_DB_POLAR);
    // Order 4 loses 10 log10(1 + (50 / f)^8) dB: 3.01 at 50 Hz, and 10 log10(257) = 24.1 an octave
    // below.
    EXPECT_NEAR(c.a()[1], -3.01, 0.01);
    EXPECT_NEAR(c.a()[0], -24.1, 0.05);
    CCurve r(3, CINDX_FREQUENCY, CVECT_RECT, nullptr, nullptr, x);
    HpButerworthFilter(50, 4).GetResponse(r);
    EXPECT_NEAR(r.a()[0], c.a()[0], 1e-12);
}

}  // namespace
