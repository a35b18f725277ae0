/*
 * Turns equalization results into the byte image a device stores and into the commands that
 * program it. build_coefficient_image lays the channels out in a fixed order, using a
 * coefficient_encoder chosen for the processor and encode_channel to write each one as
 * little-endian words. append_coefficient_upload then cuts the image into blocks with check values
 * and queues erase, header, blocks and finish in that order. The image carries no index, so each
 * channel must fill exactly its own slot.
 */
#include "profiles/common/coefficient_upload.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "device/encoders/adi_dsp_chan_eq.h"
#include "device/encoders/blackfin_base_chan_eq.h"
#include "device/encoders/imxrt_chan_eq.h"
#include "foundation/crc32.h"
#include "foundation/hex.h"
#include "foundation/little_endian.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// Flattens the channel biquad by biquad, keeping the coefficient order of get_coeffs, since that
// order is what ends up in the image.
template <class Chan>
std::vector<std::int32_t> words_of(Chan const& chan) {
    std::vector<std::int32_t> words;
    for (auto const& b : chan.biquads) {
        for (auto w : b.get_coeffs()) {
            words.push_back(w);
        }
    }
    return words;
}

// A biquad with a leading 1 and zeros elsewhere leaves the signal unchanged. The channel still has
// the full number of biquads, so it fills its slot like a real one.
channel_equalization_t pass_through(std::size_t biquads) {
    channel_equalization_t c;
    c.gain = 1.0;
    c.biquads.assign(biquads, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return c;
}

template <class K, class V>
V const* find_in(dictionary<K, V> const& d, K const& key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

}  // namespace

coefficient_encoder coefficient_encoder::imxrt() {
    return {5, [](channel_equalization_t const& c, double g) { return words_of(imxrt_chan_eq(c, g)); }};
}

coefficient_encoder coefficient_encoder::adi() {
    return {5, [](channel_equalization_t const& c, double g) { return words_of(adi_dsp_chan_eq(c, g)); }};
}

// The first member must equal the words the encoder emits per biquad, because the image is sized
// from it: 10 biquads take 10 * 6 * 4 = 240 bytes here, against 200 with the five-word encoders.
coefficient_encoder coefficient_encoder::blackfin(bool capped) {
    if (capped) {
        return {6, [](channel_equalization_t const& c, double g) {
                    return words_of(blackfin_base_chan_eq(c, g, blackfin_base_chan_eq::limit_gain_to_2{}));
                }};
    }
    return {6, [](channel_equalization_t const& c, double g) { return words_of(blackfin_base_chan_eq(c, g)); }};
}

void encode_channel(channel_equalization_t const& channel, coefficient_encoder const& encoder,
                    std::vector<std::uint8_t>& image, std::size_t& offset) {
    const std::vector<std::int32_t> words = encoder.encode(channel, 1.0);
    // Dividing the space left, rather than multiplying the word count, avoids overflow. With 240
    // bytes and offset 200, 40 remain and at most 10 words fit. The check precedes the first
    // write, so a refused channel changes neither image nor offset.
    if (offset > image.size() || words.size() > (image.size() - offset) / 4) {
        throw std::length_error("Coefficient image too small for the encoded channel");
    }
    for (std::int32_t w : words) {
        store_le32(image.data() + offset, static_cast<std::uint32_t>(w));
        offset += 4;
    }
}

std::vector<std::uint8_t> build_coefficient_image(target_capabilities const& caps,
                                                  equalization_results_t const& results,
                                                  dictionary<speaker_profile const*, bool> const& profile_enables,
                                                  coefficient_encoder const& encoder) {
    const auto n = static_cast<std::size_t>(caps.biquads_per_channel < 0 ? 0 : caps.biquads_per_channel);
    // One slot per profile, rate and speaker: 2 profiles, 3 rates, 8 speakers, 10 biquads and 5
    // words give 2 * 3 * 8 * 10 * 5 * 4 = 9600 bytes. Speakers vary fastest and profiles slowest,
    // as in the loops below.
    const std::size_t length = caps.profiles.size() * caps.sampling_frequencies.size() * caps.speakers.size() * n *
                               encoder.words_per_biquad * 4;
    std::vector<std::uint8_t> image(length, 0);
    std::size_t offset = 0;
    const channel_equalization_t default_channel = pass_through(n);
    for (auto const* p : caps.profiles) {
        // A disabled profile keeps its slots but is filled with the first profile's channels, so
        // the layout does not depend on which profiles are on.
        speaker_profile const* q = profile_enables.at(p) ? p : caps.profiles.front();
        auto const* by_speaker = find_in(results, q);
        for (auto const* rate : caps.sampling_frequencies) {
            for (auto const* s : caps.speakers) {
                channel_equalization_t const* channel = nullptr;
                if (by_speaker != nullptr) {
                    if (auto const* by_rate = find_in(*by_speaker, s)) {
                        channel = find_in(*by_rate, rate);
                    }
                }
                // A channel without results gets the pass-through. One with a different biquad
                // count is an error, as it would shift every later slot.
                if (channel == nullptr) {
                    channel = &default_channel;
                } else if (channel->biquads.size() != n) {
                    throw std::runtime_error("Critical internal error, EQ capability mismatch");
                }
                encode_channel(*channel, encoder, image, offset);
            }
        }
    }
    return image;
}

// Leaves the generator untouched if an argument is refused, since all checks and texts come before
// the first command is added.
void append_coefficient_upload(basic_command_generator& generator, std::string_view prefix, std::string_view unit,
                               std::vector<std::uint8_t> const& image, std::size_t header_length,
                               std::optional<basic_command>* finishing) {
    if (header_length != 12 && header_length != 8) {
        throw std::invalid_argument("Coefficient header length must be 8 or 12");
    }
    // The total travels as 8 hex digits and the offsets too.
    if (image.size() > std::numeric_limits<std::uint32_t>::max() - header_length) {
        throw std::invalid_argument("Coefficient image too long");
    }
    const std::string head = fmt::format("{}PRGB{}", prefix, unit);
    const auto h = static_cast<std::uint32_t>(header_length);
    const auto total = static_cast<std::uint32_t>(image.size() + header_length);

    // The block texts come first: the header block, which follows the erase, carries the check
    // value of the whole image.
    unsigned crc = crc32_chain_begin();
    std::vector<basic_command> blocks;
    // Rounds up, so a partly filled last block is counted; an empty image gives no blocks.
    blocks.reserve((image.size() + coefficient_block_size - 1) / coefficient_block_size);
    for (std::size_t i = 0; i * coefficient_block_size < image.size(); ++i) {
        const std::size_t start = i * coefficient_block_size;
        const std::size_t len = std::min(coefficient_block_size, image.size() - start);
        std::uint8_t const* block = image.data() + start;
        for (std::size_t k = 0; k < len; ++k) {
            // This value runs on across all blocks and covers the image alone, without the header;
            // each block also carries a check value of its own bytes.
            crc = crc32_chain8(block[k], crc);
        }
        // Each text holds the offset, the length, the data and the block's check value in hex.
        // Offsets count from the start of the header, so with a 12-byte header the first block is
        // at 0000000C.
        blocks.emplace_back(mode::both, fmt::format("Programming block {}", i + 1),
                            fmt::format("{}{:08X}{:04X}{}{:08X}", head, h + start, len, hex::encode(std::span(block, len)),
                                        crc32_uint8(block, len)),
                            "", set_only);
    }
    const unsigned image_check = crc32_chain_end(crc);

    std::uint8_t header[12] = {};
    store_le32(header, image_check);
    // The total includes the header: a 9600-byte image with a 12-byte header gives 9612, sent as
    // 0000258C in the finishing command. The shorter header ends after this field.
    store_le32(header + 4, total);
    if (header_length == 12) {
        store_le32(header + 8, static_cast<std::uint32_t>(coefficient_header_format));
    }
    basic_command header_block(mode::both, "",
                               fmt::format("{}{:08X}{:04X}{}{:08X}", head, 0, h, hex::encode(std::span(header, header_length)),
                                           crc32_uint8(header, header_length)),
                               "", set_only);

    basic_command finish(mode::both, "Setting startup information...",
                         fmt::format("{}PRGF{}1{:08X}{:08X}", prefix, unit, total, image_check), "", set_only);

    // The erase has to go first, as it would otherwise wipe what the later commands program.
    generator.emplace_command(mode::both, "Erasing old coefficients...", fmt::format("{}PRGS{}", prefix, unit), "1");
    generator.commands.push_back(std::move(header_block));
    for (auto& b : blocks) {
        generator.commands.push_back(std::move(b));
    }
    // A caller that passes finishing receives the last command instead of having it queued, and
    // has to send it itself after the blocks.
    if (finishing != nullptr) {
        *finishing = std::move(finish);
    } else {
        generator.commands.push_back(std::move(finish));
    }
}

}  // namespace qor
