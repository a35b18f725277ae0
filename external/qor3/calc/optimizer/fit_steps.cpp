// The discrete steps of the fit: placing a new section, keeping roots inside the unit circle,
// limiting pole Q and removing sections that drifted out of the band.

#include <algorithm>
#include <cmath>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/section_math.h"
#include "dsp/dsp_constants.h"

namespace qor {

namespace {
constexpr double SQRT2 = 1.4142135623730951;
constexpr double MAX_SECTION_DB = 12.0;
constexpr double SMALL_MODEL = 1e-5;
// At a Q of 0.5 a second-order pair is critically damped, the border between a complex pair and
// two real roots.
constexpr double MIN_Q = 0.5;

int sign3(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }
}  // namespace

using optimizer_detail::is_complex_pair;
using optimizer_detail::matched_pair;
using optimizer_detail::natural_of;
using optimizer_detail::q_limit_divisor;

// Fills the four coefficients of params_ at 4 * row, which must already exist. It picks one grid
// position from the residual, derives gain and width there from target over model, and turns both
// into a zero and a pole Q at the same frequency. An empty grid leaves the row as it was.
void COptimizer::place_section(std::size_t row) {
    const std::vector<double>& wg = grid_.w;
    const std::vector<double>& T = grid_.T;
    const std::vector<double>& R = grid_.R;
    const std::vector<double>& res = grid_.res;
    const double G = grid_.gain();
    const std::size_t m = grid_.size();
    if (m == 0) return;
    const auto clamp_pos = [m](std::size_t p) { return std::min(p, m - 1); };

    // Skips a grid point at frequency zero, where the frequency ratios below would have no
    // meaning.
    const std::size_t s = i_lo_ + (wg[clamp_pos(i_lo_)] == 0.0 ? 1 : 0);
    const std::size_t end = std::min(i_hi_, m);  // positions s .. end - 1

    // The run of same-signed residuals with the most energy, and its largest residual.
    std::size_t b = s;
    std::size_t first = s;
    while (first < end && res[first] == 0.0) ++first;
    if (first < end) {
        double best_energy = -1.0;
        std::size_t j = first;
        while (j < end) {
            const std::size_t run_start = j;
            const int sg = sign3(res[run_start]);
            double energy = 0.0;
            std::size_t peak = j;
            // The first pass is unconditional, so j always advances: a zero residual forms a run
            // of its own with no energy.
            do {
                energy += res[j] * res[j];
                if (std::fabs(res[j]) > std::fabs(res[peak])) peak = j;
                ++j;
            } while (j < end && res[j] != 0.0 && sign3(res[j]) == sg && sg != 0);
            if (energy > best_energy) {
                best_energy = energy;
                b = peak;
            }
        }
    }
    b = clamp_pos(b);

    // The needed ratio at b, limited to +-12 dB.
    const double gr_b = G * R[b];
    const double e = T[b] / gr_b;
    // Where the model is almost nothing the quotient says little, so a fixed ratio of 2, about +6
    // dB, stands in.
    double f = std::fabs(gr_b) > SMALL_MODEL ? e : 2.0;
    double g = 20.0 * std::log10(f);
    if (std::fabs(g) > MAX_SECTION_DB) {
        g = g > 0.0 ? MAX_SECTION_DB : -MAX_SECTION_DB;
        f = std::pow(10.0, g / 20.0);
    }
    // Half the gain in dB, so the square root of f: 12 dB gives f = 3.98 and h = 1.995.
    const double h = std::pow(10.0, g / 40.0);
    const bool boost = h >= 1.0;

    // Band edges: where the need falls back through the half level.
    const auto beyond_half = [&](std::size_t p) {
        const double ratio = T[p] / (G * R[p]);
        return boost ? ratio < h : ratio > h;
    };
    const bool centre_short = boost ? e < h : e > h;
    std::size_t lower_edge = s;
    // The last position tested is s + 1; s itself is the default edge.
    for (std::size_t p = b; p-- > s + 1;) {
        if (beyond_half(p)) {
            lower_edge = p;
            break;
        }
    }
    std::size_t upper_edge = i_hi_;
    for (std::size_t p = b + 1; p < end; ++p) {
        if (beyond_half(p)) {
            upper_edge = p;
            break;
        }
    }
    if (b <= s || centre_short) lower_edge = b;
    if (b >= i_hi_ || centre_short) upper_edge = b;
    lower_edge = clamp_pos(lower_edge);
    upper_edge = clamp_pos(upper_edge);

    double lower = wg[lower_edge];
    double upper = wg[upper_edge];
    // With no width found, one grid step next to b serves instead.
    if (lower_edge == upper_edge) {
        if (b + 1 < i_hi_ && b + 1 < m) {
            upper = wg[b + 1];
            lower = wg[b];
        } else {
            upper = wg[b];
            lower = wg[b > 0 ? b - 1 : 0];
        }
    }
    const double t = wg[b];
    double f1 = lower, f2 = t;
    // Keeps the narrower flank, judged by frequency ratio.
    if (t / lower > upper / t) {
        f1 = t;
        f2 = upper;
    }

    // Widening factor for the gain: 1 at 0 dB, 1.37 at 6 dB and 2 at 12 dB, the same for cuts.
    double k_factor = 1.0;
    if (boost) {
        k_factor = g < 6.0 ? 1.0 + 0.37 * g / 6.0 : 1.37 + 0.63 * (g - 6.0) / 6.0;
    } else {
        k_factor = g > -6.0 ? 1.0 - 0.37 * g / 6.0 : 1.37 + 0.63 * (-6.0 - g) / 6.0;
    }
    // Centre over bandwidth, with the chosen edge mirrored about t: t = 1 and an edge at 2 give a
    // band of 0.5 to 2, so 1 / 1.5 = 0.67 before the factor.
    const double q_estimate = f1 * f2 / (f2 * f2 - f1 * f1) * k_factor;

    const std::vector<double>& curve_x = working_.x();
    const double f_hz = b < curve_x.size() ? curve_x[b] : curve_x.back();
    const double q_lim = q_max_ / q_limit_divisor(f_hz);
    double pole_q = 0.0, zero_q = 0.0;
    // The limit goes to the larger Q and the other follows from f, so pole_q / zero_q stays f
    // until the floors below.
    if (boost) {
        pole_q = std::min(q_lim, q_estimate);
        zero_q = pole_q / f;
    } else {
        zero_q = std::min(q_lim, q_estimate);
        pole_q = zero_q * f;
    }
    // The floor can shrink the gain: 0.8 and 0.4 become 0.8 and 0.5, a ratio of 1.6 instead of 2.
    pole_q = std::max(pole_q, MIN_Q);
    zero_q = std::max(zero_q, MIN_Q);

    if (placement_log_ != nullptr) placement_log_->push_back({row, t, f_hz, q_lim, zero_q, pole_q, f});
    const auto zeros = matched_pair(t, zero_q);
    const auto poles = matched_pair(t, pole_q);
    double* p = params_.data() + 4 * row;
    p[0] = zeros.c1;
    p[1] = zeros.c2;
    p[2] = poles.c1;
    p[3] = poles.c2;
}

bool COptimizer::reflect_rows(std::size_t count) {
    bool changed = false;
    for (std::size_t r = 0; r < count; ++r) {
        double* p = params_.data() + 4 * r;
        if (optimizer_detail::reflect_inside(1.0, p[0], p[1])) changed = true;
        if (optimizer_detail::reflect_inside(1.0, p[2], p[3])) changed = true;
    }
    return changed;
}

// Pulls a complex pole pair above its limit back to it at the same w0. The zeros stay, so the
// section's gain changes and the caller learns of it from the result.
bool COptimizer::limit_pole_q(std::size_t count) {
    bool changed = false;
    for (std::size_t r = 0; r < count; ++r) {
        double* p = params_.data() + 4 * r;
        if (!is_complex_pair(p[2], p[3])) continue;
        const auto nat = natural_of(p[2], p[3]);
        const double f0 = nat.w0 * fs_ / TWO_PI;
        const double q_lim = q_max_ / q_limit_divisor(f0);
        if (nat.q > q_lim) {
            const auto poles = matched_pair(nat.w0, q_lim);
            p[2] = poles.c1;
            p[3] = poles.c2;
            changed = true;
        }
    }
    return changed;
}

// Returns the new count. Surviving rows keep their order at the front of params_; rows beyond the
// count hold leftovers.
std::size_t COptimizer::prune(std::size_t count) {
    const std::size_t m = grid_.size();
    if (m == 0) return count;
    // Half an octave of slack on either side, with the top capped at 20 kHz: an upper edge of 10
    // kHz allows poles up to 14.1 kHz.
    const double w_low = grid_.w[std::min(i_lo_, m - 1)] / SQRT2;
    const double w_high = std::min(TWO_PI * 20000.0 / fs_, grid_.w[std::min(i_hi_, m - 1)] * SQRT2);
    // Runs backwards, so closing a gap only moves rows already checked.
    for (std::size_t r = count; r-- > 0;) {
        double* p = params_.data() + 4 * r;
        if (!is_complex_pair(p[2], p[3])) continue;
        const double w_pole = natural_of(p[2], p[3]).w0;
        if (!(w_pole < w_low || w_pole > w_high)) continue;

        // Its zeros may still serve: hand them to the section whose zeros lie nearest its poles.
        std::size_t nearest = r;
        double distance = TWO_PI;
        // Row r takes part too: if its own zeros are nearest, they go with it.
        for (std::size_t o = 0; o < count; ++o) {
            const double* q = params_.data() + 4 * o;
            if (!is_complex_pair(q[0], q[1])) continue;
            const double d = std::fabs(natural_of(q[0], q[1]).w0 - w_pole);
            if (d < distance) {
                distance = d;
                nearest = o;
            }
        }
        // A swap, so the neighbour's former zeros are what leaves with the poles.
        if (nearest != r) {
            double* q = params_.data() + 4 * nearest;
            std::swap(p[0], q[0]);
            std::swap(p[1], q[1]);
        }
        for (std::size_t o = r; o + 1 < count; ++o) {
            for (std::size_t c = 0; c < 4; ++c) params_[4 * o + c] = params_[4 * (o + 1) + c];
        }
        --count;
    }
    return count;
}

}  // namespace qor
