#pragma once
// Blackfin chips: numerators in 1.31 with a per-section exponent, feedback terms halved; the channel
// gain goes into the last section.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor {

struct blackfin_base_biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    blackfin_base_biquad() = default;
    explicit blackfin_base_biquad(const biquad& s) : b0(s.b0), b1(s.b1), b2(s.b2), a1(s.a1), a2(s.a2) {}

    // b0, b1, b2 divided by 2^(E+1) in 1.31, the exponent E, then -a1/2 and -a2/2 in 1.31. The chip
    // multiplies the numerator back by 2^(E+1). An all-zero numerator has exponent 0.
    std::array<std::int32_t, 6> get_coeffs() const;

    // The exponent E that puts the largest numerator magnitude m into [0.5, 1) of the 1.31 range
    // (exactly 1 when m is a power of two of at least 2).
    static std::int32_t exponent_for(double m);
};

struct blackfin_base_chan_eq {
    // Selects the form whose folded gain is capped (at 1.5).
    struct limit_gain_to_2 {};
    static constexpr double capped_gain = 1.5;

    std::vector<blackfin_base_biquad> biquads;

    // Both throw std::runtime_error for an empty cascade: the chip's channel gain lives in the
    // last section, so a channel without one cannot carry it.
    blackfin_base_chan_eq(const channel_equalization_t& eq, double extra_gain);
    blackfin_base_chan_eq(const channel_equalization_t& eq, double extra_gain, limit_gain_to_2);

private:
    void fold_into_last(const channel_equalization_t& eq, double factor);
};

}  // namespace qor
