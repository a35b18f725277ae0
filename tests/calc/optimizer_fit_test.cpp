// Fits on synthetic rooms built from known filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <thread>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/optimizer.h"
#include "calc/optimizer/section_math.h"
#include "support/rooms/synthetic_room.h"

namespace {

using namespace qor;
using qor::optimizer_detail::is_complex_pair;
using qor::optimizer_detail::natural_of;
using qor::optimizer_detail::q_limit_divisor;
using qor::test::peak;

constexpr double FS = 48000.0;
constexpr double SQRT2 = 1.4142135623730951;

const std::vector<peak> ROOM_PEAKS{
    {45.0, -9.0, 5.0}, {72.0, 4.5, 4.0}, {130.0, -7.0, 6.0}, {260.0, 3.0, 3.0},
    {900.0, -4.0, 2.0}, {2500.0, 3.5, 2.5}, {6000.0, -3.0, 1.5},
};

struct fit_setup {
    std::size_t sections = 10;
    Optimizer::ExtraOptimizeData extra{};
    double f_lo = 40.0;
    double f_hi = 16000.0;
    std::vector<peak> peaks = ROOM_PEAKS;
    double f_hp = 25.0;     // the speaker's roll-offs outside the band
    double f_lp = 18000.0;
    double points_per_octave = 50.0;
};

struct fit_result {
    std::pair<double, double> errors;
    channel_equalization_t eq;
    std::vector<double> best;
    CCurve final_target;
    std::vector<COptimizer::placed_section> placed;
    bool from_cycle = false;
    double q_max = 0.0;
};

fit_result run_fit(const fit_setup& setup) {
    const auto x = qor::test::log_axis(5.0, 24000.0, setup.points_per_octave);
    CCurve measured = qor::test::measured_room(x, setup.peaks, FS, setup.f_hp, setup.f_lp);
    Optimizer opt(FS);
    opt.SetNumBiquads(setup.sections);
    opt.SetTarget(qor::test::flat_curve(x));
    fit_result r;
    opt.impl().set_placement_log(&r.placed);
    r.errors = opt.Optimize(measured, setup.f_lo, setup.f_hi, setup.extra);
    r.eq = opt.get_eq();
    r.best = opt.impl().best_parameters();
    r.final_target = opt.get_final_target_curve();
    r.from_cycle = opt.impl().best_from_settled_cycle();
    r.q_max = opt.impl().last_q_max();
    return r;
}


double max_root_magnitude(double a, double c1, double c2) {
    const std::complex<double> disc = std::sqrt(std::complex<double>(c1 * c1 - 4.0 * a * c2, 0.0));
    return std::max(std::abs((-c1 + disc) / (2.0 * a)), std::abs((-c1 - disc) / (2.0 * a)));
}

void check_follows_the_final_target_within_one_db_over_the_band(const fit_result& r) {
    ASSERT_EQ(r.final_target.format(), CVECT_DB_POLAR);
    const double f_a = 40.0 * SQRT2;
    const double f_s = 16000.0 / std::sqrt(2.0 - (16000.0 - 5000.0) / 30000.0);
    std::size_t checked = 0;
    double worst = 0.0;
    for (std::size_t i = 0; i < r.final_target.size(); ++i) {
        const double f = r.final_target.x()[i];
        if (f < f_a || f > f_s) continue;
        const double model_db = 20.0 * std::log10(qor::test::cascade_magnitude(r.eq, f, FS));
        worst = std::max(worst, std::fabs(model_db - r.final_target.a()[i]));
        ++checked;
    }
    EXPECT_GT(checked, 170u);
    EXPECT_LE(worst, 1.0);
}

void check_final_error_is_far_below_the_gain_only_error(const fit_result& r) {
    EXPECT_GT(r.errors.first, 0.0);
    EXPECT_LT(r.errors.second, 0.02 * r.errors.first);
}

void check_result_has_every_section_with_roots_inside_or_on_the_unit_circle(const fit_result& r) {
    ASSERT_EQ(r.eq.biquads.size(), 10u);
    ASSERT_EQ(r.best.size(), 40u);
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(max_root_magnitude(1.0, r.best[4 * k], r.best[4 * k + 1]), 1.0 + 1e-12);
        EXPECT_LE(max_root_magnitude(1.0, r.best[4 * k + 2], r.best[4 * k + 3]), 1.0 + 1e-12);
        const biquad& s = r.eq.biquads[k];
        EXPECT_LE(max_root_magnitude(s.b0, s.b1, s.b2), 1.0 + 1e-9);
        EXPECT_LE(max_root_magnitude(1.0, s.a1, s.a2), 1.0 + 1e-12);
    }
}

