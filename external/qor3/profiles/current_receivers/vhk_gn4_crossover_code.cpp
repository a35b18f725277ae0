/*
 * Formats a BMSP code from the group's table index, keeping no state between calls.
 */
#include "profiles/current_receivers/vhk_gn4_crossover_code.h"

#include <fmt/format.h>

#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor {

std::string crossover_code(gn4_model_type type, std::uint32_t profile_index, speaker_combination const* group) {
    if (type == gn4_model_type::two_channel) {
        // Here profile_index is ignored.
        return fmt::format("BMSP{:X}{}", gn4_priv::combination_index(group), group->isSub() ? 0 : 5);
    }
    // Uppercase hex keeps index 10 to one digit: profile 2 gives BMSP2A.
    return fmt::format("BMSP{}{:X}", profile_index, gn4_priv::combination_index(group));
}

}  // namespace qor
