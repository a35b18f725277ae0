#pragma once
// The equaliser of one profile at the calculation rate, with each speaker's final target and the
// fit's error before and after optimisation.

#include "calc/channel_equalization.h"
#include "dsp/curve.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

struct equalization_result {
    dictionary<speaker const*, channel_equalization_t> equalizations;
    // Each speaker's target as the optimiser left it.
    dictionary<speaker const*, CCurve> final_targets;
    // While being collected: sums of the squared per-speaker errors; when complete: their root
    // mean square over the speakers.
    double rms_error_initial = 0.0;
    double rms_error_final = 0.0;
};

}  // namespace qor
