#pragma once
// Second-order polynomial helpers shared by the fit, the ordering and the rate change: the
// matched mapping between (natural frequency, Q) and monic coefficients, and root reflection.

namespace qor::optimizer_detail {

// 1 + c1 z^-1 + c2 z^-2
struct monic_pair {
    double c1 = 0.0;
    double c2 = 0.0;
};

// Natural angular frequency (radians per sample) and quality of a complex root pair.
struct natural_pair {
    double w0 = 0.0;
    double q = 0.0;
};

inline bool is_complex_pair(double c1, double c2) { return c1 * c1 - 4.0 * c2 < 0.0; }

// The complex pair with natural angular frequency w0 and quality q (q >= 0.5).
monic_pair matched_pair(double w0, double q);

// Back from the coefficients of a complex pair (is_complex_pair must hold).
natural_pair natural_of(double c1, double c2);

// Moves the roots of a z^2 + c1 z + c2 inside the unit circle: complex roots r become 1/conj(r);
// of real roots the larger one is always inverted and the smaller one when it lies outside.
// Roots strictly inside are left alone. Returns whether a coefficient changed.
bool reflect_inside(double a, double& c1, double& c2);

// D of the frequency-dependent Q limit Qmax / D: 4 below 10 Hz, 40 / f up to 40 Hz, 1 above.
double q_limit_divisor(double f_hz);

}  // namespace qor::optimizer_detail
