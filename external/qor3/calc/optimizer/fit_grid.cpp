#include "calc/optimizer/fit_grid.h"

#include <cmath>
#include <limits>

namespace qor::optimizer_detail {

namespace {
// A section whose denominator vanishes at a point stands in with this factor instead of dividing.
constexpr double ZERO_DENOMINATOR_FACTOR = 1e80;
}  // namespace

void fit_grid::resize(std::size_t m) {
    for (auto* v : {&w, &cw, &c2w, &msw, &ms2w, &T, &R, &res}) v->assign(m, 0.0);
}

void fit_grid::set_point(std::size_t i, double wi, double t) {
    w[i] = wi;
    cw[i] = std::cos(wi);
    c2w[i] = std::cos(2.0 * wi);
    msw[i] = -std::sin(wi);
    ms2w[i] = -std::sin(2.0 * wi);
    T[i] = t;
}

double fit_grid::model_at(std::size_t j, const double* params, std::size_t k, double* logd) const {
    const double c1 = cw[j], c2 = c2w[j], s1 = msw[j], s2 = ms2w[j];
    double ratio = 1.0;
    for (std::size_t s = 0; s < k; ++s) {
        const double* p = params + 4 * s;
        const double nre = 1.0 + p[0] * c1 + p[1] * c2;
        const double nim = p[0] * s1 + p[1] * s2;
        const double dre = 1.0 + p[2] * c1 + p[3] * c2;
        const double dim = p[2] * s1 + p[3] * s2;
        const double n2 = nre * nre + nim * nim;
        const double d2 = dre * dre + dim * dim;
        ratio *= d2 == 0.0 ? n2 * ZERO_DENOMINATOR_FACTOR : n2 / d2;
        if (logd != nullptr) {
            double* l = logd + 4 * s;
            l[0] = (nre * c1 + nim * s1) / n2;
            l[1] = (nre * c2 + nim * s2) / n2;
            l[2] = -(dre * c1 + dim * s1) / d2;
            l[3] = -(dre * c2 + dim * s2) / d2;
        }
    }
    return std::sqrt(ratio);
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
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < size(); ++j) {
        const double r = model_at(j, params, k, nullptr);
        R[j] = r;
        sum_rt += r * T[j];
        sum_rr += r * r;
    }
    return finish_gain(sum_rt, sum_rr);
}

double fit_grid::evaluate_with_gradient(const double* params, std::size_t k, double* gradient, double* acc,
                                        double* point) {
    // dE/dp = 2 G sum (G R - T) R L_p = 2 G (G sum R^2 L_p - sum T R L_p): both sums gather in the
    // same pass that finds G.
    const std::size_t n = 4 * k;
    double* a_rr = acc;
    double* a_tr = acc + n;
    for (std::size_t p = 0; p < 2 * n; ++p) acc[p] = 0.0;
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < size(); ++j) {
        const double r = model_at(j, params, k, point);
        R[j] = r;
        const double rr = r * r;
        const double tr = T[j] * r;
        sum_rt += tr;
        sum_rr += rr;
        for (std::size_t p = 0; p < n; ++p) {
            a_rr[p] += rr * point[p];
            a_tr[p] += tr * point[p];
        }
    }
    const double e = finish_gain(sum_rt, sum_rr);
    for (std::size_t p = 0; p < n; ++p) gradient[p] = 2.0 * gain_ * (gain_ * a_rr[p] - a_tr[p]);
    return e;
}

double fit_grid::evaluate_with_jacobian(const double* params, std::size_t k, double* jacobian,
                                        double* negated_residual) {
    const std::size_t n = 4 * k;
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < size(); ++j) {
        double* row = jacobian + j * n;
        const double r = model_at(j, params, k, row);
        R[j] = r;
        sum_rt += r * T[j];
        sum_rr += r * r;
    }
    const double e = finish_gain(sum_rt, sum_rr);
    for (std::size_t j = 0; j < size(); ++j) {
        double* row = jacobian + j * n;
        const double scale = gain_ * R[j];
        for (std::size_t p = 0; p < n; ++p) row[p] *= scale;
        negated_residual[j] = -res[j];
    }
    return e;
}

}  // namespace qor::optimizer_detail
