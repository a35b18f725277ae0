#include "calc/optimizer/householder_qr.h"

#include <cmath>
#include <utility>

#include "dsp/simd_vectors.h"

namespace qor::optimizer_detail {

namespace {

// Columns [j, j + Vectors * lanes) of rows k..n-1 (row-major a): their dot products with the
// Householder vector in column k, then their update. The dot products stay in registers; each
// still adds its terms in row order.
template <class V, std::size_t Vectors>
[[gnu::always_inline]] inline void reflect_columns(double* __restrict a, std::size_t n, std::size_t k, std::size_t j,
                                                   double ck) {
    constexpr std::size_t L = simd::lanes<V>;
    V s[Vectors];
    for (std::size_t w = 0; w < Vectors; ++w) s[w] = simd::splat<V>(0.0);
    for (std::size_t i = k; i < n; ++i) {
        const V v = simd::splat<V>(a[i * n + k]);
        const double* row = a + i * n + j;
        for (std::size_t w = 0; w < Vectors; ++w) s[w] += v * simd::load<V>(row + L * w);
    }
    const V divisor = simd::splat<V>(ck);
    for (std::size_t w = 0; w < Vectors; ++w) s[w] /= divisor;
    for (std::size_t i = k; i < n; ++i) {
        const V v = simd::splat<V>(a[i * n + k]);
        double* row = a + i * n + j;
        for (std::size_t w = 0; w < Vectors; ++w) simd::store<V>(row + L * w, simd::load<V>(row + L * w) - s[w] * v);
    }
}

[[gnu::always_inline]] inline void reflect_column(double* __restrict a, std::size_t n, std::size_t k, std::size_t j,
                                                  double ck) {
    double s = 0.0;
    for (std::size_t i = k; i < n; ++i) s += a[i * n + k] * a[i * n + j];
    s /= ck;
    for (std::size_t i = k; i < n; ++i) a[i * n + j] -= s * a[i * n + k];
}

// Reflects the trailing columns k+1..n-1: wide chunks first, then narrower ones, then one by one.
template <std::size_t L>
[[gnu::always_inline]] inline void reflect_trailing(double* __restrict a, std::size_t n, std::size_t k, double ck) {
    std::size_t j = k + 1;
    for (; j + 2 * L <= n; j += 2 * L) reflect_columns<simd::vec<L>, 2>(a, n, k, j, ck);
    if constexpr (L == 8) {
        if (j + 8 <= n) {
            reflect_columns<simd::d8, 1>(a, n, k, j, ck);
            j += 8;
        }
    }
    if constexpr (L >= 4) {
        if (j + 4 <= n) {
            reflect_columns<simd::d4, 1>(a, n, k, j, ck);
            j += 4;
        }
    }
    if (j + 2 <= n) {
        reflect_columns<simd::d2, 1>(a, n, k, j, ck);
        j += 2;
    }
    for (; j < n; ++j) reflect_column(a, n, k, j, ck);
}

// The decomposition is column by column on a row-major matrix: the dot products and updates of
// the trailing columns advance together along each row, several columns at a time.
template <std::size_t L>
[[gnu::always_inline]] inline bool solve_row_major(double* a, std::size_t n, double* c, double* d, double* b) {
    if (n == 0) return true;
    // at(i, j) is row i, column j.
    auto at = [a, n](std::size_t i, std::size_t j) -> double& { return a[i * n + j]; };
    for (std::size_t k = 0; k + 1 < n; ++k) {
        double scale = 0.0;
        for (std::size_t i = k; i < n; ++i) {
            // fmax without its call: scale is never NaN, and a NaN entry leaves it as it is.
            const double x = std::fabs(at(i, k));
            scale = scale < x ? x : scale;
        }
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
        reflect_trailing<L>(a, n, k, ck);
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

QOR_TARGET_AVX512 bool solve_avx512(double* a, std::size_t n, double* c, double* d, double* b) {
    return solve_row_major<8>(a, n, c, d, b);
}
QOR_TARGET_AVX2 bool solve_avx2(double* a, std::size_t n, double* c, double* d, double* b) {
    return solve_row_major<4>(a, n, c, d, b);
}
QOR_TARGET_BASELINE bool solve_baseline(double* a, std::size_t n, double* c, double* d, double* b) {
    return solve_row_major<2>(a, n, c, d, b);
}

}  // namespace

bool householder_solve_row_major(double* a, std::size_t n, double* c, double* d, double* b) {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return solve_avx512(a, n, c, d, b);
        case simd::level::avx2: return solve_avx2(a, n, c, d, b);
        case simd::level::baseline: break;
    }
    return solve_baseline(a, n, c, d, b);
}

bool householder_solve(double* a, std::size_t n, double* c, double* d, double* b) {
    // Turned in place to row-major, which the row walk needs.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) std::swap(a[i * n + j], a[j * n + i]);
    return householder_solve_row_major(a, n, c, d, b);
}

}  // namespace qor::optimizer_detail
