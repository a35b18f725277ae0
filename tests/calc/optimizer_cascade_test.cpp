// Work on finished cascades: rate change, equaliser curve, read-out and load; and the numerical
// helpers the fit stands on.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/householder_qr.h"
#include "calc/optimizer/optimizer.h"
#include "calc/optimizer/section_math.h"
#include "support/rooms/synthetic_room.h"
#include "support/simd_levels.h"

namespace {

using namespace qor;
using namespace qor::optimizer_detail;
using qor::test::peak;

// Complex pair of a normalised polynomial x0 + x1 z^-1 + x2 z^-2, as (f0 in Hz, Q) at rate fs.
std::pair<double, double> f0_and_q(double x0, double x1, double x2, double fs) {
    // Dividing by x0 lets the same helper take numerators, whose leading coefficient need not be
    // 1. natural_of() gives w0 in radians per sample, hence the factor fs / TWO_PI.
    const auto nat = natural_of(x1 / x0, x2 / x0);
    return {nat.w0 * fs / TWO_PI, nat.q};
}

double dc_value(const channel_equalization_t& eq) {
    double v = eq.gain;
    // At zero frequency z is 1, so each polynomial is just the sum of its coefficients.
    for (const auto& s : eq.biquads) v *= (s.b0 + s.b1 + s.b2) / (1.0 + s.a1 + s.a2);
    return v;
}

// Roots of z^2 + c1 z + c2, the larger first; callers rely on that order when they pair roots with
// expected values. A complex pair would give NaN and fail the comparisons.
std::pair<double, double> real_roots(double x0, double x1, double x2) {
    const double c1 = x1 / x0, c2 = x2 / x0;
    const double sq = std::sqrt(c1 * c1 - 4.0 * c2);
    return {(-c1 + sq) / 2.0, (-c1 - sq) / 2.0};
}

// The order of the sections matters to the tests: 0 and 2 are resonances that survive every rate
// used, 1 is the one too high for 32 kHz, and 3 has real roots only.
channel_equalization_t design_at_192k() {
    constexpr double fs = 192000.0;
    channel_equalization_t eq;
    eq.gain = 0.8;
    eq.biquads.push_back(qor::test::peaking_section({100.0, -6.0, 4.0}, fs));
    eq.biquads.push_back(qor::test::peaking_section({20000.0, 3.0, 2.0}, fs));  // above 16 kHz
    eq.biquads.push_back(qor::test::peaking_section({1000.0, 4.0, 2.0}, fs));
    // Real roots in both polynomials: zeros at 0.9 and -0.5, poles at 0.95 and 0.3, scaled.
    eq.biquads.push_back(biquad{1.5, 1.5 * -(0.9 - 0.5), 1.5 * (0.9 * -0.5), -(0.95 + 0.3), 0.95 * 0.3});
    return eq;
}

TEST(optimizer_rate_change, same_rate_changes_nothing) {
    Optimizer opt(48000.0);
    const channel_equalization_t eq = design_at_192k();
    opt.set_eq(eq);
    opt.SetFS(48000.0);
    // Compared exactly afterwards: a remapping to the same rate would leave rounding errors and
    // could rescale the sections, so this call has to leave the cascade alone.
    EXPECT_EQ(opt.ChangeFS(48000.0), 0u);
    const auto out = opt.get_eq();
    EXPECT_EQ(out.gain, eq.gain);
    for (std::size_t i = 0; i < eq.biquads.size(); ++i) EXPECT_EQ(out.biquads[i], eq.biquads[i]);
}

struct rate_case {
    const char* what;
    double fs_new;
    // The count ChangeFS() is expected to return: sections that have no place below the new
    // Nyquist frequency.
    std::size_t dropped;
};

TEST(optimizer_rate_change, keeps_f0_q_prewarped_real_roots_and_the_dc_value) {
    const rate_case cases[] = {{"192 kHz to 48 kHz", 48000.0, 0}, {"192 kHz to 32 kHz", 32000.0, 1},
                               {"192 kHz to 96 kHz", 96000.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double fs = 192000.0;
        const channel_equalization_t eq = design_at_192k();
        Optimizer opt(fs);
        opt.set_eq(eq);
        EXPECT_EQ(opt.ChangeFS(c.fs_new), c.dropped);
        const channel_equalization_t out = opt.get_eq();
        // A dropped section stays in the list as a pass-through, so indices still match between
        // the old and the new cascade.
        ASSERT_EQ(out.biquads.size(), eq.biquads.size());

        // The DC value of the whole cascade, gain included.
        EXPECT_NEAR(dc_value(out), dc_value(eq), 1e-9 * std::fabs(dc_value(eq)));

        // Only the resonances that are kept at all three rates; section 1 may be dropped and
        // section 3 has no complex pair, so both are checked separately below.
        for (std::size_t i : {0u, 2u}) {
            SCOPED_TRACE(i);
            const auto& a = eq.biquads[i];
            const auto& b = out.biquads[i];
            const auto poles_old = f0_and_q(1.0, a.a1, a.a2, fs);
            const auto poles_new = f0_and_q(1.0, b.a1, b.a2, c.fs_new);
            EXPECT_NEAR(poles_new.first, poles_old.first, 1e-9 * poles_old.first);
            EXPECT_NEAR(poles_new.second, poles_old.second, 1e-9 * poles_old.second);
            const auto zeros_old = f0_and_q(a.b0, a.b1, a.b2, fs);
            const auto zeros_new = f0_and_q(b.b0, b.b1, b.b2, c.fs_new);
            EXPECT_NEAR(zeros_new.first, zeros_old.first, 1e-9 * zeros_old.first);
            EXPECT_NEAR(zeros_new.second, zeros_old.second, 1e-9 * zeros_old.second);
            // Conversion scales these sections so that their largest feedforward coefficient is 2.
            // A section's own gain may therefore change, which is why the DC value is compared
            // over the whole cascade.
            EXPECT_NEAR(std::max({std::fabs(b.b0), std::fabs(b.b1), std::fabs(b.b2)}), 2.0, 1e-12);
        }

        // Real roots keep their sign and prewarped frequency.
        const auto prewarped = [&](double r) {
            // A root r decays like exp(-2 pi f / fs), which gives it a frequency f; the next line
            // keeps fs * tan(pi f / fs) equal at both rates. For r = 0.9 at 192 kHz, f is about
            // 3220 Hz; at 48 kHz it becomes about 3176 Hz and the root about 0.66.
            const double f = -std::log(std::fabs(r)) * fs / TWO_PI;
            const double f_new = c.fs_new / PI * std::atan(fs / c.fs_new * std::tan(PI * f / fs));
            // The logarithm above used the magnitude only, so the sign is put back here; the zero
            // at -0.5 needs it.
            return std::copysign(std::exp(-TWO_PI * f_new / c.fs_new), r);
        };
        const biquad& real_out = out.biquads[3];
        // The mapping keeps signs and the order of the two positive poles, so first and second
        // still match the roots the design was built from.
        const auto zeros = real_roots(real_out.b0, real_out.b1, real_out.b2);
        EXPECT_NEAR(zeros.first, prewarped(0.9), 1e-12);
        EXPECT_NEAR(zeros.second, prewarped(-0.5), 1e-12);
        const auto poles = real_roots(1.0, real_out.a1, real_out.a2);
        EXPECT_NEAR(poles.first, prewarped(0.95), 1e-12);
        EXPECT_NEAR(poles.second, prewarped(0.3), 1e-12);

        // A resonance at or above the new Nyquist frequency cannot be mapped: pass-through.
        if (c.dropped != 0) {
            EXPECT_EQ(out.biquads[1], (biquad{1.0, 0.0, 0.0, 0.0, 0.0}));
        } else {
            const auto p = f0_and_q(1.0, out.biquads[1].a1, out.biquads[1].a2, c.fs_new);
            EXPECT_NEAR(p.first, 20000.0, 1.0);
        }
    }
}

TEST(optimizer_rate_change, dropped_last_section_moves_its_dc_value_into_the_gain) {
    channel_equalization_t eq;
    eq.gain = 1.25;
    eq.biquads.push_back(qor::test::peaking_section({18000.0, -5.0, 3.0}, 96000.0));
    Optimizer opt(96000.0);
    opt.set_eq(eq);
    // 18 kHz lies above the new Nyquist frequency of 16 kHz. No other section is left to take over
    // the lost DC value, so the gain alone has to carry it.
    EXPECT_EQ(opt.ChangeFS(32000.0), 1u);
    const auto out = opt.get_eq();
    EXPECT_EQ(out.biquads[0], (biquad{1.0, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_NEAR(out.gain, dc_value(eq), 1e-12);
}

TEST(optimizer_rate_change, pass_through_sections_stay_finite) {
    channel_equalization_t eq;
    eq.gain = 2.0;
    eq.biquads.resize(3);  // pass-through: both polynomials have a double root at 0
    Optimizer opt(48000.0);
    opt.set_eq(eq);
    // A root at 0 has no finite logarithm, so mapping it like the other real roots would bring in
    // infinities; it has to stay at exactly 0.
    EXPECT_EQ(opt.ChangeFS(44100.0), 0u);
    const auto out = opt.get_eq();
    for (const auto& s : out.biquads) {
        // b0 need not remain 1, since a section may be rescaled; the product of gain and sections
        // is held to 2 at the end.
        EXPECT_TRUE(std::isfinite(s.b0));
        EXPECT_EQ(s.b1, 0.0);
        EXPECT_EQ(s.b2, 0.0);
        EXPECT_EQ(s.a1, 0.0);
        EXPECT_EQ(s.a2, 0.0);
    }
    EXPECT_NEAR(dc_value(out), 2.0, 1e-12);
}

TEST(optimizer_rate_change, each_call_converts_from_the_current_rate) {
    const channel_equalization_t eq = design_at_192k();
    Optimizer opt(192000.0);
    opt.set_eq(eq);
    opt.ChangeFS(96000.0);
    // Starts from 96 kHz, the rate the previous call left behind, not from the rate given to the
    // constructor.
    opt.ChangeFS(48000.0);
    const auto twice = opt.get_eq();
    opt.set_eq(eq);
    // Loading a cascade does not set the rate. Without this line the optimizer would still be at
    // 48 kHz and the next ChangeFS() would do nothing.
    opt.SetFS(192000.0);
    opt.ChangeFS(48000.0);
    const auto once = opt.get_eq();
    const auto p_twice = f0_and_q(1.0, twice.biquads[2].a1, twice.biquads[2].a2, 48000.0);
    const auto p_once = f0_and_q(1.0, once.biquads[2].a1, once.biquads[2].a2, 48000.0);
    EXPECT_NEAR(p_twice.first, p_once.first, 1e-6);
    EXPECT_NEAR(dc_value(twice), dc_value(once), 1e-9);
}

TEST(optimizer_eq, set_eq_then_get_eq_returns_the_same_cascade_and_gain) {
    // Some feedforward coefficients here do not have 2 as their largest value, so the exact
    // comparison also shows that loading and reading apply no scaling.
    const channel_equalization_t eq = design_at_192k();
    Optimizer opt(192000.0);
    opt.set_eq(eq);
    const auto out = opt.get_eq();
    EXPECT_EQ(out.gain, eq.gain);
    ASSERT_EQ(out.biquads.size(), eq.biquads.size());
    for (std::size_t i = 0; i < eq.biquads.size(); ++i) EXPECT_EQ(out.biquads[i], eq.biquads[i]);
}

TEST(optimizer_eq, set_num_biquads_resets_to_pass_through) {
    Optimizer opt(48000.0);
    opt.set_eq(design_at_192k());
    // The four loaded sections are replaced, not cut down to the first two.
    opt.SetNumBiquads(2);
    const auto out = opt.get_eq();
    ASSERT_EQ(out.biquads.size(), 2u);
    for (const auto& s : out.biquads) EXPECT_EQ(s, biquad{});
}

TEST(optimizer_eq, equalizing_curve_is_the_gain_times_the_cascade_on_a_log_grid) {
    const double fs = 48000.0;
    channel_equalization_t eq;
    eq.gain = 0.5;
    eq.biquads.push_back(qor::test::peaking_section({1000.0, 6.0, 2.0}, fs));
    eq.biquads.push_back(qor::test::peaking_section({80.0, -4.0, 5.0}, fs));
    Optimizer opt(fs);
    opt.set_eq(eq);
    CCurve c = opt.get_equalizing_curve();
    ASSERT_EQ(c.size(), 2048u);
    EXPECT_EQ(c.format(), CVECT_POLAR);
    // Zero has no place on a logarithmic axis, so the first point is set apart for DC and the
    // spacing starts at 5 Hz.
    EXPECT_EQ(c.x()[0], 0.0);
    EXPECT_EQ(c.x()[1], 5.0);
    EXPECT_LT(c.x()[2047], fs / 2.0);
    // About 2046 steps from 5 Hz to 24 kHz make each step some 0.41 percent, so 0.5 percent (120
    // Hz) leaves room for a last point one step below Nyquist.
    EXPECT_NEAR(c.x()[2047], fs / 2.0, fs / 2.0 * 0.005);
    for (std::size_t i = 0; i < 2048; i += 97) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.a()[i], qor::test::cascade_magnitude(eq, c.x()[i], fs), 1e-9);
        EXPECT_EQ(c.b()[i], 0.0);
    }
}

// ---- numerical helpers ---------------------------------------------------------------------

TEST(optimizer_section_math, matched_mapping_round_trips) {
    // Frequencies are in radians per sample and stay below pi. Every Q is above 0.5, the limit
    // under which the roots would be real and is_complex_pair() false.
    for (double w0 : {0.001, 0.05, 0.7, 2.5}) {
        for (double q : {0.6, 1.0, 4.0, 16.0}) {
            const auto p = matched_pair(w0, q);
            ASSERT_TRUE(is_complex_pair(p.c1, p.c2));
            const auto n = natural_of(p.c1, p.c2);
            EXPECT_NEAR(n.w0, w0, 1e-9 * w0);
            // Looser than for w0: with a low frequency and a high Q the roots crowd close to 1,
            // and the small distance that determines Q loses digits to rounding.
            EXPECT_NEAR(n.q, q, 1e-7 * q);
        }
    }
}

TEST(optimizer_section_math, reflection_moves_roots_inside_and_keeps_the_leading_coefficient) {
    struct reflect_case {
        const char* what;
        double a, c1, c2;
        bool changes;
    };
    // The polynomial is a z^2 + c1 z + c2. In the third row the root 2 moves to 1/2 beside the 0.5
    // already there, giving c1 = -1 and c2 = 0.25. In the fourth, 3 and -1.5 become 1/3 and -2/3
    // while a stays 2. A root exactly on the circle counts as inside.
    const reflect_case cases[] = {
        {"complex inside", 1.0, -1.2, 0.81, false},
        {"complex outside", 1.0, -2.4, 1.44 * 1.21, true},
        {"real, one outside", 1.0, -(2.0 + 0.5), 2.0 * 0.5, true},
        {"real, both outside", 2.0, 2.0 * -(3.0 - 1.5), 2.0 * (3.0 * -1.5), true},
        {"on the circle", 1.0, -2.0 * std::cos(0.3), 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // reflect_inside() changes its arguments in place; the originals stay in c for the
        // magnitude comparison.
        double c1 = c.c1, c2 = c.c2;
        EXPECT_EQ(reflect_inside(c.a, c1, c2), c.changes);
        // A complex square root lets the same two checks serve real roots and complex pairs.
        const std::complex<double> disc = std::sqrt(std::complex<double>(c1 * c1 - 4.0 * c.a * c2));
        EXPECT_LE(std::abs((-c1 + disc) / (2.0 * c.a)), 1.0 + 1e-12);
        EXPECT_LE(std::abs((-c1 - disc) / (2.0 * c.a)), 1.0 + 1e-12);
        // Only a constant factor changes in the magnitude response.
        const auto mag = [&](double x1, double x2, double w) {
            return std::abs(c.a + x1 * std::polar(1.0, -w) + x2 * std::polar(1.0, -2.0 * w));
        };
        // The factor is taken at one frequency and must hold at the others; moving the root 2 to
        // 1/2 gives 0.5 everywhere. None of the frequencies is 0.3, where the case on the circle
        // has a zero and the ratio would be 0 / 0.
        const double k = mag(c1, c2, 0.4) / mag(c.c1, c.c2, 0.4);
        for (double w : {0.1, 1.0, 2.0, 3.0}) EXPECT_NEAR(mag(c1, c2, w) / mag(c.c1, c.c2, w), k, 1e-9 * k);
    }
}

TEST(optimizer_section_math, q_limit_divisor_by_frequency) {
    // The expected values follow 40 / f held between 1 and 4: 20 Hz gives 2, while 5 Hz would give
    // 8 and is held to 4.
    EXPECT_EQ(q_limit_divisor(5.0), 4.0);
    EXPECT_EQ(q_limit_divisor(10.0), 4.0);
    EXPECT_EQ(q_limit_divisor(20.0), 2.0);
    EXPECT_EQ(q_limit_divisor(40.0), 1.0);
    EXPECT_EQ(q_limit_divisor(1000.0), 1.0);
}

TEST(optimizer_householder, solves_a_dense_system_and_refuses_a_singular_one) {
    constexpr std::size_t n = 6;
    std::vector<double> a(n * n), b(n, 0.0), x(n), c(n), d(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = 0.5 * static_cast<double>(i) - 1.0;
        // The 1 added on the diagonal keeps the system well conditioned, so the solution can be
        // held to 1e-12.
        for (std::size_t j = 0; j < n; ++j) a[i * n + j] = 1.0 / (1.0 + static_cast<double>(i + j)) + (i == j ? 1.0 : 0.0);
    }
    // A non-symmetric matrix, stored column by column.
    for (std::size_t i = 0; i < n; ++i) a[i * n + (i + 1) % n] += 0.3;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) b[i] += a[j * n + i] * x[j];
    // The right-hand side is built from a known x, and the solver overwrites b with the solution.
    // As the matrix is not symmetric, mixing up rows and columns would give a different answer.
    ASSERT_TRUE(householder_solve(a.data(), n, c.data(), d.data(), b.data()));
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);

    std::vector<double> singular(n * n, 0.0);
    // Column 1 is all ones and the rest are zero, so the rank is 1 and there is no unique solution
    // to return.
    for (std::size_t i = 0; i < n; ++i) singular[1 * n + i] = 1.0;  // one non-zero column only
    std::vector<double> rhs(n, 1.0);
    EXPECT_FALSE(householder_solve(singular.data(), n, c.data(), d.data(), rhs.data()));
}

// The right-hand side carried along as the last column gives the same bits as applying the
// reflections to it afterwards, at every vector width, for sizes that leave every tail some work.
TEST(optimizer_householder, right_hand_side_as_a_column_gives_the_same_bits) {
    for (std::size_t n : {1u, 3u, 8u, 13u, 20u, 60u}) {
        std::vector<double> a(n * n), b(n), ab(n * (n + 1));
        for (std::size_t i = 0; i < n; ++i) {
            b[i] = std::sin(1.0 + static_cast<double>(i));
            for (std::size_t j = 0; j <= i; ++j) {
                const double v = std::cos(0.7 * static_cast<double>(i * n + j)) + (i == j ? 2.0 : 0.0);
                // Symmetric on purpose: rows and columns read the same, so the matrix does not
                // depend on the storage order.
                a[i * n + j] = a[j * n + i] = v;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Each row of ab is n + 1 long, with the right-hand side in its last place, so its
            // stride differs from that of a.
            for (std::size_t j = 0; j < n; ++j) ab[i * (n + 1) + j] = a[i * n + j];
            ab[i * (n + 1) + n] = b[i];
        }
        for (simd::level level : test::machine_simd_levels()) {
            const test::simd_level_limit limit(level);
            // Fresh copies for every level, as the solvers work in place. x1 goes in as the
            // right-hand side and comes out as the solution, while x2 is output only because its
            // right-hand side travels inside a2.
            std::vector<double> a1 = a, x1 = b, a2 = ab, x2(n), c(n), d(n);
            ASSERT_TRUE(householder_solve_row_major(a1.data(), n, c.data(), d.data(), x1.data()));
            ASSERT_TRUE(householder_solve_augmented(a2.data(), n, c.data(), d.data(), x2.data()));
            // Both solutions come from the same level; results of different levels are not
            // compared with each other here.
            EXPECT_TRUE(test::same_bits(x1, x2)) << n << " unknowns, level " << static_cast<int>(level);
        }
    }
}

}  // namespace
