/*
 * Checks AutoDetector's target curves, bass-managed measurements and equalisation bands against
 * values worked out here from closed formulas. Small helpers give the gain of one shelf,
 * high-pass, low-pass or tilt; a test multiplies the gains, divides by their product at reference
 * frequencies, converts to dB and adds the level. One synthetic measurement feeds these
 * comparisons, and because its grid runs past fs/2 it also shows where a curve is cut and where it
 * keeps its length.
 */
#include "dsp/auto_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dsp/curve.h"

namespace qor {
namespace {

constexpr double FS = 48000.0;

// The shapes evaluated straight from their formulas, independently of the filter classes.
double section_gain(double z1, double z2, double p1, double p2, double rate, double f) {
    const std::complex<double> e = std::polar(1.0, -2.0 * M_PI * f / rate);
    // Both polynomials start with 1, so nothing is scaled to unity here; callers divide by the
    // gain at a reference frequency. Above rate/2 the response is the mirror image of the one
    // below.
    return std::abs((1.0 + z1 * e + z2 * e * e) / (1.0 + p1 * e + p2 * e * e));
}
void bw_pair(double f, double rate, double& c1, double& c2) {
    const double w = 2.0 * M_PI * f / rate;
    // Maps the analogue Butterworth pole pair w(-1 ± j)/sqrt(2) through z = exp(s): c1 is minus
    // twice the real part of z, c2 its squared magnitude.
    c1 = -2.0 * std::exp(-w / std::sqrt(2.0)) * std::cos(w / std::sqrt(2.0));
    c2 = std::exp(-std::sqrt(2.0) * w);
}
double shelf(double f0, double g, double f) {
    // Zeros at f0*k over poles at f0/k raise the low end by about k^4 = 10^(g/20). For g = 4, k is
    // 1.122 and k^4 is 1.585, which is 4 dB. With g = 0 the pairs coincide and the gain is 1.
    const double k = std::pow(10.0, g / 80.0);
    double z1, z2, p1, p2;
    bw_pair(f0 * k, FS, z1, z2);
    bw_pair(f0 / k, FS, p1, p2);
    return section_gain(z1, z2, p1, p2, FS, f);
}
double hp2(double fx, double f) {
    double p1, p2;
    bw_pair(fx, FS, p1, p2);
    // The numerator (1 - e)^2 is zero at 0 Hz, so this section is scaled at fs/2.
    return section_gain(-2, 1, p1, p2, FS, f);
}
double lp2(double fx, double f) {
    double p1, p2;
    bw_pair(fx, FS, p1, p2);
    // The numerator (1 + e)^2 is zero at fs/2, so this one has to be scaled at 0 Hz; dividing by
    // its gain at fs/2 would divide by zero.
    return section_gain(2, 1, p1, p2, FS, f);
}
double lpq(double q, double f) {
    // Puts the resonance at fs/2. q must be at least 0.5, since below that the square root gets a
    // negative argument and the gain becomes NaN.
    const double p1 = -2.0 * std::exp(-M_PI / (2 * q)) * std::cos(M_PI * std::sqrt(1 - 1 / (4 * q * q)));
    const double p2 = std::exp(-M_PI / q);
    return section_gain(2, 1, p1, p2, 48000.0, f);
}
double butterworth_hp(double fc, int order, double f) { return 1.0 / std::sqrt(1.0 + std::pow(fc / f, 2.0 * order)); }
double tilt_db(double first_x, double ft, double gt, double f) {
    // A straight line over log frequency, 0 dB at fb and gt at 20 kHz: from 1200 Hz with -3 dB it
    // passes -1.5 dB near 4899 Hz. The floor of 1 Hz keeps a zero start out of the divisions.
    const double fb = std::max({first_x, ft, 1.0});
    return f >= fb ? gt * std::log10(f / fb) / std::log10(20000.0 / fb) : 0.0;
}
double db(double g) { return 20.0 * std::log10(g); }

// A measured response on a logarithmic grid from 10 Hz to 30 kHz (above fs/2 at the end), with
// an uneven magnitude and some phase.
CCurve measured_curve() {
    const std::size_t n = 240;
    std::vector<double> x(n), mag(n), ph(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = 10.0 * std::pow(3000.0, static_cast<double>(i) / (n - 1));
        // Stays between 0.012 and 0.028, never zero, so the value in dB is finite at each point.
        mag[i] = 0.02 * (1.0 + 0.4 * std::sin(0.37 * static_cast<double>(i)));
        ph[i] = 0.01 * static_cast<double>(i);
    }
    return CCurve(n, CINDX_FREQUENCY, CVECT_POLAR, mag.data(), ph.data(), x.data());
}

std::size_t points_up_to_nyquist(const CCurve& c) {
    // Relies on x ascending. On the measured grid this counts 233 of the 240 points.
    std::size_t k = 0;
    while (k < c.size() && c.x()[k] <= FS / 2) ++k;
    return k;
}

TEST(target_curves, small_speaker_target_with_room_curve_and_crossover) {
    const AutoDetector detector(FS);
    const CCurve m = measured_curve();
    speaker_info_t info;
    info.fx = 90;
    info.high_pass_order = speaker_info_t::small;
    info.low_pass_q = 2.5;
    info.max_eq_fs = 18000;
    const advanced_room_curve_t room{40, 4.0, 250, 2.5, 1200, -3.0};
    const double level = 72.0;

    const CCurve t = detector.MakeTarget(m, info, level, room);
    ASSERT_EQ(t.format(), CVECT_DB_POLAR);
    ASSERT_EQ(t.size(), points_up_to_nyquist(m));
    ASSERT_LT(t.size(), m.size());  // the points above fs/2 are gone

    // The shelves and the high-pass are scaled at fs/2, the low-pass at 0 Hz. The high-pass is
    // squared because the target runs its section twice.
    const double norm = shelf(250, 2.5, FS / 2) * shelf(40, 4.0, FS / 2) * std::pow(hp2(90, FS / 2), 2) * lpq(2.5, 0.0);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double f = t.x()[i];
        const double expected = db(shelf(250, 2.5, f) * shelf(40, 4.0, f) * std::pow(hp2(90, f), 2) * lpq(2.5, f) / norm) +
                                tilt_db(m.x()[0], 1200, -3.0, f) + level;
        ASSERT_NEAR(t.a()[i], expected, 1e-9) << f;
        ASSERT_EQ(t.b()[i], 0.0);
    }
}

TEST(target_curves, full_range_speaker_with_natural_roll_off) {
    const AutoDetector detector(FS);
    const CCurve m = measured_curve();
    speaker_info_t info;
    info.fx = 60;
    info.high_pass_order = speaker_info_t::order_3;  // 3rd-order roll-off
    const advanced_room_curve_t room{};
    const CCurve t = detector.MakeTarget(m, info, 70.0, room);
    // low_pass_q isn't set in this test, so its default has to act as 30. The empty room curve
    // must add neither shelf nor tilt.
    const double norm = lpq(30.0, 0.0);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double f = t.x()[i];
        ASSERT_NEAR(t.a()[i], db(butterworth_hp(60, 3, f) * lpq(30.0, f) / norm) + 70.0, 1e-9) << f;
    }
}

