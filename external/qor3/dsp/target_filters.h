#pragma once
// The filter shapes of target curves and of the bass manager, shared by the target builders and
// the crossover auto-detector. Every section is a CBiquad with monic numerator and denominator.

#include "dsp/curve.h"
#include "dsp/frequency_domain_biquad.h"

namespace qor::target_filters {

// Coefficients {c1, c2} of the matched second-order Butterworth pair (Q = 1/sqrt 2) at f for fs.
struct pair_t {
    double c1;
    double c2;
};
pair_t butterworth_pair(double f, double fs);

// Low shelf S(f, g): about g dB well below f, 0 dB well above it.
CBiquad low_shelf(double f, double gain_db, double fs);
// The crossover high-pass HP2(f) and low-pass LP2(f): second-order Butterworth sections.
CBiquad crossover_high_pass(double f, double fs);
CBiquad crossover_low_pass(double f, double fs);
// The top roll-off LPQ(q): a second-order low-pass with its natural frequency at the Nyquist
// frequency of 48 kHz and quality q, whatever the calculation rate.
CBiquad top_roll_off(double q);
inline constexpr double top_roll_off_rate = 48000.0;

// Adds the high-frequency tilt T(f_t, g_t): from f_b = max(first x, f_t, 1 Hz) upwards, rising to
// g_t dB at 20 kHz on a logarithmic scale. Leaves the curve dB-polar.
void apply_high_freq_tilt(CCurve& curve, double f_t, double g_t);

}  // namespace qor::target_filters
