#pragma once
// A natural cubic spline (second derivative 0 at both ends) through (x_i, y_i), x ascending.
// Outside the data the end segments' cubics continue.

#include <cstddef>
#include <vector>

namespace qor {

class cubic_spline {
public:
    cubic_spline() = default;
    cubic_spline(const std::vector<double>& x, const std::vector<double>& y);
    double operator()(double t) const;

private:
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> y2_;  // second derivatives at the knots
};

}  // namespace qor
