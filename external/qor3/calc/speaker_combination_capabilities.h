#pragma once
// What a device allows for one speaker group of one profile: its crossovers, the candidates used
// when the profile has no subwoofer, and the ceiling its crossover may be raised to.

#include <vector>

#include "foundation/frequency.h"

namespace qor {

struct speaker_combination_capabilities {
    bool full_range_without_sub = false;
    std::vector<freq_t> crossovers;
    std::vector<freq_t> full_range_crossovers;
    freq_t max_crossover = 0;

    bool operator==(const speaker_combination_capabilities&) const = default;

    // The 45 low-pass qualities the target's top roll-off may take, highest first.
    static const std::vector<double>& get_valid_qs_descending();
};

}  // namespace qor
