// The stereo amplifier's coefficient image as the upload's texts carry it: four profile slots of
// left, right and the two subwoofer outputs, each slot filled from the profile's own results or,
// for a disabled profile, from the first profile's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/upload_arguments.h"
#include "support/profiles/command_texts.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "support/coefficient_stream.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using test::sent_command;
using test::setters_of;
using test::texts_of;

stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }
sampling_frequency const* rate() { return &basic_sampling_frequency::f192000; }

// A slot is 4 bytes times two front channels of 90 words and two subwoofer channels of 60: 4 * 300
// = 1200. Four slots make the 4800 bytes of the image.
constexpr std::size_t slot_bytes = 1200;
// Each biquad takes six words in the image. A front channel has 15 biquads and a subwoofer channel
// 10.
constexpr std::size_t front_words = 15 * 6;
constexpr std::size_t subwoofer_words = 10 * 6;

// `count` distinct biquads, so a channel written in the wrong place shows.
channel_equalization_t channel(double seed, std::size_t count, double gain = 1.0) {
    channel_equalization_t c;
    c.gain = gain;
    for (std::size_t i = 0; i < count; ++i) {
        // At the same position two channels differ by the difference of their seeds, and within a
        // channel the step of 0.001 exposes biquads that are out of order.
        const double k = seed + 0.001 * static_cast<double>(i);
        c.biquads.push_back({0.9 + k, -1.6 + k, 0.7 - k, -1.5 + k, 0.6 - k});
    }
    return c;
}

channel_equalization_t pass_through(std::size_t count) {
    channel_equalization_t c;
    // A leading coefficient of 1 with the others at 0 leaves the signal unchanged. The gain keeps
    // its default.
    c.biquads.assign(count, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return c;
}

// `from` is a byte offset and `count` a number of 32-bit little-endian words, hence the stride of
// 4. The caller must keep the range inside the image.
std::vector<std::uint32_t> words_at(std::vector<std::uint8_t> const& image, std::size_t from, std::size_t count) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(test::le32_at(image, from + 4 * i));
    return out;
}

// The uncapped encoder, so the expected words do not share the cap under test.
std::vector<std::uint32_t> blackfin_words(channel_equalization_t const& c) {
    std::vector<std::uint32_t> out;
    // The cast to unsigned keeps the bit pattern, so negative coefficients compare equal to the
    // raw words read from the image.
    for (const std::int32_t w : coefficient_encoder::blackfin().encode(c, 1.0)) out.push_back(static_cast<std::uint32_t>(w));
    return out;
}

// Holds the arguments and the context together, because an upload needs both and the tests build
// the same case twice.
struct image_case {
    upload_arguments args;
    measurement_context_implementation context{&amp().caps};

    // Records a speaker as measured by giving it both an equalization and a level entry of 0 dB.
    void measure(speaker_profile const* p, speaker const* spkr, channel_equalization_t const& c) {
        args.equalizations[p][spkr][rate()] = c;
        args.levels[p].speaker_level[spkr].db_offset = 0.0;
    }

    // Profile 1 with all four outputs (its second subwoofer at a gain of 2), Profile 2 disabled,
    // Profile 3 with its left and the one `subwoofer`, Profile 4 enabled with no results.
    image_case() {
        // The base state covers each profile of the family, so the results added below are what
        // makes the slots differ.
        for (speaker_profile const* p : amp().caps.profiles) {
            args.profile_enables[p] = p != &basic_speaker_profile::profile2;
            args.profile_names[p] = "Room";
            args.customizations[p] = customization_info{};
        }
        auto* p1 = &basic_speaker_profile::profile1;
        measure(p1, basic_speaker::left(), channel(0.01, 15));
        measure(p1, basic_speaker::right(), channel(0.02, 15));
        measure(p1, basic_speaker::subwoofer1(), channel(0.03, 10));
        measure(p1, basic_speaker::subwoofer2(), channel(0.04, 10, 2.0));
        // Results of a disabled profile stay out of the image.
        measure(&basic_speaker_profile::profile2, basic_speaker::left(), channel(0.09, 15));
        auto* p3 = &basic_speaker_profile::profile3;
        measure(p3, basic_speaker::left(), channel(0.05, 15));
        // The single `subwoofer` has no output of its own, so slot 2 is expected to repeat this
        // channel on both subwoofer outputs.
        measure(p3, basic_speaker::subwoofer(), channel(0.06, 10));
    }
};

