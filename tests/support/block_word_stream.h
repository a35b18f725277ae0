#pragma once
// Reads the earlier receivers' coefficient upload back from the texts a connection saw: the
// "QORBLK" words grouped into blocks at each "QORBWR", each block's check value recomputed,
// and per profile the data words without the profile's first word, its group headers and its
// two leading zero words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/crc32.h"

namespace qor::test {

struct block_word_stream {
    // Per profile: the first word (data plus header count), the group headers, the data words.
    struct profile {
        std::uint32_t first_word = 0;
        std::vector<std::uint32_t> headers;
        std::vector<std::uint32_t> data;
    };
    std::vector<profile> profiles;
    // Per block in sending order: its check value as the device computes it ("{:08X}").
    std::vector<std::string> checks;
    // Per block command: the address it carries.
    std::vector<std::uint32_t> addresses;
    std::string fault;

    bool ok() const { return fault.empty(); }

    // The `count` data words of channel `index` (rate-major, speaker-minor) of one profile.
    std::vector<std::uint32_t> channel(std::size_t profile_index, std::size_t index, std::size_t count) const {
        auto const& d = profiles.at(profile_index).data;
        return {d.begin() + static_cast<std::ptrdiff_t>(index * count),
                d.begin() + static_cast<std::ptrdiff_t>((index + 1) * count)};
    }
};

// Splits the words of whole blocks, as they were sent or as a device holds them, into profiles.
inline void split_block_words(std::vector<std::uint32_t> const& words, block_word_stream& out) {
    constexpr std::size_t block_words = 1024;
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t start = at;
        block_word_stream::profile p;
        p.first_word = words[at++];
        std::size_t consumed = 0;
        while (consumed < p.first_word) {
            const std::uint32_t header = words.at(at++);
            if ((header >> 24) != 0xF5u || (header & 0xFFFFu) != p.data.size()) {
                out.fault = fmt::format("header {:08X} at word {}", header, at - 1);
                return;
            }
            p.headers.push_back(header);
            const std::size_t count = ((header >> 16) & 0xFFu) + 1;
            for (std::size_t k = 0; k < count; ++k) p.data.push_back(words.at(at++));
            consumed += 1 + count;
        }
        if (p.data.size() < 2 || p.data[0] != 0 || p.data[1] != 0) {
            out.fault = "a profile without its two leading zero words";
            return;
        }
        p.data.erase(p.data.begin(), p.data.begin() + 2);
        out.profiles.push_back(std::move(p));
        at = start + ((at - start + block_words - 1) / block_words) * block_words;
    }
}

// The profiles of words a device holds, its blocks in block order.
inline block_word_stream decode_block_words(std::vector<std::uint32_t> const& words) {
    block_word_stream out;
    split_block_words(words, out);
    return out;
}

inline block_word_stream decode_block_word_stream(std::vector<std::string> const& sent) {
    constexpr std::size_t block_words = 1024;
    block_word_stream out;
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> block;
    for (std::string_view text : sent) {
        if (text.substr(0, 6) == "QORBLK") {
            text.remove_prefix(6);
            if (!text.empty() && text.back() == ';') text.remove_suffix(1);
            if (text.size() != 4 + 32 * 8) {
                out.fault = fmt::format("a block command of {} characters", text.size() + 6);
                return out;
            }
            out.addresses.push_back(static_cast<std::uint32_t>(std::stoul(std::string(text.substr(0, 4)), nullptr, 16)));
            for (std::size_t at = 4; at < text.size(); at += 8) {
                block.push_back(static_cast<std::uint32_t>(std::stoul(std::string(text.substr(at, 8)), nullptr, 16)));
            }
        } else if (text.substr(0, 6) == "QORBWR" && text.size() > 7 && text[6] != '?') {
            if (block.size() != block_words) {
                out.fault = fmt::format("a block of {} words", block.size());
                return out;
            }
            unsigned crc = crc32_chain_begin();
            for (auto w : block) crc = crc32_chain32(w, crc);
            out.checks.push_back(fmt::format("{:08X}", crc32_chain_end(crc)));
            words.insert(words.end(), block.begin(), block.end());
            block.clear();
        }
    }
    if (!block.empty()) {
        out.fault = "block words never written";
        return out;
    }
    split_block_words(words, out);
    return out;
}

}  // namespace qor::test
