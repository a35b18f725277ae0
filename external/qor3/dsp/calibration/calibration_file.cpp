/*
 * Reads a calibration file into memory and turns its bytes into frequencies and complex values.
 * Parsing goes from the clear parts inwards: version, stored size and check value are tested on
 * the bytes as read, then the body is deciphered, and its count and name numbers are tested before
 * the arrays are copied out. A failed test throws, so no partial result is returned.
 */
#include "dsp/calibration/calibration_file.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "dsp/calibration/calibration_cipher.h"
#include "foundation/crc32.h"
#include "foundation/file_open.h"
#include "foundation/little_endian.h"

namespace qor {

namespace {

constexpr uint64_t largest_file = uint64_t{1} << 31;
constexpr size_t header_size = 8;
constexpr size_t check_size = 4;

uint32_t u32_at(const std::string& bytes, size_t offset) {
    return load_le32(reinterpret_cast<const unsigned char*>(bytes.data() + offset));
}

// Builds the value from its highest byte down, so the result doesn't depend on the host's byte
// order or on the alignment of the offset.
double double_at(const std::string& bytes, size_t offset) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    }
    return std::bit_cast<double>(bits);
}

[[noreturn]] void invalid() { throw std::runtime_error(invalid_calibration_file); }

}  // namespace

std::string read_calibration_file(std::string_view path) {
    std::ifstream in = open_file_for_read(path, std::ios::in | std::ios::binary);
    if (!in) throw std::runtime_error(unreadable_calibration_file);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure; both limits are tested before the size is used to allocate.
    if (size < 0 || static_cast<uint64_t>(size) > largest_file) {
        throw std::runtime_error(unreadable_calibration_file);
    }
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size) || in.gcount() != size) {
        throw std::runtime_error(unreadable_calibration_file);
    }
    return bytes;
}

calibration_data parse_calibration_file(std::string bytes, unsigned first, unsigned second) {
    const size_t n = bytes.size();
    if (n < header_size) invalid();
    const uint32_t version = u32_at(bytes, 0);
    // Tested before size and check value, so that a newer file gets the update message even if its
    // layout differs.
    if (version > 3) throw std::runtime_error(newer_calibration_file);
    // Anything shorter than header, count and check value cannot be a calibration file.
    if (n < header_size + 4 + check_size || u32_at(bytes, 4) != n) invalid();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The check value covers the body while still enciphered, so this must come before decrypt
    // changes the bytes.
    if (crc32_uint8(data, n - check_size) != u32_at(bytes, n - check_size)) invalid();
    const size_t body = n - header_size - check_size;
    if (body % 8 != 0) invalid();

    decrypt(reinterpret_cast<unsigned char*>(bytes.data()) + header_size, body, first, second);
    const uint64_t k = u32_at(bytes, 8);
    // Ties the count to the real length, which keeps the offsets below inside the buffer. Two
    // points need 24 * 2 + 28 = 76 bytes, with the name numbers at 60 and 64.
    if (k == 0 || calibration_file_size(k) != n) invalid();
    const size_t points = static_cast<size_t>(k);
    const size_t names = 12 + 24 * points;
    // A key made from the wrong numbers shows up here at the latest, as the deciphered pair won't
    // match the name.
    if (u32_at(bytes, names) != first || u32_at(bytes, names + 4) != second) invalid();
    if (version == 0) invalid();

    calibration_data out;
    out.version = version;
    out.frequencies.resize(points);
    out.re.resize(points);
    out.im.resize(points);
    // Three arrays one after the other, not interleaved: with two points, frequencies start at 12,
    // real parts at 28 and imaginary parts at 44.
    for (size_t i = 0; i < points; ++i) {
        out.frequencies[i] = double_at(bytes, 12 + 8 * i);
        out.re[i] = double_at(bytes, 12 + 8 * (points + i));
        out.im[i] = double_at(bytes, 12 + 8 * (2 * points + i));
    }
    return out;
}

}  // namespace qor
