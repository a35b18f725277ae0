#include "dsp/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp/dsp_engine.h"

namespace qor {

namespace {

// Phase into [0, 2 pi).
double wrap_positive(double ph) {
    ph = std::fmod(ph, TWO_PI);
    if (ph < 0.0) ph += TWO_PI;
    return ph;
}

double nearest(double v) { return std::floor(v + 0.5); }

std::size_t next_power_of_two(std::size_t v) {
    std::size_t m = 1;
    while (m < v) m <<= 1;
    return m;
}

}  // namespace

CCurve::CCurve(std::size_t n, CINDX_DOMAIN domain, CVECT_FORMAT format, const double* pa,
               const double* pb, const double* px)
    : m_index(n, domain, px), m_data(n, format, pa, pb) {}

CCurve::CCurve(std::size_t n, std::uint32_t fs, const double* samples)
    : m_index(n, CINDX_TIME, nullptr), m_data(n, CVECT_RECT, samples, nullptr) {
    const double rate = static_cast<double>(fs);
    for (std::size_t i = 0; i < n; ++i) m_index.x[i] = static_cast<double>(i) / rate;
}

CCurve::CCurve(CIndexVector index, CComplexVector data, std::string text)
    : m_index(std::move(index)), m_data(std::move(data)), m_text(std::move(text)) {
    if (m_data.a.size() != m_index.x.size() || m_data.b.size() != m_index.x.size())
        throw std::runtime_error("Curve error: axis and data differ in length");
}

void CCurve::SetNum(std::size_t n) {
    m_index.x.resize(n, 0.0);
    m_data.a.resize(n, 0.0);
    m_data.b.resize(n, 0.0);
}

void CCurve::Rotate(long long k) {
    if (empty()) return;
    m_data.Rotate(k);
}

// --- range queries ----------------------------------------------------------------------------

namespace {

template <typename Better>
std::size_t position_in_range(const std::vector<double>& x, const std::vector<double>& a,
                              double f1, double f2, Better better) {
    const std::size_t n = x.size();
    if (n == 0) throw std::runtime_error("Curve error: range query on an empty curve");
    if (n == 1) return 0;
    auto first_above = [&](double f) {
        auto it = std::upper_bound(x.begin(), x.end(), f);
        return it == x.end() ? n - 1 : static_cast<std::size_t>(it - x.begin());
    };
    const std::size_t hi = first_above(f2);
    const std::size_t lo = first_above(f1);
    std::size_t pos = hi;
    double best = a[hi];
    for (std::size_t k = lo; k < hi; ++k) {
        if (better(a[k], best)) {
            best = a[k];
            pos = k;
        }
    }
    return pos;
}

}  // namespace

std::size_t CCurve::GetPositionOfMaxInRange(double f1, double f2) const {
    return position_in_range(x(), a(), f1, f2, [](double v, double best) { return v > best; });
}

std::size_t CCurve::GetPositionOfMinInRange(double f1, double f2) const {
    return position_in_range(x(), a(), f1, f2, [](double v, double best) { return v < best; });
}

std::pair<double, double> CCurve::GetMaxInRange(double f1, double f2) const {
    const std::size_t k = GetPositionOfMaxInRange(f1, f2);
    return {a()[k], b()[k]};
}

std::pair<double, double> CCurve::GetMinInRange(double f1, double f2) const {
    const std::size_t k = GetPositionOfMinInRange(f1, f2);
    return {a()[k], b()[k]};
}

// --- frequency-response measures ----------------------------------------------------------------

double CCurve::CalcSensitivity(double f1, double f2) {
    ToPolar();
    const auto& xs = x();
    const auto& mag = a();
    std::size_t i = static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), f1) - xs.begin());
    double sum = 0.0;
    std::size_t count = 0;
    for (; i < xs.size() && xs[i] <= f2; ++i) {
        sum += mag[i] * mag[i];
        ++count;
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

double CCurve::CalcLowCutoff(double f, double level) {
    ToDbPolar();
    const auto& xs = x();
    const auto& lv = a();
    const std::size_t n = xs.size();
    if (n == 0) return 0.0;
    if (f <= xs[0]) return xs[0];
    std::size_t i = 1;
    while (i < n && xs[i] < f) ++i;
    if (i >= n) i = n - 1;
    while (i >= 1 && lv[i] >= level) --i;
    return xs[i];
}

double CCurve::CalcHiCutoff(double f, double level) {
    ToDbPolar();
    const auto& xs = x();
    const auto& lv = a();
    const std::size_t n = xs.size();
    if (n == 0) return 0.0;
    const auto above = std::upper_bound(xs.begin(), xs.end(), f);
    std::size_t i = above == xs.begin() ? 0 : static_cast<std::size_t>(above - xs.begin()) - 1;
    if (i == n - 1) return xs[i];
    while (lv[i] >= level && i < n - 1) ++i;
    return xs[i];
}

// --- interpolation ----------------------------------------------------------------------------

std::pair<double, double> CCurve::InterpPt(double v, std::size_t hint) const {
    const auto& xs = x();
    const auto& va = a();
    const auto& vb = b();
    const std::size_t n = xs.size();
    if (n == 0) return {0.0, 0.0};
    if (n == 1) return {va[0], vb[0]};

    std::size_t i = std::min(hint, n - 1);
    while (v > xs[i] && i < n - 1) ++i;

    std::size_t k = std::max<std::size_t>(i, 1);
    if (xs[k - 1] == 0.0 && k + 1 < n) ++k;

    const bool rect = format() == CVECT_RECT;
    auto point = [&](std::size_t j) -> std::pair<double, double> {
        if (!rect) return {va[j], vb[j]};
        const double mag = std::hypot(va[j], vb[j]);
        return {mag, mag == 0.0 ? 0.0 : std::atan2(vb[j], va[j])};
    };
    const auto [a_lo, p_lo] = point(k - 1);
    const auto [a_hi, p_hi] = point(k);
    const double x_lo = xs[k - 1];
    const double x_hi = xs[k];

    double A;
    if (v != 0.0) A = a_hi + (a_hi - a_lo) * std::log(v / x_hi) / std::log(x_hi / x_lo);
    else A = a_hi + (a_hi - a_lo) * (v - x_hi) / (x_hi - x_lo);
    if (format() != CVECT_DB_POLAR && !(A > MAG_FLOOR)) A = MAG_FLOOR;

    double P;
    if (i != 0) {
        P = p_hi + (p_hi - p_lo) * (v - x_hi) / (x_hi - x_lo);
    } else {
        A = A > 0.0 ? std::min(A, a_lo) : std::max(A, a_lo);
        P = p_lo * v / x_lo;
    }
    if (rect) return {A * std::cos(P), A * std::sin(P)};
    return {A, P};
}

// --- grid alignment ---------------------------------------------------------------------------

bool CCurve::same_grid(const CCurve& other) const { return x() == other.x(); }

CCurve CCurve::aligned_to_this(const CCurve& other) const {
    CCurve src = other;
    src.ToPolar();
    src.WrapPh();
    const std::size_t ns = src.size();
    auto& sx = src.x();
    auto& ph = src.b();
    CDSPEngine::UnwrapPhase(ns, ph.data());

    // Re-anchor the unwrapped phase as a pure delay, so that the interpolated phase keeps the
    // slope the source had from 0 Hz.
    if (ns >= 2) {
        std::size_t from = 2;
        if (sx[0] != 0.0) {
            const double s = (ph[1] - ph[0]) / (sx[1] - sx[0]);
            ph[0] += TWO_PI * nearest((sx[0] * s - ph[0]) / TWO_PI);
            ph[1] += TWO_PI * nearest((sx[1] * s - ph[1]) / TWO_PI);
        } else {
            from = 3;
        }
        for (std::size_t i = from; i < ns; ++i)
            ph[i] += TWO_PI * nearest((ph[i - 1] * sx[i] / sx[i - 1] - ph[i]) / TWO_PI);
    }

    const std::size_t n = size();
    CCurve out(n, CINDX_FREQUENCY, CVECT_POLAR, nullptr, nullptr, x().data());
    if (ns == 0) return out;
    std::size_t i = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double v = out.x()[j];
        while (i < ns - 1 && sx[i] < v) ++i;
        if (sx[i] == v) {
            out.a()[j] = src.a()[i];
            out.b()[j] = ph[i];
        } else {
            const auto [m, p] = src.InterpPt(v, i);
            out.a()[j] = m;
            out.b()[j] = p;
        }
    }
    return out;
}