TEST(target_curves, flat_speaker_target_is_level_to_20k) {
    const AutoDetector detector(FS);
    speaker_info_t info;
    info.fx = 80;
    info.high_pass_order = speaker_info_t::flat;
    const CCurve t = detector.MakeTarget(measured_curve(), info, 75.0, advanced_room_curve_t{});
    // A flat speaker must ignore fx = 80. The 0.1 dB tolerance leaves room for the low-pass, which
    // at a q of 30 has dropped about 0.08 dB by 20 kHz.
    for (std::size_t i = 0; i < t.size() && t.x()[i] <= 20000.0; ++i) EXPECT_NEAR(t.a()[i], 75.0, 0.1) << t.x()[i];
}

TEST(target_curves, bass_managed_small_speaker_carries_one_section) {
    const AutoDetector detector(FS);
    const CCurve m = measured_curve();
    speaker_info_t info;
    info.fx = 100;
    info.high_pass_order = speaker_info_t::small;
    const CCurve bm = detector.ApplyBassManagerToMeasured(m, info, 75.0, advanced_room_curve_t{});
    // Unlike a target, this curve keeps its points above fs/2. The level of 75 doesn't enter the
    // expected values either.
    ASSERT_EQ(bm.size(), m.size());
    ASSERT_EQ(bm.format(), CVECT_DB_POLAR);
    for (std::size_t i = 0; i < bm.size(); ++i) {
        const double f = m.x()[i];
        ASSERT_NEAR(bm.a()[i], db(m.a()[i] * hp2(100, f) / hp2(100, FS / 2)), 1e-9) << f;
    }

    // At the crossover: one section is 3 dB down, the target's two are 6 dB down.
    const std::vector<double> fx_axis{100.0};
    const std::vector<double> one{1.0};
    const CCurve at_fx(1, CINDX_FREQUENCY, CVECT_POLAR, one.data(), nullptr, fx_axis.data());
    EXPECT_NEAR(detector.ApplyBassManagerToMeasured(at_fx, info, 0, {}).a()[0], -3.0, 0.1);
    EXPECT_NEAR(detector.MakeTarget(at_fx, info, 0.0, advanced_room_curve_t{}).a()[0], -6.0, 0.2);

    // Other orders: the measurement as it is, in dB.
    info.high_pass_order = speaker_info_t::flat;
    const CCurve full = detector.ApplyBassManagerToMeasured(m, info, 75.0, advanced_room_curve_t{});
    for (std::size_t i = 0; i < full.size(); ++i) ASSERT_NEAR(full.a()[i], db(m.a()[i]), 1e-12);
    EXPECT_EQ(full.b(), m.b());
}

