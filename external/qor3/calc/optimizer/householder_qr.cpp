#include "calc/optimizer/householder_qr.h"

#include <cmath>
#include <utility>

#include "dsp/instruction_clones.h"

namespace qor::optimizer_detail {

// The decomposition is column by column, but the matrix is walked row by row: the dot products
// and updates of all trailing columns advance together along each row, so that they run several
// columns at a time while each column's sum still adds its terms in row order.
QOR_SIMD_CLONES bool householder_solve(double* a, std::size_t n, double* c, double* d, double* b) {
    if (n == 0) return true;
    // The caller's matrix is column-major; turned in place to row-major, which the row walk
    // needs (a symmetric matrix, the fit's, comes out bit for bit as it went in).
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) std::swap(a[i * n + j], a[j * n + i]);
    // at(i, j) is row i, column j.
    auto at = [a, n](std::size_t i, std::size_t j) -> double& { return a[i * n + j]; };
    // Per trailing column: the dot product with the Householder vector, then its factor. c is
    // free above k while column k is reduced, so it holds them.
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
        const double ck = sigma * at(k, k);
        d[k] = -scale * sigma;
        double* __restrict s = c + k + 1;
        const std::size_t width = n - k - 1;
        for (std::size_t j = 0; j < width; ++j) s[j] = 0.0;
        for (std::size_t i = k; i < n; ++i) {
            const double v = at(i, k);
            const double* __restrict row = a + i * n + k + 1;
            for (std::size_t j = 0; j < width; ++j) s[j] += v * row[j];
        }
        for (std::size_t j = 0; j < width; ++j) s[j] /= ck;
        for (std::size_t i = k; i < n; ++i) {
            const double v = at(i, k);
            double* __restrict row = a + i * n + k + 1;
            for (std::size_t j = 0; j < width; ++j) row[j] -= s[j] * v;
        }
        c[k] = ck;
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
