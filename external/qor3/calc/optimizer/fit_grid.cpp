#include "calc/optimizer/fit_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dsp/instruction_clones.h"

namespace qor::optimizer_detail {

namespace {
// A section whose denominator vanishes at a point stands in with this factor instead of dividing.
constexpr double ZERO_DENOMINATOR_FACTOR = 1e80;
}  // namespace

void fit_grid::resize(std::size_t m) {
    for (auto* v : {&w, &cw, &c2w, &msw, &ms2w, &T, &R, &res}) v->assign(m, 0.0);
    ratio_.assign(BLOCK, 1.0);
}

void fit_grid::set_point(std::size_t i, double wi, double t) {
    w[i] = wi;
    cw[i] = std::cos(wi);
    c2w[i] = std::cos(2.0 * wi);
    msw[i] = -std::sin(wi);
    ms2w[i] = -std::sin(2.0 * wi);
    T[i] = t;
}

// Several points at a time: the same operations per point as one point at a time, so the
// instruction set the machine offers changes nothing in the results.
QOR_SIMD_CLONES void fit_grid::model_block(std::size_t j0, std::size_t count, const double* params, std::size_t k,
                                          double* logd) {
    const double* __restrict c1v = cw.data() + j0;
    const double* __restrict c2v = c2w.data() + j0;
    const double* __restrict s1v = msw.data() + j0;
    const double* __restrict s2v = ms2w.data() + j0;
    double* __restrict ratio = ratio_.data();
    for (std::size_t b = 0; b < count; ++b) ratio[b] = 1.0;
    const std::size_t n = 4 * k;
    for (std::size_t s = 0; s < k; ++s) {
        const double q0 = params[4 * s], q1 = params[4 * s + 1], q2 = params[4 * s + 2], q3 = params[4 * s + 3];
        if (logd == nullptr) {
            for (std::size_t b = 0; b < count; ++b) {
                const double c1 = c1v[b], c2 = c2v[b], s1 = s1v[b], s2 = s2v[b];
                const double nre = 1.0 + q0 * c1 + q1 * c2;
                const double nim = q0 * s1 + q1 * s2;
                const double dre = 1.0 + q2 * c1 + q3 * c2;
                const double dim = q2 * s1 + q3 * s2;
                const double n2 = nre * nre + nim * nim;
                const double d2 = dre * dre + dim * dim;
                const double quotient = n2 / (d2 == 0.0 ? 1.0 : d2);
                ratio[b] *= d2 == 0.0 ? n2 * ZERO_DENOMINATOR_FACTOR : quotient;
            }
        } else {
            double* __restrict l = logd + 4 * s;
            for (std::size_t b = 0; b < count; ++b) {
                const double c1 = c1v[b], c2 = c2v[b], s1 = s1v[b], s2 = s2v[b];
                const double nre = 1.0 + q0 * c1 + q1 * c2;
                const double nim = q0 * s1 + q1 * s2;
                const double dre = 1.0 + q2 * c1 + q3 * c2;
                const double dim = q2 * s1 + q3 * s2;
                const double n2 = nre * nre + nim * nim;
                const double d2 = dre * dre + dim * dim;
                const double quotient = n2 / (d2 == 0.0 ? 1.0 : d2);
                ratio[b] *= d2 == 0.0 ? n2 * ZERO_DENOMINATOR_FACTOR : quotient;
                double* row = l + b * n;
                row[0] = (nre * c1 + nim * s1) / n2;
                row[1] = (nre * c2 + nim * s2) / n2;
                row[2] = -(dre * c1 + dim * s1) / d2;
                row[3] = -(dre * c2 + dim * s2) / d2;
            }
        }
    }
    double* __restrict r = R.data() + j0;
    for (std::size_t b = 0; b < count; ++b) r[b] = std::sqrt(ratio[b]);
}

double fit_grid::finish_gain(double sum_rt, double sum_rr) {
    gain_ = size() == 0 ? std::numeric_limits<double>::quiet_NaN() : sum_rt / sum_rr;
    double e = 0.0;
    for (std::size_t j = 0; j < size(); ++j) {
        res[j] = gain_ * R[j] - T[j];
        e += res[j] * res[j];
    }
    return e;
}

double fit_grid::evaluate(const double* params, std::size_t k) {
    const std::size_t m = size();
    for (std::size_t j0 = 0; j0 < m; j0 += BLOCK) model_block(j0, std::min(BLOCK, m - j0), params, k, nullptr);
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
        const double r = R[j];
        sum_rt += r * T[j];
        sum_rr += r * r;
    }
    return finish_gain(sum_rt, sum_rr);
}

double fit_grid::evaluate_with_gradient(const double* params, std::size_t k, double* gradient, double* acc) {
    // dE/dp = 2 G sum (G R - T) R L_p = 2 G (G sum R^2 L_p - sum T R L_p): both sums gather in the
    // same pass that finds G.
    const std::size_t n = 4 * k;
    const std::size_t m = size();
    if (logd_.size() < BLOCK * n) logd_.resize(BLOCK * n);
    double* __restrict a_rr = acc;
    double* __restrict a_tr = acc + n;
    for (std::size_t p = 0; p < 2 * n; ++p) acc[p] = 0.0;
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j0 = 0; j0 < m; j0 += BLOCK) {
        const std::size_t count = std::min(BLOCK, m - j0);
        model_block(j0, count, params, k, logd_.data());
        for (std::size_t b = 0; b < count; ++b) {
            const double r = R[j0 + b];
            const double rr = r * r;
            const double tr = T[j0 + b] * r;
            sum_rt += tr;
            sum_rr += rr;
            const double* __restrict point = logd_.data() + b * n;
            for (std::size_t p = 0; p < n; ++p) {
                a_rr[p] += rr * point[p];
                a_tr[p] += tr * point[p];
            }
        }
    }
    const double e = finish_gain(sum_rt, sum_rr);
    for (std::size_t p = 0; p < n; ++p) gradient[p] = 2.0 * gain_ * (gain_ * a_rr[p] - a_tr[p]);
    return e;
}

double fit_grid::evaluate_with_jacobian(const double* params, std::size_t k, double* jacobian,
                                        double* negated_residual) {
    const std::size_t n = 4 * k;
    const std::size_t m = size();
    for (std::size_t j0 = 0; j0 < m; j0 += BLOCK)
        model_block(j0, std::min(BLOCK, m - j0), params, k, jacobian + j0 * n);
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
        const double r = R[j];
        sum_rt += r * T[j];
        sum_rr += r * r;
    }
    const double e = finish_gain(sum_rt, sum_rr);
    for (std::size_t j = 0; j < m; ++j) {
        double* __restrict row = jacobian + j * n;
        const double scale = gain_ * R[j];
        for (std::size_t p = 0; p < n; ++p) row[p] *= scale;
        negated_residual[j] = -res[j];
    }
    return e;
}

}  // namespace qor::optimizer_detail
