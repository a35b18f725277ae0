/*
 * Checks a CRC computed in three stages: a begin value, one call per byte or 32-bit word, and an
 * end step that xors in a final word. The stages are compared with a published value, and the
 * one-shot function and mixed unit sizes must give the same result as feeding the bytes singly.
 */
#include "foundation/crc32.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace qor {
namespace {

// Published check value of CRC-32/MPEG-2 over the ASCII digits "123456789".
constexpr unsigned mpeg2_check = 0x0376E6E7u;

// Stops before the end step, so the result compares directly with the check value. The cast keeps
// bytes above 0x7F from being sign-extended.
unsigned running_value(const std::string& bytes) {
    unsigned crc = crc32_chain_begin();
    for (char c : bytes) {
        crc = crc32_chain8(static_cast<unsigned char>(c), crc);
    }
    return crc;
}

TEST(crc32, running_value_is_the_mpeg2_crc_and_finished_value_adds_the_final_word) {
    const std::string digits = "123456789";
    EXPECT_EQ(running_value(digits), mpeg2_check);
    EXPECT_EQ(crc32_chain_end(running_value(digits)), mpeg2_check ^ crc32_final_word);
    EXPECT_EQ(crc32_uint8(reinterpret_cast<const unsigned char*>(digits.data()), digits.size()),
              mpeg2_check ^ crc32_final_word);
    constexpr unsigned char ascii[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // Proves the function also works at compile time.
    static_assert(crc32_uint8(ascii, sizeof ascii) == (mpeg2_check ^ crc32_final_word));
}

TEST(crc32, table_is_the_msb_first_table_of_the_polynomial) {
    EXPECT_EQ(crc32_table[0], 0u);
    // Entry 1 is the polynomial itself and entry 2 the same shifted left by one bit.
    EXPECT_EQ(crc32_table[1], 0x04C11DB7u);
    EXPECT_EQ(crc32_table[2], 0x09823B6Eu);
    EXPECT_EQ(crc32_table[128], 0x690CE0EEu);
    EXPECT_EQ(crc32_table[255], 0xB1F740B4u);
}

TEST(crc32, word_equals_its_little_endian_bytes) {
    const unsigned abcd = 'a' | ('b' << 8) | ('c' << 16) | (static_cast<unsigned>('d') << 24);
    EXPECT_EQ(crc32_chain32(abcd, crc32_chain_begin()), running_value("abcd"));

    // Words and bytes mix freely in the order of the data.
    unsigned mixed = crc32_chain8('x', crc32_chain_begin());
    mixed = crc32_chain32(abcd, mixed);
    mixed = crc32_chain8('y', mixed);
    EXPECT_EQ(mixed, running_value("xabcdy"));
}

TEST(crc32, empty_input_gives_all_ones_xor_final_word) {
    // With length 0 the pointer is not read, so null is allowed and the begin value stays all
    // ones.
    EXPECT_EQ(crc32_uint8(nullptr, 0), 0xFFFFFFFFu ^ crc32_final_word);
    const unsigned char one = 0;
    EXPECT_EQ(crc32_uint8(&one, 0), 0xFFFFFFFFu ^ crc32_final_word);
}

TEST(crc32, single_flipped_bit_changes_the_value) {
    std::string data(64, '\x5a');
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const unsigned before = crc32_uint8(p, data.size());
    data[17] ^= 0x04;
    EXPECT_NE(crc32_uint8(p, data.size()), before);
}

}  // namespace
}  // namespace qor
