/*
 * Derives a speaker group's lowest equalised frequency from its crossover and slope; flat keeps 15
 * Hz.
 */
#include "dsp/target_settings.h"

#include <cmath>

namespace qor {

freq_t speaker_info_t::lowest_eq_freq() const {
    double f = 15.0;
    if (high_pass_order == small) {
        // fx = 80 gives 56.57, returned as 57.
        f = fx / std::sqrt(2.0);
    } else if (high_pass_order >= order_1) {
        f = fx / (1.526716786 - 0.056251612 * (high_pass_order - 1));
    }
    return static_cast<freq_t>(f + 0.5);
}

}  // namespace qor
