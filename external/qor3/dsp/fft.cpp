// Split-radix decimation-in-frequency FFT on separate real and imaginary arrays.
//
// The twiddles come from one process-wide quarter-wave sine table for the largest size asked for
// so far. A table is never changed once published: a larger size builds a new one beside it and
// publishes it atomically, and the older tables stay alive until exit, so a transform that is
// reading one is never disturbed by another thread growing the table.

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"
#include "dsp/simd_vectors.h"

namespace qor {

namespace {

// Twiddles of one split-radix stage of size L: w^k and w^3k for k < L/4 with w = e^{-2 pi i / L}
// (as cos and +sin), in blocks of TWIDDLE_BLOCK values of k: the block's cos w^k, then its
// sin w^k, cos w^3k and sin w^3k. A butterfly loop reads one stream of twiddles instead of four,
// and a vector of up to TWIDDLE_BLOCK lanes finds each of the four contiguous.
constexpr std::size_t TWIDDLE_BLOCK = 8;
struct stage_twiddles {
    std::vector<double> w;
};

// Where the block holding k starts, plus k's place in it: the cos w^k; sin w^k, cos w^3k and
// sin w^3k follow at TWIDDLE_BLOCK, 2 TWIDDLE_BLOCK and 3 TWIDDLE_BLOCK.
constexpr std::size_t twiddle_index(std::size_t k) {
    return (k & ~(TWIDDLE_BLOCK - 1)) * 4 + (k & (TWIDDLE_BLOCK - 1));
}

// From this size up the permutation moves tiles of 2^REVERSAL_TILE_LOG2 rows of as many
// elements through a small buffer: the direct swaps jump across the arrays by powers of two,
// which keeps evicting their own cache lines.
constexpr std::size_t REVERSAL_TILE_LOG2 = 4;
constexpr std::size_t BLOCKED_REVERSAL_MIN_LOG2 = 10;

struct fft_table {
    std::size_t n_max = 0;
    std::vector<double> sine;             // n_max/4 + 1 entries, sin(k 2 pi / n_max)
    std::vector<stage_twiddles> stages;   // indexed by log2(L)
    // Per size below BLOCKED_REVERSAL_MIN_LOG2 (indexed by log2(n)): the index pairs i < j that
    // the bit-reversal permutation swaps, in the order the running counter meets them.
    std::vector<std::vector<std::uint32_t>> reversal_pairs;
    // Per larger size: the reversal of the index bits between the lowest and the highest
    // REVERSAL_TILE_LOG2 bits, for the tiled permutation.
    std::vector<std::vector<std::uint32_t>> middle_reversal;

