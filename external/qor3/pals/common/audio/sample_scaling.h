#pragma once
// Captured 16-bit samples become real numbers in [-1, 1): -32768 is -1.0.

#include <cstdint>

namespace qor::mini_pals::acap {

constexpr double sample_to_double(int16_t sample) noexcept { return sample / 32768.0; }

// Blocks are discarded until more than an eighth of a recording's length has gone by, so that
// the converter's settling and whatever was in flight when capture opened are never measured.
constexpr bool within_startup_skip(size_t skipped_frames, size_t length) noexcept {
    return skipped_frames <= length / 8;
}

}  // namespace qor::mini_pals::acap
