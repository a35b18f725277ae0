// The coefficient image and its checked block upload.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/encoders/adi_dsp_chan_eq.h"
#include "device/encoders/imxrt_chan_eq.h"
#include "foundation/crc32.h"
#include "profiles/common/coefficient_upload.h"

namespace qor {
namespace {

// Bit by bit, independent of the library's table: MSB first, polynomial 0x04C11DB7, from all
// ones, finished with the program's check word.
std::uint32_t reference_crc(const std::vector<std::uint8_t>& bytes) {
    // The register starts at all ones, so leading zero bytes still change the result. With a start
    // of zero they would leave it untouched.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        // The byte enters at the top of the register because the bits are taken from the most
        // significant end.
        crc ^= static_cast<std::uint32_t>(b) << 24;
        for (int i = 0; i < 8; ++i) {
            // The bit about to be shifted out decides the step, so it is tested before the shift.
            // When it is set, the polynomial is folded into what remains.
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    // The final word comes from the library header, so this result follows any change to that
    // constant. The literal command texts in the empty image test are what hold it fixed.
    return crc ^ crc32_final_word;
}

// Gives two upper-case digits per byte in vector order, the form the data bytes take inside a
// block command. The padding matters: without it 0x0C would become one digit and shift all that
// follows.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string t;
    for (auto b : bytes) t += fmt::format("{:02X}", b);
    return t;
}

// Lays out each word with its lowest byte first, whatever the host's byte order: 12 becomes 0C 00
// 00 00.
std::vector<std::uint8_t> le32(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> out;
    for (auto w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return out;
}

// The index counts 32-bit words, not bytes, so index 5 reads bytes 20 to 23. Reading through at()
// makes an image that is too short throw instead of reading past its end. The result is signed so
// that it compares directly with the encoders' words.
std::int32_t word_at(const std::vector<std::uint8_t>& image, std::size_t index) {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(image.at(4 * index + i)) << (8 * i);
    return static_cast<std::int32_t>(w);
}

// The order of the three vectors matters, because the image is laid out by walking them in the
// order given.
target_capabilities caps_of(std::int32_t n, std::vector<speaker_profile const*> profiles,
                            std::vector<sampling_frequency const*> rates, std::vector<speaker const*> speakers) {
    target_capabilities c;
    c.biquads_per_channel = n;
    c.profiles = std::move(profiles);
    c.sampling_frequencies = std::move(rates);
    c.speakers = std::move(speakers);
    return c;
}

// With one profile, one rate and one speaker the image holds a single channel, so its size depends
// only on the number of biquads and the encoder's words per biquad.
target_capabilities one_channel(std::int32_t n, sampling_frequency const* rate) {
    return caps_of(n, {&basic_speaker_profile::profile1}, {rate}, {basic_speaker::subwoofer()});
}

// Each biquad gets its own coefficients, so sections put in the wrong order show up in the encoded
// words. With seed 0.001 the second one has k = 0.011 and becomes 0.911, -1.689, 0.789, -1.739,
// 0.769.
channel_equalization_t some_eq(std::size_t n, double gain, double seed) {
    channel_equalization_t eq;
    eq.gain = gain;
    for (std::size_t i = 0; i < n; ++i) {
        const double k = seed + 0.01 * static_cast<double>(i);
        eq.biquads.push_back({0.9 + k, -1.7 + k, 0.8 - k, -1.75 + k, 0.78 - k});
    }
    return eq;
}

// Fills exactly one channel and enables its profile. A walk that asks for another speaker or rate
// finds nothing here, and one that asks for another profile finds no enable entry.
upload_arguments results_for(speaker_profile const* p, speaker const* s, sampling_frequency const* r,
                             channel_equalization_t eq) {
    upload_arguments a;
    a.equalizations[p][s].insert_or_assign(r, std::move(eq));
    a.profile_enables.insert_or_assign(p, true);
    return a;
}

// Field slices of a block command text "PRGB1" + offset(8) + length(4) + bytes + check(8) + ";".
struct block_fields {
    std::string offset, length, bytes, check;
};
// code_length covers everything before the offset field: 5 for "PRGB1", 7 when a two-character
// prefix stands before it. The closing semicolon is cut off as well.
block_fields fields_of(const std::string& setter, std::size_t code_length) {
    const std::string body = setter.substr(code_length, setter.size() - code_length - 1);
    // The length field counts bytes, while the text spends two digits on each. "0080" gives n =
    // 128, so 256 digits of data and a body of 12 + 256 + 8 = 276 characters.
    const std::size_t n = std::stoul(body.substr(8, 4), nullptr, 16);
    EXPECT_EQ(body.size(), 12 + 2 * n + 8) << setter;
    return {body.substr(0, 8), body.substr(8, 4), body.substr(12, 2 * n), body.substr(12 + 2 * n)};
}

struct worked_size {
    const char* name;
    // A pointer to the factory function, called once for each row when the image is built.
    coefficient_encoder (*encoder)();
    std::int32_t n;
    sampling_frequency const* rate;
    std::size_t image_length;
    std::vector<std::pair<std::string, std::string>> blocks;  // offset and length fields
    // Image length plus the 12 header bytes, as eight hex digits.
    std::string total;
};

TEST(coefficient_upload, worked_sizes_offsets_and_totals) {
    // Worked by hand: 10 biquads of 5 words of 4 bytes are 200 bytes, sent as 128 + 72 (0x48). The
    // first block lies behind the 12-byte header, so the second starts at 12 + 128 = 140 (0x8C),
    // and the total is 212 (0xD4). For 15 biquads, 300 bytes go as 128 + 128 + 44 (0x2C), the
    // third block at 268 (0x10C), with a total of 312 (0x138).
    const std::vector<worked_size> table{
        {"10 biquads, adi", &coefficient_encoder::adi, 10, &basic_sampling_frequency::f46875, 200,
         {{"0000000C", "0080"}, {"0000008C", "0048"}}, "000000D4"},
        {"15 biquads, imxrt", &coefficient_encoder::imxrt, 15, &basic_sampling_frequency::f48000, 300,
         {{"0000000C", "0080"}, {"0000008C", "0080"}, {"0000010C", "002C"}}, "00000138"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const auto caps = one_channel(row.n, row.rate);
        const auto args = results_for(&basic_speaker_profile::profile1, basic_speaker::subwoofer(), row.rate,
                                      some_eq(static_cast<std::size_t>(row.n), 1.3, 0.001));
        const auto image = build_coefficient_image(caps, args.equalizations, args.profile_enables, row.encoder());
        ASSERT_EQ(image.size(), row.image_length);

        basic_command_generator g;
        append_coefficient_upload(g, "", "1", image, 12);
        const auto sent = test::texts_of(g);
        // The three extra commands are erase, header and finish. This must be an ASSERT, since the
        // loop below indexes into the list by block number.
        ASSERT_EQ(sent.size(), row.blocks.size() + 3);

        EXPECT_EQ(sent[0], (test::sent_command{"Erasing old coefficients...", "PRGS11;", "PRGS1?;"}));
        const auto image_check = reference_crc(image);
        // The header's second word counts the header itself as well as the image, the same total
        // the finishing command carries.
        const auto header = le32({image_check, static_cast<std::uint32_t>(image.size() + 12), 2});
        // The header travels as a block of its own at offset 0 with length 000C. Its trailing
        // check covers these 12 bytes, while the check inside it covers the image.
        EXPECT_EQ(sent[1], (test::sent_command{"", fmt::format("PRGB100000000000C{}{:08X};", hex(header),
                                                                 reference_crc(header)),
                                               ""}));
        // Joining the data of all blocks again shows that no byte is lost, repeated or moved where
        // one block ends and the next begins.
        std::vector<std::uint8_t> rebuilt;
        for (std::size_t i = 0; i < row.blocks.size(); ++i) {
            const auto& c = sent[2 + i];
            EXPECT_EQ(c.description, fmt::format("Programming block {}", i + 1));
            EXPECT_EQ(c.getter, "");
            const auto f = fields_of(c.setter, 5);
            EXPECT_EQ(f.offset, row.blocks[i].first);
            EXPECT_EQ(f.length, row.blocks[i].second);
            std::vector<std::uint8_t> bytes;
            for (std::size_t k = 0; k < f.bytes.size(); k += 2)
                bytes.push_back(static_cast<std::uint8_t>(std::stoul(f.bytes.substr(k, 2), nullptr, 16)));
            // A block's check covers its data bytes alone, not the offset or length digits in
            // front of them.
            EXPECT_EQ(f.check, fmt::format("{:08X}", reference_crc(bytes)));
            rebuilt.insert(rebuilt.end(), bytes.begin(), bytes.end());
        }
        EXPECT_EQ(rebuilt, image);
        EXPECT_EQ(sent.back(), (test::sent_command{"Setting startup information...",
                                                   fmt::format("PRGF11{}{:08X};", row.total, image_check), ""}));
    }
}

TEST(coefficient_upload, an_empty_image_still_has_erase_header_and_finish) {
    basic_command_generator g;
    append_coefficient_upload(g, "", "1", {}, 12);
    const auto sent = test::texts_of(g);
    // Erase, header and finish only: no data block of length zero is sent.
    ASSERT_EQ(sent.size(), 3u);
    // The check value of no bytes is all ones with the check word applied.
    const std::uint32_t empty_check = 0xFFFFFFFFu ^ crc32_final_word;
    const auto header = le32({empty_check, 12, 2});
    EXPECT_EQ(sent[0].setter, "PRGS11;");
    EXPECT_EQ(sent[1].setter, fmt::format("PRGB100000000000C{}{:08X};", hex(header), reference_crc(header)));
    EXPECT_EQ(sent[2].setter, fmt::format("PRGF110000000C{:08X};", empty_check));
    // These two literals do not pass through reference_crc or crc32_final_word, so they also catch
    // a change the computed texts above would simply follow. The check is A5C3691E, which appears
    // low byte first in the header (1E69C3A5) but as a plain number in the finishing command.
    EXPECT_EQ(sent[1].setter, "PRGB100000000000C1E69C3A50C00000002000000690DA3CC;");
    EXPECT_EQ(sent[2].setter, "PRGF110000000CA5C3691E;");

    // No profiles, rates or speakers: the walk gives no bytes.
    const auto caps = caps_of(15, {}, {}, {});
    // The empty enables do no harm here because there is no profile to look up in them.
    EXPECT_TRUE(build_coefficient_image(caps, {}, {}, coefficient_encoder::imxrt()).empty());
}

TEST(coefficient_upload, block_boundaries) {
    struct row {
        std::size_t length;
        std::vector<std::pair<std::string, std::string>> blocks;
    };
    // An exact multiple of 128 must not be followed by an empty block, and a single byte left over
    // must still get a block of its own.
    const std::vector<row> table{
        row{128, {{"0000000C", "0080"}}},
        row{129, {{"0000000C", "0080"}, {"0000008C", "0001"}}},
        row{256, {{"0000000C", "0080"}, {"0000008C", "0080"}}},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.length);
        std::vector<std::uint8_t> image(r.length);
        // The value wraps at 256. As 7 is odd, no value repeats within 256 consecutive bytes.
        for (std::size_t i = 0; i < r.length; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
        basic_command_generator g;
        append_coefficient_upload(g, "", "1", image, 12);
        const auto sent = test::texts_of(g);
        ASSERT_EQ(sent.size(), r.blocks.size() + 3);
        for (std::size_t i = 0; i < r.blocks.size(); ++i) {
            const auto f = fields_of(sent[2 + i].setter, 5);
            EXPECT_EQ(f.offset, r.blocks[i].first);
            EXPECT_EQ(f.length, r.blocks[i].second);
        }
        EXPECT_EQ(sent.back().setter, fmt::format("PRGF11{:08X}{:08X};", r.length + 12, reference_crc(image)));
    }
}

TEST(coefficient_upload, prefix_zone_and_short_header_forms) {
    const std::vector<std::uint8_t> image(20, 0xAB);
    {
        basic_command_generator g;
        // An 8-byte header has just the image check and the total, without the third word of the
        // 12-byte form. The total is then 20 + 8 = 28, and the data starts at offset 8.
        append_coefficient_upload(g, "F1", "1", image, 8);
        const auto sent = test::texts_of(g);
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[0].setter, "F1PRGS11;");
        EXPECT_EQ(sent[0].getter, "F1PRGS1?;");
        const auto header = le32({reference_crc(image), 28});
        EXPECT_EQ(sent[1].setter, fmt::format("F1PRGB1000000000008{}{:08X};", hex(header), reference_crc(header)));
        EXPECT_EQ(fields_of(sent[2].setter, 7).offset, "00000008");
        EXPECT_EQ(sent[3].setter, fmt::format("F1PRGF11{:08X}{:08X};", 28, reference_crc(image)));
    }
    {
        basic_command_generator g;
        // The third argument is the digit that follows PRGS, PRGB and PRGF, so it has to change in
        // all of them together.
        append_coefficient_upload(g, "", "3", image, 12);
        const auto sent = test::texts_of(g);
        EXPECT_EQ(sent[0].setter, "PRGS31;");
        EXPECT_EQ(sent[1].setter.substr(0, 5), "PRGB3");
        EXPECT_EQ(sent[2].setter.substr(0, 5 + 12), "PRGB30000000C0014");
        EXPECT_EQ(sent[3].setter, fmt::format("PRGF31{:08X}{:08X};", 32, reference_crc(image)));
    }
    basic_command_generator g;
    // A header size of 10 is refused with an exception, not rounded to one of the sizes used
    // above.
    EXPECT_THROW(append_coefficient_upload(g, "", "1", image, 10), std::invalid_argument);
}

TEST(coefficient_upload, the_finishing_command_can_be_handed_back) {
    const std::vector<std::uint8_t> image(130, 1);
    basic_command_generator g;
    std::optional<basic_command> finish;
    // Given somewhere to put it, the upload hands the finishing command to the caller and leaves
    // it out of the generator. The caller then has to send it. The 130 bytes make blocks of 128
    // and 2, and the total is 130 + 8 = 138.
    append_coefficient_upload(g, "", "1", image, 8, &finish);
    ASSERT_TRUE(finish.has_value());
    EXPECT_EQ(g.size(), 4u);  // erase, header, two blocks
    EXPECT_EQ(std::string(finish->setter().text), fmt::format("PRGF11{:08X}{:08X};", 138, reference_crc(image)));
}

// The three ways a channel can miss the capabilities stay apart.
TEST(coefficient_upload, biquad_count_mismatch_missing_channel_and_no_channels) {
    auto* p1 = &basic_speaker_profile::profile1;
    auto* sub = basic_speaker::subwoofer();
    auto* r48 = &basic_sampling_frequency::f48000;
    const auto caps = one_channel(15, r48);
    // A channel that is present with no biquads at all is a mismatch too. It is not treated like a
    // channel that is absent.
    for (std::size_t wrong : {std::size_t{0}, std::size_t{16}}) {
        SCOPED_TRACE(wrong);
        const auto args = results_for(p1, sub, r48, some_eq(wrong, 1.0, 0.0));
        try {
            (void)build_coefficient_image(caps, args.equalizations, args.profile_enables,
                                          coefficient_encoder::imxrt());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The message is compared as well as the type, which is why this uses try and catch
            // rather than EXPECT_THROW.
            EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
        }
    }

    struct missing {
        const char* name;
        coefficient_encoder (*encoder)();
        // Expected at the start of each biquad of an absent channel: 2^29 for one encoder, 2^23 -
        // 1 for the other. The four words after it are zero.
        std::int32_t first_word;
    };
    const std::vector<missing> missing_table{missing{"imxrt", &coefficient_encoder::imxrt, 536870912},
                                             missing{"adi", &coefficient_encoder::adi, 8388607}};
    for (const missing& m : missing_table) {
        SCOPED_TRACE(m.name);
        // The results hold another rate and another speaker, not the one the walk asks for.
        upload_arguments args = results_for(p1, basic_speaker::left(), r48, some_eq(3, 1.0, 0.0));
        // These decoys have 3 biquads where the capabilities ask for 15, so taking one by mistake
        // would throw the mismatch error instead of passing unnoticed.
        args.equalizations[p1][sub].insert_or_assign(&basic_sampling_frequency::f44100, some_eq(3, 1.0, 0.0));
        const auto image = build_coefficient_image(caps, args.equalizations, args.profile_enables, m.encoder());
        // An absent channel still fills its full 300 bytes, so channels behind it would keep their
        // places.
        ASSERT_EQ(image.size(), 15u * 5 * 4);
        for (std::size_t b = 0; b < 15; ++b) {
            EXPECT_EQ(word_at(image, 5 * b), m.first_word) << b;
            for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(word_at(image, 5 * b + k), 0) << b;
        }
    }

    // A profile missing from the enables.
    upload_arguments args = results_for(p1, sub, r48, some_eq(15, 1.0, 0.0));
    // The equaliser itself is still there. Having no enable entry is an error and is not read as
    // "disabled".
    args.profile_enables = {};
    EXPECT_THROW((void)build_coefficient_image(caps, args.equalizations, args.profile_enables,
                                               coefficient_encoder::imxrt()),
                 std::out_of_range);
}

TEST(coefficient_upload, image_words_are_the_encoders_words_in_walk_order) {
    auto* p1 = &basic_speaker_profile::profile1;
    auto* p2 = &basic_speaker_profile::profile2;
    auto* sub = basic_speaker::subwoofer();
    auto* left = basic_speaker::left();
    auto* r48 = &basic_sampling_frequency::f48000;
    auto* r44 = &basic_sampling_frequency::f44100;
    const auto caps = caps_of(4, {p1, p2}, {r48, r44}, {left, sub});

    upload_arguments args;
    double seed = 0.0;
    for (auto* p : {p1, p2})
        for (auto* s : {left, sub})
            for (auto* r : {r48, r44}) {
                // Gain and coefficients both move with the seed, so the eight channels all differ
                // and a swapped pair cannot pass. Profile 2 gets equalisers of its own, which must
                // not turn up in the image.
                args.equalizations[p][s].insert_or_assign(r, some_eq(4, 1.0 + seed, seed));
                seed += 0.003;
            }
    args.profile_enables.insert_or_assign(p1, true);
    args.profile_enables.insert_or_assign(p2, false);  // takes Profile 1's equalisers

    const auto image = build_coefficient_image(caps, args.equalizations, args.profile_enables,
                                               coefficient_encoder::imxrt());
    // Profiles, rates, speakers, biquads, words and bytes per word: 640 bytes in all.
    ASSERT_EQ(image.size(), 2u * 2 * 2 * 4 * 5 * 4);
    std::size_t w = 0;
    // Both passes expect Profile 1's equalisers, since Profile 2 is disabled. The word index runs
    // on between them, so the second pass starts at word 80. Within a profile the rate is the
    // outer loop and the speaker the inner one, unlike the loops that filled the map.
    for (int pass = 0; pass < 2; ++pass)
        for (auto* r : {r48, r44})
            for (auto* s : {left, sub}) {
                const imxrt_chan_eq enc(args.equalizations[p1][s].at(r), 1.0);
                for (const auto& b : enc.biquads)
                    for (auto word : b.get_coeffs()) EXPECT_EQ(word_at(image, w++), word);
            }
}

TEST(coefficient_upload, encoders_words_per_biquad) {
    EXPECT_EQ(coefficient_encoder::imxrt().words_per_biquad, 5u);
    EXPECT_EQ(coefficient_encoder::adi().words_per_biquad, 5u);
    EXPECT_EQ(coefficient_encoder::blackfin().words_per_biquad, 6u);
    const auto eq = some_eq(3, 2.5, 0.01);
    const adi_dsp_chan_eq adi(eq, 1.0);
    const auto words = coefficient_encoder::adi().encode(eq, 1.0);
    ASSERT_EQ(words.size(), 15u);
    // Word 5 is the first of the second biquad: each biquad's words stand together, not grouped by
    // coefficient.
    EXPECT_EQ(words[5], adi.biquads[1].get_coeffs()[0]);
    EXPECT_EQ(coefficient_encoder::blackfin(true).encode(eq, 1.0).size(), 18u);

    // Three biquads need 3 * 5 * 4 = 60 bytes, so a 10-byte buffer has to be refused with an
    // exception.
    std::vector<std::uint8_t> small(10);
    std::size_t offset = 0;
    EXPECT_THROW(encode_channel(eq, coefficient_encoder::adi(), small, offset), std::length_error);
}

}  // namespace
}  // namespace qor
