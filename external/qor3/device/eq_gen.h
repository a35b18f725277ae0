#pragma once
// Fixed crossover filters for families whose subwoofer and speaker crossovers are not
// calculated: a channel of pass-through sections with one or two second-order sections set.

#include <cstddef>

#include "calc/channel_equalization.h"

namespace qor {

class EqGen {
public:
    // Sections 0 and 1 the same second-order low-pass at fc (a fourth-order low-pass), unity
    // gain at 0 Hz. Throws std::runtime_error for fewer than 2 sections.
    static channel_equalization_t MakeSubwooferLowPass_2ndOrderSquared(std::size_t biquad_count, double fc, double fs);
    // Section 0 a second-order high-pass at fc, unity gain at fs/2. Throws std::runtime_error
    // for no sections.
    static channel_equalization_t MakeSpeakerHighpass_2ndOrder(std::size_t biquad_count, double fc, double fs);
};

}  // namespace qor
