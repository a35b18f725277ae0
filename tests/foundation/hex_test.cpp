/*
 * Pins down how bytes and numbers are written as hex digits, read back strictly, and stored as
 * 32-bit little-endian words. Both readers report a refusal as an empty optional, so the number
 * zero and an empty byte list stay distinct from an error. Writing gives upper case while reading
 * takes either case, so the round trip over every byte value compares bytes and not text.
 */
#include "foundation/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/little_endian.h"

namespace qor {
namespace {

TEST(hex, writes_two_upper_case_digits_per_byte_without_separators) {
    const std::vector<std::uint8_t> bytes{0x00, 0x0A, 0x7E, 0x80, 0xFF, 0x1b};
    EXPECT_EQ(hex::encode(bytes), "000A7E80FF1B");
    // The length 6 covers four ASCII characters, the blank included, and the two bytes of one
    // UTF-8 letter.
    EXPECT_EQ(hex::encode(std::string_view("Den \xC3\xBC", 6)), "44656E20C3BC");
    EXPECT_EQ(hex::encode(std::string_view()), "");
    // The length is given because a view built from the pointer alone would stop at the NUL and be
    // empty.
    EXPECT_EQ(hex::encode(std::string_view("\0", 1)), "00");
}

TEST(hex, reads_numbers_by_the_callers_digit_count) {
    constexpr auto any = hex::any_count;
    constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();
    struct row {
        const char* text;
        std::size_t digits;
        std::uint64_t max;
        std::optional<std::uint64_t> value;
    };
    // A digit count must match exactly, so "F" and "0FF" both fail for 2. With any_count the value
    // is bounded instead: "00001b35" fits under 0xFFFF, "10000" is one past it, and a 1 with
    // sixteen zeros no longer fits 64 bits.
    const row rows[] = {
        {"7e", 2, u64_max, 0x7E},
        {"FF", 2, u64_max, 0xFF},
        {"F", 2, u64_max, std::nullopt},
        {"0FF", 2, u64_max, std::nullopt},
        {"0x", 2, u64_max, std::nullopt},
        {"ABCD", 4, u64_max, 0xABCD},
        {"+ABC", 4, u64_max, std::nullopt},
        {"00000100", 8, u64_max, 0x100},
        {"ffffFFFF", 8, u64_max, 0xFFFFFFFF},
        {"0000010G", 8, u64_max, std::nullopt},
        {" 0000100", 8, u64_max, std::nullopt},
        {"", any, u64_max, std::nullopt},
        {"0", any, u64_max, 0},
        {"1b35", any, 0xFFFF, 0x1B35},
        {"00001b35", any, 0xFFFF, 0x1B35},
        {"FFFF", any, 0xFFFF, 0xFFFF},
        {"10000", any, 0xFFFF, std::nullopt},
        {"-1", any, u64_max, std::nullopt},
        {"12 ", any, u64_max, std::nullopt},
        {"FFFFFFFFFFFFFFFF", any, u64_max, u64_max},
        {"0000FFFFFFFFFFFFFFFF", any, u64_max, u64_max},
        {"10000000000000000", any, u64_max, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " / " + std::to_string(r.digits));
        EXPECT_EQ(hex::parse_number(r.text, r.digits, r.max), r.value);
    }
}

TEST(hex, reads_bytes_in_pairs_or_refuses_the_whole_text) {
    struct row {
        const char* text;
        std::optional<std::vector<std::uint8_t>> bytes;
    };
    // An odd length or one bad digit in either half of a pair voids everything read so far.
    const row rows[] = {
        {"", std::vector<std::uint8_t>{}},
        {"000aFF7e", std::vector<std::uint8_t>{0x00, 0x0A, 0xFF, 0x7E}},
        {"44656E", std::vector<std::uint8_t>{'D', 'e', 'n'}},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"0G", std::nullopt},
        {"G0", std::nullopt},
        {"00 0", std::nullopt},
        {"00;", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(hex::decode(r.text), r.bytes);
    }
    const std::vector<std::uint8_t> all = [] {
        std::vector<std::uint8_t> v;
        for (int i = 0; i < 256; ++i) v.push_back(static_cast<std::uint8_t>(i));
        return v;
    }();
    EXPECT_EQ(hex::decode(hex::encode(all)), all);
}

TEST(little_endian, words_are_stored_least_significant_byte_first) {
    // The 0xEE bytes on both sides show that the store touches exactly four bytes.
    unsigned char bytes[6] = {0xEE, 0, 0, 0, 0, 0xEE};
    store_le32(bytes + 1, 0x12345678u);
    EXPECT_EQ(bytes[0], 0xEE);
    EXPECT_EQ(bytes[1], 0x78);
    EXPECT_EQ(bytes[2], 0x56);
    EXPECT_EQ(bytes[3], 0x34);
    EXPECT_EQ(bytes[4], 0x12);
    EXPECT_EQ(bytes[5], 0xEE);
    EXPECT_EQ(load_le32(bytes + 1), 0x12345678u);
    const unsigned char top[4] = {0xFF, 0x00, 0x00, 0x80};
    EXPECT_EQ(load_le32(top), 0x800000FFu);
}

}  // namespace
}  // namespace qor
