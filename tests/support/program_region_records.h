#pragma once
// One channel record of the current receivers' program region, written from the chips' layouts
// rather than by their encoders: TI, the gain times every b0, then b1/b0, b2/b0, -a1, -a2 per
// section; NXP, b0, b1, b2, -a1, -a2 per section with the gain in the last section's
// numerator. The extra sections (an overhead speaker's shelf) follow the channel's own.

#include <cstddef>
#include <vector>

#include "calc/channel_equalization.h"

namespace qor::test {

inline std::vector<float> ti_record(channel_equalization_t const& eq, std::vector<biquad> const& extra = {}) {
    std::vector<biquad> all = eq.biquads;
    all.insert(all.end(), extra.begin(), extra.end());
    double gain = eq.gain;
    for (auto const& b : all) gain *= b.b0;
    std::vector<float> out{static_cast<float>(gain)};
    for (auto const& b : all) {
        out.insert(out.end(), {static_cast<float>(b.b1 / b.b0), static_cast<float>(b.b2 / b.b0),
                               static_cast<float>(-b.a1), static_cast<float>(-b.a2)});
    }
    return out;
}

inline std::vector<float> nxp_record(channel_equalization_t const& eq, std::vector<biquad> const& extra = {}) {
    std::vector<biquad> all = eq.biquads;
    all.insert(all.end(), extra.begin(), extra.end());
    std::vector<float> out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double g = i + 1 == all.size() ? eq.gain : 1.0;
        auto const& b = all[i];
        out.insert(out.end(), {static_cast<float>(b.b0 * g), static_cast<float>(b.b1 * g),
                               static_cast<float>(b.b2 * g), static_cast<float>(-b.a1), static_cast<float>(-b.a2)});
    }
    return out;
}

// The record of a channel without an equaliser: gain 1 and fifteen pass-through sections.
inline std::vector<float> flat_record(bool ti) {
    std::vector<float> flat(ti ? 61 : 75, 0.0f);
    for (std::size_t i = 0; i < flat.size(); i += ti ? 61 : 5) flat[i] = 1.0f;
    return flat;
}

}  // namespace qor::test
