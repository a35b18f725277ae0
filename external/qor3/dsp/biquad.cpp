/*
 * Evaluates a biquad at one frequency on the unit circle, with the leading denominator coefficient
 * fixed at 1.
 */
#include "dsp/biquad.h"

#include "dsp/dsp_constants.h"

namespace qor {

std::complex<double> response_at(const biquad& s, double f, double fs) {
    const double w = TWO_PI * f / fs;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
}

}  // namespace qor
