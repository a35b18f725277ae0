/*
 * Simulates a recording by laying sweeps on a playback timeline, filtering that timeline as a
 * whole and cutting out a window that the delay shifts. Gain is applied to the window and noise is
 * added last, so the noise level doesn't depend on gain_db. magnitude_db gives the matching
 * analytic level from gain_db and filters alone, leaving out the changes made to single periods.
 * The noise generator is seeded on each call, so repeated calls return the same samples.
 */
#include "support/rooms/virtual_room.h"

#include <cmath>
#include <random>

#include "dsp/chirp_processor.h"
#include "dsp/dsp_constants.h"
#include "dsp/time_domain_biquad.h"

namespace qor::test {

qor::biquad peaking(double f, double gain_db, double q, double fs) {
    // A is the square root of the linear gain, because it multiplies in the numerator and divides
    // in the denominator: 6 dB gives A = 1.41 and a gain of A * A = 2.0 at f. With 0 dB both sides
    // are equal and the section changes nothing.
    const double A = std::pow(10.0, gain_db / 40.0);
    const double w0 = qor::TWO_PI * f / fs;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha / A;
    return qor::biquad{(1.0 + alpha * A) / a0, -2.0 * std::cos(w0) / a0, (1.0 - alpha * A) / a0,
                       -2.0 * std::cos(w0) / a0, (1.0 - alpha / A) / a0};
}

std::vector<double> virtual_room::record(int periods) const {
    const CCurve sweep = qor::CChirpProc::MakeChirp(chirp_len, sample_rate, f1, f2);
    const auto n = static_cast<long long>(sweep.size());
    // Gaps don't lengthen the window; they push later sweeps towards its end or past it.
    const long long recorded = static_cast<long long>(periods) * chirp_len;
    // p counts from the start of playback, extra_gap_after from the first recorded period, so
    // preroll periods get just the common gap.
    auto gap_after = [&](long long p) {
        const long long r = p - preroll_periods;
        long long g = gap_after_sweep;
        if (r >= 0 && r < static_cast<long long>(extra_gap_after.size())) g += extra_gap_after[static_cast<std::size_t>(r)];
        return g;
    };

    // Playback timeline: preroll periods, then the recorded ones; the recording window starts
    // where the first recorded sweep starts, and the sound needs `delay` more samples to arrive.
    long long lead = 0;
    for (long long p = 0; p < preroll_periods; ++p) lead += n + gap_after(p);
    const long long total = lead + recorded;
    std::vector<double> play(static_cast<std::size_t>(total), 0.0);
    long long start = 0;
    for (long long p = 0; start < total; ++p) {
        const long long recorded_index = p - preroll_periods;
        double g = sweep_amplitude;
        // Preroll periods take the gain of the first recorded one, so the tail they leave in the
        // window has a matching level.
        const long long gain_index = recorded_index < 0 ? 0 : recorded_index;
        if (gain_index < static_cast<long long>(period_gain_db.size()))
            g *= std::pow(10.0, period_gain_db[static_cast<std::size_t>(gain_index)] / 20.0);
        std::vector<double> one(sweep.a());
        if (recorded_index >= 0 && recorded_index < static_cast<long long>(period_filters.size())) {
            for (const auto& s : period_filters[static_cast<std::size_t>(recorded_index)]) {
                // A fresh state for each period keeps this filter's ringing out of the next one,
                // unlike `filters`, which run through the whole timeline.
                qor::DirectFormIIState st;
                qor::Biquad::from(s).ApplyResponseTo(one.data(), one.size(), st);
            }
        }
        for (long long i = 0; i < n && start + i < total; ++i)
            play[static_cast<std::size_t>(start + i)] = g * one[static_cast<std::size_t>(i)];
        const long long step = n + gap_after(p);
        // A negative gap as long as the sweep would keep start from advancing, and the loop would
        // not end.
        if (step <= 0) break;
        start += step;
    }

    std::vector<qor::Biquad> sections;
    for (const auto& s : filters) sections.push_back(qor::Biquad::from(s));
    std::vector<qor::DirectFormIIState> states(sections.size());
    qor::ApplyResponseTo(play.data(), play.size(), sections, states);

    const double gain = std::pow(10.0, gain_db / 20.0);
    std::vector<double> rec(static_cast<std::size_t>(recorded), 0.0);
    for (long long t = 0; t < recorded; ++t) {
        // With lead 48000 and delay 480, the first sample comes from 47520, still inside the
        // preroll. With no preroll the first 480 samples stay silent.
        const long long src = lead + t - delay;
        if (src >= 0 && src < total) rec[static_cast<std::size_t>(t)] = gain * play[static_cast<std::size_t>(src)];
    }

    if (noise_db > -300.0) {
        std::mt19937_64 gen(seed);
        // The level is relative to a sine of amplitude 1, whose RMS is 1 / sqrt(2): 0 dB gives a
        // deviation of 0.707.
        std::normal_distribution<double> normal(0.0, std::pow(10.0, noise_db / 20.0) / std::sqrt(2.0));
        for (double& v : rec) v += normal(gen);
    }
    return rec;
}

double virtual_room::magnitude_db(double f) const {
    double db = gain_db;
    for (const auto& s : filters) db += 20.0 * std::log10(std::abs(qor::response_at(s, f, static_cast<double>(sample_rate))));
    return db;
}

}  // namespace qor::test
