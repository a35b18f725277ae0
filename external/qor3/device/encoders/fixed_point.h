#pragma once
// Number formats shared by the DSP coefficient encoders, for single values.

#include <cstdint>
#include <vector>

namespace qor {

// Rounds v to the nearest integer (halves away from zero) and keeps the low 32 bits, so
// values beyond the format wrap the way the chips' own converters do.
std::int32_t round_to_word(double v);

// 1.31 fixed point with full scale 2^31 - 1.
std::int32_t double_to_q1_31(double x);
// 1.15 fixed point with full scale 2^15 - 1, as the low 16 bits of the rounded value.
std::uint16_t double_to_q1_15(double x);
// 5.23 fixed point with full scale 2^23 - 1.
std::int32_t double_to_q5_23(double x);

// Reads the little-endian 32-bit word at pos into out and returns pos + 4. Throws
// std::runtime_error when fewer than four bytes are left at pos.
unsigned pop_word_le(const std::vector<std::uint8_t>& bytes, unsigned pos, unsigned& out);

// The IEEE-754 single-precision bit pattern of f.
std::uint32_t encode_ieee_float(float f);

}  // namespace qor
