#pragma once
// Firmware update files for the tests, built byte by byte, and an independent bitwise CRC to check
// the upload's check values against.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/crc32.h"

namespace qor::test {

inline void put_le32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}

inline std::uint32_t reference_crc_register(const std::string& bytes, std::uint32_t reg = 0xFFFFFFFFu) {
    for (unsigned char byte : bytes) {
        reg ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : (reg << 1);
        }
    }
    return reg;
}

inline std::uint32_t reference_check_value(const std::string& bytes) {
    return reference_crc_register(bytes) ^ qor::crc32_final_word;
}

// A sub-payload of `total` bytes (head included) with the given check word; the image bytes
// count up from `seed`.
inline std::string sub_payload(std::uint32_t total, std::uint32_t check_word, unsigned seed = 0) {
    std::string out;
    put_le32(out, check_word);
    put_le32(out, total);
    for (std::uint32_t i = 8; i < total; ++i) {
        out.push_back(static_cast<char>((seed + i * 7u) & 0xFFu));
    }
    return out;
}

inline std::string firmware_header(std::uint32_t variant, std::uint32_t build, std::uint32_t product) {
    std::string out;
    put_le32(out, variant);
    put_le32(out, build);
    put_le32(out, product);
    return out;
}

// A variant-4 file: count, size table, sub-payloads.
inline std::string multi_part_file(std::uint32_t build, std::uint32_t product, const std::vector<std::string>& parts,
                                   std::int64_t size_table_error = 0) {
    std::string out = firmware_header(4, build, product);
    put_le32(out, static_cast<std::uint32_t>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto size = static_cast<std::int64_t>(parts[i].size()) + (i == 0 ? size_table_error : 0);
        put_le32(out, static_cast<std::uint32_t>(size));
    }
    for (const auto& p : parts) {
        out += p;
    }
    return out;
}

inline std::string hex_upper(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace qor::test
