// Fractional-octave (or fixed-width) smoothing of a complex spectrum with resampling onto a new
// frequency grid. Power is averaged with kernel weights; phase is averaged weighted by power,
// each phase first brought within half a turn of the running mean.

#include <array>
#include <cmath>

#include "dsp/cubic_spline.h"
#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"

namespace qor {

namespace {

constexpr std::size_t KERNEL_POINTS = 1001;
constexpr double LN_MAG_FLOOR_POWER = -92.10340371976183;  // ln(1e-40)

struct kernel {
    std::array<double, KERNEL_POINTS> r{};       // abscissae: frequency / centre frequency
    std::array<double, KERNEL_POINTS> weight{};
};

// |H(jr)|^2 of the band-pass made from a third-order Butterworth low-pass, centred at 1 with
// relative bandwidth 2^(w/2) - 2^(-w/2).
void make_band_pass_kernel(kernel& k, double w) {
    const double r0 = 1.0 / (2.0 * std::sqrt(std::pow(2.0, w)));
    const double ratio = std::pow(4.0 * std::pow(2.0, w), 1.0 / 999.0);
    const double d = std::pow(2.0, w / 2.0) - std::pow(2.0, -w / 2.0);
    const double d2 = d * d;
    const double d3 = d2 * d;
    for (std::size_t i = 0; i < KERNEL_POINTS; ++i) {
        const double r = r0 * std::pow(ratio, static_cast<double>(i));
        const double r2 = r * r, r3 = r2 * r, r4 = r2 * r2, r5 = r4 * r, r6 = r3 * r3;
        const double re = 1.0 - r6 + (3.0 + 2.0 * d2) * (r4 - r2);
        const double im = 2.0 * d * (r5 + r) - (4.0 + d2) * d * r3;
        const double num = d3 * r3;
        k.r[i] = r;
        k.weight[i] = (num * num) / (re * re + im * im);
    }
}

void make_exponential_kernel(kernel& k, double w) {
    const double J = 0.25 * 1.07 * (std::pow(2.0, w / 2.0) - std::pow(2.0, -w / 2.0));
    const double J2 = 6.6383 * J;
    const double r0 = 1.0 - J2;
    const double ratio = (1.0 + J2) / (1.0 - J2);
    for (std::size_t i = 0; i < KERNEL_POINTS; ++i) {
        const double r = i == 0 ? r0 : r0 * std::pow(ratio, static_cast<double>(i) / 999.0);
        const double K = std::fabs(r - 1.0) / J;
        k.r[i] = r;
        k.weight[i] = (1.0 + K) * std::exp(-K);
    }
}

double wrap_positive(double ph) {
    ph = std::fmod(ph, TWO_PI);
    if (ph < 0.0) ph += TWO_PI;
    return ph;
}

// ph moved by whole turns to within pi of mean. Most phases are there already; that test stays
// here in the smoothing's inner loop.
inline double near_mean(double ph, double mean) {
    return std::fabs(ph - mean) > PI ? CDSPEngine::BranchPh(mean, ph) : ph;
}

constexpr std::array<double, 31> THIRD_OCTAVES = {
    20,   25,   31.5, 40,   50,   63,   80,    100,   125,   160,   200,
    250,  315,  400,  500,  630,  800,  1000,  1250,  1600,  2000,  2500,
    3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// The kernel for the filter type and width; q, the linear window's width scale in Hz, is set for
// a fixed-width smoothing only.
void make_kernel(kernel& ker, double& q, bool fractional, bool erb, int band_pass_kernel, double width) {
    if (!fractional) {
        make_band_pass_kernel(ker, 1.0);
        q = std::fabs(1.0 / width);
    } else if (erb || band_pass_kernel == 0) {
        make_exponential_kernel(ker, std::fabs(width));
    } else {
        make_band_pass_kernel(ker, width);
    }
}

// The output frequencies of a changed grid, up to the input's last one: the third octaves
// (step < 0), step points per octave (log) or every step Hz, from f_min up to f_max.
std::vector<double> output_grid(std::vector<double> const& xs, double step, double f_min, double f_max,
                                SMOOTH_OUT_TYPE out_type) {
    std::vector<double> out_x;
    const std::size_t n = xs.size();
    const double last = xs[n - 1];
    const double top = std::min(f_max, last);
    if (step < 0.0) {
        for (double f : THIRD_OCTAVES) {
            if (f > last) break;
            out_x.push_back(f);
        }
    } else if (out_type == SMOOTH_OUT_LOG) {
        const double start = std::max(f_min, n > 1 ? xs[1] : xs[0]);
        const double count = std::log2(top / start) * step;
        const long long K = count > -2.0 ? static_cast<long long>(count) + 2 : 0;
        for (long long i = 0; i < K; ++i) {
            const double f = start * std::pow(2.0, static_cast<double>(i) / step);
            if (f > last) break;
            out_x.push_back(f);
        }
    } else {
        const double start = std::max(f_min, xs[0]);
        const double count = (top - start) / step;
        const long long K = count > -2.0 ? static_cast<long long>(count) + 2 : 0;
        for (long long i = 0; i < K; ++i) {
            const double f = start + static_cast<double>(i) * step;
            if (f > last) break;
            out_x.push_back(f);
        }
    }
    return out_x;
}

struct power_and_phase {
    double power = 0.0;
    double ph = 0.0;
};

// Smooths one output point after another, in rising frequency, over the input as power and phase
// (and its splines when the grid changes); the window's cursors only move forward.
struct point_smoother {
    kernel const& ker;
    std::vector<double> const& xs;
    std::vector<double> const& P;
    std::vector<double> const& phi;
    cubic_spline const& ln_power;
    cubic_spline const& phase;
    bool fractional;
    bool erb;
    bool resample;
    bool normalise;
    int interpolate;
    double width;
    double q;
    double erb_div;
    std::size_t i = 1;  // first input index at or above M
    std::size_t l = 0;  // window bounds
    std::size_t k = 0;

    double erb_bandwidth(double M) const { return 24.7 * (4.37 * M / 1000.0 + 1.0) / erb_div; }

    // The smoothed power and phase at M, which is not below the previous call's.
    power_and_phase at(double M) {
        const std::size_t n = xs.size();
        while (i < n - 1 && xs[i] < M) ++i;
        const double s = xs[i] - xs[i - 1];
        const bool narrow = fractional ? (width <= s / xs[i]) : (q <= s);
        if (narrow) {
            if (resample) return {std::exp(ln_power(M)), phase(M)};
            return {P[i], phi[i]};
        }
        double H, G, B = 0.0;
        if (!fractional) {
            H = M - 1.5 * q;
            G = M + 1.5 * q;
        } else if (erb) {
            B = erb_bandwidth(M);
            H = M + (ker.r[0] - 1.0) * B;
            G = M + (ker.r[KERNEL_POINTS - 1] - 1.0) * B;
        } else {
            H = ker.r[0] * M;
            G = ker.r[KERNEL_POINTS - 1] * M;
        }
        const double lo_f = std::max(xs[0], H);
        const double hi_f = std::min(xs[n - 1], G);
        while (l < n - 1 && xs[l] < lo_f) ++l;
        if (k < l) k = l;
        while (k + 1 < n && xs[k + 1] < hi_f) ++k;

        if (k - l > 8) return window_mean(M, B);
        if (!resample) return {P[l], phi[l]};
        return spline_mean(M, B);
    }

    // The kernel-weighted mean over the input points of the window l..k.
    power_and_phase window_mean(double M, double B) const {
        double T = 0.0, Phi = 0.0, S = 0.0;
        std::size_t e = 1;  // kernel cursor, moves forward with E
        for (std::size_t j = l; j <= k; ++j) {
            const double E = erb ? (xs[j] - M) / B + 1.0 : xs[j] / M;
            while (e < KERNEL_POINTS && !(ker.r[e] > E)) ++e;
            double wt = 0.0;
            if (e < KERNEL_POINTS) {
                wt = ker.weight[e];
                if (interpolate == 1) {
                    const double f = (E - ker.r[e - 1]) / (ker.r[e] - ker.r[e - 1]);
                    wt = ker.weight[e - 1] + f * (ker.weight[e] - ker.weight[e - 1]);
                    if (wt < 0.0) wt = 0.0;
                }
            }
            double pj = phi[j];
            if (S > 0.0) pj = near_mean(pj, Phi / S);
            T += wt;
            Phi += pj * P[j] * wt;
            S += P[j] * wt;
        }
        return {(!normalise || T <= 0.0) ? S : S / T, S > 0.0 ? Phi / S : 0.0};
    }

    // A window of few input points: the kernel-weighted mean of ten points of the splines.
    power_and_phase spline_mean(double M, double B) const {
        double SP = 0.0, SW = 0.0, Phi = 0.0;
        for (std::size_t t = 0; t < 10; ++t) {
            const std::size_t e = 1 + 111 * t;
            const double f = erb ? M + (ker.r[e] - 1.0) * B : ker.r[e] * M;
            const double p = std::exp(ln_power(f));
            double pe = phase(f);
            if (SP > 0.0) pe = near_mean(pe, Phi / SP);
            SP += p * ker.weight[e];
            SW += ker.weight[e];
            Phi += pe * p * ker.weight[e];
        }
        return {(!normalise || SW <= 0.0) ? SP : SP / SW, SP > 0.0 ? Phi / SP : 0.0};
    }
};

}  // namespace

std::size_t CDSPEngine::smooth_mag_complex(std::size_t n, std::vector<double>& a,
                                           std::vector<double>& b, std::vector<double>& x,
                                           int interpolate, int band_pass_kernel, double width,
                                           double step, double f_min, double f_max,
                                           bool normalise, bool magnitude_out,
                                           SMOOTH_FILT_TYPE filt_type, SMOOTH_OUT_TYPE out_type) {
    if (n == 0 || a.size() < n || b.size() < n || x.size() < n) return 0;

    // 1. Kernel.
    const bool fractional = filt_type == SMOOTH_FILT_FRACTIONAL_OCTAVE;
    const bool erb = fractional && width < 0.0;
    const double abs_w = std::fabs(width);
    double q = 0.0;  // linear window width scale in Hz
    kernel ker;
    make_kernel(ker, q, fractional, erb, band_pass_kernel, width);
    const double erb_div = 1.07 * (std::pow(2.0, abs_w / 2.0) - std::pow(2.0, -abs_w / 2.0));

    // 2. Input power and phase.
    std::vector<double> xs(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> P(n), phi(n);
    for (std::size_t i = 0; i < n; ++i) {
        P[i] = a[i] * a[i] + b[i] * b[i];
        phi[i] = P[i] == 0.0 ? 0.0 : wrap_positive(std::atan2(b[i], a[i]));
    }

    // 3. Output grid, and splines when the grid changes.
    std::vector<double> out_x;
    const bool resample = step != 0.0 && out_type != SMOOTH_OUT_SAME_GRID;
    cubic_spline ln_power, phase;
    if (resample) {
        std::vector<double> lnP(n);
        for (std::size_t i = 0; i < n; ++i) lnP[i] = P[i] == 0.0 ? LN_MAG_FLOOR_POWER : std::log(P[i]);
        ln_power = cubic_spline(xs, lnP);
        phase = cubic_spline(xs, phi);
        out_x = output_grid(xs, step, f_min, f_max, out_type);
    } else {
        out_x = xs;
    }

    const std::size_t m = out_x.size();
    std::vector<double> out_v(m, 0.0), out_ph(m, 0.0);

    // 4. A 0 Hz first output point is filled in at the end.
    std::size_t first = 0;
    const bool zero_first = m > 0 && out_x[0] == 0.0;
    if (zero_first) first = 1;

    // 5. Each output point.
    point_smoother smoother{ker, xs, P, phi, ln_power, phase, fractional, erb, resample, normalise, interpolate,
                            width, q, erb_div};
    for (std::size_t o = first; o < m; ++o) {
        if (n == 1) {
            out_v[o] = P[0];
            out_ph[o] = phi[0];
        } else {
            const power_and_phase v = smoother.at(out_x[o]);
            out_v[o] = v.power;
            out_ph[o] = v.ph;
        }
        if (magnitude_out) out_v[o] = std::sqrt(out_v[o]);
    }

    // 6. The 0 Hz point.
    if (zero_first) {
        const double v0 = std::sqrt(P[0]);
        out_v[0] = m > 1 ? std::min(v0, out_v[1]) : v0;
        out_ph[0] = 0.0;
    }

    // 7. Output.
    if (magnitude_out) {
        for (std::size_t o = 0; o < m; ++o) {
            const double mag = out_v[o];
            out_v[o] = mag * std::cos(out_ph[o]);
            out_ph[o] = mag * std::sin(out_ph[o]);
        }
    }
    if (resample) {
        a = std::move(out_v);
        b = std::move(out_ph);
        x = std::move(out_x);
    } else {
        std::copy(out_v.begin(), out_v.end(), a.begin());
        std::copy(out_ph.begin(), out_ph.end(), b.begin());
    }
    return m;
}

}  // namespace qor