// --- arithmetic -------------------------------------------------------------------------------

void CCurve::Square() {
    ToPolar();
    for (double& m : a()) m *= m;
}

void CCurve::Sqrt() {
    ToPolar();
    for (double& m : a()) m = std::sqrt(m);
}

void CCurve::Mult(double re, double im) {
    ToPolar();
    const double mag = std::hypot(re, im);
    const double arg = mag == 0.0 ? 0.0 : std::atan2(im, re);
    auto& m = a();
    auto& p = b();
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i] *= mag;
        p[i] += arg;
    }
}

void CCurve::Mult(CCurve* other) {
    ToPolar();
    other->ToPolar();
    CCurve resampled;
    const CCurve* o = other;
    if (!same_grid(*other)) {
        resampled = aligned_to_this(*other);
        o = &resampled;
    }
    auto& m = a();
    auto& p = b();
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i] *= o->a()[i];
        p[i] += o->b()[i];
    }
}

void CCurve::Div(CCurve* other) {
    ToPolar();
    other->ToPolar();
    CCurve resampled;
    const CCurve* o = other;
    if (!same_grid(*other)) {
        resampled = aligned_to_this(*other);
        o = &resampled;
    }
    auto& m = a();
    auto& p = b();
    const auto& xs = x();
    // A 0 Hz bin far below its neighbour is taken as no signal at all.
    if (m.size() >= 2 && xs[0] == 0.0 && m[0] <= m[1] / 1000.0) {
        m[0] = 0.0;
        p[0] = 0.0;
    }
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double mo = o->a()[i];
        if (mo >= MAG_FLOOR) {
            m[i] /= mo;
            p[i] -= o->b()[i];
        } else if (m[i] >= MAG_FLOOR) {
            m[i] = 1e40;
            p[i] -= o->b()[i];
        } else {
            m[i] = 0.0;
            p[i] = 0.0;
        }
    }
}

