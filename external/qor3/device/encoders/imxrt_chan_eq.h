#pragma once
// i.MX RT chips: 1.31 fixed point of the coefficients divided by 4, the channel gain spread over
// the sections (at most 1.995 each).

#include <array>
#include <cstdint>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor {

struct imxrt_biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    imxrt_biquad() = default;
    explicit imxrt_biquad(const biquad& s) : b0(s.b0), b1(s.b1), b2(s.b2), a1(s.a1), a2(s.a2) {}

    // b0, b1, b2, -a1, -a2, each divided by 4, in 1.31.
    std::array<std::int32_t, 5> get_coeffs() const;
};

struct imxrt_chan_eq {
    static constexpr double max_section_gain = 1.995;

    std::vector<imxrt_biquad> biquads;

    imxrt_chan_eq(const channel_equalization_t& eq, double extra_gain);
};

}  // namespace qor