void check_placed_sections_respect_the_frequency_dependent_q_limit(const fit_result& r) {
    ASSERT_GE(r.placed.size(), 10u);
    for (const auto& p : r.placed) {
        SCOPED_TRACE(p.f_hz);
        EXPECT_DOUBLE_EQ(p.q_lim, 16.0 / q_limit_divisor(p.f_hz));
        EXPECT_LE(p.pole_q, std::max(p.q_lim, 0.5));
        EXPECT_LE(p.zero_q, std::max(p.q_lim, 0.5));
        EXPECT_GE(p.pole_q, 0.5);
        EXPECT_GE(p.zero_q, 0.5);
        EXPECT_LE(std::fabs(20.0 * std::log10(p.gain)), 12.0 + 1e-9);
    }
}

void check_best_set_from_a_settled_cycle_respects_qmax_over_d(const fit_result& r) {
    ASSERT_TRUE(r.from_cycle);
    for (std::size_t k = 0; k < 10; ++k) {
        const double p1 = r.best[4 * k + 2], p2 = r.best[4 * k + 3];
        if (!is_complex_pair(p1, p2)) continue;
        const auto nat = natural_of(p1, p2);
        const double f0 = nat.w0 * FS / TWO_PI;
        SCOPED_TRACE(f0);
        EXPECT_LE(nat.q, 16.0 / q_limit_divisor(f0) * (1.0 + 1e-9));
    }
}

// The ordering and scaling step keeps the response and gives a fixed-point DSP headroom.
void check_ordered_cascade_keeps_the_fitted_response_with_bounded_partial_products(const fit_result& r) {
    // The response of the best set with the least-squares gain, as the fit left it.
    channel_equalization_t fitted;
    fitted.gain = 1.0;
    for (std::size_t k = 0; k < 10; ++k)
        fitted.biquads.push_back({1.0, r.best[4 * k], r.best[4 * k + 1], r.best[4 * k + 2], r.best[4 * k + 3]});
    // Its gain is the least-squares gain over the grid; compare shapes at a reference point.
    const double ratio = qor::test::cascade_magnitude(r.eq, 1000.0, FS) / qor::test::cascade_magnitude(fitted, 1000.0, FS);
    for (double f : {20.0, 63.0, 130.0, 700.0, 2500.0, 9000.0, 20000.0}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(qor::test::cascade_magnitude(r.eq, f, FS) / qor::test::cascade_magnitude(fitted, f, FS), ratio,
                    1e-9 * ratio);
    }

    // Partial products on the ordering grid.
    std::vector<double> w(1024);
    w[0] = 0.0;
    w[1] = TWO_PI * 5.0 / FS;
    for (std::size_t i = 2; i < 1023; ++i) w[i] = w[i - 1] * std::pow(FS / 10.0, 1.0 / 1021.0);
    w[1023] = PI;
    std::vector<double> running(1024, 1.0);
    for (std::size_t k = 0; k < r.eq.biquads.size(); ++k) {
        SCOPED_TRACE(k);
        const biquad& s = r.eq.biquads[k];
        EXPECT_LE(std::max({std::fabs(s.b0), std::fabs(s.b1), std::fabs(s.b2)}), 2.0 + 1e-12);
        double peak_level = 0.0;
        for (std::size_t i = 0; i < 1024; ++i) {
            running[i] *= std::abs(qor::test::section_response(s, w[i] * FS / TWO_PI, FS));
            peak_level = std::max(peak_level, running[i]);
        }
        EXPECT_LE(peak_level, 1.0 + 1e-9);
    }
}

