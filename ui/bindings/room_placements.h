#pragma once
// Where each speaker of the model stands in the room drawing, and which speakers of a
// configuration a profile measures.

#include <vector>

#include "calc/measurement_context.h"
#include "device/speaker_id.h"
#include "foundation/speaker_model.h"

namespace qor3_qml_cpp {

// The placement drawn for the speaker; NONE for a speaker the drawing has no place for.
qor::Speaker_ID room_placement(qor::speaker const* speaker);
std::vector<qor::Speaker_ID> room_placements(std::vector<qor::speaker const*> const& speakers);

// The speakers the configuration's plan measures for the profile, in the configuration's order
// of speakers (then, for a speaker the plan names but the configuration does not list, in plan
// order). Empty when the plan does not name the profile.
std::vector<qor::speaker const*> profile_speakers(qor::measurement_context const& context,
                                                  qor::speaker_profile const* profile);

}  // namespace qor3_qml_cpp
