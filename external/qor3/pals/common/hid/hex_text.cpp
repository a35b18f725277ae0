/*
 * Converts between hexadecimal text and bytes. One digit loop does the parsing: it demands an
 * exact number of digits and gives no value on a wrong length or a foreign character. The
 * fixed-width parsers narrow its result, and the bulk decoder takes the text pair by pair, turning
 * a missing value into a dc_exception. Both letter cases are read; upper case is written.
 */
#include "pals/common/hid/hex_text.h"

#include "pals/common/discovery_and_connection/dc_exception.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<unsigned> parse_digits(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const int d = digit_value(c);
        if (d < 0) return std::nullopt;
        // Moves the earlier digits up one place: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

}  // namespace

std::optional<std::uint8_t> parse_hex_byte(std::string_view two_digits) {
    const auto v = parse_digits(two_digits, 2);
    if (!v) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint16_t> parse_hex_u16(std::string_view four_digits) {
    const auto v = parse_digits(four_digits, 4);
    if (!v) return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

std::vector<std::uint8_t> decode_hex_bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // A lone last digit is left out without an error, so callers check the length beforehand.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto b = parse_hex_byte(text.substr(i, 2));
        if (!b) throw dc_exception("PARSER ERROR (read uint8 failed)", "read_uint8_t");
        bytes.push_back(*b);
    }
    return bytes;
}

std::string encode_hex_upper(std::uint8_t const* data, std::size_t length) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0x0F]);
    }
    return text;
}

}  // namespace qor::mini_pals::discovery_and_connection
