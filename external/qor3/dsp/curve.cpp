// Curves themselves: construction, range queries, frequency-response measures, interpolation,
// grid alignment and splicing.

#include "dsp/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp/dsp_engine.h"

namespace qor {

namespace {

// Rounds halves upward: 2.5 gives 3 and -2.5 gives -2.
double nearest(double v) { return std::floor(v + 0.5); }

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
    // The methods use one index for x, a and b, so the three lengths must match.
    if (m_data.a.size() != m_index.x.size() || m_data.b.size() != m_index.x.size())
        throw std::runtime_error("Curve error: axis and data differ in length");
}

// Growing appends zeros to the axis as well, so the caller must fill in the new x values before
// any search that needs an ascending axis.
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
    // The scan covers the first point above f1 up to and including the first point above f2. For x
    // = {10, 20, 30, 40}, f1 = 10 and f2 = 30 it compares 20, 30 and 40. The comparison is strict,
    // so a tie with the upper end keeps the upper end.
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

// Compares the first array as stored, which is the real part for a rectangular curve; convert
// beforehand if magnitude is wanted.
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
    // Converts the curve itself, so the caller's format changes too. The result is the root mean
    // square of the linear magnitudes from f1 to f2 inclusive: 3 and 4 give about 3.54.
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
    // When f lies beyond the axis, the walk down starts at the last point.
    if (i >= n) i = n - 1;
    while (i >= 1 && lv[i] >= level) --i;
    // This is the first point below level on the way down, or the first point of the axis if the
    // level held until there. No interpolation is done between points.
    return xs[i];
}

double CCurve::CalcHiCutoff(double f, double level) {
    ToDbPolar();
    const auto& xs = x();
    const auto& lv = a();
    const std::size_t n = xs.size();
    if (n == 0) return 0.0;
    const auto above = std::upper_bound(xs.begin(), xs.end(), f);
    // Starts at the last point not above f, or at the first point when f is below the whole axis,
    // and walks upward from there.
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

    // The search only moves up from the hint, so a hint beyond the wanted segment is not
    // corrected.
    std::size_t i = std::min(hint, n - 1);
    while (v > xs[i] && i < n - 1) ++i;

    std::size_t k = std::max<std::size_t>(i, 1);
    // A segment starting at 0 Hz would put a zero into the logarithm's ratio, so the next one is
    // used if there is one. With x = {0, 10, 20} and v = 5, the line through 10 and 20 is extended
    // downward.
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
    // Magnitude is linear in log frequency: between 1 at 100 Hz and 3 at 400 Hz, 200 Hz gives 2.
    // Zero has no logarithm, so v = 0 falls back to a line in plain frequency.
    if (v != 0.0) A = a_hi + (a_hi - a_lo) * std::log(v / x_hi) / std::log(x_hi / x_lo);
    else A = a_hi + (a_hi - a_lo) * (v - x_hi) / (x_hi - x_lo);
    // Extrapolation can push a linear magnitude to zero or below, hence the floor. The negated
    // test also catches NaN. Decibel values may be negative and are left alone.
    if (format() != CVECT_DB_POLAR && !(A > MAG_FLOOR)) A = MAG_FLOOR;

    double P;
    // Phase is linear in plain frequency, which reproduces a pure delay exactly.
    if (i != 0) {
        P = p_hi + (p_hi - p_lo) * (v - x_hi) / (x_hi - x_lo);
    } else {
        // Here v was not above the first point. A positive extrapolated value may not exceed a_lo,
        // and one of zero or less may not fall below it. Phase shrinks in proportion to frequency:
        // 2 radians at 20 Hz become 1 at 10 Hz.
        A = A > 0.0 ? std::min(A, a_lo) : std::max(A, a_lo);
        P = p_lo * v / x_lo;
    }
    if (rect) return {A * std::cos(P), A * std::sin(P)};
    return {A, P};
}

// --- grid alignment ---------------------------------------------------------------------------

bool CCurve::same_grid(const CCurve& other) const { return x() == other.x(); }

// Resamples a polar copy of other onto this curve's axis; neither curve is changed.
CCurve CCurve::aligned_to_this(const CCurve& other) const {
    CCurve src = other;
    src.ToPolar();
    src.WrapPh();
    const std::size_t ns = src.size();
    auto& sx = src.x();
    // A reference into src, so the phase corrections below are what InterpPt later reads.
    auto& ph = src.b();
    CDSPEngine::UnwrapPhase(ns, ph.data());

    // Re-anchor the unwrapped phase as a pure delay, so that the interpolated phase keeps the
    // slope the source had from 0 Hz.
    if (ns >= 2) {
        std::size_t from = 2;
        if (sx[0] != 0.0) {
            // Shifts the first two phases by whole turns towards the line through 0 Hz with their
            // own slope. Phases 5 and 4 at 100 and 200 Hz have slope -0.01, so the targets are -1
            // and -2 and both drop one turn, to about -1.28 and -2.28.
            const double s = (ph[1] - ph[0]) / (sx[1] - sx[0]);
            ph[0] += TWO_PI * nearest((sx[0] * s - ph[0]) / TWO_PI);
            ph[1] += TWO_PI * nearest((sx[1] * s - ph[1]) / TWO_PI);
        } else {
            // With a point at 0 Hz, points 1 and 2 keep their unwrapped phase and the loop extends
            // from them.
            from = 3;
        }
        // Each phase takes the number of turns that brings it closest to its predecessor scaled by
        // the frequency ratio. After -10 at 100 Hz, about -11 is expected at 110 Hz, so a phase of
        // 1.6 moves down two turns to -10.97. The angle itself stays as measured.
        for (std::size_t i = from; i < ns; ++i)
            ph[i] += TWO_PI * nearest((ph[i - 1] * sx[i] / sx[i - 1] - ph[i]) / TWO_PI);
    }

    const std::size_t n = size();
    CCurve out(n, CINDX_FREQUENCY, CVECT_POLAR, nullptr, nullptr, x().data());
    if (ns == 0) return out;
    std::size_t i = 0;
    for (std::size_t j = 0; j < n; ++j) {
        // The source index never moves back, so this axis must be ascending.
        const double v = out.x()[j];
        while (i < ns - 1 && sx[i] < v) ++i;
        // Points that coincide are copied unchanged, free of interpolation rounding.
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

CCurve CCurve::Splice(long long start, long long count) const {
    const long long points = static_cast<long long>(size());
    // A count of zero or less means everything from start onward. Out of 10 points, start 4
    // accepts a count of 6, rejects 7, and copies 6 for a count of 0; start 10 with count 0 gives
    // an empty curve.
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
    // The ratio is an n-th root, so the generated points end one step short of f2 and the last is
    // moved onto it. Three points from 10 to 80 have ratio 2: 10, 20, 40, with 40 replaced by 80.
    if (n > 0) c.x()[n - 1] = f2;
    return c;
}

}  // namespace qor

