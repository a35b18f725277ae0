#pragma once
// The tiles of the normal equations J^T J of a fit: every element sums its products over the
// points in order; a tile of the matrix (4 rows by one or two vectors of columns) stays in
// registers while a block of rows of J (row-major, n to a row) passes through it. n is a multiple
// of 4 (four parameters per section). Included by the kernels built for each vector width.

#include <cstddef>

#include "dsp/simd_vectors.h"

namespace qor::optimizer_detail {

inline constexpr std::size_t NORMAL_TILE_ROWS = 4;

template <class V, std::size_t Vectors>
[[gnu::always_inline]] inline void normal_tile(const double* __restrict jac, std::size_t n, std::size_t j0,
                                               std::size_t j1, std::size_t r0, std::size_t c0,
                                               double* __restrict normal) {
    constexpr std::size_t L = simd::lanes<V>;
    V acc[NORMAL_TILE_ROWS][Vectors];
    for (std::size_t a = 0; a < NORMAL_TILE_ROWS; ++a)
        for (std::size_t b = 0; b < Vectors; ++b) acc[a][b] = simd::load<V>(normal + (r0 + a) * n + c0 + L * b);
    for (std::size_t j = j0; j < j1; ++j) {
        const double* __restrict row = jac + j * n;
        V col[Vectors];
        for (std::size_t b = 0; b < Vectors; ++b) col[b] = simd::load<V>(row + c0 + L * b);
        for (std::size_t a = 0; a < NORMAL_TILE_ROWS; ++a) {
            const V s = simd::splat<V>(row[r0 + a]);
            for (std::size_t b = 0; b < Vectors; ++b) acc[a][b] += s * col[b];
        }
    }
    for (std::size_t a = 0; a < NORMAL_TILE_ROWS; ++a)
        for (std::size_t b = 0; b < Vectors; ++b) simd::store<V>(normal + (r0 + a) * n + c0 + L * b, acc[a][b]);
}

// The columns from c0 to the end of a tile row: two vectors at a time, then what is left (a
// multiple of 4 columns).
template <std::size_t L>
[[gnu::always_inline]] inline void normal_tile_row(const double* __restrict jac, std::size_t n, std::size_t j0,
                                                   std::size_t j1, std::size_t r0, double* __restrict normal) {
    std::size_t c0 = r0;
    for (; c0 + 2 * L <= n; c0 += 2 * L) normal_tile<simd::vec<L>, 2>(jac, n, j0, j1, r0, c0, normal);
    if constexpr (L == 8) {
        if (c0 + 8 <= n) {
            normal_tile<simd::d8, 1>(jac, n, j0, j1, r0, c0, normal);
            c0 += 8;
        }
        if (c0 < n) normal_tile<simd::d4, 1>(jac, n, j0, j1, r0, c0, normal);
    } else if constexpr (L == 4) {
        if (c0 < n) normal_tile<simd::d4, 1>(jac, n, j0, j1, r0, c0, normal);
    } else {
        for (; c0 < n; c0 += 2) normal_tile<simd::d2, 1>(jac, n, j0, j1, r0, c0, normal);
    }
}

}  // namespace qor::optimizer_detail
