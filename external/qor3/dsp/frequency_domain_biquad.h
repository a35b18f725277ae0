#pragma once
// Filters applied to or evaluated on curves in the frequency domain: a section given by its
// pole and zero pairs, and the ideal magnitude of an N-th-order Butterworth high-pass.

#include <cstdint>

#include "dsp/curve.h"

namespace qor {

class CBiquad {
public:
    // A flat response of 1 until poles or zeros are set.
    explicit CBiquad(double fs) : fs(fs) {}

    // Pole pair (1 + p1 z^-1 + p2 z^-2) for natural frequency f and quality Q.
    void setFpQp(double f, double Q);
    // Zero pair (1 + z1 z^-1 + z2 z^-2), the same way.
    void setFzQz(double f, double Q);

    // |N(e^jw)| / |D(e^jw)| at f Hz.
    double getGainAt(double f) const;
    // Replaces each point of the curve by the complex response at its x (leaves it rectangular).
    void GetResponse(CCurve& curve) const;
    // Multiplies each magnitude by the gain at its x and sets every phase to 0 (leaves it polar).
    void ApplyResponseTo(CCurve& curve) const;

    double z1 = 0.0;
    double z2 = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
    double fs;
};

class HpButerworthFilter {
public:
    HpButerworthFilter(std::uint32_t fc, std::uint32_t order) : fc(fc), order(order) {}

    // Each level becomes the filter's level, each phase 0 (leaves the curve dB-polar).
    void GetResponse(CCurve& curve) const;
    // Divides each magnitude by the filter's attenuation, sets phases to 0, leaves it dB-polar.
    void ApplyResponseTo(CCurve& curve) const;

    std::uint32_t fc;
    std::uint32_t order;
};

}  // namespace qor
