/*
 * Builds the command that sends one speaker group's crossover: a description led by the profile
 * name, the code from crossover_code and the value as text. Both functions use the same code for a
 * group and differ in the value, so 80 Hz goes out as "80" while full range is the fixed "30". The
 * group is read for its name and must not be null.
 */
#include "profiles/current_receivers/vhk_gn4_crossover_commands.h"

#include <fmt/format.h>

#include "profiles/current_receivers/vhk_gn4_crossover_code.h"

namespace qor {

namespace {
using mode = basic_command::validate_mode;
}  // namespace

std::shared_ptr<basic_command> add_full_range_command(gn4_model_type type, std::uint32_t profile_index,
                                                      std::string_view profile_name,
                                                      speaker_combination const* group) {
    return std::make_shared<basic_command>(
        mode::getter_only, fmt::format("{}: Setting the {} to full range", profile_name, group->name()),
        crossover_code(type, profile_index, group), "30");
}

std::shared_ptr<basic_command> add_crossover_command(gn4_model_type type, std::uint32_t profile_index,
                                                     std::string_view profile_name,
                                                     speaker_combination const* group, std::int32_t frequency_hz) {
    // Zero is never sent as a number: it becomes the full-range command, description included.
    // Other values are written as they stand.
    if (frequency_hz == 0) {
        return add_full_range_command(type, profile_index, profile_name, group);
    }
    return std::make_shared<basic_command>(
        mode::getter_only,
        fmt::format("{}: Setting the crossover for the {} to {} Hz", profile_name, group->name(), frequency_hz),
        crossover_code(type, profile_index, group), fmt::format("{}", frequency_hz));
}

}  // namespace qor
