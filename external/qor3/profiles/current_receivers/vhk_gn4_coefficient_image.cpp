/*
 * Builds the byte image of the program region: four profile slots of fixed size, each filled rate
 * by rate and, within a rate, channel by channel in the order the measurement context gives. The
 * model type picks one of two record writers, both of which advance a shared write position. Slots
 * start out as zeros, so whatever a writer does not reach stays zero. Check values are computed
 * last, over bytes already in place.
 */
#include "profiles/current_receivers/vhk_gn4_coefficient_image.h"

#include <bit>
#include <stdexcept>

#include "device/encoders/nxp_af_dsp_chan_eq.h"
#include "device/encoders/ti_dsp_chan_eq.h"
#include "foundation/crc32.h"
#include "profiles/current_receivers/vhk_gn4_flat_equalization.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {

using f = basic_sampling_frequency;

// Writes the low byte first, so 0x11223344 becomes 44 33 22 11, and moves the position on by four.
// The checked access throws std::out_of_range instead of writing past the region.
void put_u32(std::vector<std::uint8_t>& image, std::size_t& at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        image.at(at++) = static_cast<std::uint8_t>((word >> (8 * i)) & 0xFFu);
    }
}

void put_bytes(std::vector<std::uint8_t>& image, std::size_t& at, std::array<std::uint8_t, 8> const& bytes) {
    for (const std::uint8_t b : bytes) {
        image.at(at++) = b;
    }
}

// Covers the half-open range from `from` up to but not including `to`.
std::uint32_t check_value(std::vector<std::uint8_t> const& image, std::size_t from, std::size_t to) {
    return crc32_uint8(image.data() + from, to - from);
}

[[noreturn]] void capability_mismatch() { throw std::runtime_error("Critical internal error, EQ capability mismatch"); }

// One channel at one rate: the gain word, then four words for each of fifteen sections, 244 bytes.
// The count is checked before anything is written because a different one would shift every later
// record in the slot.
void put_ti_record(std::vector<std::uint8_t>& image, std::size_t& at, channel_equalization_t const& eq,
                   std::vector<biquad> const& extra) {
    const ti_dsp_chan_eq chip(eq, extra);
    if (chip.biquads.size() != current_receiver_biquads_per_channel) {
        capability_mismatch();
    }
    put_u32(image, at, chip.get_chan_gain());
    for (auto const& section : chip.biquads) {
        for (const std::uint32_t word : section.get_coeffs()) {
            put_u32(image, at, word);
        }
    }
}

// Has no gain word, unlike the TI record: fifteen sections of five floats make 300 bytes.
void put_nxp_record(std::vector<std::uint8_t>& image, std::size_t& at, channel_equalization_t const& eq,
                    std::vector<biquad> const& extra) {
    const nxp_af_dsp_chan_eq chip(eq, extra);
    if (chip.biquads.size() != current_receiver_biquads_per_channel) {
        capability_mismatch();
    }
    for (auto const& section : chip.biquads) {
        for (const float value : section.get_coeffs()) {
            // The bit pattern of the float is stored, not its rounded value: 1.0 is 0x3F800000 and
            // lands as 00 00 80 3F.
            put_u32(image, at, std::bit_cast<std::uint32_t>(value));
        }
    }
}

std::vector<biquad> shelf_for(sampling_frequency const* rate, bool wanted) {
    std::vector<biquad> out;
    for (auto const& b : height_shelf_biquads(rate, wanted)) {
        out.push_back(biquad{b[0], b[1], b[2], b[3], b[4]});
    }
    return out;
}

}  // namespace

// The order is part of the layout, because the records carry no rate of their own.
std::vector<sampling_frequency const*> const& program_region_rates() {
    static const std::vector<sampling_frequency const*> rates = {&f::f32000, &f::f44100,  &f::f48000, &f::f88200,
                                                                 &f::f96000, &f::f176400, &f::f192000};
    return rates;
}

bool uses_ti_format(gn4_model_type type) {
    return type != gn4_model_type::receiver_compact && type != gn4_model_type::two_channel;
}

// Seven rates of six 300-byte records fill the 12600 bytes of an NXP slot exactly. Seven rates of
// nineteen 244-byte TI records take 32452 bytes, which leaves room for the framing in 32768.
std::size_t profile_image_size(gn4_model_type type) {
    return uses_ti_format(type) ? ti_profile_image_size : nxp_profile_image_size;
}

std::size_t program_region_size(gn4_model_type type) { return profile_image_count * profile_image_size(type) + 4; }

std::vector<std::uint8_t> coefficient_image(gn4_model_type type, target_capabilities const& capabilities,
                                            vhk_gn4_measurement_context const& context,
                                            upload_arguments const& arguments) {
    const bool ti = uses_ti_format(type);
    const std::size_t image_size = profile_image_size(type);
    std::vector<std::uint8_t> region(program_region_size(type), 0);
    speaker_profile const* const first = capabilities.profiles.at(0);
    const channel_equalization_t flat = flat_equalization();

    for (auto const& [profile, number] : profile_index_table()) {
        const auto enabled = arguments.profile_enables.find(profile);
        // Only an enable that is present and true lets a profile use its own data. The choice also
        // decides the channel order and the height shelf below, so a repeated slot matches the
        // first profile throughout.
        speaker_profile const* const source =
            enabled != arguments.profile_enables.end() && enabled->second ? profile : first;
        // Profile numbers count from 1, so on a TI model profile 3 starts at byte 65536.
        const std::size_t start = (number - 1) * image_size;
        std::size_t at = start;
        if (ti) {
            put_bytes(region, at, image_start_marker);
            at = start + ti_records_offset;
        }
        const auto equalizers = arguments.equalizations.find(source);
        const bool has_equalizers = equalizers != arguments.equalizations.end();
        // Tells the context whether the compact model's shared pair of channels carries surrounds
        // or heights in this upload.
        const bool surround_pair = has_equalizers && equalizers->second.contains(basic_speaker::surround_left());
        const auto order = context.speaker_upload_order_from_type(source, surround_pair);
        for (auto const* rate : program_region_rates()) {
            for (auto const* spkr : order) {
                // Stays in use when the profile, the speaker or the rate has no equaliser, so
                // every channel position still gets a full record.
                channel_equalization_t const* eq = &flat;
                if (has_equalizers) {
                    if (const auto by_speaker = equalizers->second.find(spkr); by_speaker != equalizers->second.end()) {
                        if (const auto by_rate = by_speaker->second.find(rate); by_rate != by_speaker->second.end()) {
                            eq = &by_rate->second;
                        }
                    }
                }
                // The flat equaliser gets no shelf request, even on a height channel.
                const bool found = eq != &flat;
                const auto extra = shelf_for(rate, found && context.is_atmos_speaker(source, spkr));
                if (ti) {
                    put_ti_record(region, at, *eq, extra);
                } else {
                    put_nxp_record(region, at, *eq, extra);
                }
            }
        }
        if (ti) {
            put_bytes(region, at, image_end_marker);
            std::size_t head = start + 8;
            // The check value runs from the first record through the end marker, so the marker has
            // to be written first. It goes to offset 8 and the format word 1 to offset 12, in
            // front of the records.
            put_u32(region, head, check_value(region, start + ti_records_offset, at));
            put_u32(region, head, 1);
        }
    }
    if (!ti) {
        std::size_t tail = region.size() - 4;
        put_u32(region, tail, check_value(region, 0, tail));
    }
    return region;
}

}  // namespace qor::gn4_priv
