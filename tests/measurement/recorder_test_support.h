#pragma once
// Shared pieces of the recorder tests: the device's sweep, a known speaker and a take driver.

#include <cmath>

#include "calc/target_capabilities.h"
#include "dsp/biquad.h"
#include "dsp/dsp_constants.h"
#include "measurement/audio_recorder.h"
#include "support/fakes/synthetic_capture.h"

namespace qor::test {

// A second-order Butterworth high-pass at fc (the speaker's roll-off).
inline biquad highpass_2nd(double fc, double fs = 48000.0) {
    const double w = TWO_PI * fc / fs;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return biquad{(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

inline virtual_room speaker_room() {
    virtual_room room;
    room.filters = {highpass_2nd(80.0)};
    room.gain_db = -12.0;
    room.noise_db = -80.0;
    return room;
}

inline double db_at(const CCurve& c, double f) {
    CCurve p = c;
    p.ToPolar();
    const std::size_t i = p.index().GetClosestIndex(f);
    return 20.0 * std::log10(p.a()[i]);
}

// Polls once to arm a take, feeds the lead-in and three periods, and polls for the result.
inline int single_take(audio_recorder& recorder, synthetic_capture& capture, CCurve& out, speaker const* s,
                       double offset = 0.0, int* recorded = nullptr, double* snr = nullptr) {
    const std::size_t n = 65536;
    int calls = 0;
    auto on_recorded = [&] { ++calls; };
    const int armed = recorder.poll_for_fr(out, s, offset, on_recorded, snr);
    if (armed != audio_recorder::not_yet) return armed;
    capture.pump(3 * n + n / 2 + 8192);
    const int r = recorder.poll_for_fr(out, s, offset, on_recorded, snr);
    if (recorded != nullptr) *recorded = calls;
    return r;
}

}  // namespace qor::test
