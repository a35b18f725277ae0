#include "calc/optimizer/householder_qr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dsp/simd_vectors.h"

namespace qor::optimizer_detail {

namespace {

// The matrix is row-major with rows of `ld` doubles: n columns, then, when ld is n + 1, the
// right-hand side as one more column, which the decomposition reflects along with the others.

// Columns [j, j + Vectors * lanes) of rows k..n-1: their dot products with the Householder vector
// in column k, then their update. The dot products stay in registers; each still adds its terms
// in row order.
template <class V, std::size_t Vectors>
[[gnu::always_inline]] inline void reflect_columns(double* __restrict a, std::size_t n, std::size_t ld, std::size_t k,
                                                   std::size_t j, double ck) {
    constexpr std::size_t L = simd::lanes<V>;
    V s[Vectors];
    for (std::size_t w = 0; w < Vectors; ++w) s[w] = simd::splat<V>(0.0);
    for (std::size_t i = k; i < n; ++i) {
        const V v = simd::splat<V>(a[i * ld + k]);
        const double* row = a + i * ld + j;
        for (std::size_t w = 0; w < Vectors; ++w) s[w] += v * simd::load<V>(row + L * w);
    }
    const V divisor = simd::splat<V>(ck);
    for (std::size_t w = 0; w < Vectors; ++w) s[w] /= divisor;
    for (std::size_t i = k; i < n; ++i) {
        const V v = simd::splat<V>(a[i * ld + k]);
        double* row = a + i * ld + j;
        for (std::size_t w = 0; w < Vectors; ++w) simd::store<V>(row + L * w, simd::load<V>(row + L * w) - s[w] * v);
    }
}

[[gnu::always_inline]] inline void reflect_column(double* __restrict a, std::size_t n, std::size_t ld, std::size_t k,
                                                  std::size_t j, double ck) {
    double s = 0.0;
    for (std::size_t i = k; i < n; ++i) s += a[i * ld + k] * a[i * ld + j];
    s /= ck;
    for (std::size_t i = k; i < n; ++i) a[i * ld + j] -= s * a[i * ld + k];
}

// Each column's dot product is one chain of dependent additions, so a pass needs several
// columns in flight to keep the adders busy: up to this many vectors of columns share a pass
// over the rows (what the registers hold at every width).
constexpr std::size_t MAX_VECTORS_PER_PASS = 8;

template <class V, std::size_t Vectors>
[[gnu::always_inline]] inline void reflect_vectors(double* __restrict a, std::size_t n, std::size_t ld, std::size_t k,
                                                   std::size_t j, double ck, std::size_t vectors) {
    if constexpr (Vectors > 1) {
        if (vectors < Vectors) return reflect_vectors<V, Vectors - 1>(a, n, ld, k, j, ck, vectors);
    }
    reflect_columns<V, Vectors>(a, n, ld, k, j, ck);
}

// Reflects the trailing columns k+1..ld-1: as many whole vectors per pass as the registers hold,
// then narrower ones, then one by one.
template <std::size_t L>
[[gnu::always_inline]] inline void reflect_trailing(double* __restrict a, std::size_t n, std::size_t ld, std::size_t k,
                                                    double ck) {
    std::size_t j = k + 1;
    while (j + L <= ld) {
        const std::size_t vectors = std::min((ld - j) / L, MAX_VECTORS_PER_PASS);
        reflect_vectors<simd::vec<L>, MAX_VECTORS_PER_PASS>(a, n, ld, k, j, ck, vectors);
        j += vectors * L;
    }
    if constexpr (L == 8) {
        if (j + 4 <= ld) {
            reflect_columns<simd::d4, 1>(a, n, ld, k, j, ck);
            j += 4;
        }
    }
    if constexpr (L >= 4) {
        if (j + 2 <= ld) {
            reflect_columns<simd::d2, 1>(a, n, ld, k, j, ck);
            j += 2;
        }
    }
    for (; j < ld; ++j) reflect_column(a, n, ld, k, j, ck);
}

// The largest magnitude in column k, rows k..n-1. Four running maxima let the comparisons overlap;
// the largest of a set does not depend on the order it is looked through in. fmax without its
// call: the maxima are never NaN, and a NaN entry leaves them as they are.
[[gnu::always_inline]] inline double column_scale(const double* a, std::size_t n, std::size_t ld, std::size_t k) {
    double m[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t i = k;
    for (; i + 4 <= n; i += 4)
        for (std::size_t u = 0; u < 4; ++u) {
            const double x = std::fabs(a[(i + u) * ld + k]);
            m[u] = m[u] < x ? x : m[u];
        }
    for (; i < n; ++i) {
        const double x = std::fabs(a[i * ld + k]);
        m[0] = m[0] < x ? x : m[0];
    }
    double scale = m[0];
    for (std::size_t u = 1; u < 4; ++u) scale = scale < m[u] ? m[u] : scale;
    return scale;
}

// The decomposition is column by column on a row-major matrix: the dot products and updates of
// the trailing columns advance together along each row, several columns at a time. With the
// right-hand side in column n (ld = n + 1), Q^T b comes out of the decomposition; otherwise it is
// applied to b afterwards, reflection by reflection, with the same operations.
template <std::size_t L>
[[gnu::always_inline]] inline bool solve_rows(double* a, std::size_t n, std::size_t ld, double* c, double* d,
                                              double* b) {
    if (n == 0) return true;
    // at(i, j) is row i, column j.
    auto at = [a, ld](std::size_t i, std::size_t j) -> double& { return a[i * ld + j]; };
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double scale = column_scale(a, n, ld, k);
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
        reflect_trailing<L>(a, n, ld, k, ck);
        c[k] = ck;
    }
    d[n - 1] = at(n - 1, n - 1);
    if (d[n - 1] == 0.0) return false;

    if (ld > n) {
        for (std::size_t i = 0; i < n; ++i) b[i] = at(i, n);
    } else {
        // b <- Q^T b
        for (std::size_t j = 0; j + 1 < n; ++j) {
            double s = 0.0;
            for (std::size_t i = j; i < n; ++i) s += at(i, j) * b[i];
            const double tau = s / c[j];
            for (std::size_t i = j; i < n; ++i) b[i] -= tau * at(i, j);
        }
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

QOR_TARGET_AVX512 bool solve_avx512(double* a, std::size_t n, std::size_t ld, double* c, double* d, double* b) {
    return solve_rows<8>(a, n, ld, c, d, b);
}
QOR_TARGET_AVX2 bool solve_avx2(double* a, std::size_t n, std::size_t ld, double* c, double* d, double* b) {
    return solve_rows<4>(a, n, ld, c, d, b);
}
QOR_TARGET_BASELINE bool solve_baseline(double* a, std::size_t n, std::size_t ld, double* c, double* d, double* b) {
    return solve_rows<2>(a, n, ld, c, d, b);
}

bool solve_rows_at_level(double* a, std::size_t n, std::size_t ld, double* c, double* d, double* b) {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return solve_avx512(a, n, ld, c, d, b);
        case simd::level::avx2: return solve_avx2(a, n, ld, c, d, b);
        case simd::level::baseline: break;
    }
    return solve_baseline(a, n, ld, c, d, b);
}

}  // namespace

bool householder_solve_row_major(double* a, std::size_t n, double* c, double* d, double* b) {
    return solve_rows_at_level(a, n, n, c, d, b);
}

bool householder_solve_augmented(double* a, std::size_t n, double* c, double* d, double* x) {
    return solve_rows_at_level(a, n, n + 1, c, d, x);
}

bool householder_solve(double* a, std::size_t n, double* c, double* d, double* b) {
    // Turned in place to row-major, which the row walk needs.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) std::swap(a[i * n + j], a[j * n + i]);
    return householder_solve_row_major(a, n, c, d, b);
}

}  // namespace qor::optimizer_detail
