/*
 * Exercises CCurve, which holds an axis x and two value columns, a and b, whose meaning depends on
 * a format: rectangular, linear polar or dB polar. The tests build curves, run conversions, range
 * searches, arithmetic and transforms, and compare the columns with values worked out by hand or
 * from closed formulas. Many operations change the curve in place, sometimes its format too, so
 * later checks in a test read what earlier calls left behind.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/curve.h"

namespace {

using namespace qor;

// Takes the vectors by value so that callers can pass brace lists. The length comes from x alone,
// so a and b must hold at least as many values.
CCurve freq_curve(std::vector<double> x, std::vector<double> a, std::vector<double> b, CVECT_FORMAT f) {
    return CCurve(x.size(), CINDX_FREQUENCY, f, a.data(), b.data(), x.data());
}

TEST(CurveConstruction, MissingArraysBecomeZerosAndTimeCurvesGetTheirAxis) {
    const double a[] = {1, 2, 3};
    CCurve c(3, CINDX_FREQUENCY, CVECT_POLAR, a, nullptr, nullptr);
    EXPECT_EQ(c.a(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(c.b(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(c.x(), (std::vector<double>{0, 0, 0}));
    const double b[] = {7, 8, 9};
    // b given without a is not kept: the column reads zero, not 7, 8, 9.
    CCurve z(3, CINDX_FREQUENCY, CVECT_POLAR, nullptr, b, nullptr);
    EXPECT_EQ(z.b(), (std::vector<double>{0, 0, 0}));

    CCurve t(3, 48000u, a);
    EXPECT_EQ(t.domain(), CINDX_TIME);
    EXPECT_EQ(t.format(), CVECT_RECT);
    EXPECT_DOUBLE_EQ(t.x()[2], 2.0 / 48000.0);
    EXPECT_EQ(t.GetText(), "");
}

TEST(CurveRepresentation, ZeroMagnitudeReadsMinus800DbWithPhaseZeroAndBack) {
    // Zero has no logarithm, so it is floored: 20 * log10(1e-40) = -800 dB. Converting back gives
    // that floor of 1e-40, not 0.
    CCurve c = freq_curve({10, 20}, {0, -1}, {0, 0}, CVECT_RECT);
    c.ToDbPolar();
    EXPECT_EQ(c.format(), CVECT_DB_POLAR);
    EXPECT_EQ(c.a()[0], -800.0);
    EXPECT_EQ(c.b()[0], 0.0);
    EXPECT_DOUBLE_EQ(c.a()[1], 0.0);
    EXPECT_DOUBLE_EQ(c.b()[1], PI);
    c.ToPolar();
    EXPECT_DOUBLE_EQ(c.a()[0], 1e-40);
    c.ToRect();
    EXPECT_NEAR(c.a()[1], -1.0, 1e-15);
    EXPECT_NEAR(c.b()[1], 0.0, 1e-15);
}

TEST(CurveRepresentation, ConversionsRoundTrip) {
    CCurve c = freq_curve({1, 2, 3}, {0.5, -2, 3}, {1, 0.25, -4}, CVECT_RECT);
    const CCurve orig = c;
    c.ToPolar();
    c.ToDbPolar();
    c.ToRect();
    c.ToDbPolar();
    c.ToPolar();
    c.ToRect();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.a()[i], orig.a()[i], 1e-12);
        EXPECT_NEAR(c.b()[i], orig.b()[i], 1e-12);
    }
}

TEST(CurveIndex, ClosestIndexIsTheLowerNeighbour) {
    CIndexVector v(CINDX_FREQUENCY, {100, 200, 300});
    // Rounds down, not to the nearest: 290 gives index 1 although 300 is closer. Values off either
    // end give the first or last index.
    const std::vector<std::pair<double, std::size_t>> cases{{50, 0}, {199.9, 0}, {200, 1}, {290, 1}, {300, 2}, {1000, 2}};
    for (auto [f, want] : cases) EXPECT_EQ(v.GetClosestIndex(f), want) << f;
    EXPECT_EQ(CIndexVector().GetClosestIndex(5), 0u);
}

TEST(CurveRange, MaxAndMinFollowTheScanRules) {
    //                     x:  10  20  30  40  50
    CCurve c = freq_curve({10, 20, 30, 40, 50}, {9, 1, 5, 5, 5}, {0, 1, 2, 3, 4}, CVECT_DB_POLAR);
    // The point exactly at f1 (10) is not considered; the first point above f2 is; equal maxima: a[hi] wins.
    EXPECT_EQ(c.GetPositionOfMaxInRange(10, 35), 3u);
    // Lowering f1 to 5 brings the point at 10 into the search, and its 9 beats the 5s.
    EXPECT_EQ(c.GetPositionOfMaxInRange(5, 35), 0u);
    EXPECT_EQ(c.GetPositionOfMinInRange(10, 45), 1u);
    EXPECT_EQ(c.GetMaxInRange(10, 35), (std::pair<double, double>{5, 3}));
    EXPECT_EQ(c.GetPositionOfMaxInRange(60, 70), 4u);
    EXPECT_THROW(CCurve().GetMaxInRange(1, 2), std::runtime_error);
}

TEST(CurveMeasures, SensitivityAndCutoffs) {
    CCurve c = freq_curve({10, 20, 30, 40, 50, 60}, {-30, -10, 0, 0, -5, -20}, {0, 0, 0, 0, 0, 0}, CVECT_DB_POLAR);
    EXPECT_DOUBLE_EQ(c.CalcLowCutoff(35, -6), 20);   // steps down from 40 to the first point below -6
    EXPECT_DOUBLE_EQ(c.CalcLowCutoff(25, -40), 10);  // reaches index 0 untested
    EXPECT_DOUBLE_EQ(c.CalcLowCutoff(5, -6), 10);    // f at or below x_0
    EXPECT_DOUBLE_EQ(c.CalcHiCutoff(35, -6), 60);
    EXPECT_DOUBLE_EQ(c.CalcHiCutoff(100, -6), 60);
    EXPECT_EQ(c.format(), CVECT_DB_POLAR);
    // Unlike the cutoff searches, this converts the curve itself to linear polar, so it comes
    // after the checks that need dB. The points at 30 and 40 are 0 dB, hence 1.0.
    const double s = c.CalcSensitivity(30, 40);
    EXPECT_EQ(c.format(), CVECT_POLAR);
    EXPECT_NEAR(s, 1.0, 1e-12);
    EXPECT_EQ(c.CalcSensitivity(31, 39), 0.0);
}

TEST(CurveArithmetic, DivRules) {
    // First point at 0 Hz, far below the second: zeroed before dividing.
    CCurve num = freq_curve({0, 10, 20, 30}, {1e-4, 1, 1e-41, 2}, {1, 1, 1, 1}, CVECT_POLAR);
    CCurve den = freq_curve({0, 10, 20, 30}, {1, 2, 0, 1e-41}, {0, 0.5, 0, 0.25}, CVECT_POLAR);
    num.Div(&den);
    EXPECT_EQ(num.a()[0], 0.0);
    EXPECT_EQ(num.b()[0], 0.0);
    EXPECT_DOUBLE_EQ(num.a()[1], 0.5);
    EXPECT_DOUBLE_EQ(num.b()[1], 0.5);
    EXPECT_EQ(num.a()[2], 0.0);  // both below 1e-40
    EXPECT_EQ(num.b()[2], 0.0);
    // A fixed ceiling, not a quotient: 2 / 1e-41 would be 2e41. The phases are still subtracted, 1
    // - 0.25.
    EXPECT_EQ(num.a()[3], 1e40);  // divisor below 1e-40
    EXPECT_DOUBLE_EQ(num.b()[3], 0.75);
}

TEST(CurveArithmetic, AddSqMovesThePhaseByWholeTurns) {
    CCurve p = freq_curve({100}, {1}, {0.1}, CVECT_POLAR);
    CCurve q = freq_curve({100}, {1}, {TWO_PI - 0.1}, CVECT_POLAR);
    // Adds the square of q's magnitude to p, 1 + 1 = 2. q's phase is taken one turn lower, as
    // -0.1, and cancels p's 0.1; q itself is left unchanged.
    p.AddSq(&q);
    EXPECT_DOUBLE_EQ(p.a()[0], 2.0);
    EXPECT_NEAR(p.b()[0], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(q.b()[0], TWO_PI - 0.1);
}

TEST(CurveArithmetic, PowerAverageOfTwoCurves) {
    CCurve c1 = freq_curve({10, 20}, {3, 1}, {0, 0}, CVECT_POLAR);
    const CCurve c2 = freq_curve({10, 20}, {4, 1}, {0, 0}, CVECT_POLAR);
    CCurve avg = c1;
    // AddSq squares its argument but not the curve it adds to, so Square comes first. At 10 Hz: 9
    // + 16 = 25, halved to 12.5, then the root.
    avg.Square();
    avg.AddSq(&c2);
    avg.Mult(0.5, 0);
    avg.Sqrt();
    EXPECT_DOUBLE_EQ(avg.a()[0], std::sqrt(12.5));
    EXPECT_DOUBLE_EQ(avg.a()[1], 1.0);
}

TEST(CurveArithmetic, MultResamplesOntoThisGrid) {
    // A pure delay on a fine grid, multiplied onto a coarse flat grid: magnitudes interpolate
    // over log frequency, phase keeps the delay.
    const double tau = 1e-3;
    std::vector<double> x, a, b;
    for (int i = 1; i <= 400; ++i) {
        const double f = 5.0 * i;
        x.push_back(f);
        a.push_back(f);  // magnitude proportional to frequency
        b.push_back(std::remainder(-TWO_PI * f * tau, TWO_PI));
    }
    CCurve src = freq_curve(x, a, b, CVECT_POLAR);
    CCurve flat = freq_curve({52.5, 500, 1234.5}, {1, 1, 1}, {0, 0, 0}, CVECT_POLAR);
    // At 52.5 Hz, interpolating over log frequency gives about 52.56, where a linear frequency
    // scale would give 52.5.
    flat.Mult(&src);
    // straight line over log frequency between 50 and 55
    EXPECT_NEAR(flat.a()[0], 55.0 + 5.0 * std::log(52.5 / 55.0) / std::log(55.0 / 50.0), 1e-9);
    EXPECT_DOUBLE_EQ(flat.a()[1], 500.0);  // exact grid point copied
    EXPECT_NEAR(flat.b()[1], -TWO_PI * 500 * tau, 1e-9);
    // The expected phase is about -7.76 rad, more than a whole turn, so the folded source phases
    // must be unwrapped before interpolating.
    EXPECT_NEAR(flat.b()[2], -TWO_PI * 1234.5 * tau, 1e-9);
}

TEST(CurveArithmetic, WrapIntoHalfOpenInterval) {
    // The interval is open at -PI and closed at PI, so -PI moves up a turn. 3 PI + 0.5 drops by
    // two turns.
    CCurve c = freq_curve({1, 2, 3, 4}, {1, 1, 1, 1}, {PI, -PI, 3 * PI + 0.5, -0.5}, CVECT_POLAR);
    c.WrapPh();
    EXPECT_DOUBLE_EQ(c.b()[0], PI);
    EXPECT_DOUBLE_EQ(c.b()[1], PI);
    EXPECT_NEAR(c.b()[2], -PI + 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(c.b()[3], -0.5);
}

TEST(CurveArithmetic, LimitGainLowersPeaksOnly) {
    CCurve flat = freq_curve({1, 2, 3, 4}, {1.5, 2, 0.5, 1.9}, {0, 0, 0, 0}, CVECT_POLAR);
    CCurve copy = flat;
    flat.LimitGainTo(2);
    EXPECT_EQ(flat.a(), copy.a());

    std::vector<double> x, m;
    for (int i = 0; i < 50; ++i) {
        x.push_back(100 + i);
        // A bell reaching 6 at index 25. The 11 points from index 20 to 30 exceed the limit of 2;
        // at index 0 the bell adds about 1e-13.
        m.push_back(1.0 + 5.0 * std::exp(-0.05 * (i - 25) * (i - 25)));
    }
    CCurve peak = freq_curve(x, m, std::vector<double>(50, 0.0), CVECT_POLAR);
    peak.LimitGainTo(2);
    double top = 0;
    for (double v : peak.a()) top = std::max(top, v);
    EXPECT_LE(top, 2.0);
    EXPECT_GT(top, 1.5);
    EXPECT_DOUBLE_EQ(peak.a()[0], m[0]);  // the feet stay
}

TEST(CurveFlat, LogGridWithForcedLastPoint) {
    const CCurve c = make_flat_fr_curve(10, 20, 20000, 0);
    ASSERT_EQ(c.size(), 10u);
    EXPECT_DOUBLE_EQ(c.x()[0], 20);
    EXPECT_EQ(c.x()[9], 20000);
    // Point i lies at 20 * 1000^(i/10), a tenth of the range per step, not a ninth. Index 9 would
    // land near 10024 Hz, so it is set to 20000.
    EXPECT_NEAR(c.x()[8], 20 * std::pow(1000.0, 0.8), 1e-9);
    EXPECT_EQ(c.format(), CVECT_DB_POLAR);
}

TEST(CurveSplice, RangesAndErrors) {
    std::vector<double> x(12);
    for (int i = 0; i < 12; ++i) x[static_cast<std::size_t>(i)] = i;
    const CCurve c = freq_curve(x, x, x, CVECT_RECT);
    EXPECT_THROW((void)c.Splice(10, 5), std::runtime_error);
    EXPECT_THROW((void)c.Splice(-1, 2), std::runtime_error);
    EXPECT_THROW((void)c.Splice(13, 0), std::runtime_error);
    // The arguments are start and count. A count of 0 means up to the end, so a start equal to the
    // size gives an empty curve.
    const CCurve tail = c.Splice(10, 0);
    EXPECT_EQ(tail.x(), (std::vector<double>{10, 11}));
    EXPECT_EQ(c.Splice(12, 0).size(), 0u);
    EXPECT_EQ(c.Splice(3, 2).a(), (std::vector<double>{3, 4}));
}

TEST(CurveTransform, FftOf65536SamplesAndBack) {
    std::vector<double> s(65536);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::sin(0.001 * i * i / 65536.0) + 0.1 * std::cos(0.37 * i);
    const CCurve t(s.size(), 48000u, s.data());
    const CCurve f = t.FFT();
    ASSERT_EQ(f.size(), 32769u);
    EXPECT_EQ(f.domain(), CINDX_FREQUENCY);
    EXPECT_NEAR(f.x()[1], 48000.0 / 65536.0, 1e-12);
    EXPECT_NEAR(f.x()[32768], 24000.0, 1e-9);
    const CCurve back = f.IFFT();
    ASSERT_EQ(back.size(), 65536u);
    EXPECT_NEAR(back.x()[1], 1.0 / 48000.0, 1e-15);
    double err = 0;
    for (std::size_t i = 0; i < s.size(); ++i) err = std::max(err, std::fabs(back.a()[i] - s[i]));
    EXPECT_LT(err, 1e-11);
}

TEST(CurveTransform, ShortenedSpectrumKeepsItsLength) {
    std::vector<double> s(16384, 0.0);
    s[3] = 1.0;
    const CCurve f = CCurve(s.size(), 48000u, s.data()).FFT();
    ASSERT_EQ(f.size(), 8193u);
    const CCurve back = f.IFFT();
    // An evenly spaced spectrum sets the length itself: 2 * (8193 - 1) = 16384 samples, not the
    // 65536 a logarithmic grid ends up with.
    ASSERT_EQ(back.size(), 16384u);
    EXPECT_NEAR(back.a()[3], 1.0, 1e-12);
}

TEST(CurveTransform, IfftOfALogGridResamplesOnto48kGrid) {
    // The points are not evenly spaced, so the length of the result does not follow from their
    // number, 200, but is 65536 samples.
    CCurve c = make_flat_fr_curve(200, 20, 20000, 0);
    const CCurve t = c.IFFT();
    ASSERT_EQ(t.size(), 65536u);
    EXPECT_NEAR(t.x()[1], 1.0 / 48000.0, 1e-15);
}

TEST(CurveTransform, TimeCurveOutOfRangeThrowsFrequencyCurveIsReturned) {
    const double s[] = {1, 2, 3, 4};
    const CCurve t(4, 48000u, s);
    // The length asked for may not exceed the samples present, and a single sample cannot be
    // transformed.
    EXPECT_THROW((void)t.FFT(5), std::runtime_error);
    EXPECT_THROW((void)CCurve(1, 48000u, s).FFT(), std::runtime_error);
    EXPECT_EQ(t.FFT(3).size(), 3u);  // padded to 4: 3 points
    const CCurve one = freq_curve({5}, {1}, {0}, CVECT_RECT);
    EXPECT_THROW((void)one.IFFT(), std::runtime_error);
    EXPECT_EQ(one.FFT().x(), one.x());
    EXPECT_EQ(t.IFFT().a(), t.a());
}

}  // namespace
