#pragma once
// The equalisers as a device without a level trim of its own must take them. Each speaker's
// equaliser aims at the profile's target plus the level the user set for the speaker by hand
// (calc/speaker_target_level.h), but is fitted to a curve already raised by that level, which
// such a device never applies: only its channel gain can carry the hand-set level to the
// listener.

#include "calc/channel_equalization.h"
#include "calc/target_capabilities.h"
#include "device/upload_arguments.h"

namespace qor {

// A copy of the results' equalisers with each speaker's channel gain, at every rate, times its
// hand-set level (from that profile's levels; unchanged where a profile or speaker has none).
calculations::channel_equalizations_map with_hand_set_gain(target_capabilities const& capabilities,
                                                           upload_arguments const& results);

}  // namespace qor