namespace {

void add_sq_points(std::vector<double>& m, std::vector<double>& p, const std::vector<double>& mo,
                   const std::vector<double>& po) {
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double P = m[i];
        const double Q = mo[i] * mo[i];
        double other = po[i];
        while (p[i] - other > PI) other += TWO_PI;
        while (other - p[i] > PI) other -= TWO_PI;
        const double sum = P + Q;
        p[i] = sum > 0.0 ? (Q * other + P * p[i]) / sum : 0.0;
        m[i] = sum;
    }
}

}  // namespace

void CCurve::AddSq(CCurve* other) {
    ToPolar();
    for (double& ph : b()) ph = wrap_positive(ph);
    if (same_grid(*other)) {
        other->ToPolar();
        for (double& ph : other->b()) ph = wrap_positive(ph);
        add_sq_points(a(), b(), other->a(), other->b());
        return;
    }
    other->ToPolar();
    CCurve o = aligned_to_this(*other);
    for (double& ph : o.b()) ph = wrap_positive(ph);
    add_sq_points(a(), b(), o.a(), o.b());
}

void CCurve::AddSq(const CCurve* other) {
    ToPolar();
    for (double& ph : b()) ph = wrap_positive(ph);
    CCurve o = same_grid(*other) ? *other : aligned_to_this(*other);
    o.ToPolar();
    for (double& ph : o.b()) ph = wrap_positive(ph);
    add_sq_points(a(), b(), o.a(), o.b());
}

void CCurve::WrapPh() {
    ToPolar();
    for (double& ph : b()) {
        ph = std::fmod(ph, TWO_PI);
        if (ph > PI) ph -= TWO_PI;
        else if (ph <= -PI) ph += TWO_PI;
    }
}

void CCurve::HardLimitGainTo(double limit) {
    ToPolar();
    for (double& m : a()) m = std::min(m, limit);
}

