#pragma once
// The bass-management setters the upload sends for one speaker group: a crossover frequency in
// Hz, or full range (the receiver's value 30), both on the group's crossover_code.

#include <cstdint>
#include <memory>
#include <string_view>

#include "device/basic_command.h"
#include "foundation/speaker_model.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor {

// The setter that passes the group's whole band; profile_name leads the description.
std::shared_ptr<basic_command> add_full_range_command(gn4_model_type type, std::uint32_t profile_index,
                                                      std::string_view profile_name,
                                                      speaker_combination const* group);

// The crossover of the group at frequency_hz; 0 means full range.
std::shared_ptr<basic_command> add_crossover_command(gn4_model_type type, std::uint32_t profile_index,
                                                     std::string_view profile_name,
                                                     speaker_combination const* group, std::int32_t frequency_hz);

}  // namespace qor
