#pragma once
// The tables the calculation steps pass between them, keyed by the model's singletons.

#include "dsp/curve.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor::calculations {

using position_curves = dictionary<measurement_position const*, CCurve>;
// One profile's raw curves per speaker and position, in measuring order.
using speaker_position_curves = dictionary<speaker const*, position_curves>;
using measurements_table = dictionary<speaker_profile const*, speaker_position_curves>;

using speaker_curves = dictionary<speaker const*, CCurve>;
using profile_curves = dictionary<speaker_profile const*, speaker_curves>;

// Milliseconds (measured delays) or distances in a distance unit.
using speaker_values = dictionary<speaker const*, double>;
using profile_values = dictionary<speaker_profile const*, speaker_values>;

using group_enables = dictionary<speaker_combination const*, bool>;

}  // namespace qor::calculations
