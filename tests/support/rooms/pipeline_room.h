#pragma once
// A speaker layout in the virtual room, measured at several positions and processed by the real
// sweep processor into the raw curves of one profile: the input of the whole correction
// pipeline, with everything injected known.
//
//     auto layout = qor::test::layout_5_1();
//     auto curves = qor::test::measure(layout, 3);   // 3 positions

#include <vector>

#include "calc/calc_tables.h"
#include "support/rooms/virtual_room.h"

namespace qor::test {

struct placed_speaker {
    speaker const* spkr;
    // Gain, response and delay of the speaker's path; the delay in milliseconds.
    virtual_room room;
    double delay_ms = 0.0;
};

// Front left/right, center, surrounds and a band-limited subwoofer, each with its own gain,
// response and delay; the center rolls off with a second-order high-pass at 80 Hz.
std::vector<placed_speaker> layout_5_1();
// The 5.1 layout plus two back speakers.
std::vector<placed_speaker> layout_7_1();
// The 5.1 layout's fronts and subwoofer only: the quickest room to measure and calculate.
std::vector<placed_speaker> fronts_and_subwoofer();

// Level offsets between positions (dB, the same for every speaker).
double position_gain_db(std::size_t position);

// Recordings of every speaker at `positions` positions, each processed into a response.
calculations::speaker_position_curves measure(const std::vector<placed_speaker>& layout, std::size_t positions);

// The measured delays (ms) the full measurement would report.
calculations::speaker_values delays_of(const std::vector<placed_speaker>& layout);

// The RMS level in dB of the speaker's analytic path over [lo, hi], on the points of `axis`.
double band_level_db(const virtual_room& room, const std::vector<double>& axis, double lo, double hi);

}  // namespace qor::test
