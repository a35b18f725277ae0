#pragma once
// Reads the current receivers' program region back from the texts a recording connection (or a
// generator's setters) carried: from the last "PRGS01;" on, every "PRGB0" block setter (offset,
// length and the bytes in hexadecimal; the block's own query is skipped) is put back by offset
// into the buffer that the "PRGF0" finish names by length. The decoder checks that the blocks
// cover the buffer exactly once, that the finish's check value is that of the whole buffer, and
// the image check values inside it: each TI profile image's value of its bytes 16 to the end
// marker, or the NXP buffer's closing value. The channel records come back as floats.
//
// The layout is told apart by the buffer's length: 131076 bytes are four TI images of 32768,
// 50404 bytes four NXP images of 12600.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/crc32.h"

namespace qor::test {

struct program_region_stream {
    std::vector<std::uint8_t> buffer;
    // Block setters, in the order sent, without their terminator.
    std::vector<std::string> blocks;
    // The finishing setter as sent, "" when there was none.
    std::string finish;
    // True for the TI layout.
    bool ti = false;
    // Per profile image, per record in rate and upload order: TI 61 floats (the channel gain,
    // then b1, b2, -a1, -a2 per section), NXP 75 (b0, b1, b2, -a1, -a2 per section).
    std::vector<std::vector<std::vector<float>>> records;
    // Why the texts are not a well-formed program region; empty when they are.
    std::string fault;

    bool ok() const { return fault.empty(); }
};

inline constexpr std::size_t ti_region_size = 131076;
inline constexpr std::size_t nxp_region_size = 50404;

inline std::uint32_t region_le32(std::vector<std::uint8_t> const& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return w;
}

inline std::uint32_t region_check_value(std::vector<std::uint8_t> const& bytes, std::size_t from, std::size_t to) {
    unsigned crc = crc32_chain_begin();
    for (std::size_t i = from; i < to; ++i) crc = crc32_chain8(bytes[i], crc);
    return crc32_chain_end(crc);
}

inline program_region_stream decode_program_region(std::vector<std::string> const& sent) {
    program_region_stream out;
    const auto bare = [](std::string text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        if (!text.empty() && text.back() == ';') text.pop_back();
        return text;
    };
    std::size_t from = sent.size();
    for (std::size_t i = sent.size(); i-- > 0;) {
        if (bare(sent[i]) == "PRGS01") {
            from = i;
            break;
        }
    }
    if (from == sent.size()) {
        out.fault = "no erase command";
        return out;
    }
    const auto hex = [](std::string_view text, std::uint64_t& value) {
        if (text.empty()) return false;
        value = 0;
        for (const char c : text) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + static_cast<std::uint64_t>(d);
        }
        return true;
    };
    struct placed {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<placed> pieces;
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::string text = bare(sent[i]);
        if (!text.empty() && text.back() == '?') continue;
        if (text.rfind("PRGF0", 0) == 0) {
            out.finish = text;
            continue;
        }
        if (text.rfind("PRGB0", 0) != 0) continue;
        const std::string_view body = std::string_view(text).substr(5);
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        if (body.size() < 12 || !hex(body.substr(0, 8), offset) || !hex(body.substr(8, 4), length) ||
            body.size() != 12 + 2 * length) {
            out.fault = "malformed block " + text.substr(0, 24);
            return out;
        }
        placed p{static_cast<std::size_t>(offset), {}};
        for (std::size_t k = 0; k < length; ++k) {
            std::uint64_t byte = 0;
            if (!hex(body.substr(12 + 2 * k, 2), byte)) {
                out.fault = "malformed block data " + text.substr(0, 24);
                return out;
            }
            p.bytes.push_back(static_cast<std::uint8_t>(byte));
        }
        pieces.push_back(std::move(p));
        out.blocks.push_back(text);
    }
    std::uint64_t n = 0;
    std::uint64_t total_check = 0;
    if (out.finish.size() != 5 + 16 || !hex(std::string_view(out.finish).substr(5, 8), n) ||
        !hex(std::string_view(out.finish).substr(13, 8), total_check)) {
        out.fault = "no well-formed finish: " + out.finish;
        return out;
    }
    out.buffer.assign(static_cast<std::size_t>(n), 0);
    std::vector<bool> covered(out.buffer.size(), false);
    for (auto const& p : pieces) {
        for (std::size_t k = 0; k < p.bytes.size(); ++k) {
            const std::size_t at = p.offset + k;
            if (at >= out.buffer.size() || covered[at]) {
                out.fault = fmt::format("block at {:08X} overlaps or runs past the buffer", p.offset);
                return out;
            }
            covered[at] = true;
            out.buffer[at] = p.bytes[k];
        }
    }
    for (std::size_t at = 0; at < covered.size(); ++at) {
        if (!covered[at]) {
            out.fault = fmt::format("byte {} is never sent", at);
            return out;
        }
    }
    if (region_check_value(out.buffer, 0, out.buffer.size()) != total_check) {
        out.fault = "the finish's check value is not the buffer's";
        return out;
    }
    out.ti = n == ti_region_size;
    if (!out.ti && n != nxp_region_size) {
        out.fault = fmt::format("unknown region length {}", n);
        return out;
    }
    const std::size_t image = out.ti ? 32768 : 12600;
    const std::size_t record = out.ti ? 244 : 300;
    const std::size_t count = out.ti ? 7 * 19 : 7 * 6;
    const std::size_t first = out.ti ? 16 : 0;
    for (std::size_t p = 0; p < 4; ++p) {
        const std::size_t start = p * image;
        if (out.ti) {
            const std::size_t end = start + first + count * record + 8;
            if (region_le32(out.buffer, start + 8) != region_check_value(out.buffer, start + 16, end)) {
                out.fault = fmt::format("image {} check value", p + 1);
                return out;
            }
        }
        std::vector<std::vector<float>> records;
        for (std::size_t r = 0; r < count; ++r) {
            std::vector<float> floats;
            for (std::size_t at = start + first + r * record; at < start + first + (r + 1) * record; at += 4) {
                floats.push_back(std::bit_cast<float>(region_le32(out.buffer, at)));
            }
            records.push_back(std::move(floats));
        }
        out.records.push_back(std::move(records));
    }
    if (!out.ti && region_le32(out.buffer, n - 4) != region_check_value(out.buffer, 0, n - 4)) {
        out.fault = "the closing check value";
        return out;
    }
    return out;
}

}  // namespace qor::test
