#pragma once
// What the subwoofer families' measurement configurations share: one profile, one speaker (the
// Subwoofer, on its device channel), a number of positions the user chooses.

#include <cstdint>
#include <vector>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "foundation/measurement_info.h"

namespace qor::one_subwoofer_context {

speaker_profile const* only_profile();
// The Subwoofer's channel on the device; 0 for any other speaker.
std::int32_t channel_index(speaker const* spkr);
// The Subwoofer of the one profile at each of the first `positions` positions.
std::vector<measurement_info> measurement_plan(std::uint64_t positions);
// The position selector, writing into `positions`, and the Subwoofer as the one measured speaker.
measurement_context::customize_results customize(unsigned long* positions);
// What every such device can do: the full sweep, levels aimed at 75 dB with 24 dB of trim, up to
// `biquads` equalisers from 15 to 400 Hz at `rate`, no delays and no phase filter. A family sets
// what its devices do otherwise.
target_capabilities capabilities(std::int32_t biquads, sampling_frequency const* rate);

}  // namespace qor::one_subwoofer_context
