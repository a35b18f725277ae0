/*
 * Builds crossover cascades from one pole formula, adding numerator zeros at 0 Hz or fs/2 and
 * leaving unused sections as default biquads.
 */
#include "device/eq_gen.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qor {

namespace {

// The shared poles: a1 = -2 e^-k cos k, a2 = e^-2k with k = sqrt(2) pi fc / fs.
biquad poles(double fc, double fs) {
    // For fc = 480 and fs = 48000, k is about 0.0444 and a2 about 0.915.
    const double k = std::numbers::sqrt2 * std::numbers::pi * fc / fs;
    biquad s;
    s.a1 = -2.0 * std::exp(-k) * std::cos(k);
    s.a2 = std::exp(-2.0 * k);
    return s;
}

}  // namespace

channel_equalization_t EqGen::MakeSubwooferLowPass_2ndOrderSquared(std::size_t biquad_count, double fc, double fs) {
    if (biquad_count < 2) {
        throw std::runtime_error("Biquad count must be greater than or equal to 2");
    }
    biquad s = poles(fc, fs);
    // At 0 Hz the numerator sums to 4 * b0, so this quotient makes it equal the denominator 1 + a1
    // + a2.
    s.b0 = (1.0 + s.a1 + s.a2) / 4.0;
    s.b1 = 2.0 * s.b0;
    s.b2 = s.b0;
    channel_equalization_t eq;
    eq.gain = 1.0;
    eq.biquads.assign(biquad_count, biquad{});
    eq.biquads[0] = s;
    eq.biquads[1] = s;
    return eq;
}

channel_equalization_t EqGen::MakeSpeakerHighpass_2ndOrder(std::size_t biquad_count, double fc, double fs) {
    if (biquad_count < 1) {
        throw std::runtime_error("Biquad count must be greater than or equal to 1");
    }
    biquad s = poles(fc, fs);
    // At fs/2 the odd terms change sign, hence the minus before a1.
    s.b0 = (1.0 - s.a1 + s.a2) / 4.0;
    s.b1 = -2.0 * s.b0;
    s.b2 = s.b0;
    channel_equalization_t eq;
    eq.gain = 1.0;
    eq.biquads.assign(biquad_count, biquad{});
    eq.biquads[0] = s;
    return eq;
}

}  // namespace qor
