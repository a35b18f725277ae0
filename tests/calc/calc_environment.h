/*
 * Supplies what a calculation step needs to run in a test, and curves to feed it. A test adjusts
 * caps and ctx of an environment first and then calls args() to construct a step; the logger is
 * shared by all environments of this kind. The curves are level over the whole band, so expected
 * values can be worked out by hand from the level alone.
 */
#pragma once
// A pool, capabilities and test context for the calculation steps, and flat test curves.

#include <cmath>
#include <vector>

#include "calc/calculator_base.h"
#include "dsp/curve.h"
#include "support/fakes/fake_measurement_context.h"

namespace qor::calculations::test_env {

inline qor::mini_pals::logging::LocalLogger LOG_CALC_STEPS_TEST("CALC_STEPS_TEST");

inline speaker_profile const* const P1 = &basic_speaker_profile::profile1;
inline speaker_profile const* const P2 = &basic_speaker_profile::profile2;
inline speaker_profile const* const P3 = &basic_speaker_profile::profile3;
inline speaker_profile const* const P4 = &basic_speaker_profile::profile4;

struct environment {
    explicit environment(unsigned hardware_threads = 2) : pool(hardware_threads) {
        caps.sampling_frequencies = {&basic_sampling_frequency::f48000};
        caps.combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
                             basic_speaker_combination::surrounds(), basic_speaker_combination::subwoofers()};
    }
    calculator_base_args args() { return {pool, LOG_CALC_STEPS_TEST, caps, ctx}; }

    worker_threadpool pool;
    target_capabilities caps;
    test::fake_measurement_context ctx;
};

// A polar curve of constant magnitude on a logarithmic axis from 10 Hz to 20 kHz.
inline CCurve flat(double magnitude, double ppo = 12.0) {
    std::vector<double> x;
    // Steps of 2^(1/12) from 10 Hz give 132 points at the default ppo, the last one near 19.3 kHz;
    // 20 kHz itself is not hit.
    for (double f = 10.0; f <= 20000.0; f *= std::pow(2.0, 1.0 / ppo)) x.push_back(f);
    const std::vector<double> m(x.size(), magnitude);
    return CCurve(x.size(), CINDX_FREQUENCY, CVECT_POLAR, m.data(), nullptr, x.data());
}

// CVECT_POLAR takes linear magnitudes, so 75 dB goes in as about 5623.
inline CCurve flat_db(double db) { return flat(std::pow(10.0, db / 20.0)); }

}  // namespace qor::calculations::test_env
