#pragma once
// Reads a coefficient image back from the texts a recording connection saw: the erase, the
// header block, the image blocks and the finishing command of the last upload in the texts
// to `unit` (the digit 1, or a zone number) under the code prefix `prefix` (usually empty).
// Every block's own check value is verified while reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/crc32.h"

namespace qor::test {

struct coefficient_stream {
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> image;
    // The body of the last block sent (what follows "PRGB" and the unit, without ';').
    std::string last_block;
    // The finishing request as sent, "" when there was none.
    std::string finish;
    std::size_t blocks = 0;
    // Why the texts are not a well-formed upload; empty when they are.
    std::string fault;

    bool ok() const { return fault.empty(); }
};

inline std::uint32_t le32_at(std::vector<std::uint8_t> const& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return w;
}

inline coefficient_stream decode_coefficient_stream(std::vector<std::string> const& sent,
                                                     std::size_t header_length = 12, std::string_view unit = "1",
                                                     std::string_view prefix = "") {
    coefficient_stream out;
    const std::string erase = fmt::format("{}PRGS{}1;", prefix, unit);
    const std::string finish = fmt::format("{}PRGF{}1", prefix, unit);
    const std::string block = fmt::format("{}PRGB{}", prefix, unit);
    std::size_t from = sent.size();
    for (std::size_t i = sent.size(); i-- > 0;) {
        if (sent[i] == erase) {
            from = i;
            break;
        }
    }
    if (from == sent.size()) {
        out.fault = "no erase command";
        return out;
    }
    const auto hex = [](std::string_view text) { return std::stoul(std::string(text), nullptr, 16); };
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::string& text = sent[i];
        if (text.rfind(finish, 0) == 0) {
            out.finish = text;
            continue;
        }
        if (text.rfind(block, 0) != 0 || text.rfind(block + "?", 0) == 0) continue;
        const std::string body = text.substr(block.size(), text.size() - block.size() - 1);
        if (body.size() < 20) {
            out.fault = "short block " + text;
            return out;
        }
        const std::size_t offset = hex(body.substr(0, 8));
        const std::size_t n = hex(body.substr(8, 4));
        if (body.size() != 12 + 2 * n + 8) {
            out.fault = "block length " + text;
            return out;
        }
        std::vector<std::uint8_t> bytes;
        for (std::size_t k = 0; k < n; ++k) bytes.push_back(static_cast<std::uint8_t>(hex(body.substr(12 + 2 * k, 2))));
        if (hex(body.substr(12 + 2 * n)) != crc32_uint8(bytes.data(), bytes.size())) {
            out.fault = "block check value " + text;
            return out;
        }
        if (offset == 0) {
            out.header = bytes;
        } else {
            // A block sent twice (the engine asking again) lands at the same place.
            if (offset < header_length || offset - header_length > out.image.size()) {
                out.fault = "block offset " + text;
                return out;
            }
            out.image.resize(offset - header_length);
            out.image.insert(out.image.end(), bytes.begin(), bytes.end());
        }
        out.last_block = body;
        ++out.blocks;
    }
    if (out.header.size() != header_length) out.fault = "no header block";
    return out;
}

}  // namespace qor::test
