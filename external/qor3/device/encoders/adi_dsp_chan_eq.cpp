/*
 * Copies the equalizer's sections, spreads the combined gain over them, and converts each section
 * to integer words on request.
 */
#include "device/encoders/adi_dsp_chan_eq.h"

#include "device/encoders/fixed_point.h"
#include "device/encoders/gain_spreading.h"

namespace qor {

namespace {
constexpr double SCALE = 8388607.0;
}

std::array<std::int32_t, 5> adi_dsp_biquad::get_coeffs() const {
    // Feedback terms change sign: b0 = 1.0 gives 8388607, while a1 = 1.0 gives -8388607.
    return {round_to_word(b0 * SCALE), round_to_word(b1 * SCALE), round_to_word(b2 * SCALE),
            round_to_word(a1 * -SCALE), round_to_word(a2 * -SCALE)};
}

adi_dsp_chan_eq::adi_dsp_chan_eq(const channel_equalization_t& eq, double extra_gain) {
    biquads.reserve(eq.biquads.size());
    for (const biquad& s : eq.biquads) biquads.emplace_back(s);
    encoders_detail::spread_gain(biquads, extra_gain * eq.gain, max_section_gain);
}

}  // namespace qor
