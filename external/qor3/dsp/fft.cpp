// Split-radix decimation-in-frequency FFT on separate real and imaginary arrays.
//
// The twiddles come from one process-wide quarter-wave sine table for the largest size asked for
// so far. A table is never changed once published: a larger size builds a new one beside it and
// publishes it atomically, and the older tables stay alive until exit, so a transform that is
// reading one is never disturbed by another thread growing the table.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"

namespace qor {

namespace {

// Twiddles of one split-radix stage of size L, contiguous for k < L/4 so the butterfly loop
// vectorises: w^k and w^3k with w = e^{-2 pi i / L} (stored as cos and +sin).
struct stage_twiddles {
    std::vector<double> c1, s1, c3, s3;
};

struct fft_table {
    std::size_t n_max = 0;
    std::vector<double> sine;             // n_max/4 + 1 entries, sin(k 2 pi / n_max)
    std::vector<stage_twiddles> stages;   // indexed by log2(L)
    // Per size (indexed by log2(n)): the index pairs i < j that the bit-reversal permutation
    // swaps, in the order the running counter meets them.
    std::vector<std::vector<std::uint32_t>> reversal_pairs;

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
        st.c1.resize(m);
        st.s1.resize(m);
        st.c3.resize(m);
        st.s3.resize(m);
        for (std::size_t k = 0; k < m; ++k) {
            t->sincos(k * stride, st.s1[k], st.c1[k]);
            t->sincos(3 * k * stride, st.s3[k], st.c3[k]);
        }
    }
    t->reversal_pairs.resize(log2n + 1);
    for (std::size_t lg = 1; lg <= log2n; ++lg) {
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

// One L-shaped butterfly stage over q = L/4 points: sums into the first half, the twiddled
// differences into the third and fourth quarters.
void sr_stage(double* __restrict r0, double* __restrict r1, double* __restrict r2,
              double* __restrict r3, double* __restrict i0, double* __restrict i1,
              double* __restrict i2, double* __restrict i3, const double* __restrict c1,
              const double* __restrict s1, const double* __restrict c3,
              const double* __restrict s3, std::size_t q) {
    for (std::size_t k = 0; k < q; ++k) {
        const double ar = r0[k], ai = i0[k];
        const double br = r1[k], bi = i1[k];
        const double cr = r2[k], ci = i2[k];
        const double dr = r3[k], di = i3[k];
        r0[k] = ar + cr;
        i0[k] = ai + ci;
        r1[k] = br + dr;
        i1[k] = bi + di;
        const double t1r = ar - cr, t1i = ai - ci;
        const double t2r = br - dr, t2i = bi - di;
        const double z1r = t1r + t2i, z1i = t1i - t2r;  // t1 - i t2
        const double z3r = t1r - t2i, z3i = t1i + t2r;  // t1 + i t2
        r2[k] = z1r * c1[k] + z1i * s1[k];
        i2[k] = z1i * c1[k] - z1r * s1[k];
        r3[k] = z3r * c3[k] + z3i * s3[k];
        i3[k] = z3i * c3[k] - z3r * s3[k];
    }
}

// Transforms of 8 points and less, leaving the output in bit-reversed order like the stages do.
inline void dft2(double* re, double* im) {
    const double ar = re[0], ai = im[0];
    re[0] = ar + re[1];
    im[0] = ai + im[1];
    re[1] = ar - re[1];
    im[1] = ai - im[1];
}

inline void dft4(double* re, double* im) {
    const double ar = re[0], ai = im[0], br = re[1], bi = im[1];
    const double cr = re[2], ci = im[2], dr = re[3], di = im[3];
    const double sr = ar + cr, si = ai + ci, ur = br + dr, ui = bi + di;
    const double t1r = ar - cr, t1i = ai - ci, t2r = br - dr, t2i = bi - di;
    re[0] = sr + ur;
    im[0] = si + ui;
    re[1] = sr - ur;
    im[1] = si - ui;
    re[2] = t1r + t2i;
    im[2] = t1i - t2r;
    re[3] = t1r - t2i;
    im[3] = t1i + t2r;
}

inline void dft8(double* re, double* im) {
    constexpr double h = 0.70710678118654752440;  // cos(pi/4)
    double sr[4], si[4];
    double z1r[2], z1i[2], z3r[2], z3i[2];
    for (int k = 0; k < 2; ++k) {
        const double ar = re[k], ai = im[k], br = re[k + 2], bi = im[k + 2];
        const double cr = re[k + 4], ci = im[k + 4], dr = re[k + 6], di = im[k + 6];
        sr[k] = ar + cr;
        si[k] = ai + ci;
        sr[k + 2] = br + dr;
        si[k + 2] = bi + di;
        const double t1r = ar - cr, t1i = ai - ci, t2r = br - dr, t2i = bi - di;
        z1r[k] = t1r + t2i;
        z1i[k] = t1i - t2r;
        z3r[k] = t1r - t2i;
        z3i[k] = t1i + t2r;
    }
    // k = 1 twiddles: w^1 = (h, -h), w^3 = (-h, -h)
    {
        const double r = z1r[1], i = z1i[1];
        z1r[1] = (r + i) * h;
        z1i[1] = (i - r) * h;
        const double r3 = z3r[1], i3 = z3i[1];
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

void split_radix(double* re, double* im, std::size_t n, std::size_t lg, const fft_table& t) {
    if (n <= 8) {
        if (n == 8) dft8(re, im);
        else if (n == 4) dft4(re, im);
        else if (n == 2) dft2(re, im);
        return;
    }
    const std::size_t q = n / 4;
    const auto& st = t.stages[lg];
    sr_stage(re, re + q, re + 2 * q, re + 3 * q, im, im + q, im + 2 * q, im + 3 * q, st.c1.data(),
             st.s1.data(), st.c3.data(), st.s3.data(), q);
    split_radix(re, im, n / 2, lg - 1, t);
    split_radix(re + 2 * q, im + 2 * q, q, lg - 2, t);
    split_radix(re + 3 * q, im + 3 * q, q, lg - 2, t);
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
    split_radix(first, second, n, lg, *t);
    bit_reverse(first, second, t->reversal_pairs[lg]);
    if (backward) {
        const double scale = 1.0 / static_cast<double>(n);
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
