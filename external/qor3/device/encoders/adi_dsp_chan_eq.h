#pragma once
// ADI chips: 5.23 fixed point, the channel gain spread over the sections (at most 7.95 each).

#include <array>
#include <cstdint>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor {

struct adi_dsp_biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    adi_dsp_biquad() = default;
    explicit adi_dsp_biquad(const biquad& s) : b0(s.b0), b1(s.b1), b2(s.b2), a1(s.a1), a2(s.a2) {}

    // b0, b1, b2, -a1, -a2 in 5.23.
    std::array<std::int32_t, 5> get_coeffs() const;
};

struct adi_dsp_chan_eq {
    static constexpr double max_section_gain = 7.95;

    std::vector<adi_dsp_biquad> biquads;

    adi_dsp_chan_eq(const channel_equalization_t& eq, double extra_gain);
};

}  // namespace qor
