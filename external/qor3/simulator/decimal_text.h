#pragma once
// Reading the decimal numbers a simulated device keeps as value texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qor::device_shim {

// The value of a text made only of the digits 0 to 9 (at least one) that fits in 32 unsigned
// bits; nothing for any other text (a sign, a space, a fraction, an empty text, too many
// digits). Never throws.
std::optional<std::uint32_t> parse_unsigned_32(std::string_view text) noexcept;

}  // namespace qor::device_shim
