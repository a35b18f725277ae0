/*
 * Converts second-order polynomials between coefficients and resonance terms, and moves roots into
 * the unit circle. natural_of undoes matched_pair for a complex pair whose root angle stays below
 * pi; the functions share no state.
 */
#include "calc/optimizer/section_math.h"

#include <algorithm>
#include <cmath>

namespace qor::optimizer_detail {

monic_pair matched_pair(double w0, double q) {
    monic_pair p;
    p.c1 = -2.0 * std::exp(-w0 / (2.0 * q)) * std::cos(w0 * std::sqrt(1.0 - 1.0 / (4.0 * q * q)));
    p.c2 = std::exp(-w0 / q);
    return p;
}

natural_pair natural_of(double c1, double c2) {
    const double rho = std::sqrt(c2);
    // Rounding can push the cosine a hair past 1 for pairs very close to the real axis.
    const double theta = std::acos(std::clamp(c1 / (-2.0 * rho), -1.0, 1.0));
    // Negative for roots inside the circle; both uses below square it, so the sign does not
    // matter.
    const double ln_rho = std::log(rho);
    natural_pair n;
    n.w0 = std::sqrt(theta * theta + ln_rho * ln_rho);
    const double ratio = theta / ln_rho;
    n.q = 0.5 * std::sqrt(ratio * ratio + 1.0);
    return n;
}

bool reflect_inside(double a, double& c1, double& c2) {
    const double n1 = c1 / a;
    const double n2 = c2 / a;
    // All three hold exactly when both roots lie strictly inside the circle.
    if (n2 < 1.0 && n1 < 1.0 + n2 && -n1 - n2 < 1.0) return false;

    double new_c1 = c1;
    double new_c2 = c2;
    const double disc = n1 * n1 - 4.0 * n2;
    if (disc < 0.0) {
        const double re = -n1 / 2.0;
        const double mag2 = n2;  // |r|^2 of a complex pair
        // For z^2 - 2z + 4 (radius 2) this gives -0.5 and 0.25, which is radius 0.5 at the same
        // angle.
        new_c1 = a * (-2.0 * re) / mag2;
        new_c2 = a / mag2;
    } else {
        // Real roots, computed without cancellation.
        const double sq = std::sqrt(disc);
        const double qv = -0.5 * (n1 + (n1 >= 0.0 ? sq : -sq));
        double r1 = qv;
        double r2 = qv != 0.0 ? n2 / qv : 0.0;
        if (std::fabs(r2) > std::fabs(r1)) std::swap(r1, r2);
        // At least one root is on or outside the circle here, so the larger one is: roots 2 and
        // 0.5 become 0.5 and 0.5.
        r1 = 1.0 / r1;
        if (std::fabs(r2) > 1.0) r2 = 1.0 / r2;
        new_c1 = -a * (r1 + r2);
        new_c2 = a * r1 * r2;
    }
    const bool changed = new_c1 != c1 || new_c2 != c2;
    c1 = new_c1;
    c2 = new_c2;
    return changed;
}

double q_limit_divisor(double f_hz) {
    if (f_hz < 10.0) return 4.0;
    // Meets both constants, 4 at 10 Hz and 1 at 40 Hz, so the limit has no jump.
    if (f_hz < 40.0) return 40.0 / f_hz;
    return 1.0;
}

}  // namespace qor::optimizer_detail
