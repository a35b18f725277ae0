/*
 * Looks up a group's crossover and high-pass settings, with isSub() choosing the table that is
 * searched.
 */
#include "calc/customization_info.h"

namespace qor {

bool customization_info::has_crossover(speaker_combination const* group) const {
    return crossover_frequency(group) != 0;
}

bool customization_info::is_full_range(speaker_combination const* group) const {
    if (group->isSub()) {
        return false;
    }
    const auto it = speaker_combination_infos.find(group);
    // A group without an entry counts as not full range; the iterator must be tested before it is
    // read.
    return it != speaker_combination_infos.end() && it->second.high_pass_order != speaker_info_t::small;
}

freq_t customization_info::crossover_frequency(speaker_combination const* group) const {
    if (group->isSub()) {
        const auto it = subwoofer_combination_infos.find(group);
        return it == subwoofer_combination_infos.end() ? 0 : it->second.fx;
    }
    const auto it = speaker_combination_infos.find(group);
    return it == speaker_combination_infos.end() ? 0 : it->second.fx;
}

}  // namespace qor
