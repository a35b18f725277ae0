#pragma once
// Holding stored target settings to what the device allows: a crossover to the nearest allowed
// frequency, a low-pass Q to the nearest value of the valid-Q table.

#include <vector>

#include "calc/customization_info.h"
#include "calc/measurement_context.h"
#include "foundation/frequency.h"
#include "foundation/speaker_model.h"

namespace qor {

// The nearest value of the ascending `allowed`; a tie goes to the lower value, a value beyond
// either end takes that end. An empty list allows anything: the stored value is kept.
freq_t snap_to_allowed(freq_t stored, const std::vector<freq_t>& allowed);

// The nearest value of speaker_combination_capabilities::get_valid_qs_descending(); beyond either
// end of the table the end value, a tie the lower of the two.
double nearest_q(double stored);

// Every group of the profile's customisation snapped: speaker groups' Q, and their crossover
// against the group's `crossovers` when it is crossed over to the subwoofers ("small"), else
// against its full-range list; subwoofer groups' crossover against their `crossovers`.
void snap_customization(customization_info& customization, const measurement_context& context,
                        speaker_profile const* profile);

}  // namespace qor
