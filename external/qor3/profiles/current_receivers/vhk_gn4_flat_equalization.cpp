/*
 * Builds a neutral equaliser whose sections output their input: first coefficient 1, the others 0.
 */
#include "profiles/current_receivers/vhk_gn4_flat_equalization.h"

namespace qor {

channel_equalization_t flat_equalization() {
    channel_equalization_t eq;
    eq.gain = 1.0;
    eq.biquads.assign(current_receiver_biquads_per_channel, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return eq;
}

}  // namespace qor
