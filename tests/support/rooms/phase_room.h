#pragma once
// A room for the automatic phase adjust: the main speakers and one adjusted speaker (a
// subwoofer) play their sweeps together, and the microphone hears the sum. The mains are a
// second-order high pass at the crossover and the subwoofer the matching low pass, whose
// outputs are exactly half a turn apart at every frequency; the subwoofer's sound lags a further
// `inherent_lag` degrees on its way, and the phase the device is told to apply adds to that lag.
// So the sum has a notch around the crossover whose depth depends on the phase setting, and it
// sums best at the phase 180 - inherent_lag.
//
//     qor::test::phase_room room(chirp);
//     room.inherent_lag = 80;                       // best at 100 degrees
//     capture->set_loop(qor::basic_speaker::subwoofer(), room.period(phase));

#include <complex>
#include <vector>

#include "calc/target_capabilities.h"
#include "dsp/biquad.h"
#include "support/rooms/virtual_room.h"

namespace qor::test {

// Second-order Butterworth sections at f Hz.
qor::biquad low_pass(double f, double fs = 48000.0);
qor::biquad high_pass(double f, double fs = 48000.0);

struct phase_room {
    explicit phase_room(target_capabilities::chirp_info chirp = {}, double crossover = 80.0);

    virtual_room mains;
    virtual_room adjusted;
    double inherent_lag = 0.0;  // degrees

    // One sweep period of the steady-state sum, with the adjusted speaker set to `phase`
    // degrees (a periodic recording: it can be played in a loop).
    std::vector<double> period(double phase) const;

    // The analytic response of the sum at f Hz.
    std::complex<double> response(double f, double phase) const;
    // The sum rated around f as the phase search rates a response: the mean of its RMS level in
    // dB and its deepest point in dB, over f/2 to 2f (100 points per octave).
    double rating(double phase, double f) const;
    // The phase in 0..180 with the highest rating (in steps of 0.1 degree).
    double best_phase(double f) const;
};

}  // namespace qor::test
