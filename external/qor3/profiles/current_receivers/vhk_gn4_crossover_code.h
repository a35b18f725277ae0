#pragma once
// The code of the bass-management setter for one speaker group: the profile and the group's
// index, except on the two-channel model, whose single profile addresses its channel and
// whether the channel is a speaker (5) or a subwoofer (0).

#include <cstdint>
#include <string>

#include "foundation/speaker_model.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor {

std::string crossover_code(gn4_model_type type, std::uint32_t profile_index, speaker_combination const* group);

}  // namespace qor
