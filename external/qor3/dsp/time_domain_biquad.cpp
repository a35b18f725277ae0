/*
 * Runs second-order recursive filters over sample buffers in place and designs Butterworth
 * sections for them. A designed section is passed with one state per section to the cascade, where
 * each section's output becomes the next one's input.
 */
#include "dsp/time_domain_biquad.h"

#include <cmath>
#include <stdexcept>

#include "dsp/dsp_constants.h"

namespace qor {

void Biquad::ApplyResponseTo(double* x, std::size_t n, DirectFormIIState& s) const {
    double w1 = s.w1;
    double w2 = s.w2;
    for (std::size_t i = 0; i < n; ++i) {
        // Must be computed before x[i] is overwritten, because input and output share the buffer.
        const double w = x[i] - c4 * w1 - c3 * w2;
        x[i] = c2 * w + c1 * w1 + c0 * w2;
        // The older value moves first; the reverse order would put w into both delays.
        w2 = w1;
        w1 = w;
    }
    s.w1 = w1;
    s.w2 = w2;
}

void ApplyResponseTo(double* x, std::size_t n, const std::vector<Biquad>& sections,
                     std::vector<DirectFormIIState>& states) {
    if (states.size() < sections.size())
        throw std::runtime_error("Filter error: fewer filter states than sections");
    for (std::size_t k = 0; k < sections.size(); ++k) sections[k].ApplyResponseTo(x, n, states[k]);
}

namespace {

struct butterworth_poles {
    double a1;
    double a2;
};

butterworth_poles butterworth_2nd(double fc, double fs) {
    // The analogue poles lie at 45 degrees, so real and imaginary parts are both 2*pi*fc/sqrt(2) =
    // sqrt(2)*pi*fc, taken per sample.
    const double theta = std::sqrt(2.0) * PI * fc / fs;
    const double r = std::exp(-theta);
    return {-2.0 * r * std::cos(theta), r * r};
}

}  // namespace

std::vector<Biquad> MakeSpeakerHighpass_2ndOrder(double fc, double fs) {
    const auto p = butterworth_2nd(fc, fs);
    // Gives unit gain at half the sampling rate: with z = -1 the numerator is 4k.
    const double k = (1.0 - p.a1 + p.a2) / 4.0;
    return {Biquad(k, -2.0 * k, k, p.a2, p.a1)};
}

Biquad MakeLowPass_2ndOrder(double fc, double fs) {
    const auto p = butterworth_2nd(fc, fs);
    // Gives unit gain at zero frequency, where the numerator sums to 4k.
    const double k = (1.0 + p.a1 + p.a2) / 4.0;
    return Biquad(k, 2.0 * k, k, p.a2, p.a1);
}

std::vector<Biquad> MakeSubwooferLowPass_2ndOrderSquared(double fc, double fs) {
    const Biquad s = MakeLowPass_2ndOrder(fc, fs);
    return {s, s};
}

}  // namespace qor
