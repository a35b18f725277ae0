/*
 * Adapts the general hex helpers to two ways of failing: the fixed-width number parsers return
 * nullopt, while decoding a run of bytes throws a dc_exception.
 */
#include "pals/common/discovery_and_connection/hex_text.h"

#include "foundation/hex.h"
#include "pals/common/discovery_and_connection/dc_exception.h"

namespace qor::mini_pals::discovery_and_connection {

std::optional<std::uint8_t> parse_hex_byte(std::string_view two_digits) {
    const auto v = hex::parse_number(two_digits, 2);
    if (!v) return std::nullopt;
    // Two digits give at most 255, so the cast loses nothing: "7F" becomes 127.
    return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint16_t> parse_hex_u16(std::string_view four_digits) {
    const auto v = hex::parse_number(four_digits, 4);
    if (!v) return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

// For the five characters "0A1B2" the length kept is 5 - 1 = 4, giving the bytes 0x0A and 0x1B.
std::vector<std::uint8_t> decode_hex_bytes(std::string_view text) {
    // A last odd digit is the caller's to refuse; the pairs before it are read.
    auto bytes = hex::decode(text.substr(0, text.size() - text.size() % 2));
    if (!bytes) throw dc_exception("PARSER ERROR (read uint8 failed)", "read_uint8_t");
    // The vector sits inside the optional, so without the explicit move it would be copied.
    return std::move(*bytes);
}

std::string encode_hex_upper(std::uint8_t const* data, std::size_t length) {
    return hex::encode(std::span<const std::uint8_t>(data, length));
}

}  // namespace qor::mini_pals::discovery_and_connection