TEST(stereo_amp_upload_image, each_slot_holds_its_source_profile_channels_in_the_walk_order) {
    image_case c;
    auto g = amp().upload_commands("Correction", &c.context, c.args);
    ASSERT_TRUE(g);
    const auto stream = test::decode_coefficient_stream(setters_of(*g));
    // The decoder rebuilds the image from the setters. Its fault text explains a failure here,
    // before any offset is read.
    ASSERT_TRUE(stream.ok()) << stream.fault;
    ASSERT_EQ(stream.image.size(), 4800u);

    struct record {
        std::size_t slot;
        const char* what;
        channel_equalization_t expected;
    };
    // The rows follow the order in the image: left, right, first and second subwoofer output, slot
    // by slot. The second subwoofer went in with a gain of 2.0 and is expected as if it had 1.5,
    // the cap. Slot 1 repeats slot 0 because Profile 2 is disabled, so its own left channel with
    // seed 0.09 must not appear. Slot 3 is enabled without results and passes through.
    const record records[] = {
        {0, "left", channel(0.01, 15)},
        {0, "right", channel(0.02, 15)},
        {0, "subwoofer 1", channel(0.03, 10)},
        {0, "subwoofer 2 at the capped gain", channel(0.04, 10, 1.5)},
        {1, "left of Profile 1", channel(0.01, 15)},
        {1, "right of Profile 1", channel(0.02, 15)},
        {1, "subwoofer 1 of Profile 1", channel(0.03, 10)},
        {1, "subwoofer 2 of Profile 1", channel(0.04, 10, 1.5)},
        {2, "left", channel(0.05, 15)},
        {2, "right passed through", pass_through(15)},
        {2, "the subwoofer on the first output", channel(0.06, 10)},
        {2, "the subwoofer on the second output", channel(0.06, 10)},
        {3, "left passed through", pass_through(15)},
        {3, "right passed through", pass_through(15)},
        {3, "subwoofer 1 passed through", pass_through(10)},
        {3, "subwoofer 2 passed through", pass_through(10)},
    };
    std::size_t offset = 0;
    for (std::size_t i = 0; i < std::size(records); ++i) {
        const auto& r = records[i];
        // Rows 0 and 1 of each group of four are fronts with 90 words, rows 2 and 3 subwoofers
        // with 60.
        const std::size_t words = i % 4 < 2 ? front_words : subwoofer_words;
        if (i % 4 == 0) {
            // At the start of a slot the running offset must be a multiple of 1200, for instance
            // 2400 for slot 2.
            EXPECT_EQ(offset, r.slot * slot_bytes) << r.what;
        }
        EXPECT_EQ(words_at(stream.image, offset, words), blackfin_words(r.expected)) << "slot " << r.slot << ": " << r.what;
        offset += 4 * words;
    }
    // The walk has to end exactly at the image's end, so there are no bytes left over that no row
    // has checked.
    EXPECT_EQ(offset, stream.image.size());
}

TEST(stereo_amp_upload_image, the_header_the_blocks_and_the_finish) {
    image_case c;
    auto g = amp().upload_commands("Correction", &c.context, c.args);
    ASSERT_TRUE(g);
    const auto texts = texts_of(*g);
    const auto stream = test::decode_coefficient_stream(setters_of(*g));
    ASSERT_TRUE(stream.ok()) << stream.fault;

    EXPECT_EQ(texts.at(0), (sent_command{"Erasing old coefficients...", "PRGS11;", "PRGS1?;"}));
    // After "PRGB1" come eight hex digits of offset and four of length: the header block is 12
    // bytes (000C) at offset 0.
    EXPECT_EQ(texts.at(1).setter.substr(0, 17), "PRGB100000000000C");
    ASSERT_EQ(stream.header.size(), 12u);
    const unsigned image_check = test::le32_at(stream.header, 0);
    // The header's first word is the CRC-32 of the image alone, without the header.
    EXPECT_EQ(image_check, crc32_uint8(stream.image.data(), stream.image.size()));
    EXPECT_EQ(test::le32_at(stream.header, 4), 0x12CCu);  // the image and the header
    EXPECT_EQ(test::le32_at(stream.header, 8), 2u);       // the header's format

    EXPECT_EQ(stream.blocks, 39u);  // the header block and 38 image blocks
    EXPECT_EQ(texts.at(2).description, "Programming block 1");
    // The first image block starts right behind the header, at offset 0000000C, and is 128 bytes
    // long (0080).
    EXPECT_EQ(texts.at(2).setter.substr(0, 17), "PRGB10000000C0080");
    EXPECT_EQ(texts.at(39).description, "Programming block 38");
    // 4800 / 128 is 37.5, so the 38th block is half full: 64 bytes (0040) at 12 + 37 * 128 = 4748,
    // which is 0000128C. The finishing command then repeats the total size 12CC and the image
    // check.
    EXPECT_EQ(stream.last_block.substr(0, 12), "0000128C0040");
    EXPECT_EQ(texts.at(40), (sent_command{"Setting startup information...",
                                          fmt::format("PRGF11000012CC{:08X};", image_check), ""}));
}

}  // namespace
}  // namespace qor
