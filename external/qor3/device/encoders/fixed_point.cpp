/*
 * Scales doubles to fixed-point words through one shared rounding step, reads little-endian words
 * with a bounds check, and exposes float bit patterns.
 */
#include "device/encoders/fixed_point.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/little_endian.h"

namespace qor {

namespace {
constexpr double Q1_31_SCALE = 2147483647.0;
constexpr double Q1_15_SCALE = 32767.0;
constexpr double Q5_23_SCALE = 8388607.0;
}  // namespace

std::int32_t round_to_word(double v) {
    // The unsigned step keeps the low 32 bits: 2147483648.0 comes out as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::lround(v)));
}

std::int32_t double_to_q1_31(double x) { return round_to_word(x * Q1_31_SCALE); }

std::uint16_t double_to_q1_15(double x) {
    // -0.5 scales to -16383.5, rounds to -16384 and is returned as 0xC000.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(round_to_word(x * Q1_15_SCALE)) & 0xFFFFu);
}

std::int32_t double_to_q5_23(double x) { return round_to_word(x * Q5_23_SCALE); }

unsigned pop_word_le(const std::vector<std::uint8_t>& bytes, unsigned pos, unsigned& out) {
    // Testing pos first keeps the unsigned subtraction from wrapping; on a throw, out is
    // untouched.
    if (pos > bytes.size() || bytes.size() - pos < 4) {
        throw std::runtime_error("pop_word_le: no 32-bit word at position " + std::to_string(pos) + " of " +
                                std::to_string(bytes.size()) + " bytes");
    }
    out = load_le32(bytes.data() + pos);
    return pos + 4;
}

std::uint32_t encode_ieee_float(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace qor