// How badly a section's numerator suits its denominator: sqrt(max |H| / min |H|) over the ordering
// grid and at the poles' angle. A zero pair that sits on its own pole pair gives a gentle peak or
// dip; zeros put with another frequency's poles give a section with a peak and a dip far apart.
double pairing_cost(const biquad& s) {
    std::vector<double> w(1024);
    w[0] = 0.0;
    w[1] = TWO_PI * 5.0 / FS;
    for (std::size_t i = 2; i < 1023; ++i) w[i] = w[i - 1] * std::pow(FS / 10.0, 1.0 / 1021.0);
    w[1023] = PI;
    double angle = 0.0;
    if (is_complex_pair(s.a1, s.a2)) {
        angle = std::acos(std::clamp(s.a1 / (-2.0 * std::sqrt(s.a2)), -1.0, 1.0));
    } else {
        const double sq = std::sqrt(s.a1 * s.a1 - 4.0 * s.a2);
        const double r_plus = (-s.a1 + sq) / 2.0, r_minus = (-s.a1 - sq) / 2.0;
        angle = (std::fabs(r_plus) >= std::fabs(r_minus) ? r_plus : r_minus) >= 0.0 ? 0.0 : PI;
    }
    w.push_back(angle);
    double hi = 0.0, lo = 1e300;
    for (const double wi : w) {
        const double m = std::abs(qor::test::section_response(s, wi * FS / TWO_PI, FS));
        hi = std::max(hi, m);
        lo = std::min(lo, m);
    }
    return std::sqrt(hi / lo);
}

