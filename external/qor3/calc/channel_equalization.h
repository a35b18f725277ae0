#pragma once

#include <vector>

#include "dsp/biquad.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

// One channel's equaliser at one sample rate: a linear gain and a cascade of sections applied in
// vector order. Device families encode it for their DSP chip.
struct channel_equalization_t {
    double gain = 1.0;
    std::vector<biquad> biquads;
};

namespace calculations {

// Per speaker, per sample rate of the device: the equaliser the device is given.
using rate_equalizations =
    dictionary<speaker const*, dictionary<sampling_frequency const*, channel_equalization_t>>;
// The same for every profile: what the document keeps and an upload sends.
using channel_equalizations_map = dictionary<speaker_profile const*, rate_equalizations>;

}  // namespace calculations

}  // namespace qor
