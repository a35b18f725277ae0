/*
 * Works out how far a speaker's offset departs from the automatic choice and shifts its target by
 * that much.
 */
#include "calc/speaker_target_level.h"

#include <algorithm>

#include "calc/level_calculators.h"

namespace qor::calculations {

double hand_set_level(const target_capabilities& caps, const levels_t& lv, speaker const* spkr) {
    const auto found = lv.speaker_level.find(spkr);
    if (found == lv.speaker_level.end()) return 0.0;
    // Rounded, then clamped: reference 75, speaker 55 and limit 12 give 12, not 20, so an offset
    // of 12 counts as 0 set by hand.
    const double chosen = std::clamp(round_to_step(lv.reference_level.db_spl - found->second.db_spl,
                                                   caps.level_steps_per_db),
                                     -caps.trim_limit_db, caps.trim_limit_db);
    return found->second.db_offset - chosen;
}

reference_level_t speaker_target_level(const target_capabilities& caps, const levels_t& lv, speaker const* spkr) {
    return {lv.reference_level.db_spl, lv.reference_level.db_offset + hand_set_level(caps, lv, spkr)};
}

}  // namespace qor::calculations
