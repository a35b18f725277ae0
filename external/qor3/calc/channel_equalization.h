#pragma once

#include <vector>

#include "dsp/biquad.h"

namespace qor {

// One channel's equaliser at one sample rate: a linear gain and a cascade of sections applied in
// vector order. Device families encode it for their DSP chip.
struct channel_equalization_t {
    double gain = 1.0;
    std::vector<biquad> biquads;
};

}  // namespace qor
