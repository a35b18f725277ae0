// Arithmetic on curves: powers and roots, products and quotients (resampling the other curve
// onto this one's grid where the grids differ), power sums, phase wrapping and gain limits.

#include <algorithm>
#include <cmath>

#include "dsp/curve.h"
#include "dsp/dsp_engine.h"

namespace qor {

namespace {

// Phase into [0, 2 pi).
double wrap_positive(double ph) {
    // std::fmod keeps the sign of its first argument, so the remainder lies between -2 pi and 2 pi
    // and one added turn is enough: -pi/2 becomes 3 pi/2.
    ph = std::fmod(ph, TWO_PI);
    if (ph < 0.0) ph += TWO_PI;
    return ph;
}

}  // namespace

// Squares the magnitudes only and keeps the phases, where a complex square would double them. This
// puts a curve into the squared form that AddSq expects of its accumulator; Sqrt takes it back.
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
    // A zero factor gets angle 0, so the phases stay as they were while the magnitudes vanish. The
    // factor (0, 2) doubles each magnitude and adds pi/2. Sums are not wrapped here; WrapPh does
    // that.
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
    // On differing grids the loop reads a resampled copy with one point per point of this curve,
    // so index i means the same x in both. The copy is declared outside the branch because o
    // points into it until the loop ends.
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
    // Converting the caller's curve first means the const overload finds it polar and makes no
    // converted copy.
    other->ToPolar();
    Div(static_cast<const CCurve&>(*other));
}

void CCurve::Div(const CCurve& other) {
    ToPolar();
    CCurve converted;
    const CCurve* polar = &other;
    if (other.format() != CVECT_POLAR) {
        converted = other;
        converted.ToPolar();
        polar = &converted;
    }
    CCurve resampled;
    const CCurve* o = polar;
    if (!same_grid(*polar)) {
        resampled = aligned_to_this(*polar);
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
        // A divisor below the floor is never divided by. If this magnitude is at or above the
        // floor, the quotient becomes the large finite value 1e40 instead of infinity; if both are
        // below it, the point becomes 0 with phase 0 instead of NaN.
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
        // P is already a power while mo is still a plain magnitude, so only mo is squared. The new
        // phase is the mean of both phases weighted by power: P = 1 and mo = 2 give Q = 4, a sum
        // of 5 and weights 1/5 and 4/5. A zero sum gets phase 0, which avoids 0/0.
        const double P = m[i];
        const double Q = mo[i] * mo[i];
        const double other = CDSPEngine::BranchPh(p[i], po[i]);
        const double sum = P + Q;
        p[i] = sum > 0.0 ? (Q * other + P * p[i]) / sum : 0.0;
        m[i] = sum;
    }
}

}  // namespace

void CCurve::AddSq(CCurve* other) {
    ToPolar();
    for (double& ph : b()) ph = wrap_positive(ph);
    // On equal grids the other curve itself is left polar with its phases in [0, 2 pi). On
    // differing grids it is only made polar, and the wrapping happens on the resampled copy.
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
    // Both branches produce a separate curve, so the conversion and wrapping below never reach the
    // caller's data.
    CCurve o = same_grid(*other) ? *other : aligned_to_this(*other);
    o.ToPolar();
    for (double& ph : o.b()) ph = wrap_positive(ph);
    add_sq_points(a(), b(), o.a(), o.b());
}

void CCurve::WrapPh() {
    ToPolar();
    for (double& ph : b()) {
        // After fmod a single turn suffices: 3 pi/2 becomes -pi/2, and -pi itself moves to pi, as
        // the interval is open at the bottom.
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
        // Everything here is relative to unity gain: e lies four fifths of the way from 1 to T and
        // f halfway, so T = 5 gives 4.2 and 3. Since T is at least 1, the peak passes the stop
        // test and gets lowered in each round, which lets the outer loop end.
        const double d = 1.001 * b;
        const double e = (4.0 * T + 1.0) / 5.0;
        const double f = (T + 1.0) / 2.0;
        // g is a running mean that starts just above the peak. The walk ends at unity, where the
        // curve rises again after the mean fell below e, or where both mean and value are below f.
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
            // The line maps d to T and leaves h fixed, so the peak b, slightly under d, lands
            // slightly under T. With T = 5, b = 10 and h = 2, lambda is about 0.625 and the peak
            // becomes about 4.996.
            const double lambda = (T - d) / (h - d);
            for (std::ptrdiff_t k = c; k >= j + 1; --k) m[k] = m[k] * (1.0 - lambda) + lambda * h;
        }

        // The right flank has its own foot and slope, and starts at c + 1 because the left pass
        // has already mapped the peak.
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
    // The threshold comes down in steps of 1.05 from 1.3 times the limit. For limit 2 the passes
    // run at 2.6, 2.48, 2.36, 2.25, 2.14 and 2.04, still above the limit, hence the closing pass
    // at the limit itself.
    double t = 1.3 * limit;
    do {
        limit_pass(m, t);
        t /= 1.05;
    } while (t > limit);
    limit_pass(m, limit);
}

}  // namespace qor
