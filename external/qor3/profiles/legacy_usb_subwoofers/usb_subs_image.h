#pragma once
// The coefficient image of the older USB subwoofers: up to a memory map's worth of 16-byte
// biquad records, the unused bytes 0xFF, and a check value of the rest in the last four bytes.
// Its own format: the records carry a shared exponent for the numerator and fixed-point
// denominators, unlike the coefficient image of the other families.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/channel_equalization.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor::usb_subs_detail {

inline constexpr std::size_t record_length = 16;
inline constexpr std::size_t check_length = 4;

// The shared exponent e of a numerator whose largest magnitude is m: m / 2^(1 - e) lies in
// [0.5, 1]. A numerator of zeros has no such exponent; it takes 0.
std::int16_t numerator_exponent(double m);

// One record: b2, b1, b0 mantissas and the exponent as little-endian 16-bit words, then A2 and
// A1 (each -0.5 x a x (2^31 - 1)), upper 16-bit word first.
std::array<std::uint8_t, record_length> encode_biquad(biquad const& section);

// The channel's sections in order, the gain folded into the last numerator, and the check
// value. A channel with no section, or more than fit before the check value, is refused with
// std::runtime_error "Critical internal error, EQ capability mismatch".
std::vector<std::uint8_t> build_correction_image(usb_subs_memory_map const& map,
                                                 channel_equalization_t const& channel);

// All 0xFF, check value included: what an erase writes.
std::vector<std::uint8_t> erase_image(usb_subs_memory_map const& map);

}  // namespace qor::usb_subs_detail
