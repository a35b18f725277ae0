/*
 * Turns a channel's equaliser into the byte image for the device's memory. Each biquad becomes a
 * 16-byte record through encode_biquad, which scales the numerator by a shared power of two and
 * stores the denominator as fixed point. build_correction_image lays the records out from offset
 * 0, leaves the rest at 0xFF and closes with a CRC-32. An erase image has the same length but no
 * computed check value.
 */
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/crc32.h"

namespace qor::usb_subs_detail {

namespace {

constexpr double mantissa_scale = 32767.0;
constexpr double denominator_scale = -0.5 * 2147483647.0;

void put_word(std::uint8_t* at, std::uint16_t word) {
    at[0] = static_cast<std::uint8_t>(word & 0xFFu);
    at[1] = static_cast<std::uint8_t>(word >> 8);
}

// Rounded half away from zero and held to the 32-bit range (stable sections never reach it).
std::int32_t fixed_denominator(double a) {
    const double v = std::round(a * denominator_scale);
    const double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    const double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

// Upper word first, yet each word low byte first: 0x12345678 is stored as 34 12 78 56.
void put_long(std::uint8_t* at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    put_word(at, static_cast<std::uint16_t>(u >> 16));
    put_word(at + 2, static_cast<std::uint16_t>(u & 0xFFFFu));
}

}  // namespace

// For m = 3, log2(1.5) is about 0.58, so the exponent is -1, the divisor 4 and the scaled value
// 0.75. For m = 0.3, the quotient is about 2.74, so the exponent is 2, the divisor 0.5 and the
// scaled value 0.6. From 1 up to 2 the exponent is 0 and the divisor 2.
std::int16_t numerator_exponent(double m) {
    if (m >= 2.0) {
        return static_cast<std::int16_t>(-std::ceil(std::log(0.5 * m) / std::log(2.0)));
    }
    if (m > 0.0 && m < 1.0) {
        return static_cast<std::int16_t>(std::floor(std::log(0.5 * m) / -std::log(2.0)));
    }
    return 0;
}

std::array<std::uint8_t, record_length> encode_biquad(biquad const& section) {
    const double m = std::max({std::fabs(section.b0), std::fabs(section.b1), std::fabs(section.b2)});
    const std::int16_t e = numerator_exponent(m);
    const double s = std::pow(2.0, 1 - e);
    auto mantissa = [s](double b) {
        // Dividing by s keeps the magnitude at or below 1, so the rounded product stays within
        // ±32767 and fits 16 bits.
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::round(b / s * mantissa_scale)));
    };
    std::array<std::uint8_t, record_length> r{};
    put_word(&r[0], mantissa(section.b2));
    put_word(&r[2], mantissa(section.b1));
    put_word(&r[4], mantissa(section.b0));
    put_word(&r[6], static_cast<std::uint16_t>(e));
    put_long(&r[8], fixed_denominator(section.a2));
    put_long(&r[12], fixed_denominator(section.a1));
    return r;
}

std::vector<std::uint8_t> build_correction_image(usb_subs_memory_map const& map,
                                                 channel_equalization_t const& channel) {
    // A 512-byte image has room for 31 records and a 224-byte image for 13, both above the 10
    // biquads the profile offers. The length must be at least check_length, since the subtraction
    // is unsigned.
    const std::size_t capacity = (map.image_length - check_length) / record_length;
    if (channel.biquads.empty() || channel.biquads.size() > capacity) {
        throw std::runtime_error("Critical internal error, EQ capability mismatch");
    }
    // Works on a copy because the gain changes the last section. Applying it before encoding lets
    // that record's exponent absorb the gain.
    std::vector<biquad> sections = channel.biquads;
    biquad& last = sections.back();
    last.b0 *= channel.gain;
    last.b1 *= channel.gain;
    last.b2 *= channel.gain;

    std::vector<std::uint8_t> image(map.image_length, 0xFF);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const auto record = encode_biquad(sections[k]);
        std::copy(record.begin(), record.end(), image.begin() + static_cast<std::ptrdiff_t>(k * record_length));
    }
    const std::size_t body = image.size() - check_length;
    // The check covers the 0xFF padding as well as the records, so it must be computed after all
    // records are in place. It is stored low byte first.
    const std::uint32_t check = crc32_uint8(image.data(), body);
    for (std::size_t i = 0; i < check_length; ++i) {
        image[body + i] = static_cast<std::uint8_t>((check >> (8 * i)) & 0xFFu);
    }
    return image;
}

std::vector<std::uint8_t> erase_image(usb_subs_memory_map const& map) {
    return std::vector<std::uint8_t>(map.image_length, 0xFF);
}

}  // namespace qor::usb_subs_detail
