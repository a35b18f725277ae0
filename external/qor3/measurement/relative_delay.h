#pragma once
// The delay of one speaker relative to another from one take in which the device played a sweep
// on the first speaker and, straight after it, one on the second: the two sweeps are found in
// the band both speakers play, each is deconvolved into an impulse response, and the delay is
// the distance between the two responses' onsets. No state, no input or output (it logs).

#include <cstddef>
#include <optional>
#include <vector>

#include "calc/target_capabilities.h"
#include "dsp/curve.h"
#include "foundation/speaker_model.h"

namespace qor::relative_delay {

// The spectrum every window is divided by: the FFT of the device's sweep. extract() converts
// it to polar form on first use.
CCurve reference_spectrum(target_capabilities::chirp_info const& chirp);

// Where the strongest stretch of an impulse response begins, for a search span of `span`
// samples: the middle three of five slightly wider searches, averaged.
long long peak_position(CCurve const& impulse, std::size_t span);

// The delay of `second` after `first` in ms, from the samples of one take (3 sweep lengths);
// empty when the take does not hold two sweeps or when they lie too close to an end of the
// take for both windows to fit.
std::optional<double> extract(std::vector<double> samples, target_capabilities::chirp_info const& chirp,
                              CCurve& reference, speaker const* first, speaker const* second);

}  // namespace qor::relative_delay
