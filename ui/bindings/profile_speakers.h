#pragma once
// Which speakers of a measurement configuration a profile measures.

#include <vector>

#include "calc/measurement_context.h"
#include "foundation/speaker_model.h"

namespace qor3_qml_cpp {

// The speakers the configuration's plan measures for the profile, in the configuration's order
// of speakers (then, for a speaker the plan names but the configuration does not list, in plan
// order). Empty when the plan does not name the profile.
std::vector<qor::speaker const*> profile_speakers(qor::measurement_context const& context,
                                                  qor::speaker_profile const* profile);

}  // namespace qor3_qml_cpp