namespace {

// One limiting pass: repeatedly takes the highest peak above T and maps the bump around it
// linearly so that the peak ends below T while the bump's feet stay where they are.
void limit_pass(std::vector<double>& m, double T) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(m.size());
    if (n == 0) return;
    for (;;) {
        const auto top = std::max_element(m.begin(), m.end());
        const double b = *top;
        const std::ptrdiff_t c = top - m.begin();
        if (T >= b) return;
        const double d = 1.001 * b;
        const double e = (4.0 * T + 1.0) / 5.0;
        const double f = (T + 1.0) / 2.0;
        auto stops = [&](double v, double g) { return v <= 1.0 || (e > g && v > g) || (f > g && f > v); };

        std::ptrdiff_t j = c;
        double g = d;
        while (j >= 0) {
            const double v = m[j];
            if (stops(v, g)) break;
            g = (g + v) / 2.0;
            --j;
        }
        if (j < c) {
            const double h = std::min(m[j + 1], T);
            const double lambda = (T - d) / (h - d);
            for (std::ptrdiff_t k = c; k >= j + 1; --k) m[k] = m[k] * (1.0 - lambda) + lambda * h;
        }

        std::ptrdiff_t i = c + 1;
        g = d;
        while (i < n) {
            const double v = m[i];
            if (stops(v, g)) break;
            g = (g + v) / 2.0;
            ++i;
        }
        if (i > c + 1) {
            const double h = std::min(m[i - 1], T);
            const double lambda = (T - d) / (h - d);
            for (std::ptrdiff_t k = c + 1; k <= i - 1; ++k) m[k] = m[k] * (1.0 - lambda) + lambda * h;
        }
    }
}

}  // namespace

void CCurve::LimitGainTo(double limit) {
    ToPolar();
    auto& m = a();
    double t = 1.3 * limit;
    do {
        limit_pass(m, t);
        t /= 1.05;
    } while (t > limit);
    limit_pass(m, limit);
}

// --- transforms and resampling -------------------------------------------------------------------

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

    std::vector<double> re(M, 0.0), im(M, 0.0);
    std::copy(a().begin(), a().begin() + static_cast<std::ptrdiff_t>(N), re.begin());
    std::copy(b().begin(), b().begin() + static_cast<std::ptrdiff_t>(N), im.begin());
    CDSPEngine::csfftlt(1, static_cast<int>(M), re.data(), im.data());

    const std::size_t P = M / 2 + 1;
    const double dt = x()[1] - x()[0];
    const double scale = 2.0 / static_cast<double>(M);
    std::vector<double> fx(P), fa(P), fb(P);
    for (std::size_t k = 0; k < P; ++k) {
        fx[k] = static_cast<double>(k) / (dt * static_cast<double>(M));
        fa[k] = re[k] * scale;
        fb[k] = im[k] * scale;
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
        P = 32769;
        spacing = 48000.0 / 65536.0;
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
    std::vector<double> re(M), im(M);
    for (std::size_t k = 0; k < P; ++k) {
        re[k] = spectrum.a()[k];
        im[k] = spectrum.b()[k];
    }
    for (std::size_t k = P; k < M; ++k) {
        re[k] = re[M - k];
        im[k] = -im[M - k];
    }
    CDSPEngine::csfftlt(-1, static_cast<int>(M), re.data(), im.data());

    const double scale = static_cast<double>(M) / 2.0;
    std::vector<double> tx(M);
    for (std::size_t j = 0; j < M; ++j) {
        tx[j] = static_cast<double>(j) / (spacing * static_cast<double>(M));
        re[j] *= scale;
        im[j] *= scale;
    }
    return CCurve(CIndexVector(CINDX_TIME, std::move(tx)),
                  CComplexVector(CVECT_RECT, std::move(re), std::move(im)));
}

CCurve CCurve::Splice(long long start, long long count) const {
    const long long points = static_cast<long long>(size());
    const bool bad = count > 0 ? (start < 0 || start + count > points) : (start < 0 || start > points);
    if (bad)
        throw std::runtime_error(
            "Splice error: index_start + index_count is more than the number of points in the "
            "source curve");
    if (count <= 0) count = points - start;
    const auto s = static_cast<std::size_t>(start);
    const auto c = static_cast<std::size_t>(count);
    return CCurve(c, domain(), format(), a().data() + s, b().data() + s, x().data() + s);
}

CCurve make_flat_fr_curve(std::size_t n, double f1, double f2, double level) {
    CCurve c(n, CINDX_FREQUENCY, CVECT_DB_POLAR, nullptr, nullptr, nullptr);
    const double r = std::exp(std::log(f2 / f1) / static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        c.x()[i] = f1 * std::pow(r, static_cast<double>(i));
        c.a()[i] = level;
    }
    if (n > 0) c.x()[n - 1] = f2;
    return c;
}

}  // namespace qor
