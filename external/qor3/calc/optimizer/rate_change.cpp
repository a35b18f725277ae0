// Re-expressing a finished cascade at another sample rate.

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/section_math.h"
#include "dsp/dsp_constants.h"

namespace qor {

namespace {

using optimizer_detail::is_complex_pair;
using optimizer_detail::matched_pair;
using optimizer_detail::natural_of;

// The old-to-new ratio of a polynomial's value at z = 1. A root at z = 1 leaves nothing to match
// there; the polynomial then keeps its scale (ratio 1).
double dc_ratio(double old_sum, double new_sum) {
    if (old_sum == 0.0 || new_sum == 0.0 || !std::isfinite(old_sum / new_sum)) return 1.0;
    return old_sum / new_sum;
}

// A real root keeps its sign and its prewarped frequency. A root at 0 (a pure delay) is the same
// at every rate; a root so close to 0 that its frequency lies at or beyond the old Nyquist has no
// prewarped counterpart and stays where it is.
double remap_real_root(double r, double fs_old, double fs_new) {
    if (r == 0.0) return 0.0;
    const double f = -std::log(std::fabs(r)) * fs_old / TWO_PI;
    if (std::fabs(f) >= fs_old / 2.0) return r;
    const double f_new = fs_new / PI * std::atan(fs_old / fs_new * std::tan(PI * f / fs_old));
    const double mag = std::exp(-TWO_PI * f_new / fs_new);
    return r < 0.0 ? -mag : mag;
}

// Remaps x0 + x1 z^-1 + x2 z^-2 in place; returns the old/new ratio of the coefficient sums.
double remap(double& x0, double& x1, double& x2, double fs_old, double fs_new) {
    const double old_sum = x0 + x1 + x2;
    const double lead = x0;
    const double c1 = x1 / lead;
    const double c2 = x2 / lead;
    double n1 = c1, n2 = c2;
    if (is_complex_pair(c1, c2)) {
        const auto nat = natural_of(c1, c2);
        const double f0 = nat.w0 * fs_old / TWO_PI;
        const auto p = matched_pair(TWO_PI * f0 / fs_new, nat.q);
        n1 = p.c1;
        n2 = p.c2;
    } else {
        const double sq = std::sqrt(c1 * c1 - 4.0 * c2);
        const double q = -0.5 * (c1 + (c1 >= 0.0 ? sq : -sq));
        const double r1 = q;
        const double r2 = q != 0.0 ? c2 / q : 0.0;
        const double m1 = remap_real_root(r1, fs_old, fs_new);
        const double m2 = remap_real_root(r2, fs_old, fs_new);
        n1 = -(m1 + m2);
        n2 = m1 * m2;
    }
    x1 = n1 * lead;
    x2 = n2 * lead;
    return dc_ratio(old_sum, x0 + x1 + x2);
}

// Whether the polynomial has a complex root pair whose natural frequency reaches fs_new / 2.
bool resonates_beyond(double x0, double x1, double x2, double fs_old, double fs_new) {
    const double c1 = x1 / x0;
    const double c2 = x2 / x0;
    if (!is_complex_pair(c1, c2)) return false;
    return natural_of(c1, c2).w0 * fs_old / TWO_PI >= fs_new / 2.0;
}

}  // namespace

std::size_t COptimizer::ChangeFS(double fs) {
    if (fs == fs_) return 0;
    std::size_t dropped = 0;
    double carry = 1.0;
    for (std::size_t i = 0; i < n_; ++i) {
        if (resonates_beyond(a0_[i], a1_[i], a2_[i], fs_, fs) || resonates_beyond(b0_[i], b1_[i], b2_[i], fs_, fs)) {
            // The matched mapping would fold this resonance to another frequency; the section is
            // dropped and its DC value carried on.
            carry *= dc_ratio(b0_[i] + b1_[i] + b2_[i], a0_[i] + a1_[i] + a2_[i]);
            b0_[i] = 1.0;
            b1_[i] = 0.0;
            b2_[i] = 0.0;
            a0_[i] = 1.0;
            a1_[i] = 0.0;
            a2_[i] = 0.0;
            ++dropped;
            continue;
        }
        const double den_ratio = remap(a0_[i], a1_[i], a2_[i], fs_, fs);
        const double num_ratio = remap(b0_[i], b1_[i], b2_[i], fs_, fs);
        const double e = num_ratio / den_ratio * carry;
        b0_[i] *= e;
        b1_[i] *= e;
        b2_[i] *= e;
        carry = std::max({std::fabs(b0_[i]), std::fabs(b1_[i]), std::fabs(b2_[i])}) / 2.0;
        b0_[i] /= carry;
        b1_[i] /= carry;
        b2_[i] /= carry;
    }
    if (carry != 1.0) G_ *= carry;
    fs_ = fs;
    return dropped;
}

void COptimizer::MakeEqualizerCurveWithGain(CCurve& out) const {
    constexpr std::size_t POINTS = 2048;
    out.SetNum(POINTS);
    out.set_domain(CINDX_FREQUENCY);
    out.set_format(CVECT_POLAR);
    std::vector<double>& x = out.x();
    std::vector<double>& mag = out.a();
    std::vector<double>& ph = out.b();
    const double step = std::pow(fs_ / 10.0, 1.0 / 2047.0);
    for (std::size_t i = 0; i < POINTS; ++i) {
        x[i] = i == 0 ? 0.0 : (i == 1 ? 5.0 : x[i - 1] * step);
        const double w = TWO_PI * x[i] / fs_;
        const double cw = std::cos(w), c2w = std::cos(2.0 * w), sw = std::sin(w), s2w = std::sin(2.0 * w);
        double m = G_;
        for (std::size_t s = 0; s < n_; ++s) {
            const double nre = b0_[s] + b1_[s] * cw + b2_[s] * c2w;
            const double nim = -(b1_[s] * sw + b2_[s] * s2w);
            const double dre = a0_[s] + a1_[s] * cw + a2_[s] * c2w;
            const double dim = -(a1_[s] * sw + a2_[s] * s2w);
            m *= std::sqrt((nre * nre + nim * nim) / (dre * dre + dim * dim));
        }
        mag[i] = m;
        ph[i] = 0.0;
    }
}

}  // namespace qor
