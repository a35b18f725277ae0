/*
 * Builds the filter sections of target curves by writing biquad coefficients directly, and tilts a
 * curve's levels in place. The shelf and both crossovers take their roots from one Butterworth
 * mapping. The top roll-off computes its own poles at its fixed rate.
 */
#include "dsp/target_filters.h"

#include <algorithm>
#include <cmath>

#include "dsp/dsp_constants.h"

namespace qor::target_filters {

pair_t butterworth_pair(double f, double fs) {
    const double w = TWO_PI * f / fs;
    const double r = w / std::sqrt(2.0);
    return {-2.0 * std::exp(-r) * std::cos(r), std::exp(-std::sqrt(2.0) * w)};
}

CBiquad low_shelf(double f, double gain_db, double fs) {
    // With zeros at f * k and poles at f / k the low-frequency gain is near k^4, hence the
    // quarter: 8 dB gives k = 1.26.
    const double k = std::exp(gain_db / 4.0 * DB_TO_RMS_FAC);  // 10^(g/80)
    CBiquad s(fs);
    const auto zeros = butterworth_pair(f * k, fs);
    const auto poles = butterworth_pair(f / k, fs);
    s.z1 = zeros.c1;
    s.z2 = zeros.c2;
    s.p1 = poles.c1;
    s.p2 = poles.c2;
    return s;
}

namespace {
CBiquad crossover(double f, double fs, double z1) {
    CBiquad s(fs);
    const auto poles = butterworth_pair(f, fs);
    s.z1 = z1;
    s.z2 = 1.0;
    s.p1 = poles.c1;
    s.p2 = poles.c2;
    return s;
}
}  // namespace

// The double zero at z = 1 blocks 0 Hz; the low-pass has its own at z = -1, half the rate.
CBiquad crossover_high_pass(double f, double fs) { return crossover(f, fs, -2.0); }

CBiquad crossover_low_pass(double f, double fs) { return crossover(f, fs, 2.0); }

CBiquad top_roll_off(double q) {
    CBiquad s(top_roll_off_rate);
    s.z1 = 2.0;
    s.z2 = 1.0;
    s.p1 = -2.0 * std::exp(-PI / (2.0 * q)) * std::cos(PI * std::sqrt(1.0 - 1.0 / (4.0 * q * q)));
    s.p2 = std::exp(-PI / q);
    return s;
}

void apply_high_freq_tilt(CCurve& curve, double f_t, double g_t) {
    curve.ToDbPolar();
    if (curve.empty()) return;
    const double f_b = std::max({curve.x().front(), f_t, 1.0});
    const double span = std::log10(20000.0 / f_b);
    // A curve that starts at or above 20 kHz has no band to tilt over (the slope would divide by
    // zero or turn negative).
    if (!(span > 0.0)) return;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double x = curve.x()[i];
        // With f_b = 200, a point at 2000 Hz gets half of g_t; points above 20 kHz get more than
        // g_t.
        if (x >= f_b) curve.a()[i] += g_t * std::log10(x / f_b) / span;
    }
}

}  // namespace qor::target_filters
