/*
 * Turns bytes into hexadecimal text through one shared template and reads text back digit by
 * digit. Both parse_number and decode rely on digit_value's -1 to refuse a character, and return
 * nullopt rather than a partial result.
 */
#include "foundation/hex.h"

namespace qor::hex {

namespace {

constexpr char upper_digits[] = "0123456789ABCDEF";

template <typename Byte>
std::string encode_bytes(const Byte* data, std::size_t n) {
    std::string text;
    text.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // Plain char may be signed: without the cast a byte such as 0xE1 would be negative and b
        // >> 4 would index before the table.
        const auto b = static_cast<unsigned char>(data[i]);
        text.push_back(upper_digits[b >> 4]);
        text.push_back(upper_digits[b & 0x0F]);
    }
    return text;
}

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) { return encode_bytes(bytes.data(), bytes.size()); }

std::string encode(std::string_view bytes) { return encode_bytes(bytes.data(), bytes.size()); }

int digit_value(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint64_t> parse_number(std::string_view text, std::size_t digits, std::uint64_t max) {
    if (text.empty() || (digits != any_count && text.size() != digits)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int d = digit_value(c);
        // Refusing a digit above max first keeps max - d from wrapping around.
        if (d < 0 || static_cast<std::uint64_t>(d) > max) return std::nullopt;
        // Tests value * 16 + d <= max without overflowing: with max 255, "100" reaches value 16,
        // and 16 > (255 - 0) / 16 = 15 refuses it.
        if (value > (max - static_cast<std::uint64_t>(d)) / 16) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit_value(text[i]);
        const int lo = digit_value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return bytes;
}

}  // namespace qor::hex
