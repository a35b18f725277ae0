#pragma once
// The coefficient image shared by the device families that keep their room correction as one
// block of fixed-point biquad coefficients: the channel equalisers encoded for the DSP chip, a
// small header with the image's length and check value, and the commands that write both in
// checked blocks of at most 128 bytes (erase, header block, image blocks, finish).
//
// Device address space of one upload: the header at offsets 0 to H - 1, image byte k at H + k.
// Every check value is the program's CRC-32 (foundation/crc32.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/channel_equalization.h"
#include "calc/target_capabilities.h"
#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

// Turns one channel into W signed words per biquad, in biquad order.
struct coefficient_encoder {
    std::size_t words_per_biquad = 0;
    std::function<std::vector<std::int32_t>(channel_equalization_t const& channel, double gain)> encode;

    // Five words per biquad, the channel gain spread over the sections.
    static coefficient_encoder imxrt();
    static coefficient_encoder adi();
    // Six words per biquad, the channel gain folded into the last section (capped at 1.5 when
    // `capped`).
    static coefficient_encoder blackfin(bool capped = false);
};

inline constexpr std::size_t coefficient_block_size = 128;
inline constexpr std::int32_t coefficient_header_format = 2;

// Runs the encoder over the channel with the extra gain 1.0 and writes its words at `offset`
// (little-endian), advancing the offset. Throws std::length_error when the words would not fit
// in the image, so a wrongly sized image is never overrun.
void encode_channel(channel_equalization_t const& channel, coefficient_encoder const& encoder,
                    std::vector<std::uint8_t>& image, std::size_t& offset);

// The standard walk: per profile of the capabilities (its own equalisers, or the first
// profile's when its enable flag is false), per sample rate, per speaker. A missing equaliser
// is written as pass-through; a found one with another biquad count than the capabilities'
// throws std::runtime_error "Critical internal error, EQ capability mismatch"; a profile
// missing from the enables throws std::out_of_range.
std::vector<std::uint8_t> build_coefficient_image(target_capabilities const& capabilities,
                                                  equalization_results_t const& results,
                                                  dictionary<speaker_profile const*, bool> const& profile_enables,
                                                  coefficient_encoder const& encoder);

// Appends the erase, the header block, the image blocks and the finishing command, built with
// the code prefix (usually empty), the unit text (the digit 1, or a zone number) and a header
// of 12 bytes (with the format word) or 8. With `finishing` given, the finishing command is
// stored there instead of being appended. Throws std::invalid_argument for another header
// length or an image too long for the length fields.
void append_coefficient_upload(basic_command_generator& generator, std::string_view prefix, std::string_view unit,
                               std::vector<std::uint8_t> const& image, std::size_t header_length = 12,
                               std::optional<basic_command>* finishing = nullptr);

}  // namespace qor
