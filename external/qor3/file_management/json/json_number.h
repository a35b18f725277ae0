#pragma once
// Whole numbers read from JSON without undefined conversions: a floating-point value is
// truncated toward zero and every value is held to the target's range. Booleans read as 0 or 1,
// as the JSON library itself reads them. Anything else is the library's type error 302
// "type must be number, but is " followed by the value's type.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace qor {

std::int32_t saturating_int32(const nlohmann::json& value);
std::uint32_t saturating_uint32(const nlohmann::json& value);

// A count stored as an unsigned 64-bit number: a floating-point value is truncated toward zero.
// A value that does not fit (negative, 2^64 or more, not finite) is refused with the library's
// type error 302, as is anything that is not a number (booleans too: a count is never one).
std::uint64_t checked_uint64(const nlohmann::json& value);

// The library's type error 302 for a value that should have been a number.
[[noreturn]] void throw_not_a_number(const nlohmann::json& value);

}  // namespace qor
