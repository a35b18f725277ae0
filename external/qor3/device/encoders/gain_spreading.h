#pragma once
// Folding a channel gain into the numerators of a cascade, a bounded factor per section, for the
// fixed-point chips whose sections cannot hold a large gain in one place.

#include <vector>

namespace qor::encoders_detail {

// x = the gain still to place. Each section, in order, takes min(x, cap) when x lies outside
// [0.99, 1.01]; whatever is left after the last section is dropped.
template <typename Section>
void spread_gain(std::vector<Section>& sections, double x, double cap) {
    for (Section& s : sections) {
        if (x > 1.01 || x < 0.99) {
            const double f = x < cap ? x : cap;
            s.b0 *= f;
            s.b1 *= f;
            s.b2 *= f;
            x /= f;
        }
    }
}

}  // namespace qor::encoders_detail
