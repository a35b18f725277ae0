// Smoothing, the transforms between time and frequency, and their grids.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp/curve.h"
#include "dsp/dsp_engine.h"
#include "dsp/sweep_settings.h"

namespace qor {

namespace {

// The largest transform whose working arrays a thread keeps: twice a sweep period.
constexpr std::size_t KEPT_TRANSFORM_POINTS = 2 * static_cast<std::size_t>(CHIRP_PERIOD_SAMPLES);

std::size_t next_power_of_two(std::size_t v) {
    std::size_t m = 1;
    while (m < v) m <<= 1;
    return m;
}

}  // namespace

void CCurve::SmoothInPlace(double oct, double ppo, double fmin, double fmax) {
    ToRect();
    const int band_pass = (oct < 2.0 || oct > 18.0) ? 1 : 0;
    CDSPEngine::smooth_mag_complex(size(), a(), b(), x(), 0, band_pass, 1.0 / oct, ppo, fmin, fmax,
                                   true, true, SMOOTH_FILT_FRACTIONAL_OCTAVE, SMOOTH_OUT_LOG);
    set_format(CVECT_RECT);
    ToPolar();
    WrapPh();
}

CCurve CCurve::Smooth(double oct, double ppo, double fmin, double fmax) const {
    CCurve copy = *this;
    copy.SmoothInPlace(oct, ppo, fmin, fmax);
    return copy;
}

CCurve CCurve::FFT(long long n) const {
    if (domain() == CINDX_FREQUENCY) return *this;
    const std::size_t points = size();
    if (points < 2)
        throw std::runtime_error("FFT error: a time curve needs at least 2 points");
    if (n < 0 || static_cast<std::size_t>(n) > points)
        throw std::runtime_error("FFT error: more samples requested than the curve holds");
    const std::size_t N = n > 0 ? static_cast<std::size_t>(n) : points;
    const std::size_t M = next_power_of_two(N);

    // The transform's working arrays stay with the thread: fresh ones of a sweep's size per call
    // land on heap pages that the allocator has just given back, and faulting them in again costs
    // more than the transform itself. Arrays larger than a sweep's are not kept.
    // Each value is written once: the samples, then zeros up to the transform's size.
    thread_local std::vector<double> re, im;
    re.resize(M);
    im.resize(M);
    std::copy(a().begin(), a().begin() + static_cast<std::ptrdiff_t>(N), re.begin());
    std::copy(b().begin(), b().begin() + static_cast<std::ptrdiff_t>(N), im.begin());
    std::fill(re.begin() + static_cast<std::ptrdiff_t>(N), re.end(), 0.0);
    std::fill(im.begin() + static_cast<std::ptrdiff_t>(N), im.end(), 0.0);
    CDSPEngine::csfftlt(1, static_cast<int>(M), re.data(), im.data());

    const std::size_t P = M / 2 + 1;
    const double dt = x()[1] - x()[0];
    const double scale = 2.0 / static_cast<double>(M);
    std::vector<double> fx, fa(re.begin(), re.begin() + static_cast<std::ptrdiff_t>(P)),
        fb(im.begin(), im.begin() + static_cast<std::ptrdiff_t>(P));
    fx.reserve(P);
    for (std::size_t k = 0; k < P; ++k) {
        fx.push_back(static_cast<double>(k) / (dt * static_cast<double>(M)));
        fa[k] *= scale;
        fb[k] *= scale;
    }
    if (M > KEPT_TRANSFORM_POINTS) {
        std::vector<double>().swap(re);
        std::vector<double>().swap(im);
    }
    return CCurve(CIndexVector(CINDX_FREQUENCY, std::move(fx)),
                  CComplexVector(CVECT_RECT, std::move(fa), std::move(fb)));
}

CCurve CCurve::IFFT() const {
    if (domain() == CINDX_TIME) return *this;
    const std::size_t points = size();
    if (points < 2)
        throw std::runtime_error("IFFT error: a frequency curve needs at least 2 points");
    const auto& xs = x();
    const double delta = xs[1] - xs[0];
    bool linear = true;
    for (std::size_t i = 2; i < points && linear; ++i)
        linear = std::fabs(xs[i] - static_cast<double>(i) * delta) <= 1e-12;

    std::size_t P;
    double spacing;
    if (linear) {
        const auto span = static_cast<std::size_t>(2.0 * xs.back() / delta);
        P = next_power_of_two(std::max<std::size_t>(span, 2)) / 2 + 1;
        spacing = delta;
    } else {
        P = static_cast<std::size_t>(CHIRP_PERIOD_SAMPLES / 2 + 1);
        spacing = CHIRP_BIN_HZ;
    }

    CCurve spectrum;
    if (linear && points == P) {
        spectrum = *this;
    } else {
        std::vector<double> grid(P);
        for (std::size_t i = 0; i < P; ++i) grid[i] = static_cast<double>(i) * spacing;
        spectrum = CCurve(P, CINDX_FREQUENCY, CVECT_POLAR, nullptr, nullptr, grid.data());
        std::fill(spectrum.a().begin(), spectrum.a().end(), 1.0);
        CCurve copy = *this;
        spectrum.Mult(&copy);
    }
    spectrum.ToRect();

    const std::size_t M = 2 * P - 2;
    // Each value is written once: the spectrum, then its mirror image.
    std::vector<double> re, im;
    re.reserve(M);
    im.reserve(M);
    re.insert(re.end(), spectrum.a().begin(), spectrum.a().begin() + static_cast<std::ptrdiff_t>(P));
    im.insert(im.end(), spectrum.b().begin(), spectrum.b().begin() + static_cast<std::ptrdiff_t>(P));
    for (std::size_t k = P; k < M; ++k) {
        re.push_back(re[M - k]);
        im.push_back(-im[M - k]);
    }
    CDSPEngine::csfftlt(-1, static_cast<int>(M), re.data(), im.data());

    const double scale = static_cast<double>(M) / 2.0;
    std::vector<double> tx;
    tx.reserve(M);
    for (std::size_t j = 0; j < M; ++j) {
        tx.push_back(static_cast<double>(j) / (spacing * static_cast<double>(M)));
        re[j] *= scale;
        im[j] *= scale;
    }
    return CCurve(CIndexVector(CINDX_TIME, std::move(tx)),
                  CComplexVector(CVECT_RECT, std::move(re), std::move(im)));
}

}  // namespace qor
