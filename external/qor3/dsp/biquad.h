#pragma once
// One equaliser section as the optimiser makes it, the filter builders build it and the chip
// encoders read it: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// Not to be confused with Biquad (time_domain_biquad.h), which stores its coefficients the
// other way round.

#include <complex>

namespace qor {

struct biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    bool operator==(const biquad&) const = default;
};

// The section's complex response at f Hz for sample rate fs.
std::complex<double> response_at(const biquad& s, double f, double fs);

}  // namespace qor
