#pragma once
// NXP audio-fabric chips: single-precision floats; the channel gain goes into the last section.

#include <array>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor {

struct nxp_af_dsp_biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    nxp_af_dsp_biquad() = default;
    explicit nxp_af_dsp_biquad(const biquad& s) : b0(s.b0), b1(s.b1), b2(s.b2), a1(s.a1), a2(s.a2) {}

    // b0, b1, b2, -a1, -a2.
    std::array<float, 5> get_coeffs() const;
};

struct nxp_af_dsp_chan_eq {
    std::vector<nxp_af_dsp_biquad> biquads;

    // The channel's sections followed by the extra ones; the channel gain goes into the numerator
    // of the last of them.
    nxp_af_dsp_chan_eq(const channel_equalization_t& eq, const std::vector<biquad>& extra);
};

}  // namespace qor
