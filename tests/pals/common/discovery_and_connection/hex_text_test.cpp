/*
 * Pins the hex helpers: output is upper case, decoding takes either case, and parse_hex_u16 wants
 * four hex digits, so a text of three digits or one led by a sign gives no value.
 */
#include "pals/common/discovery_and_connection/hex_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qor::mini_pals::discovery_and_connection {
namespace {

using bytes = std::vector<std::uint8_t>;

TEST(HexText, EncodesUpperCaseAndDecodesStrictly) {
    const bytes b{0x00, 0x0A, 0xFF, 0x7E};
    EXPECT_EQ(encode_hex_upper(b.data(), b.size()), "000AFF7E");
    EXPECT_EQ(decode_hex_bytes("000aFF7e"), b);
    EXPECT_EQ(parse_hex_u16("ABCD"), 0xABCD);
    EXPECT_FALSE(parse_hex_u16("ABC"));
    EXPECT_FALSE(parse_hex_u16("+ABC"));
    EXPECT_FALSE(parse_hex_byte("0x"));
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
