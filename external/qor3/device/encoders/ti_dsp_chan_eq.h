#pragma once
// TI chips: single-precision floats with b0 normalised to 1; every section's b0 moves into a
// separate channel gain.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor {

struct ti_dsp_biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    ti_dsp_biquad() = default;
    explicit ti_dsp_biquad(const biquad& s) : b0(s.b0), b1(s.b1), b2(s.b2), a1(s.a1), a2(s.a2) {}

    // Single-precision bit patterns of b1, b2, -a1, -a2 (b0 is 1 on the chip).
    std::array<std::uint32_t, 4> get_coeffs() const;
};

struct ti_dsp_chan_eq {
    double chan_gain = 1.0;
    std::vector<ti_dsp_biquad> biquads;

    // The channel's sections followed by the extra ones.
    ti_dsp_chan_eq(const channel_equalization_t& eq, const std::vector<biquad>& extra);

    // Single-precision bit pattern of chan_gain.
    std::uint32_t get_chan_gain() const;
};

}  // namespace qor