    // sin and cos of idx * 2 pi / n_max for 0 <= idx < n_max, from the quarter wave.
    void sincos(std::size_t idx, double& s, double& c) const {
        const std::size_t q = n_max / 4;
        if (idx <= q) {
            s = sine[idx];
            c = sine[q - idx];
        } else if (idx <= 2 * q) {
            s = sine[2 * q - idx];
            c = -sine[idx - q];
        } else if (idx <= 3 * q) {
            s = -sine[idx - 2 * q];
            c = -sine[3 * q - idx];
        } else {
            s = -sine[4 * q - idx];
            c = sine[idx - 3 * q];
        }
    }
};

std::size_t reverse_bits(std::size_t x, std::size_t bits) {
    std::size_t r = 0;
    for (std::size_t i = 0; i < bits; ++i) {
        r = (r << 1) | (x & 1);
        x >>= 1;
    }
    return r;
}

std::unique_ptr<fft_table> build_table(std::size_t n) {
    auto t = std::make_unique<fft_table>();
    t->n_max = n;
    const std::size_t q = n / 4;
    t->sine.resize(q + 1);
    const long double step = 2.0L * 3.141592653589793238462643383279502884L / static_cast<long double>(n);
    for (std::size_t k = 0; k <= q; ++k)
        t->sine[k] = static_cast<double>(std::sin(step * static_cast<long double>(k)));
    if (n >= 4) t->sine[q] = 1.0;

    std::size_t log2n = 0;
    while ((std::size_t{1} << log2n) < n) ++log2n;
    t->stages.resize(log2n + 1);
    for (std::size_t lg = 2; lg <= log2n; ++lg) {
        const std::size_t L = std::size_t{1} << lg;
        const std::size_t stride = n / L;
        auto& st = t->stages[lg];
        const std::size_t m = L / 4;
        st.w.assign(twiddle_index(m - 1) + 3 * TWIDDLE_BLOCK + 1, 0.0);
        for (std::size_t k = 0; k < m; ++k) {
            double* w = st.w.data() + twiddle_index(k);
            t->sincos(k * stride, w[TWIDDLE_BLOCK], w[0]);
            t->sincos(3 * k * stride, w[3 * TWIDDLE_BLOCK], w[2 * TWIDDLE_BLOCK]);
        }
    }
    t->reversal_pairs.resize(log2n + 1);
    t->middle_reversal.resize(log2n + 1);
    for (std::size_t lg = BLOCKED_REVERSAL_MIN_LOG2; lg <= log2n; ++lg) {
        const std::size_t bits = lg - 2 * REVERSAL_TILE_LOG2;
        auto& table = t->middle_reversal[lg];
        table.resize(std::size_t{1} << bits);
        for (std::size_t m = 0; m < table.size(); ++m) table[m] = static_cast<std::uint32_t>(reverse_bits(m, bits));
    }
    for (std::size_t lg = 1; lg <= log2n && lg < BLOCKED_REVERSAL_MIN_LOG2; ++lg) {
        const std::size_t size = std::size_t{1} << lg;
        auto& pairs = t->reversal_pairs[lg];
        std::size_t j = 0;
        for (std::size_t i = 0; i < size - 1; ++i) {
            if (i < j) {
                pairs.push_back(static_cast<std::uint32_t>(i));
                pairs.push_back(static_cast<std::uint32_t>(j));
            }
            std::size_t bit = size >> 1;
            while (j & bit) {
                j ^= bit;
                bit >>= 1;
            }
            j |= bit;
        }
    }
    return t;
}

std::atomic<const fft_table*> g_table{nullptr};
std::mutex g_grow_mutex;

std::vector<std::unique_ptr<fft_table>>& all_tables() {
    static std::vector<std::unique_ptr<fft_table>> tables;
    return tables;
}

const fft_table* table_for(std::size_t n) {
    const fft_table* t = g_table.load(std::memory_order_acquire);
    if (t && t->n_max >= n) return t;
    std::lock_guard<std::mutex> lock(g_grow_mutex);
    t = g_table.load(std::memory_order_acquire);
    if (t && t->n_max >= n) return t;
    auto fresh = build_table(n);
    t = fresh.get();
    all_tables().push_back(std::move(fresh));
    g_table.store(t, std::memory_order_release);
    return t;
}

// Transforms of 8 points and less, leaving the output in bit-reversed order like the stages do.
[[gnu::always_inline]] inline void dft2(double* re, double* im) {
    const double ar = re[0], ai = im[0];
    re[0] = ar + re[1];
    im[0] = ai + im[1];
    re[1] = ar - re[1];
    im[1] = ai - im[1];
}

// A constant as the element type of a small transform: a double, or a vector of it in every lane.
template <class T>
[[gnu::always_inline]] inline T broadcast(double x) {
    if constexpr (std::is_same_v<T, double>) return x;
    else return simd::splat<T>(x);
}

// The small transforms take T = double for one transform, or a vector whose lanes are separate
// transforms (re[e], im[e]: element e of each). The operations are the same for both, so each
// lane gets the bits of the transform made alone.
template <class T>
[[gnu::always_inline]] inline void dft4(T* re, T* im) {
    const T ar = re[0], ai = im[0], br = re[1], bi = im[1];
    const T cr = re[2], ci = im[2], dr = re[3], di = im[3];
    const T sr = ar + cr, si = ai + ci, ur = br + dr, ui = bi + di;
    const T t1r = ar - cr, t1i = ai - ci, t2r = br - dr, t2i = bi - di;
    re[0] = sr + ur;
    im[0] = si + ui;
    re[1] = sr - ur;
    im[1] = si - ui;
    re[2] = t1r + t2i;
    im[2] = t1i - t2r;
    re[3] = t1r - t2i;
    im[3] = t1i + t2r;
}

template <class T>
[[gnu::always_inline]] inline void dft8(T* re, T* im) {
    const T h = broadcast<T>(0.70710678118654752440);  // cos(pi/4)
    T sr[4], si[4];
    T z1r[2], z1i[2], z3r[2], z3i[2];
    for (int k = 0; k < 2; ++k) {
        const T ar = re[k], ai = im[k], br = re[k + 2], bi = im[k + 2];
        const T cr = re[k + 4], ci = im[k + 4], dr = re[k + 6], di = im[k + 6];
        sr[k] = ar + cr;
        si[k] = ai + ci;
        sr[k + 2] = br + dr;
        si[k + 2] = bi + di;
        const T t1r = ar - cr, t1i = ai - ci, t2r = br - dr, t2i = bi - di;
        z1r[k] = t1r + t2i;
        z1i[k] = t1i - t2r;
        z3r[k] = t1r - t2i;
        z3i[k] = t1i + t2r;
    }
    // k = 1 twiddles: w^1 = (h, -h), w^3 = (-h, -h)
    {
        const T r = z1r[1], i = z1i[1];
        z1r[1] = (r + i) * h;
        z1i[1] = (i - r) * h;
        const T r3 = z3r[1], i3 = z3i[1];
        z3r[1] = (-r3 + i3) * h;
        z3i[1] = (-i3 - r3) * h;
    }
    for (int k = 0; k < 4; ++k) {
        re[k] = sr[k];
        im[k] = si[k];
    }
    dft4(re, im);
    re[4] = z1r[0] + z1r[1];
    im[4] = z1i[0] + z1i[1];
    re[5] = z1r[0] - z1r[1];
    im[5] = z1i[0] - z1i[1];
    re[6] = z3r[0] + z3r[1];
    im[6] = z3i[0] + z3i[1];
    re[7] = z3r[0] - z3r[1];
    im[7] = z3i[0] - z3i[1];
}

// One L-shaped butterfly stage over q = L/4 points: sums into the first half, the twiddled
// differences into the third and fourth quarters. Every element on its own, so a vector of
// them at a time gives the same values as one at a time.
template <class V>
[[gnu::always_inline]] inline void butterflies(double* __restrict re, double* __restrict im, const double* __restrict w,
                                               std::size_t q, std::size_t k) {
    using simd::load;
    constexpr std::size_t B = TWIDDLE_BLOCK;
    double* r0 = re + k;
    double* i0 = im + k;
    const V ar = load<V>(r0), ai = load<V>(i0);
    const V br = load<V>(r0 + q), bi = load<V>(i0 + q);
    const V cr = load<V>(r0 + 2 * q), ci = load<V>(i0 + 2 * q);
    const V dr = load<V>(r0 + 3 * q), di = load<V>(i0 + 3 * q);
    simd::store(r0, V(ar + cr));
    simd::store(i0, V(ai + ci));
    simd::store(r0 + q, V(br + dr));
    simd::store(i0 + q, V(bi + di));
    const V t1r = ar - cr, t1i = ai - ci;
    const V t2r = br - dr, t2i = bi - di;
    const V z1r = t1r + t2i, z1i = t1i - t2r;  // t1 - i t2
    const V z3r = t1r - t2i, z3i = t1i + t2r;  // t1 + i t2
    const double* wk = w + twiddle_index(k);
    const V w1r = load<V>(wk), w1i = load<V>(wk + B);
    const V w3r = load<V>(wk + 2 * B), w3i = load<V>(wk + 3 * B);
    simd::store(r0 + 2 * q, V(z1r * w1r + z1i * w1i));
    simd::store(i0 + 2 * q, V(z1i * w1r - z1r * w1i));
    simd::store(r0 + 3 * q, V(z3r * w3r + z3i * w3i));
    simd::store(i0 + 3 * q, V(z3i * w3r - z3r * w3i));
}

// A stage of a size at least 4 TWIDDLE_BLOCK (q a multiple of the block, so of every width).
template <std::size_t Lanes>
[[gnu::always_inline]] inline void sr_stage(double* re, double* im, const double* w, std::size_t q) {
    for (std::size_t k = 0; k < q; k += Lanes) butterflies<simd::vec<Lanes>>(re, im, w, q, k);
}

// The transforms of LEAF_MAX points and less as one unrolled piece of code each: the same
// butterflies in the same order as the stages, without a call or a loop per stage.
constexpr std::size_t LEAF_MAX_LOG2 = 6;
constexpr std::size_t LEAF_MAX = std::size_t{1} << LEAF_MAX_LOG2;

// With Defer8 the transforms of 8 points are left out, for dft8_batch to make later.
template <std::size_t N, std::size_t Lanes, bool Defer8 = false>
[[gnu::always_inline]] inline void leaf(double* re, double* im, const fft_table& t) {
    if constexpr (N == 8) {
        if constexpr (!Defer8) dft8(re, im);
    } else if constexpr (N == 4) {
        dft4(re, im);
    } else if constexpr (N == 2) {
        dft2(re, im);
    } else {
        constexpr std::size_t q = N / 4;
        constexpr std::size_t W = Lanes < q ? Lanes : q;
        constexpr std::size_t lg = std::bit_width(N) - 1;
        const double* w = t.stages[lg].w.data();
        for (std::size_t k = 0; k < q; k += W) butterflies<simd::vec<W>>(re, im, w, q, k);
        leaf<N / 2, Lanes, Defer8>(re, im, t);
        leaf<N / 4, Lanes, Defer8>(re + 2 * q, im + 2 * q, t);
        leaf<N / 4, Lanes, Defer8>(re + 3 * q, im + 3 * q, t);
    }
}

// Where the transforms of 8 points lie in one of N points.
template <std::size_t N>
constexpr void collect_dft8(std::size_t base, std::size_t* out, std::size_t& count) {
    if constexpr (N == 8) {
        out[count++] = base;
    } else if constexpr (N > 8) {
        collect_dft8<N / 2>(base, out, count);
        collect_dft8<N / 4>(base + N / 2, out, count);
        collect_dft8<N / 4>(base + 3 * N / 4, out, count);
    }
}

template <std::size_t N>
struct dft8_places {
    std::size_t at[8] = {};
    std::size_t count = 0;
    constexpr dft8_places() { collect_dft8<N>(0, at, count); }
};

// The rows of an 8 by 8 block of doubles turned into its columns.
[[gnu::always_inline]] inline void transpose8(simd::d8* r) {
    using simd::d8;
    d8 t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 2, 10, 4, 12, 6, 14);
        t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 1, 9, 3, 11, 5, 13, 7, 15);
    }
    for (int i = 0; i < 8; i += 4) {
        for (int j = 0; j < 2; ++j) {
            u[i + j] = __builtin_shufflevector(t[i + j], t[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + j + 2] = __builtin_shufflevector(t[i + j], t[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        }
    }
    for (int j = 0; j < 4; ++j) {
        r[j] = __builtin_shufflevector(u[j], u[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[j + 4] = __builtin_shufflevector(u[j], u[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// The transforms of 8 points of a leaf of N points, up to eight at once: each one a row of a
// block that is turned into columns, so a lane of the vectors carries one transform.
template <std::size_t N>
[[gnu::always_inline]] inline void dft8_batch(double* re, double* im) {
    using simd::d8;
    constexpr dft8_places<N> places;
    static_assert(places.count >= 1 && places.count <= 8);
    d8 r[8], i[8];
    for (std::size_t b = 0; b < 8; ++b) {
        // Lanes beyond the leaf's transforms repeat its first one; they are not stored.
        const std::size_t at = places.at[b < places.count ? b : 0];
        r[b] = simd::load<d8>(re + at);
        i[b] = simd::load<d8>(im + at);
    }
    transpose8(r);
    transpose8(i);
    dft8(r, i);
    transpose8(r);
    transpose8(i);
    for (std::size_t b = 0; b < places.count; ++b) {
        simd::store(re + places.at[b], r[b]);
        simd::store(im + places.at[b], i[b]);
    }
}

template <std::size_t Lanes>
[[gnu::always_inline]] inline void any_leaf(double* re, double* im, std::size_t n, const fft_table& t) {
    static_assert(LEAF_MAX == 64);
    switch (n) {
        case 64:
            if constexpr (Lanes == 8) {
                leaf<64, Lanes, true>(re, im, t);
                dft8_batch<64>(re, im);
            } else {
                leaf<64, Lanes>(re, im, t);
            }
            break;
        case 32:
            if constexpr (Lanes == 8) {
                leaf<32, Lanes, true>(re, im, t);
                dft8_batch<32>(re, im);
            } else {
                leaf<32, Lanes>(re, im, t);
            }
            break;
        case 16: leaf<16, Lanes>(re, im, t); break;
        case 8: leaf<8, Lanes>(re, im, t); break;
        case 4: leaf<4, Lanes>(re, im, t); break;
        case 2: leaf<2, Lanes>(re, im, t); break;
        default: break;
    }
}

struct kernels {
    void (*stage)(double*, double*, const double*, std::size_t);
    void (*leaf)(double*, double*, std::size_t, const fft_table&);
};

QOR_TARGET_AVX512 void sr_stage_avx512(double* re, double* im, const double* w, std::size_t q) {
    sr_stage<8>(re, im, w, q);
}
QOR_TARGET_AVX2 void sr_stage_avx2(double* re, double* im, const double* w, std::size_t q) {
    sr_stage<4>(re, im, w, q);
}
QOR_TARGET_BASELINE void sr_stage_baseline(double* re, double* im, const double* w, std::size_t q) {
    sr_stage<2>(re, im, w, q);
}
QOR_TARGET_AVX512 void leaf_avx512(double* re, double* im, std::size_t n, const fft_table& t) {
    any_leaf<8>(re, im, n, t);
}
QOR_TARGET_AVX2 void leaf_avx2(double* re, double* im, std::size_t n, const fft_table& t) {
    any_leaf<4>(re, im, n, t);
}
QOR_TARGET_BASELINE void leaf_baseline(double* re, double* im, std::size_t n, const fft_table& t) {
    any_leaf<2>(re, im, n, t);
}

kernels kernels_for_machine() {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return {sr_stage_avx512, leaf_avx512};
        case simd::level::avx2: return {sr_stage_avx2, leaf_avx2};
        case simd::level::baseline: break;
    }
    return {sr_stage_baseline, leaf_baseline};
}

void split_radix(double* re, double* im, std::size_t n, std::size_t lg, const fft_table& t, const kernels& k) {
    if (n <= LEAF_MAX) {
        k.leaf(re, im, n, t);
        return;
    }
    const std::size_t q = n / 4;
    k.stage(re, im, t.stages[lg].w.data(), q);
    split_radix(re, im, n / 2, lg - 1, t, k);
    split_radix(re + 2 * q, im + 2 * q, q, lg - 2, t, k);
    split_radix(re + 3 * q, im + 3 * q, q, lg - 2, t, k);
}

// The permutation from the table: no counter to carry and no branch per index.
void bit_reverse(double* __restrict re, double* __restrict im, const std::vector<std::uint32_t>& pairs) {
    const std::uint32_t* p = pairs.data();
    const std::size_t count = pairs.size();
    for (std::size_t k = 0; k < count; k += 2) {
        const std::uint32_t i = p[k], j = p[k + 1];
        const double r = re[i], m = im[i];
        re[i] = re[j];
        im[i] = im[j];
        re[j] = r;
        im[j] = m;
    }
}

// The permutation by tiles. Index bits are (a, m, c): the highest and the lowest
// REVERSAL_TILE_LOG2 bits and the middle between them. The element at (a, m, c) trades places
// with the one at (rev c, rev m, rev a), so the tile of middle m (its rows a, each the run of c)
// trades with the tile of middle rev m, transposed and with the rows and columns reversed. Both
// tiles are read whole into a buffer before either is written. One array at a time, so that
// the rows of both arrays do not compete for the same cache sets.
// With Scaled every value is multiplied by scale on its way: the backward transform's 1/n, a
// power of two, so the product is the one a pass of its own would give.
template <bool Scaled>
void bit_reverse_tiled(double* __restrict x, std::size_t lg, const std::vector<std::uint32_t>& middle_reversal,
                       double scale) {
    auto out = [scale](double v) { return Scaled ? v * scale : v; };
    constexpr std::size_t B = std::size_t{1} << REVERSAL_TILE_LOG2;
    std::size_t rb[B];
    for (std::size_t v = 0; v < B; ++v) rb[v] = reverse_bits(v, REVERSAL_TILE_LOG2);
    const std::size_t high = lg - REVERSAL_TILE_LOG2;
    double first[B][B], second[B][B];
    for (std::size_t m = 0; m < middle_reversal.size(); ++m) {
        const std::size_t m2 = middle_reversal[m];
        if (m2 < m) continue;
        double* xi = x + (m << REVERSAL_TILE_LOG2);
        double* xj = x + (m2 << REVERSAL_TILE_LOG2);
        for (std::size_t a = 0; a < B; ++a)
            for (std::size_t c = 0; c < B; ++c) first[a][c] = xi[(a << high) + c];
        if (m2 == m) {
            for (std::size_t a = 0; a < B; ++a)
                for (std::size_t c = 0; c < B; ++c) xi[(a << high) + c] = out(first[rb[c]][rb[a]]);
            continue;
        }
        for (std::size_t a = 0; a < B; ++a)
            for (std::size_t c = 0; c < B; ++c) second[a][c] = xj[(a << high) + c];
        for (std::size_t a = 0; a < B; ++a)
            for (std::size_t c = 0; c < B; ++c) xj[(a << high) + c] = out(first[rb[c]][rb[a]]);
        for (std::size_t a = 0; a < B; ++a)
            for (std::size_t c = 0; c < B; ++c) xi[(a << high) + c] = out(second[rb[c]][rb[a]]);
    }
}

}  // namespace

int CDSPEngine::csfftlt(int direction, int N, double* re, double* im) {
    if (N <= 1 || (N & (N - 1)) != 0) return -1;
    const auto n = static_cast<std::size_t>(N);
    const fft_table* t = table_for(n);
    std::size_t lg = 0;
    while ((std::size_t{1} << lg) < n) ++lg;

    // The inverse is the forward transform with the real and imaginary arrays swapped (the same
    // as conjugating before and after, without the two passes that negate).
    const bool backward = direction == -1;
    double* first = backward ? im : re;
    double* second = backward ? re : im;
    split_radix(first, second, n, lg, *t, kernels_for_machine());
    const double scale = 1.0 / static_cast<double>(n);
    if (lg >= BLOCKED_REVERSAL_MIN_LOG2) {
        // The backward transform's scaling rides on the permutation, which moves every value once.
        const auto reverse = backward ? bit_reverse_tiled<true> : bit_reverse_tiled<false>;
        reverse(first, lg, t->middle_reversal[lg], scale);
        reverse(second, lg, t->middle_reversal[lg], scale);
        return 0;
    }
    bit_reverse(first, second, t->reversal_pairs[lg]);
    if (backward) {
        for (std::size_t i = 0; i < n; ++i) {
            re[i] *= scale;
            im[i] *= scale;
        }
    }
    return 0;
}

std::size_t CDSPEngine::sine_table_size() {
    const fft_table* t = g_table.load(std::memory_order_acquire);
    return t ? t->n_max : 0;
}

}  // namespace qor
