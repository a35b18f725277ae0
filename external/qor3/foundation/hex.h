#pragma once
// Bytes as hexadecimal text and hexadecimal text as numbers or bytes: the form in which the
// device protocol carries binary data and the platform reports USB ids. Writing always gives
// two upper-case digits per byte with no separators, as every device expects; reading takes
// digits of either case and nothing else (no sign, prefix, separator or space), and leaves to
// the caller what a refused text means.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::hex {

std::string encode(std::span<const std::uint8_t> bytes);
// The characters' own bytes.
std::string encode(std::string_view bytes);

// The value of one digit, or -1.
int digit_value(char c) noexcept;

// For parse_number: one digit or more, leading zeros allowed.
inline constexpr std::size_t any_count = 0;

// The number that `text` spells: exactly `digits` digits (or, with any_count, at least one),
// refused above `max`.
std::optional<std::uint64_t> parse_number(std::string_view text, std::size_t digits,
                                          std::uint64_t max = std::numeric_limits<std::uint64_t>::max());

// Every pair of digits as one byte; refused when the length is odd or a pair is not two digits.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace qor::hex
