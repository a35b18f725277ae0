#pragma once
// Bytes as hexadecimal text and back, for the transports that carry the device protocol in
// that form. Parsing is strict: exactly the digits asked for, nothing else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::mini_pals::discovery_and_connection {

std::optional<std::uint8_t> parse_hex_byte(std::string_view two_digits);
std::optional<std::uint16_t> parse_hex_u16(std::string_view four_digits);

// Every pair of characters as one byte; `text` must have an even length. A pair that is not
// two hexadecimal digits raises dc_exception "PARSER ERROR (read uint8 failed)".
std::vector<std::uint8_t> decode_hex_bytes(std::string_view text);

// Two upper-case digits per byte, no separators.
std::string encode_hex_upper(std::uint8_t const* data, std::size_t length);

}  // namespace qor::mini_pals::discovery_and_connection
