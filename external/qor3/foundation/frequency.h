#pragma once
// Frequencies of settings (whole Hz) and frequency bands.

#include <cstdint>

namespace qor {

// A settings frequency in whole Hz.
using freq_t = std::uint32_t;

// A band {low, high} in Hz.
struct frequency_range_t {
    double first = 0.0;
    double second = 0.0;

    bool operator==(const frequency_range_t&) const = default;
};

}  // namespace qor
