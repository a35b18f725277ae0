#pragma once
// The equaliser a channel without a correction is given: the receiver's program region always
// holds a full cascade for every channel, so an uncorrected one gets pass-through sections.

#include <cstddef>

#include "calc/channel_equalization.h"

namespace qor {

// Sections per channel in the current receivers' program region.
inline constexpr std::size_t current_receiver_biquads_per_channel = 15;

// Gain 1 and current_receiver_biquads_per_channel pass-through sections.
channel_equalization_t flat_equalization();

}  // namespace qor
