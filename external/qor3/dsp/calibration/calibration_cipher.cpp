/*
 * Deciphers the body of a calibration file in place. The two numbers are cut into four 16-bit
 * pieces, each piece picks one key word from the CRC table, and that key then serves every 8-byte
 * block.
 */
#include "dsp/calibration/calibration_cipher.h"

#include "foundation/crc32.h"
#include "foundation/little_endian.h"

namespace qor {

namespace {

constexpr uint32_t xtea_delta = 0x9E3779B9u;
constexpr int xtea_cycles = 32;

void xtea_decipher(uint32_t& v0, uint32_t& v1, const std::array<uint32_t, 4>& key) {
    // Enciphering ends with this sum, so deciphering starts from it and counts down to 0, undoing
    // v1 before v0. The product wraps modulo 2^32, as the cipher needs.
    uint32_t sum = xtea_delta * xtea_cycles;
    for (int i = 0; i < xtea_cycles; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        sum -= xtea_delta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
    }
}

}  // namespace

std::array<uint32_t, 4> calibration_key(unsigned first, unsigned second) {
    std::array<uint16_t, 4> pieces{static_cast<uint16_t>(first), static_cast<uint16_t>(first >> 16),
                                   static_cast<uint16_t>(second), static_cast<uint16_t>(second >> 16)};
    // Equal pieces would give equal key words: each later one moves on until it is new.
    for (size_t i = 1; i < pieces.size(); ++i) {
        // A step can land on another earlier piece, so the comparison starts again after each one.
        // For (0, 12345678) the pieces 0, 0, 0x614E, 0x00BC become 0, 1, 0x614E, 0x00BC.
        bool clash = true;
        while (clash) {
            clash = false;
            for (size_t j = 0; j < i; ++j) {
                if (pieces[j] == pieces[i]) {
                    ++pieces[i];
                    clash = true;
                    break;
                }
            }
        }
    }
    std::array<uint32_t, 4> key{};
    for (size_t i = 0; i < key.size(); ++i) {
        // The register with the low byte on top, shifted eight times through the CRC feedback.
        key[i] = crc32_table[pieces[i] & 0xFFu];
    }
    return key;
}

void decrypt(unsigned char* data, size_t n, unsigned first, unsigned second) {
    const auto key = calibration_key(first, second);
    for (size_t off = 0; off + 8 <= n; off += 8) {
        uint32_t v0 = load_le32(data + off);
        uint32_t v1 = load_le32(data + off + 4);
        xtea_decipher(v0, v1, key);
        store_le32(data + off, v0);
        store_le32(data + off + 4, v1);
    }
}

}  // namespace qor
