#pragma once
// The level a speaker's equaliser aims at. A speaker's offset holds what the levels step chose
// for it plus what the user changed by hand; the device is given the whole offset, while the
// curves the equaliser is fitted to are raised by it too. Aimed at the profile's target level
// alone, the equaliser would take the hand-set change back out again, so each speaker's aim
// moves with its hand-set level.

#include "calc/levels.h"
#include "calc/target_capabilities.h"
#include "foundation/speaker_model.h"

namespace qor::calculations {

// The speaker's offset less the one the levels step chooses for it (its distance to the
// reference level in the device's steps, within the trim limit); 0 for a speaker without levels.
double hand_set_level(const target_capabilities& caps, const levels_t& lv, speaker const* spkr);

// The profile's reference level with the speaker's hand-set level added to its offset.
reference_level_t speaker_target_level(const target_capabilities& caps, const levels_t& lv, speaker const* spkr);

}  // namespace qor::calculations
