#pragma once
// A virtual room: makes recordings of exponential sweeps as the device and the measurement
// microphone would, for tests of everything from sweep processing to the whole pipeline.
//
// The device plays its sweep periodically; the sound passes a biquad cascade (speaker and room),
// arrives `delay` samples late with a gain, and the microphone adds seeded white noise.
//
//     qor::test::virtual_room room;
//     room.filters = {qor::test::peaking(1000, 6, 2)};
//     room.noise_db = -70;
//     std::vector<double> rec = room.record(3);   // 3 periods of 65536 samples

#include <cstdint>
#include <vector>

#include "dsp/biquad.h"
#include "dsp/curve.h"

namespace qor::test {

// A peaking equaliser section (gain in dB at f Hz, quality q) at fs.
qor::biquad peaking(double f, double gain_db, double q, double fs = 48000.0);

struct virtual_room {
    // The sweep the device plays.
    long long chirp_len = 65536;
    long long sample_rate = 48000;
    double f1 = 20.0;
    double f2 = 20000.0;

    // Speaker and room, run in direct form II over the whole playback in order.
    std::vector<qor::biquad> filters;
    // Samples from playback to recording (latency plus flight time).
    long long delay = 0;
    // Gain of the whole acoustic path in dB.
    double gain_db = 0.0;
    // Microphone noise: RMS of white Gaussian noise in dB relative to the played sweep's RMS
    // (a full-scale sine); -infinity (the default) records no noise.
    double noise_db = -1e9;
    std::uint32_t seed = 1;

    // Sweep periods played before the recording starts, so that the recording holds the steady
    // state of a periodic excitation (0: the room is silent until the first sweep arrives).
    int preroll_periods = 1;
    // Extra gain in dB per recorded period (missing entries 0): a level step between periods.
    std::vector<double> period_gain_db;
    // Silent samples the player inserts after each sweep: a timing drift between periods.
    long long gap_after_sweep = 0;
    // More silent samples after recorded sweep p (missing entries 0): a sudden timing step.
    std::vector<long long> extra_gap_after;
    // Extra sections applied to recorded sweep p only (missing entries: none): the response
    // changing between periods at chosen frequencies.
    std::vector<std::vector<qor::biquad>> period_filters;
    // Multiplies the played sweep; 0 gives a recording of noise only.
    double sweep_amplitude = 1.0;

    // A recording of `periods` sweep periods: periods * chirp_len samples.
    std::vector<double> record(int periods) const;

    // The analytic magnitude in dB of the acoustic path (filters and gain) at f Hz.
    double magnitude_db(double f) const;
};

}  // namespace qor::test
