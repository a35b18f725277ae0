#pragma once
// The one check value of the program: every check word that is stored or sent (calibration
// files, block uploads, the device simulator's replies) is this CRC. It is the
// most-significant-bit-first CRC-32 with polynomial 0x04C11DB7 started from all ones (the running
// value is CRC-32/MPEG-2), finished by an exclusive-or with crc32_final_word. Writers and readers
// must agree on that word, so it is defined here once and nowhere else.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor {

// Part of the file and upload formats: changing it invalidates every stored check value.
inline constexpr std::uint32_t crc32_final_word = 0x5A3C96E1u;

inline constexpr std::uint32_t crc32_polynomial = 0x04C11DB7u;

namespace detail {

constexpr std::array<std::uint32_t, 256> make_crc32_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t reg = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            reg = (reg & 0x80000000u) ? (reg << 1) ^ crc32_polynomial : (reg << 1);
        }
        table[i] = reg;
    }
    return table;
}

}  // namespace detail

inline constexpr std::array<std::uint32_t, 256> crc32_table = detail::make_crc32_table();

constexpr unsigned crc32_chain_begin() { return 0xFFFFFFFFu; }

constexpr unsigned crc32_chain8(unsigned char byte, unsigned crc) {
    return (crc << 8) ^ crc32_table[((crc >> 24) ^ byte) & 0xFFu];
}

// The word's four bytes, least significant first: the same as feeding its little-endian bytes.
constexpr unsigned crc32_chain32(unsigned word, unsigned crc) {
    crc = crc32_chain8(static_cast<unsigned char>(word & 0xFFu), crc);
    crc = crc32_chain8(static_cast<unsigned char>((word >> 8) & 0xFFu), crc);
    crc = crc32_chain8(static_cast<unsigned char>((word >> 16) & 0xFFu), crc);
    crc = crc32_chain8(static_cast<unsigned char>((word >> 24) & 0xFFu), crc);
    return crc;
}

constexpr unsigned crc32_chain_end(unsigned crc) { return crc ^ crc32_final_word; }

// The finished check value of n bytes; for n = 0 that is 0xFFFFFFFF ^ crc32_final_word.
constexpr unsigned crc32_uint8(const unsigned char* data, std::size_t n) {
    unsigned crc = crc32_chain_begin();
    for (std::size_t i = 0; i < n; ++i) {
        crc = crc32_chain8(data[i], crc);
    }
    return crc32_chain_end(crc);
}

static_assert(sizeof(unsigned) == 4, "check values are 32-bit");
static_assert(crc32_table[1] == crc32_polynomial);

}  // namespace qor