TEST(target_curves, subwoofer_target_and_bass_managed_measurement_move_with_room_gain) {
    const AutoDetector detector(FS);
    const CCurve m = measured_curve();
    subwoofer_info_t info;
    info.fx = 80;
    info.high_pass_order = static_cast<subwoofer_info_t::order_t>(2);
    info.high_pass_freq = 20;
    const advanced_room_curve_t room{50, 3.0, 200, 4.0, 100, 0.0};
    const CCurve t = detector.MakeTarget(m, info, 75.0, room);
    const double norm = shelf(50, 3.0, FS / 2) * std::pow(lp2(80, 0.0), 2);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double f = t.x()[i];
        // The room gain is no shelf at 200 Hz here: it is added after scaling, as the same 4 dB at
        // each frequency.
        const double expected = db(butterworth_hp(20, 2, f) * std::pow(lp2(80, f), 2) * shelf(50, 3.0, f) / norm) + 75.0 + 4.0;
        ASSERT_NEAR(t.a()[i], expected, 1e-9) << f;
    }

    advanced_room_curve_t no_gain = room;
    no_gain.room_gain_level = 0.0;
    const CCurve t0 = detector.MakeTarget(m, info, 75.0, no_gain);
    const CCurve bm = detector.ApplyBassManagerToMeasured(m, info, 75.0, room);
    const CCurve bm0 = detector.ApplyBassManagerToMeasured(m, info, 75.0, no_gain);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Target and measurement rise by the same 4 dB, so the room gain leaves the distance
        // between them unchanged.
        ASSERT_NEAR(t.a()[i] - t0.a()[i], 4.0, 1e-9);
        ASSERT_NEAR(bm.a()[i] - bm0.a()[i], 4.0, 1e-9);
    }

    // Order 0: no high-pass at all.
    info.high_pass_order = subwoofer_info_t::flat;
    const CCurve flat = detector.MakeTarget(m, info, 75.0, no_gain);
    const double n0 = shelf(50, 3.0, FS / 2) * std::pow(lp2(80, 0.0), 2);
    // The first point, 10 Hz, is where a leftover filter would show: a 2nd-order high-pass at 20
    // Hz, still set in high_pass_freq, would cut it by 12.3 dB.
    EXPECT_NEAR(flat.a()[0], db(std::pow(lp2(80, flat.x()[0]), 2) * shelf(50, 3.0, flat.x()[0]) / n0) + 75.0, 1e-9);
}

TEST(target_curves, empty_measurement_gives_empty_curves) {
    const AutoDetector detector(FS);
    const CCurve empty;
    speaker_info_t s;
    s.fx = 80;
    subwoofer_info_t w;
    w.fx = 80;
    // The room curves have non-zero shelves and tilt, so the empty case can't pass just because
    // there is nothing to apply. The first x, which can set the start of the tilt, doesn't exist
    // here.
    EXPECT_TRUE(detector.MakeTarget(empty, s, 75, advanced_room_curve_t{50, 3, 200, 2, 100, 1}).empty());
    EXPECT_TRUE(detector.MakeTarget(empty, w, 75, advanced_room_curve_t{50, 3, 200, 2, 100, 1}).empty());
    EXPECT_TRUE(detector.ApplyBassManagerToMeasured(empty, s, 75, {}).empty());
    EXPECT_TRUE(detector.ApplyBassManagerToMeasured(empty, w, 75, {}).empty());
}

TEST(target_curves, equalisation_bands) {
    const AutoDetector detector(FS);
    speaker_info_t s;
    s.fx = 80;
    s.high_pass_order = speaker_info_t::small;
    s.max_eq_fs = 16000;
    // 80 / sqrt(2) is 56.57, and the whole number 57 is expected; the top is max_eq_fs. In the
    // next check the narrower first range wins at both ends.
    EXPECT_EQ(detector.optimal_eq_range(s, {20, 20000}, {15, 20000}), (frequency_range_t{57, 16000}));
    EXPECT_EQ(detector.optimal_eq_range(s, {100, 12000}, {15, 20000}), (frequency_range_t{100, 12000}));

    subwoofer_info_t w;
    w.fx = 80;
    w.min_eq_freq = 10;
    const auto band = detector.optimal_eq_range(w, {0, 1000}, {0, 1000});
    // These equal 15 / 2^0.25 and 160 * sqrt(2): the band comes out as if min_eq_freq were at
    // least 15 and fx at least 160. The 30 and 200 set below are used as they are.
    EXPECT_DOUBLE_EQ(band.first, 12.613446228805719);
    EXPECT_DOUBLE_EQ(band.second, 226.27416997969522);
    w.fx = 200;
    w.min_eq_freq = 30;
    const auto wide = detector.optimal_eq_range(w, {0, 1000}, {0, 1000});
    EXPECT_DOUBLE_EQ(wide.first, 30 / std::pow(2.0, 0.25));
    EXPECT_DOUBLE_EQ(wide.second, 200 * std::sqrt(2.0));
    // The lower end of 25.2 Hz lies above both range starts and stays, while the upper end of
    // 282.8 Hz is cut to 100.
    EXPECT_EQ(detector.optimal_eq_range(w, {0, 100}, {20, 1000}), (frequency_range_t{30 / std::pow(2.0, 0.25), 100}));
}

}  // namespace
}  // namespace qor
