#include "calc/optimizer/fit_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/optimizer/fit_team.h"
#include "calc/optimizer/normal_tiles.h"
#include "dsp/simd_vectors.h"

namespace qor::optimizer_detail {

namespace {
// A section whose denominator vanishes at a point stands in with this factor instead of dividing.
constexpr double ZERO_DENOMINATOR_FACTOR = 1e80;
}  // namespace

void fit_grid::resize(std::size_t m) {
    for (auto* v : {&w, &T, &R, &res, &rr_, &tr_}) v->assign(m, 0.0);
    // The terms run a whole vector past the last point: the evaluation reads them a vector at a
    // time and drops what it computed for the padding.
    for (auto* v : {&cw, &c2w, &msw, &ms2w}) v->assign(m + TERM_PADDING, 0.0);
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

namespace {

// Stores lane l of g0..g3 as the four doubles at out + l * stride, for the first `valid` lanes:
// the points' logarithmic derivatives, vectorised over points, go to rows of a row-major block.
[[gnu::always_inline]] inline void store_rows(simd::d4 g0, simd::d4 g1, simd::d4 g2, simd::d4 g3, double* out,
                                              std::size_t stride, std::size_t valid) {
    if (valid == 4) {
        const simd::d4 t0 = __builtin_shufflevector(g0, g1, 0, 4, 2, 6);
        const simd::d4 t1 = __builtin_shufflevector(g0, g1, 1, 5, 3, 7);
        const simd::d4 t2 = __builtin_shufflevector(g2, g3, 0, 4, 2, 6);
        const simd::d4 t3 = __builtin_shufflevector(g2, g3, 1, 5, 3, 7);
        simd::store(out, simd::d4(__builtin_shufflevector(t0, t2, 0, 1, 4, 5)));
        simd::store(out + stride, simd::d4(__builtin_shufflevector(t1, t3, 0, 1, 4, 5)));
        simd::store(out + 2 * stride, simd::d4(__builtin_shufflevector(t0, t2, 2, 3, 6, 7)));
        simd::store(out + 3 * stride, simd::d4(__builtin_shufflevector(t1, t3, 2, 3, 6, 7)));
        return;
    }
    for (std::size_t l = 0; l < valid; ++l) {
        double* row = out + l * stride;
        row[0] = g0[l];
        row[1] = g1[l];
        row[2] = g2[l];
        row[3] = g3[l];
    }
}

// Halves of a vector of 8. (Functions, not lambdas: a lambda is built for the baseline whatever
// its caller's target, and a vector passed to it would cross that boundary.)
[[gnu::always_inline]] inline simd::d4 low(simd::d8 v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
[[gnu::always_inline]] inline simd::d4 high(simd::d8 v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }

[[gnu::always_inline]] inline void store_rows(simd::d8 g0, simd::d8 g1, simd::d8 g2, simd::d8 g3, double* out,
                                              std::size_t stride, std::size_t valid) {
    store_rows(low(g0), low(g1), low(g2), low(g3), out, stride, std::min<std::size_t>(valid, 4));
    if (valid > 4) store_rows(high(g0), high(g1), high(g2), high(g3), out + 4 * stride, stride, valid - 4);
}

[[gnu::always_inline]] inline void store_rows(simd::d2 g0, simd::d2 g1, simd::d2 g2, simd::d2 g3, double* out,
                                              std::size_t stride, std::size_t valid) {
    simd::store(out, simd::d2(__builtin_shufflevector(g0, g1, 0, 2)));
    simd::store(out + 2, simd::d2(__builtin_shufflevector(g2, g3, 0, 2)));
    if (valid < 2) return;
    simd::store(out + stride, simd::d2(__builtin_shufflevector(g0, g1, 1, 3)));
    simd::store(out + stride + 2, simd::d2(__builtin_shufflevector(g2, g3, 1, 3)));
}

// One section's numerator and denominator at a vector of points, and their squared magnitudes.
template <class V>
struct section_at_points {
    V nre, nim, dre, dim, n2, d2;
};

template <class V>
[[gnu::always_inline]] inline section_at_points<V> section_terms(const double* q, V c1, V c2, V s1, V s2) {
    const V one = simd::splat<V>(1.0);
    const V q0 = simd::splat<V>(q[0]), q1 = simd::splat<V>(q[1]);
    const V q2 = simd::splat<V>(q[2]), q3 = simd::splat<V>(q[3]);
    section_at_points<V> t;
    t.nre = one + q0 * c1 + q1 * c2;
    t.nim = q0 * s1 + q1 * s2;
    t.dre = one + q2 * c1 + q3 * c2;
    t.dim = q2 * s1 + q3 * s2;
    t.n2 = t.nre * t.nre + t.nim * t.nim;
    t.d2 = t.dre * t.dre + t.dim * t.dim;
    return t;
}

// The section's four logarithmic derivatives at the points, to rows of a block (see store_rows).
template <class V>
[[gnu::always_inline]] inline void store_log_derivatives(const section_at_points<V>& t, V c1, V c2, V s1, V s2,
                                                         double* out, std::size_t stride, std::size_t valid) {
    const V g0 = (t.nre * c1 + t.nim * s1) / t.n2;
    const V g1 = (t.nre * c2 + t.nim * s2) / t.n2;
    const V g2 = -(t.dre * c1 + t.dim * s1) / t.d2;
    const V g3 = -(t.dre * c2 + t.dim * s2) / t.d2;
    store_rows(g0, g1, g2, g3, out, stride, valid);
}

// Model magnitudes of `count` points from the given terms, a vector of points at a time and
// section by section, with the same operations per point as one point at a time. The term
// arrays hold whole vectors past count (padding whose results are dropped).
template <std::size_t L>
[[gnu::always_inline]] inline void model_points(const double* c1v, const double* c2v, const double* s1v,
                                                const double* s2v, std::size_t count, const double* params,
                                                std::size_t k, double* logd, double* ratio, double* r) {
    using V = simd::vec<L>;
    const std::size_t vectors = (count + L - 1) / L;
    const V one = simd::splat<V>(1.0);
    const V zero = simd::splat<V>(0.0);
    const V stand_in = simd::splat<V>(ZERO_DENOMINATOR_FACTOR);
    for (std::size_t v = 0; v < vectors; ++v) simd::store(ratio + v * L, one);
    const std::size_t n = 4 * k;
    for (std::size_t s = 0; s < k; ++s) {
        for (std::size_t v = 0; v < vectors; ++v) {
            const std::size_t b = v * L;
            const V c1 = simd::load<V>(c1v + b), c2 = simd::load<V>(c2v + b);
            const V s1 = simd::load<V>(s1v + b), s2 = simd::load<V>(s2v + b);
            const section_at_points<V> t = section_terms(params + 4 * s, c1, c2, s1, s2);
            const auto vanishes = t.d2 == zero;
            const V quotient = t.n2 / (vanishes ? one : t.d2);
            simd::store(ratio + b, simd::load<V>(ratio + b) * (vanishes ? t.n2 * stand_in : quotient));
            if (logd != nullptr)
                store_log_derivatives(t, c1, c2, s1, s2, logd + b * n + 4 * s, n, std::min(L, count - b));
        }
    }
    for (std::size_t b = 0; b < count; ++b) r[b] = std::sqrt(ratio[b]);
}

QOR_TARGET_AVX512 void model_points_avx512(const double* c1v, const double* c2v, const double* s1v, const double* s2v,
                                           std::size_t count, const double* params, std::size_t k, double* logd,
                                           double* ratio, double* r) {
    model_points<8>(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, r);
}
QOR_TARGET_AVX2 void model_points_avx2(const double* c1v, const double* c2v, const double* s1v, const double* s2v,
                                       std::size_t count, const double* params, std::size_t k, double* logd,
                                       double* ratio, double* r) {
    model_points<4>(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, r);
}
QOR_TARGET_BASELINE void model_points_baseline(const double* c1v, const double* c2v, const double* s1v,
                                               const double* s2v, std::size_t count, const double* params,
                                               std::size_t k, double* logd, double* ratio, double* r) {
    model_points<2>(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, r);
}

// Adds rr[b] * row b and tr[b] * row b of the block's derivatives (count rows of n) to a_rr and
// a_tr: columns [p, p + Vectors * lanes) at a time, their sums held in registers while the rows
// pass, each still adding its terms in row order.
template <class V, std::size_t Vectors>
[[gnu::always_inline]] inline void gather_columns(const double* __restrict logd, const double* __restrict rr,
                                                  const double* __restrict tr, std::size_t count, std::size_t n,
                                                  std::size_t p, double* __restrict a_rr, double* __restrict a_tr) {
    constexpr std::size_t L = simd::lanes<V>;
    V s_rr[Vectors], s_tr[Vectors];
    for (std::size_t w = 0; w < Vectors; ++w) {
        s_rr[w] = simd::load<V>(a_rr + p + L * w);
        s_tr[w] = simd::load<V>(a_tr + p + L * w);
    }
    for (std::size_t b = 0; b < count; ++b) {
        const V vrr = simd::splat<V>(rr[b]), vtr = simd::splat<V>(tr[b]);
        const double* row = logd + b * n + p;
        for (std::size_t w = 0; w < Vectors; ++w) {
            const V d = simd::load<V>(row + L * w);
            s_rr[w] += vrr * d;
            s_tr[w] += vtr * d;
        }
    }
    for (std::size_t w = 0; w < Vectors; ++w) {
        simd::store(a_rr + p + L * w, s_rr[w]);
        simd::store(a_tr + p + L * w, s_tr[w]);
    }
}

// Columns [p, end) of rows of n; p, end and n are multiples of 4 (four parameters per section).
template <std::size_t L>
[[gnu::always_inline]] inline void gather_gradient(const double* logd, const double* rr, const double* tr,
                                                   std::size_t count, std::size_t n, std::size_t p, std::size_t end,
                                                   double* a_rr, double* a_tr) {
    for (; p + 2 * L <= end; p += 2 * L) gather_columns<simd::vec<L>, 2>(logd, rr, tr, count, n, p, a_rr, a_tr);
    if constexpr (L == 8) {
        if (p + 8 <= end) {
            gather_columns<simd::d8, 1>(logd, rr, tr, count, n, p, a_rr, a_tr);
            p += 8;
        }
    }
    if constexpr (L >= 4) {
        if (p + 4 <= end) {
            gather_columns<simd::d4, 1>(logd, rr, tr, count, n, p, a_rr, a_tr);
            p += 4;
        }
    }
    for (; p < end; p += 2) gather_columns<simd::d2, 1>(logd, rr, tr, count, n, p, a_rr, a_tr);
}

QOR_TARGET_AVX512 void gather_gradient_avx512(const double* logd, const double* rr, const double* tr, std::size_t count,
                                              std::size_t n, double* a_rr, double* a_tr) {
    gather_gradient<8>(logd, rr, tr, count, n, 0, n, a_rr, a_tr);
}
QOR_TARGET_AVX2 void gather_gradient_avx2(const double* logd, const double* rr, const double* tr, std::size_t count,
                                          std::size_t n, double* a_rr, double* a_tr) {
    gather_gradient<4>(logd, rr, tr, count, n, 0, n, a_rr, a_tr);
}
QOR_TARGET_BASELINE void gather_gradient_baseline(const double* logd, const double* rr, const double* tr,
                                                  std::size_t count, std::size_t n, double* a_rr, double* a_tr) {
    gather_gradient<2>(logd, rr, tr, count, n, 0, n, a_rr, a_tr);
}

void gather_gradient_block(const double* logd, const double* rr, const double* tr, std::size_t count, std::size_t n,
                           double* a_rr, double* a_tr) {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return gather_gradient_avx512(logd, rr, tr, count, n, a_rr, a_tr);
        case simd::level::avx2: return gather_gradient_avx2(logd, rr, tr, count, n, a_rr, a_tr);
        case simd::level::baseline: break;
    }
    gather_gradient_baseline(logd, rr, tr, count, n, a_rr, a_tr);
}

// The four logarithmic derivatives of sections [s0, s1) at `count` points, a vector of points at
// a time, as model_points forms them, into columns [4 s0, 4 s1) of rows of n.
template <std::size_t L>
[[gnu::always_inline]] inline void derivative_rows(const double* c1v, const double* c2v, const double* s1v,
                                                   const double* s2v, std::size_t count, const double* params,
                                                   std::size_t s0, std::size_t s1_end, std::size_t n,
                                                   double* __restrict rows) {
    using V = simd::vec<L>;
    const std::size_t vectors = (count + L - 1) / L;
    for (std::size_t s = s0; s < s1_end; ++s) {
        for (std::size_t v = 0; v < vectors; ++v) {
            const std::size_t b = v * L;
            const V c1 = simd::load<V>(c1v + b), c2 = simd::load<V>(c2v + b);
            const V s1 = simd::load<V>(s1v + b), s2 = simd::load<V>(s2v + b);
            store_log_derivatives(section_terms(params + 4 * s, c1, c2, s1, s2), c1, c2, s1, s2, rows + b * n + 4 * s, n,
                                  std::min(L, count - b));
        }
    }
}

// The rows of the Jacobian of G R from column 4 s0 on: the derivatives of sections [s0, k), each
// row times gain * R.
template <std::size_t L>
[[gnu::always_inline]] inline void jacobian_rows(const double* c1v, const double* c2v, const double* s1v,
                                                 const double* s2v, std::size_t count, const double* params,
                                                 std::size_t s0, std::size_t k, const double* r, double gain,
                                                 double* __restrict rows) {
    const std::size_t n = 4 * k;
    derivative_rows<L>(c1v, c2v, s1v, s2v, count, params, s0, k, n, rows);
    for (std::size_t b = 0; b < count; ++b) {
        double* __restrict row = rows + b * n;
        const double scale = gain * r[b];
        for (std::size_t p = 4 * s0; p < n; ++p) row[p] *= scale;
    }
}

// The grid's terms and the cascade that every part of a pass works from.
struct cascade_on_grid {
    const double *c1v, *c2v, *s1v, *s2v;
    std::size_t m;
    const double* params;
    std::size_t k;
};

cascade_on_grid on_grid(const fit_grid& grid, const double* params, std::size_t k) {
    return {grid.cw.data(), grid.c2w.data(), grid.msw.data(), grid.ms2w.data(), grid.size(), params, k};
}

// One part of the normal equations: the tile rows [t0, t1) (rows [4 t0, 4 t1), which need the
// Jacobian's columns from 4 t0 on), and J^T r when asked (which needs every column, so only a part
// with t0 = 0 is asked). A block of points at a time: its rows of the Jacobian are worked out into
// rows (a block's worth of scratch of this part's own) and summed into the tiles while they are in
// the first-level cache. A tile row writes its own four rows only (the part left of the diagonal
// is overwritten by the mirror afterwards), so parts can run at once.
struct normal_part_args {
    cascade_on_grid g;
    const double* r;
    const double* res;
    double gain;
    std::size_t t0, t1;
    bool with_rhs;
    double* rows;
    double* normal;
    double* rhs;
};

template <std::size_t L>
[[gnu::always_inline]] inline void normal_part(const normal_part_args& a) {
    const cascade_on_grid& g = a.g;
    const std::size_t n = 4 * g.k;
    for (std::size_t p = a.t0 * NORMAL_TILE_ROWS * n; p < a.t1 * NORMAL_TILE_ROWS * n; ++p) a.normal[p] = 0.0;
    if (a.with_rhs)
        for (std::size_t p = 0; p < n; ++p) a.rhs[p] = 0.0;
    if (a.t0 >= a.t1 && !a.with_rhs) return;
    for (std::size_t j0 = 0; j0 < g.m; j0 += fit_grid::BLOCK) {
        const std::size_t count = std::min(fit_grid::BLOCK, g.m - j0);
        jacobian_rows<L>(g.c1v + j0, g.c2v + j0, g.s1v + j0, g.s2v + j0, count, g.params, a.t0, g.k, a.r + j0,
                         a.gain, a.rows);
        for (std::size_t t = a.t0; t < a.t1; ++t) normal_tile_row<L>(a.rows, n, 0, count, t * NORMAL_TILE_ROWS, a.normal);
        if (!a.with_rhs) continue;
        for (std::size_t b = 0; b < count; ++b) {
            const double* __restrict row = a.rows + b * n;
            const double nr = -a.res[j0 + b];
            for (std::size_t p = 0; p < n; ++p) a.rhs[p] += row[p] * nr;
        }
    }
}

QOR_TARGET_AVX512 void normal_part_avx512(const normal_part_args& a) { normal_part<8>(a); }
QOR_TARGET_AVX2 void normal_part_avx2(const normal_part_args& a) { normal_part<4>(a); }
QOR_TARGET_BASELINE void normal_part_baseline(const normal_part_args& a) { normal_part<2>(a); }

void run_normal_part(simd::level level, const normal_part_args& a) {
    switch (level) {
        case simd::level::avx512: return normal_part_avx512(a);
        case simd::level::avx2: return normal_part_avx2(a);
        case simd::level::baseline: break;
    }
    normal_part_baseline(a);
}

// One part of the gradient's sums with a team: sections [s0, s1) over every point, a block at a
// time: their derivatives into rows (this part's own block of scratch), then gathered with the
// points' R^2 and T R into a_rr and a_tr (columns [4 s0, 4 s1)), each column in point order.
struct gradient_part_args {
    cascade_on_grid g;
    std::size_t s0, s1;
    const double* rr;
    const double* tr;
    double* rows;
    double* a_rr;
    double* a_tr;
};

template <std::size_t L>
[[gnu::always_inline]] inline void gradient_part(const gradient_part_args& a) {
    const cascade_on_grid& g = a.g;
    const std::size_t n = 4 * g.k;
    if (a.s0 >= a.s1) return;
    for (std::size_t j0 = 0; j0 < g.m; j0 += fit_grid::BLOCK) {
        const std::size_t count = std::min(fit_grid::BLOCK, g.m - j0);
        derivative_rows<L>(g.c1v + j0, g.c2v + j0, g.s1v + j0, g.s2v + j0, count, g.params, a.s0, a.s1, n, a.rows);
        gather_gradient<L>(a.rows, a.rr + j0, a.tr + j0, count, n, 4 * a.s0, 4 * a.s1, a.a_rr, a.a_tr);
    }
}

QOR_TARGET_AVX512 void gradient_part_avx512(const gradient_part_args& a) { gradient_part<8>(a); }
QOR_TARGET_AVX2 void gradient_part_avx2(const gradient_part_args& a) { gradient_part<4>(a); }
QOR_TARGET_BASELINE void gradient_part_baseline(const gradient_part_args& a) { gradient_part<2>(a); }

void run_gradient_part(simd::level level, const gradient_part_args& a) {
    switch (level) {
        case simd::level::avx512: return gradient_part_avx512(a);
        case simd::level::avx2: return gradient_part_avx2(a);
        case simd::level::baseline: break;
    }
    gradient_part_baseline(a);
}

// What a part of the normal equations costs per point, in units of one tile's four rows by four
// columns: each tile row t from t0 on costs k - t of them, and the part works out the
// derivatives of every section from t0 on, each about DERIVATIVE_COST units (four divisions).
constexpr std::size_t DERIVATIVE_COST = 3;

// The tile rows of each part: contiguous runs from the top, the largest part's cost as small as
// whole tile rows allow (found by bisection on that cost). bounds gets parts + 1 entries.
void split_tile_rows(std::size_t k, std::size_t parts, std::size_t* bounds) {
    auto fill = [k, parts, bounds](std::size_t limit) {
        std::size_t t = 0;
        bounds[0] = 0;
        for (std::size_t p = 0; p < parts; ++p) {
            std::size_t cost = DERIVATIVE_COST * (k - t);
            while (t < k && cost + (k - t) <= limit) cost += k - t++;
            bounds[p + 1] = t;
        }
        return t == k;
    };
    std::size_t lo = 0, hi = DERIVATIVE_COST * k + k * (k + 1) / 2;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (fill(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    fill(lo);
}

}  // namespace

void fit_grid::model_block(std::size_t j0, std::size_t count, const double* params, std::size_t k, double* logd) {
    const double* c1v = cw.data() + j0;
    const double* c2v = c2w.data() + j0;
    const double* s1v = msw.data() + j0;
    const double* s2v = ms2w.data() + j0;
    double* ratio = ratio_.data();
    switch (simd::machine_simd_level()) {
        case simd::level::avx512:
            return model_points_avx512(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, R.data() + j0);
        case simd::level::avx2:
            return model_points_avx2(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, R.data() + j0);
        case simd::level::baseline: break;
    }
    model_points_baseline(c1v, c2v, s1v, s2v, count, params, k, logd, ratio, R.data() + j0);
}

void fit_grid::weigh_points(std::size_t j0, std::size_t j1, double& sum_rt, double& sum_rr) {
    // Summed in locals: the sums could otherwise be the very doubles stored to, for all the
    // compiler knows, and go to memory at every point.
    double rt = sum_rt, rr = sum_rr;
    for (std::size_t j = j0; j < j1; ++j) {
        const double r = R[j];
        rr_[j] = r * r;
        tr_[j] = T[j] * r;
        rt += tr_[j];
        rr += rr_[j];
    }
    sum_rt = rt;
    sum_rr = rr;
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

void fit_grid::model(const double* params, std::size_t k) {
    // Too short a pass (one division per point and section) to pay for handing it over.
    const std::size_t m = size();
    for (std::size_t j0 = 0; j0 < m; j0 += BLOCK) model_block(j0, std::min(BLOCK, m - j0), params, k, nullptr);
}

double fit_grid::evaluate(const double* params, std::size_t k) {
    const std::size_t m = size();
    model(params, k);
    double sum_rt = 0.0, sum_rr = 0.0;
    for (std::size_t j = 0; j < m; ++j) {
        const double r = R[j];
        sum_rt += r * T[j];
        sum_rr += r * r;
    }
    return finish_gain(sum_rt, sum_rr);
}

double fit_grid::evaluate_with_gradient(const double* params, std::size_t k, double* gradient, double* acc) {
    // dE/dp = 2 G sum (G R - T) R L_p = 2 G (G sum R^2 L_p - sum T R L_p): both sums gather in
    // point order, after the model, in the same pass that finds G.
    const std::size_t n = 4 * k;
    const std::size_t m = size();
    double* __restrict a_rr = acc;
    double* __restrict a_tr = acc + n;
    for (std::size_t p = 0; p < 2 * n; ++p) acc[p] = 0.0;
    double sum_rt = 0.0, sum_rr = 0.0;
    const std::size_t parts = team_ == nullptr ? 1 : team_->admit();
    if (parts == 1) {
        // Alone: one pass, each block's derivatives gathered while they are in the cache.
        if (logd_.size() < BLOCK * n) logd_.resize(BLOCK * n);
        for (std::size_t j0 = 0; j0 < m; j0 += BLOCK) {
            const std::size_t count = std::min(BLOCK, m - j0);
            model_block(j0, count, params, k, logd_.data());
            weigh_points(j0, j0 + count, sum_rt, sum_rr);
            gather_gradient_block(logd_.data(), rr_.data() + j0, tr_.data() + j0, count, n, a_rr, a_tr);
        }
    } else {
        // With a team: the model first, then each thread the derivatives of a run of sections at
        // every point, gathered where they were worked out.
        model(params, k);
        weigh_points(0, m, sum_rt, sum_rr);
        if (part_rows_.size() < parts * BLOCK * n) part_rows_.resize(parts * BLOCK * n);
        const simd::level level = simd::machine_simd_level();
        run_parts(team_, [this, params, k, n, a_rr, a_tr, level](std::size_t i, std::size_t count) {
            const part_range sections = range_of_part(k, i, count);
            const gradient_part_args a{on_grid(*this, params, k), sections.begin, sections.end, rr_.data(),
                                       tr_.data(), part_rows_.data() + i * BLOCK * n, a_rr, a_tr};
            run_gradient_part(level, a);
        });
    }
    const double e = finish_gain(sum_rt, sum_rr);
    for (std::size_t p = 0; p < n; ++p) gradient[p] = 2.0 * gain_ * (gain_ * a_rr[p] - a_tr[p]);
    return e;
}

void fit_grid::normal_equations(const double* params, std::size_t k, double* normal, double* rhs) {
    const std::size_t n = 4 * k;
    if (n == 0) return;
    const std::size_t parts = team_ == nullptr ? 1 : team_->admit();
    if (part_rows_.size() < parts * BLOCK * n) part_rows_.resize(parts * BLOCK * n);
    if (part_bounds_.size() < parts + 1) part_bounds_.resize(parts + 1);
    split_tile_rows(k, parts, part_bounds_.data());
    const simd::level level = simd::machine_simd_level();
    run_parts(team_, [this, params, k, n, normal, rhs, level](std::size_t i, std::size_t) {
        const normal_part_args a{on_grid(*this, params, k),
                                 R.data(),
                                 res.data(),
                                 gain_,
                                 part_bounds_[i],
                                 part_bounds_[i + 1],
                                 i == 0,
                                 part_rows_.data() + i * BLOCK * n,
                                 normal,
                                 rhs};
        run_normal_part(level, a);
    });
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = r + 1; c < n; ++c) normal[c * n + r] = normal[r * n + c];
}

}  // namespace qor::optimizer_detail