// The fit's rows are in no useful order; ordering sorts the poles by radius, which tears zeros
// from their poles, and its search pairs them again: the exported sections are paired as well as
// the fit's own rows were, far better than the radius order alone.
TEST(optimizer_fit, exported_sections_pair_each_zero_pair_with_fitting_poles) {
    struct ordering_case {
        const char* what;
        std::size_t sections;
        std::vector<peak> peaks;
    };
    const ordering_case cases[] = {
        {"cuts only", 5, {{90.0, -9.0, 6.0}, {400.0, -4.0, 2.0}, {2200.0, -7.0, 3.0}, {8000.0, -3.0, 2.0}}},
        {"cuts and boosts", 4, {{80.0, -8.0, 4.0}, {400.0, 3.0, 2.0}, {3000.0, -5.0, 3.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fit_setup setup;
        setup.sections = c.sections;
        setup.peaks = c.peaks;
        setup.points_per_octave = 25.0;
        const fit_result r = run_fit(setup);
        ASSERT_EQ(r.eq.biquads.size(), c.sections);
        double own = 0.0, radius_order = 0.0, exported = 0.0;
        std::vector<std::size_t> by_radius(c.sections);
        auto radius = [&](std::size_t k) {
            const double p1 = r.best[4 * k + 2], p2 = r.best[4 * k + 3];
            return is_complex_pair(p1, p2) ? std::sqrt(p2) : max_root_magnitude(1.0, p1, p2);
        };
        for (std::size_t k = 0; k < c.sections; ++k) {
            own += pairing_cost({1.0, r.best[4 * k], r.best[4 * k + 1], r.best[4 * k + 2], r.best[4 * k + 3]});
            by_radius[k] = k;
        }
        std::stable_sort(by_radius.begin(), by_radius.end(), [&](auto a, auto b) { return radius(a) < radius(b); });
        for (std::size_t k = 0; k < c.sections; ++k) {
            const std::size_t d = by_radius[k];
            radius_order += pairing_cost({1.0, r.best[4 * k], r.best[4 * k + 1], r.best[4 * d + 2], r.best[4 * d + 3]});
        }
        for (const biquad& s : r.eq.biquads) exported += pairing_cost(s);
        EXPECT_GT(radius_order, 10.0 * own);
        EXPECT_LE(exported, own * (1.0 + 1e-6));
    }
}

// A room whose features lie outside the band on both sides (a boost below it, a broad cut and a
// peak at the very top) pulls sections out of the band, and pruning removes them during the
// fit. A pruned row's zeros that still lie in the band go to the row whose zeros sit nearest its
// poles, and the zeros near the poles leave with them; the refit then starts from a cascade
// that still holds the in-band zeros. This room's fit ends 1.5 times closer with that hand-over
// (4.3e-4 against 6.5e-4 without it). The path of such a fit is sensitive: nearby rooms can end
// either way, so the room is kept exactly as found.
TEST(optimizer_fit, pruned_rows_hand_their_zeros_on) {
    fit_setup setup;
    setup.sections = 4;
    setup.f_lo = 133.03959716182192;
    setup.f_hi = 14883.039597161822;
    setup.f_hp = 35.85122453650721;
    setup.f_lp = 12505.104142824446;
    setup.peaks = {{25780.940099991822, 6.3646601052872498, 4.3366521705958645},
                   {21919.593557493568, -4.1336690318150602, 0.7334477759975585},
                   {89.914142331469222, 6.2511329823758288, 3.462859540703441}};
    setup.points_per_octave = 25.0;
    const fit_result r = run_fit(setup);
    EXPECT_NEAR(r.errors.first, 3.19669, 1e-4);
    EXPECT_LT(r.errors.second, 5.3e-4);
}

// One ten-section fit of the reference room, checked from every side (a fit is the slow part).
TEST(optimizer_fit, reference_room) {
    fit_setup setup;
    setup.points_per_octave = 25.0;  // half the density of a real curve keeps the test quick
    const fit_result r = run_fit(setup);
    {
        SCOPED_TRACE("follows the final target within one db over the band");
        check_follows_the_final_target_within_one_db_over_the_band(r);
    }
    {
        SCOPED_TRACE("final error is far below the gain only error");
        check_final_error_is_far_below_the_gain_only_error(r);
    }
    {
        SCOPED_TRACE("result has every section with roots inside or on the unit circle");
        check_result_has_every_section_with_roots_inside_or_on_the_unit_circle(r);
    }
    {
        SCOPED_TRACE("placed sections respect the frequency dependent q limit");
        check_placed_sections_respect_the_frequency_dependent_q_limit(r);
    }
    {
        SCOPED_TRACE("best set from a settled cycle respects qmax over d");
        check_best_set_from_a_settled_cycle_respects_qmax_over_d(r);
    }
    {
        SCOPED_TRACE("ordered cascade keeps the fitted response with bounded partial products");
        check_ordered_cascade_keeps_the_fitted_response_with_bounded_partial_products(r);
    }
}

TEST(optimizer_fit, same_inputs_give_bit_identical_sections_on_any_thread) {
    fit_setup small;
    small.sections = 4;
    small.peaks = {{80.0, -8.0, 4.0}, {400.0, 3.0, 2.0}, {3000.0, -5.0, 3.0}};
    const fit_result first = run_fit(small);
    std::vector<fit_result> parallel(3);
    std::vector<std::thread> threads;
    for (auto& slot : parallel) threads.emplace_back([&slot, &small] { slot = run_fit(small); });
    for (auto& t : threads) t.join();
    for (const auto& other : parallel) {
        ASSERT_EQ(other.eq.biquads.size(), first.eq.biquads.size());
        EXPECT_EQ(std::memcmp(&other.eq.gain, &first.eq.gain, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(other.eq.biquads.data(), first.eq.biquads.data(), first.eq.biquads.size() * sizeof(biquad)),
                  0);
        EXPECT_EQ(std::memcmp(&other.errors, &first.errors, sizeof(first.errors)), 0);
    }
}

TEST(optimizer_fit, a_fit_without_sections_is_refused) {
    const auto x = qor::test::log_axis(5.0, 24000.0, 10.0);
    CCurve measured = qor::test::flat_curve(x);
    Optimizer opt(FS);
    opt.SetTarget(qor::test::flat_curve(x));
    EXPECT_THROW(opt.Optimize(measured, 40.0, 16000.0, {}), std::runtime_error);
    opt.SetNumBiquads(0);
    EXPECT_THROW(opt.Optimize(measured, 40.0, 16000.0, {}), std::runtime_error);
}

// A dip of 25 dB in the room needs more than 12 dB of boost, a peak of 25 dB more than 12 dB of cut:
// the first section is limited to 12 dB (the boost limit of the correction keeps the first case
// away, so only the cut is reachable from a room).
TEST(optimizer_fit, first_section_is_limited_to_12_db_of_cut) {
    fit_setup s;
    s.sections = 1;
    s.peaks = {{1000.0, -30.0, 3.0}};
    s.f_hp = 1.0;
    s.f_lp = 1e6;
    const fit_result r = run_fit(s);
    ASSERT_FALSE(r.placed.empty());
    EXPECT_DOUBLE_EQ(r.placed[0].gain, std::pow(10.0, -12.0 / 20.0));
    EXPECT_NEAR(r.placed[0].w0 * FS / TWO_PI, 1000.0, 1000.0 * 0.03);
}

TEST(optimizer_fit, low_frequency_sections_get_a_lower_q_limit) {
    struct q_case {
        const char* what;
        double f0;
        bool lower_q_limit;
        double expected_q_lim;
    };
    const q_case cases[] = {
        {"20 Hz", 20.0, false, 8.0},
        {"20 Hz, lower limit", 20.0, true, 6.4},
        {"80 Hz", 80.0, false, 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fit_setup s;
        s.sections = 1;
        s.f_lo = 15.0;
        s.peaks = {{c.f0, -10.0, 40.0}};  // a very narrow need: the Q estimate is far above the limit
        s.extra.lower_q_limit = c.lower_q_limit;
        s.f_hp = 1.0;
        s.f_lp = 1e6;
        const fit_result r = run_fit(s);
        EXPECT_DOUBLE_EQ(r.q_max, c.lower_q_limit ? 12.8 : 16.0);
        ASSERT_FALSE(r.placed.empty());
        const auto& p = r.placed[0];
        EXPECT_NEAR(p.f_hz, c.f0, c.f0 * 0.02);
        EXPECT_NEAR(p.q_lim, c.expected_q_lim, c.expected_q_lim * 0.03);
        EXPECT_DOUBLE_EQ(p.zero_q, p.q_lim);  // a cut: the zeros take the limit
    }
}

}  // namespace

namespace {

// The working curve's fades and limits, on a room that needs the same level everywhere.
TEST(optimizer_fit, working_curve_fades_and_limits_follow_the_flags) {
    struct shape_case {
        const char* what;
        double need;  // needed linear level inside the band
        Optimizer::ExtraOptimizeData extra;
        double below_band;   // expected level below f_lo / sqrt 2
        double in_low_fade;  // expected level at 45 Hz (between f_lo and f_lo * sqrt 2), < 0: faded
        double above_band;   // expected level from 20 kHz up
        double max_level;    // no point above it
    };
    const double l_hi_default = 1.0 + (0.5 - 1.0) * std::log(16000.0 / 5000.0) / std::log(4.0);
    const shape_case cases[] = {
        {"default", 0.5, {}, 1.0, -1.0, l_hi_default, 1.0},
        {"keep low end level", 0.5, {true, false, false, false, false}, 0.5, 0.5, l_hi_default, 1.0},
        {"keep high end level", 0.5, {false, true, false, false, false}, 1.0, -1.0, 0.5, 1.0},
        {"narrow low fade", 0.5, {false, false, true, false, false}, 1.0, 0.5, l_hi_default, 1.0},
        {"gain limit", 3.0, {}, 1.0, -1.0, -1.0, 1.9},
        {"lower gain limit", 3.0, {false, false, false, false, true}, 1.0, -1.0, -1.0, 1.34350288425444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto x = qor::test::log_axis(5.0, 24000.0, 25.0);
        const std::vector<double> measured_mag(x.size(), 1.0 / c.need);
        CCurve measured(x.size(), CINDX_FREQUENCY, CVECT_POLAR, measured_mag.data(), nullptr, x.data());
        Optimizer opt(FS);
        opt.SetNumBiquads(1);
        opt.SetTarget(qor::test::flat_curve(x));
        opt.Optimize(measured, 40.0, 16000.0, c.extra);
        CCurve w = opt.get_final_target_curve();
        ASSERT_EQ(w.format(), CVECT_DB_POLAR);
        w.ToPolar();
        double highest = 0.0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const double f = w.x()[i], m = w.a()[i];
            highest = std::max(highest, m);
            if (f < 40.0 / SQRT2) {
                EXPECT_NEAR(m, c.below_band, 1e-12) << f;
            }
            if (f >= 20000.0 && c.above_band > 0.0) {
                EXPECT_NEAR(m, c.above_band, 1e-12) << f;
            }
            if (f > 42.0 && f < 50.0) {
                if (c.in_low_fade > 0.0) {
                    EXPECT_NEAR(m, c.in_low_fade, 1e-12) << f;
                } else if (c.need < 1.0) {
                    EXPECT_GT(m, c.need + 0.01) << f;  // on its way from 1 down to the need
                    EXPECT_LT(m, 1.0) << f;
                }
            }
            if (f >= 60.0 && f <= 12000.0 && c.need < 1.0) {
                EXPECT_NEAR(m, c.need, 1e-12) << f;
            }
        }
        EXPECT_LE(highest, c.max_level + 1e-12);
        if (c.need > 1.0) {
            EXPECT_GT(highest, c.max_level * 0.95);
        }
    }
}

}  // namespace
