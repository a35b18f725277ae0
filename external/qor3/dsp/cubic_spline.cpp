/*
 * Fits a natural cubic spline by solving once, at construction, for the second derivative at each
 * knot, then evaluates a point from the two knots around it.
 */
#include "dsp/cubic_spline.h"

#include <algorithm>

namespace qor {

cubic_spline::cubic_spline(const std::vector<double>& x, const std::vector<double>& y)
    : x_(x), y_(y), y2_(x.size(), 0.0) {
    const std::size_t n = x_.size();
    // With two points the second derivatives stay zero, so evaluation gives a straight line.
    if (n < 3) return;
    // Tridiagonal solve for the second derivatives (Thomas algorithm), natural ends.
    std::vector<double> u(n, 0.0);
    // On the way up, y2_ holds elimination factors and u the reduced right-hand side; the backward
    // pass turns y2_ into second derivatives.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x_[i] - x_[i - 1]) / (x_[i + 1] - x_[i - 1]);
        const double p = sig * y2_[i - 1] + 2.0;
        y2_[i] = (sig - 1.0) / p;
        const double slope = (y_[i + 1] - y_[i]) / (x_[i + 1] - x_[i]) -
                             (y_[i] - y_[i - 1]) / (x_[i] - x_[i - 1]);
        u[i] = (6.0 * slope / (x_[i + 1] - x_[i - 1]) - sig * u[i - 1]) / p;
    }
    y2_[n - 1] = 0.0;
    for (std::size_t k = n - 1; k-- > 0;) y2_[k] = y2_[k] * y2_[k + 1] + u[k];
}

double cubic_spline::operator()(double t) const {
    const std::size_t n = x_.size();
    if (n == 0) return 0.0;
    if (n == 1) return y_[0];
    auto it = std::upper_bound(x_.begin(), x_.end(), t);
    std::size_t hi = static_cast<std::size_t>(it - x_.begin());
    // Keeps both knots in range and picks an end segment outside the data: for x = {0, 1, 2} and t
    // = 5, hi drops from 3 to 2.
    hi = std::clamp<std::size_t>(hi, 1, n - 1);
    const std::size_t lo = hi - 1;
    const double h = x_[hi] - x_[lo];
    const double a = (x_[hi] - t) / h;
    const double b = (t - x_[lo]) / h;
    return a * y_[lo] + b * y_[hi] +
           ((a * a * a - a) * y2_[lo] + (b * b * b - b) * y2_[hi]) * (h * h) / 6.0;
}

}  // namespace qor
