/*
 * Builds the bytes of a calibration file in memory, so that a test can feed a reader known values
 * or a deliberately wrong header. The fields are first laid out in clear, little-endian, then
 * everything after the first 8 bytes is enciphered in place, and the CRC goes on last.
 */
#include "support/rooms/calibration_file_writer.h"

#include <bit>

#include "dsp/calibration/calibration_cipher.h"
#include "foundation/crc32.h"
#include "foundation/little_endian.h"

namespace qor::test {

namespace {

void put_u32(std::string& out, uint32_t v) {
    unsigned char bytes[4];
    qor::store_le32(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void put_double(std::string& out, double d) {
    const auto bits = std::bit_cast<uint64_t>(d);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}

}  // namespace

void encrypt_calibration_body(unsigned char* data, size_t n, unsigned first, unsigned second) {
    const auto key = qor::calibration_key(first, second);
    constexpr uint32_t delta = 0x9E3779B9u;
    // Only whole blocks are enciphered; a tail shorter than 8 bytes would stay in clear.
    for (size_t off = 0; off + 8 <= n; off += 8) {
        uint32_t v0 = qor::load_le32(data + off);
        uint32_t v1 = qor::load_le32(data + off + 4);
        uint32_t sum = 0;
        for (int i = 0; i < 32; ++i) {
            // This half round uses sum before delta is added and the next one after, an order that
            // decryption has to mirror.
            v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
            sum += delta;
            v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        }
        qor::store_le32(data + off, v0);
        qor::store_le32(data + off + 4, v1);
    }
}

std::string encode_calibration_file(const calibration_file_content& c) {
    const auto k = static_cast<uint32_t>(c.frequencies.size());
    // Counts the whole file: 12 header bytes, 24 per point, 12 after the arrays and 4 of CRC, so 2
    // points give 76. It holds only when re and im are as long as frequencies.
    const uint32_t n = 24 * k + 28;
    std::string out;
    put_u32(out, c.version);
    put_u32(out, c.size_field.value_or(n));
    put_u32(out, c.count_field.value_or(k));
    for (double f : c.frequencies) put_double(out, f);
    for (double v : c.re) put_double(out, v);
    for (double v : c.im) put_double(out, v);
    put_u32(out, c.first);
    put_u32(out, c.second);
    // Brings the enciphered part to 24 * k + 16 bytes, a multiple of 8, so no tail is left in
    // clear.
    put_u32(out, 0);  // filler
    encrypt_calibration_body(reinterpret_cast<unsigned char*>(out.data()) + 8, out.size() - 8,
                             c.first, c.second);
    // The CRC covers the clear header and the enciphered body, so it has to be taken after the
    // encryption.
    put_u32(out, qor::crc32_uint8(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
    return out;
}

}  // namespace qor::test
