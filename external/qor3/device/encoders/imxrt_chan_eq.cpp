/*
 * Copies a channel's sections, spreads the combined gain over their numerators, then encodes
 * quartered coefficients on request.
 */
#include "device/encoders/imxrt_chan_eq.h"

#include "device/encoders/fixed_point.h"
#include "device/encoders/gain_spreading.h"

namespace qor {

namespace {
constexpr double SCALE = 2147483647.0;
}

std::array<std::int32_t, 5> imxrt_biquad::get_coeffs() const {
    return {round_to_word(b0 * 0.25 * SCALE), round_to_word(b1 * 0.25 * SCALE), round_to_word(b2 * 0.25 * SCALE),
            round_to_word(a1 * -0.25 * SCALE), round_to_word(a2 * -0.25 * SCALE)};
}

imxrt_chan_eq::imxrt_chan_eq(const channel_equalization_t& eq, double extra_gain) {
    biquads.reserve(eq.biquads.size());
    for (const biquad& s : eq.biquads) biquads.emplace_back(s);
    // A gain of 5 over three sections places 1.995, 1.995 and about 1.256, which leaves nothing
    // over.
    encoders_detail::spread_gain(biquads, extra_gain * eq.gain, max_section_gain);
}

}  // namespace qor
