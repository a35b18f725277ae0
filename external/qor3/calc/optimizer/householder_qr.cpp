#include "calc/optimizer/householder_qr.h"

#include <cmath>

namespace qor::optimizer_detail {

bool householder_solve(double* a, std::size_t n, double* c, double* d, double* b) {
    if (n == 0) return true;
    // Column-major: the decomposition walks down columns, which are then contiguous.
    auto at = [a, n](std::size_t i, std::size_t j) -> double& { return a[j * n + i]; };

    for (std::size_t k = 0; k + 1 < n; ++k) {
        double scale = 0.0;
        for (std::size_t i = k; i < n; ++i) scale = std::fmax(scale, std::fabs(at(i, k)));
        if (scale == 0.0) return false;
        double sum = 0.0;
        for (std::size_t i = k; i < n; ++i) {
            at(i, k) /= scale;
            sum += at(i, k) * at(i, k);
        }
        const double sigma = at(k, k) >= 0.0 ? std::sqrt(sum) : -std::sqrt(sum);
        at(k, k) += sigma;
        c[k] = sigma * at(k, k);
        d[k] = -scale * sigma;
        for (std::size_t j = k + 1; j < n; ++j) {
            double s = 0.0;
            for (std::size_t i = k; i < n; ++i) s += at(i, k) * at(i, j);
            const double tau = s / c[k];
            for (std::size_t i = k; i < n; ++i) at(i, j) -= tau * at(i, k);
        }
    }
    d[n - 1] = at(n - 1, n - 1);
    if (d[n - 1] == 0.0) return false;

    // b <- Q^T b
    for (std::size_t j = 0; j + 1 < n; ++j) {
        double s = 0.0;
        for (std::size_t i = j; i < n; ++i) s += at(i, j) * b[i];
        const double tau = s / c[j];
        for (std::size_t i = j; i < n; ++i) b[i] -= tau * at(i, j);
    }
    // R x = Q^T b, R having d on its diagonal and the upper part of a above it.
    b[n - 1] /= d[n - 1];
    for (std::size_t ii = n - 1; ii-- > 0;) {
        double s = 0.0;
        for (std::size_t j = ii + 1; j < n; ++j) s += at(ii, j) * b[j];
        b[ii] = (b[ii] - s) / d[ii];
    }
    return true;
}

}  // namespace qor::optimizer_detail
