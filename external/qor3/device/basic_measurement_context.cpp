/*
 * Builds two customisation rows, a selector over a fixed list of counts and an on/off switch, each
 * holding the caller's pointer to the setting it edits.
 */
#include "device/basic_measurement_context.h"

#include <string>
#include <vector>

namespace qor::measurement_context_customization {

std::unique_ptr<basic_ranged_type_erased_binding<unsigned long>> basic_measurement_context::bind_number_of_positions(
    unsigned long* positions, bool enabled) {
    // Values and labels are parallel lists, so a new count goes into both at the same place.
    return std::make_unique<basic_ranged_type_erased_binding<unsigned long>>(
        "Number of positions", positions, std::vector<unsigned long>{5, 6, 7, 8, 9, 10},
        std::vector<std::string>{"5", "6", "7", "8", "9", "10"}, enabled);
}

std::unique_ptr<basic_bool_type_erased_binding> basic_measurement_context::bind_combination_enable(
    bool* enable, speaker_combination const& group, bool enabled) {
    return std::make_unique<basic_bool_type_erased_binding>(std::string(group.name()), enable, enabled);
}

}  // namespace qor::measurement_context_customization
