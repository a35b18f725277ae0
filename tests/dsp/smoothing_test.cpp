/*
 * Checks fractional-octave smoothing of a spectrum against a slow reference written from the
 * definitions. A kernel table gives weights over the ratio to the centre frequency; reference_at
 * sums the input with it around one centre, and compare_with_reference does so for the output
 * points of Smooth where the window is dense enough for direct sums. The remaining tests cover the
 * output grid, a flat spectrum and the mode that keeps the input grid.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/curve.h"
#include "dsp/dsp_engine.h"

namespace {

using namespace qor;

// The kernels written out from their definitions: abscissae (ratios to the centre frequency)
// and weights, 1001 entries.
struct reference_kernel {
    std::array<double, 1001> r, w;
};

// The ratios run from 1 - J2 to 1 + J2, reached at entry 999, with entry 1000 one step beyond. For
// a width of 1/6 octave J2 is about 0.205. J2 must stay below 1, or the power gets a negative
// base, which limits the width to about 0.8 octave.
reference_kernel exponential(double width) {
    reference_kernel k;
    const double J = 0.25 * 1.07 * (std::pow(2.0, width / 2) - std::pow(2.0, -width / 2));
    const double J2 = 6.6383 * J;
    for (int i = 0; i <= 1000; ++i) {
        k.r[i] = (1 - J2) * std::pow((1 + J2) / (1 - J2), i / 999.0);
        const double K = std::fabs(k.r[i] - 1) / J;
        k.w[i] = (1 + K) * std::exp(-K);
    }
    return k;
}

// The ratios run from 2^(-1 - width/2) to 2^(1 + width/2), again reached at entry 999. At r = 1,
// re is 0 and im is -d^3, so the weight at the centre is 1.
reference_kernel band_pass(double width) {
    reference_kernel k;
    const double d = std::pow(2.0, width / 2) - std::pow(2.0, -width / 2);
    for (int i = 0; i <= 1000; ++i) {
        const double r = 1 / (2 * std::sqrt(std::pow(2.0, width))) * std::pow(std::pow(4 * std::pow(2.0, width), 1 / 999.0), i);
        const double re = 1 - std::pow(r, 6) + (3 + 2 * d * d) * (std::pow(r, 4) - r * r);
        const double im = 2 * d * (std::pow(r, 5) + r) - (4 + d * d) * d * std::pow(r, 3);
        k.r[i] = r;
        k.w[i] = std::pow(d * r, 6) / (re * re + im * im);
    }
    return k;
}

// A spectrum with known structure: a magnitude ripple over log frequency and the phase of a
// delay, which wraps many times, on the grid of a 16384-point transform at 48 kHz.
CCurve structured_spectrum() {
    const std::size_t n = 8193;
    const double df = 48000.0 / 16384.0;
    std::vector<double> x(n), a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = static_cast<double>(i) * df;
        const double mag = 1.0 + 0.5 * std::sin(3.0 * std::log(f + 1.0)) + 0.2 * std::cos(f / 37.0);
        const double ph = -TWO_PI * f * 0.0002;
        x[i] = f;
        a[i] = mag * std::cos(ph);
        b[i] = mag * std::sin(ph);
    }
    return CCurve(n, CINDX_FREQUENCY, CVECT_RECT, a.data(), b.data(), x.data());
}

struct ref_point {
    bool averaged = false;
    double mag = 0, phase = 0;
};

// Direct weighted sums at centre M; only where the window holds more than 8 input points.
ref_point reference_at(const CCurve& in, const reference_kernel& k, double M) {
    const auto& x = in.x();
    const std::size_t n = x.size();
    const double H = std::max(x[0], k.r[0] * M), G = std::min(x[n - 1], k.r[1000] * M);
    std::size_t l = 0;
    while (l < n - 1 && x[l] < H) ++l;
    std::size_t hi = l;
    while (hi + 1 < n && x[hi + 1] < G) ++hi;
    ref_point p;
    if (hi - l <= 8) return p;
    // Narrow windows are interpolated instead: skip them too.
    std::size_t i = 1;
    while (i < n - 1 && x[i] < M) ++i;
    // On the grid of structured_spectrum the relative spacing at point i is 1 / i, so this drops
    // centres up to about the sixth point.
    if (1.0 / 6.0 <= (x[i] - x[i - 1]) / x[i]) return p;
    double T = 0, S = 0, Phi = 0;
    for (std::size_t j = l; j <= hi; ++j) {
        const double E = x[j] / M;
        // Finds the first entry above E and takes its weight without interpolating between
        // entries; beyond the table the weight is 0.
        int m = 1;
        while (m <= 1000 && !(k.r[m] > E)) ++m;
        const double wt = m <= 1000 ? k.w[m] : 0.0;
        const double re = in.a()[j], im = in.b()[j];
        const double P = re * re + im * im;
        double ph = std::fmod(std::atan2(im, re), TWO_PI);
        if (ph < 0) ph += TWO_PI;
        // Each phase is moved by whole turns to within PI of the running mean, so that 0.1 and 2
        // PI - 0.1 do not average to PI. The first point has no mean yet.
        if (S > 0) {
            const double mean = Phi / S;
            while (ph - mean > PI) ph -= TWO_PI;
            while (mean - ph > PI) ph += TWO_PI;
        }
        T += wt;
        Phi += ph * P * wt;
        S += P * wt;
    }
    p.averaged = true;
    // The magnitude is the root of the mean power, and the phase is weighted by power, so strong
    // points decide it.
    p.mag = std::sqrt(S / T);
    p.phase = Phi / S;
    return p;
}

void compare_with_reference(double oct, const reference_kernel& k) {
    const CCurve in = structured_spectrum();
    const CCurve out = in.Smooth(oct, 25, 5, 24000);
    ASSERT_EQ(out.format(), CVECT_POLAR);
    int compared = 0;
    for (std::size_t j = 0; j < out.size(); ++j) {
        const ref_point p = reference_at(in, k, out.x()[j]);
        if (!p.averaged) continue;
        ++compared;
        EXPECT_NEAR(out.a()[j], p.mag, 1e-9 * p.mag) << out.x()[j];
        // The two phases may differ by whole turns, which the remainder removes.
        EXPECT_NEAR(std::remainder(out.b()[j] - p.phase, TWO_PI), 0.0, 1e-9) << out.x()[j];
    }
    // About half of the 306 output points must have been compared, so that the skips cannot empty
    // the test.
    EXPECT_GT(compared, 150);
}

TEST(Smoothing, SixthOctaveMatchesDirectSumsWithTheExponentialKernel) { compare_with_reference(6, exponential(1.0 / 6)); }

TEST(Smoothing, OneOctaveMatchesDirectSumsWithTheBandPassKernel) { compare_with_reference(1, band_pass(1.0)); }

TEST(Smoothing, GridStartsAtTheSecondInputPointOrTheLowestFrequency) {
    const CCurve fine = structured_spectrum();  // x_1 = 2.93 Hz
    const CCurve a = fine.Smooth(6, 25, 5, 24000);
    EXPECT_DOUBLE_EQ(a.x()[0], 5.0);
    EXPECT_NEAR(a.x()[1] / a.x()[0], std::pow(2.0, 1.0 / 25), 1e-12);
    EXPECT_LE(a.x().back(), 24000.0);
    // log2(4800) * 25 is about 305.7, which gives 305 steps and 306 points.
    EXPECT_EQ(a.size(), static_cast<std::size_t>(std::log2(24000.0 / 5.0) * 25) + 1);

    std::vector<double> x{0, 10, 20, 40, 80, 160}, re(6, 1.0);
    const CCurve coarse(6, CINDX_FREQUENCY, CVECT_RECT, re.data(), nullptr, x.data());
    EXPECT_DOUBLE_EQ(coarse.Smooth(6, 25, 5, 24000).x()[0], 10.0);
}

TEST(Smoothing, FlatSpectrumStaysFlatInEveryRegime) {
    // Coarse at the bottom (spline samples), dense at the top (direct sums).
    std::vector<double> x, re, im;
    for (double f = 0; f <= 24000; f += 48000.0 / 65536.0 * 16) {
        x.push_back(f);
        re.push_back(0.0);
        im.push_back(2.0);
    }
    const CCurve flat(x.size(), CINDX_FREQUENCY, CVECT_RECT, re.data(), im.data(), x.data());
    for (double oct : {1.0, 3.0, 6.0, 24.0}) {
        const CCurve s = flat.Smooth(oct, 25, 5, 24000);
        for (std::size_t j = 0; j < s.size(); ++j) {
            EXPECT_NEAR(s.a()[j], 2.0, 1e-9) << oct << " " << s.x()[j];
            EXPECT_NEAR(s.b()[j], PI / 2, 1e-9) << oct << " " << s.x()[j];
        }
    }
}

TEST(Smoothing, SameGridKeepsThePoints) {
    const CCurve in = structured_spectrum();
    std::vector<double> a = in.a(), b = in.b(), x = in.x();
    const std::size_t m = CDSPEngine::smooth_mag_complex(x.size(), a, b, x, 0, 0, 1.0 / 6, 25, 5, 24000, true, true,
                                                         SMOOTH_FILT_FRACTIONAL_OCTAVE, SMOOTH_OUT_SAME_GRID);
    EXPECT_EQ(m, in.size());
    EXPECT_EQ(x, in.x());
    // The first point takes the smaller of its own unsmoothed magnitude and the smoothed magnitude
    // of the second point.
    EXPECT_EQ(a[0], std::min(std::hypot(in.a()[0], in.b()[0]), std::hypot(a[1], b[1])));
}

}  // namespace
