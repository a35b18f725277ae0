/*
 * Derives the calculation rate and the biquad totals from a model's lists of rates, speakers and
 * profiles.
 */
#include "calc/target_capabilities.h"

#include <stdexcept>

namespace qor {

sampling_frequency const* target_capabilities::getCalculationFs() const {
    // Must come first, as front() on an empty vector is undefined.
    if (sampling_frequencies.empty()) {
        // Only the firmware-only models have no rates, and they are never calculated.
        throw std::runtime_error("target_capabilities::getCalculationFs: the model lists no sampling frequency");
    }
    sampling_frequency const* best = sampling_frequencies.front();
    for (auto* fs : sampling_frequencies) {
        if (fs->hz() > best->hz()) best = fs;
    }
    return best;
}

std::uint32_t target_capabilities::totalBiquadCount() const {
    return static_cast<std::uint32_t>(profiles.size()) * totalBiquadCountPerProfile();
}

// Each speaker needs its own filters at each rate: 3 rates, 8 speakers and 10 biquads make 240.
std::uint32_t target_capabilities::totalBiquadCountPerProfile() const {
    return static_cast<std::uint32_t>(sampling_frequencies.size() * speakers.size()) *
           static_cast<std::uint32_t>(biquads_per_channel);
}

}  // namespace qor
