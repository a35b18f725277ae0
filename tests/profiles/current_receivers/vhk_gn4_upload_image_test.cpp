// The current receivers' program region: where each record, marker and check value lies on the
// TI and NXP models, the repeated images of a single or disabled profile, the height shelf of
// an overhead speaker, and the blocks and finish that carry the region.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "gn4_upload_correction.h"
#include "profiles/current_receivers/vhk_gn4_coefficient_image.h"
#include "support/program_region_stream.h"

namespace {

using namespace qor;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::fixed_correction;
using qor::test::gn4_model;
using qor::test::marked_equalizer;
using t = gn4_model_type;
using texts = std::vector<std::string>;

std::vector<std::uint8_t> image_of(t type, vhk_gn4_measurement_context const& context, upload_arguments const& a) {
    return gn4_priv::coefficient_image(type, gn4_model(type).capabilities(), context, a);
}

std::uint32_t le32(std::vector<std::uint8_t> const& b, std::size_t at) { return test::region_le32(b, at); }

std::vector<std::uint8_t> bytes(std::vector<std::uint8_t> const& b, std::size_t from, std::size_t n) {
    // Nothing here checks the range, so the tests assert the size of the region before they cut
    // pieces out of it.
    return {b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n)};
}

// The record the region must hold for a speaker of the fixed correction: its marked equaliser,
// or gain 1 and pass-through sections for a speaker the model does not have.
std::vector<float> expected(t type, std::size_t profile, speaker const* x, std::size_t rate, bool ti) {
    auto const& caps = gn4_model(type).capabilities();
    // The position in the model's speaker list is one of the marks of the equaliser. If the
    // speaker is not found, the position equals the size of the list, which selects the flat
    // record.
    const std::size_t s = std::find(caps.speakers.begin(), caps.speakers.end(), x) - caps.speakers.begin();
    if (s == caps.speakers.size()) {
        return test::flat_record(ti);
    }
    // Profile, speaker and rate all go into the marks, so a record that lands in the wrong place
    // does not compare equal.
    const auto eq = marked_equalizer(profile, s, rate, 15);
    return ti ? test::ti_record(eq) : test::nxp_record(eq);
}

// Each image takes 32768 bytes: 16 bytes of header, 7 rates x 19 channels x 244 bytes = 32452
// bytes of records up to 32468, the end marker up to 32476, then zeros. Four images and 4 closing
// bytes make 131076.
TEST(vhk_gn4_upload_image, ti_images_hold_markers_format_word_check_value_and_records_in_rate_and_upload_order) {
    const vhk_gn4_measurement_context context(t::processor);
    const auto region = image_of(t::processor, context, fixed_correction(gn4_model(t::processor), context));
    ASSERT_EQ(region.size(), 131076u);
    const auto order = context.speaker_upload_order_from_type(&basic_speaker_profile::profile1, false);
    ASSERT_EQ(order.size(), 19u);
    const std::vector<std::uint8_t> start{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
    const std::vector<std::uint8_t> end{0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        const std::size_t at = p * 32768;
        EXPECT_EQ(bytes(region, at, 8), start);
        EXPECT_EQ(bytes(region, at + 32468, 8), end);
        EXPECT_EQ(bytes(region, at + 12, 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
        // The check value covers the records and the end marker, but not the header it lies in nor
        // the zero padding.
        EXPECT_EQ(le32(region, at + 8), test::region_check_value(region, at + 16, at + 32476));
        EXPECT_EQ(bytes(region, at + 32476, 32768 - 32476), std::vector<std::uint8_t>(32768 - 32476, 0));
        for (std::size_t r = 0; r < 7; ++r) {
            for (std::size_t i = 0; i < order.size(); ++i) {
                // Records are grouped by rate, then by channel in upload order. Rate 2, channel 3
                // lies at 16 + (2 * 19 + 3) * 244 = 10020 within its image.
                const std::size_t record = at + 16 + (r * 19 + i) * 244;
                std::vector<float> floats;
                for (std::size_t k = 0; k < 61; ++k) floats.push_back(std::bit_cast<float>(le32(region, record + 4 * k)));
                ASSERT_EQ(floats, expected(t::processor, p, order[i], r, true)) << "rate " << r << " channel " << i;
            }
        }
    }
    EXPECT_EQ(bytes(region, 131072, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

// These images have no markers or padding: 7 rates x 6 channels x 300 bytes give 12600 per
// profile, and four of them 50400. One check value over all of that follows in the last 4 bytes.
TEST(vhk_gn4_upload_image, nxp_images_are_packed_records_closed_by_the_check_value_of_the_whole_region) {
    const vhk_gn4_measurement_context context(t::receiver_compact);
    const auto a = fixed_correction(gn4_model(t::receiver_compact), context);
    const auto region = image_of(t::receiver_compact, context, a);
    ASSERT_EQ(region.size(), 50404u);
    EXPECT_EQ(le32(region, 50400), test::region_check_value(region, 0, 50400));
    for (std::size_t p = 0; p < 4; ++p) {
        auto const* profile = gn4_model(t::receiver_compact).capabilities().profiles.at(p);
        // The channel order depends on whether the profile has an equaliser for the left surround,
        // so the test derives the flag from the same correction it uploads.
        const bool surrounds = a.equalizations.at(profile).contains(basic_speaker::surround_left());
        const auto order = context.speaker_upload_order_from_type(profile, surrounds);
        ASSERT_EQ(order.size(), 6u);
        for (std::size_t r = 0; r < 7; ++r) {
            for (std::size_t i = 0; i < 6; ++i) {
                // For the second profile (p = 1), rate 3 and channel 2 this is 12600 + (3 * 6 + 2)
                // * 300 = 18600.
                const std::size_t record = p * 12600 + (r * 6 + i) * 300;
                std::vector<float> floats;
                for (std::size_t k = 0; k < 75; ++k) floats.push_back(std::bit_cast<float>(le32(region, record + 4 * k)));
                ASSERT_EQ(floats, expected(t::receiver_compact, p, order[i], r, false))
                    << "profile " << p + 1 << " rate " << r << " channel " << i;
            }
        }
    }
}

TEST(vhk_gn4_upload_image, the_two_channel_model_and_a_disabled_profile_repeat_the_first_profile) {
    struct row {
        t type;
        // Counted from 1, like the image numbers in repeating, hence the - 1 when the profile is
        // looked up.
        std::size_t disabled;  // 0: none
        std::vector<std::size_t> repeating;
    };
    for (const row& r : {row{t::two_channel, 0, {2, 3, 4}}, row{t::processor, 2, {2}},
                         row{t::receiver_compact, 4, {4}}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        const vhk_gn4_measurement_context context(r.type);
        auto a = fixed_correction(gn4_model(r.type), context);
        if (r.disabled != 0) a.profile_enables[gn4_model(r.type).capabilities().profiles.at(r.disabled - 1)] = false;
        const auto region = image_of(r.type, context, a);
        const std::size_t size = gn4_priv::profile_image_size(r.type);
        const auto first = bytes(region, 0, size);
        for (std::size_t p = 2; p <= 4; ++p) {
            const bool repeats = std::find(r.repeating.begin(), r.repeating.end(), p) != r.repeating.end();
            // The comparison works in both directions: a listed image must equal the first, and
            // one not listed must differ from it. The second half relies on the marks that set the
            // profiles' equalisers apart.
            EXPECT_EQ(bytes(region, (p - 1) * size, size) == first, repeats) << "image " << p;
        }
    }
}

TEST(vhk_gn4_upload_image, an_overhead_speaker_gets_the_normalised_shelf_after_its_thirteen_sections) {
    vhk_gn4_measurement_context context(t::processor);
    context.values.sound3d_height1_selection = gn4_priv::Sound3DHeight1Selection::front_dolby;
    auto const& caps = gn4_model(t::processor).capabilities();
    auto a = fixed_correction(gn4_model(t::processor), context);
    auto const* h1 = basic_speaker::height_1_left();
    const std::size_t s = std::find(caps.speakers.begin(), caps.speakers.end(), h1) - caps.speakers.begin();
    // Thirteen sections leave room for the two of the shelf in a cascade of 15, the length the
    // other speakers use in full.
    ASSERT_EQ(a.equalizations.at(&basic_speaker_profile::profile1).at(h1).begin()->second.biquads.size(), 13u);
    const auto stream_region = image_of(t::processor, context, a);
    const auto order = context.speaker_upload_order_from_type(&basic_speaker_profile::profile1, false);
    const std::size_t channel = std::find(order.begin(), order.end(), h1) - order.begin();
    for (std::size_t r = 0; r < 7; ++r) {
        auto const* rate = gn4_priv::program_region_rates()[r];
        std::vector<biquad> shelf;
        for (auto const& b : gn4_priv::height_shelf_biquads(rate, true)) shelf.push_back({b[0], b[1], b[2], b[3], b[4]});
        ASSERT_EQ(shelf.size(), 2u);
        const std::size_t record = 16 + (r * 19 + channel) * 244;
        std::vector<float> floats;
        for (std::size_t k = 0; k < 61; ++k) floats.push_back(std::bit_cast<float>(le32(stream_region, record + 4 * k)));
        EXPECT_EQ(floats, test::ti_record(marked_equalizer(0, s, r, 13), shelf)) << "rate " << r;
    }

    // Replaces the 13 sections at one rate with 15. With the shelf that would make 17, so building
    // the image has to throw.
    a.equalizations[&basic_speaker_profile::profile1][h1][&basic_sampling_frequency::f48000] =
        marked_equalizer(0, s, 2, 15);
    try {
        image_of(t::processor, context, a);
        // FAIL records the failure and returns without throwing, so the handler below does not
        // catch it.
        FAIL() << "a full cascade left no room for the shelf";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

TEST(vhk_gn4_upload_image, the_region_goes_in_256_byte_blocks_with_status_queries_and_its_check_value_at_the_end) {
    struct row {
        t type;
        std::size_t blocks;
        // Bytes in the last block: 131076 - 512 * 256 = 4 for the processor and 50404 - 196 * 256
        // = 228 for the compact receiver.
        std::size_t last;
        std::string finish;
    };
    for (const row& r : {row{t::processor, 513, 4, "PRGF000020004"}, row{t::receiver_compact, 197, 228, "PRGF00000C4E4"}}) {
        SCOPED_TRACE(r.finish);
        auto const& model = gn4_model(r.type);
        const vhk_gn4_measurement_context context(r.type);
        const auto a = fixed_correction(model, context);
        auto g = model.upload_commands("Den", &context, a);
        ASSERT_NE(g, nullptr);
        const auto sent = test::upload_texts(*g);
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(texts(sent.begin(), sent.begin() + 4), (texts{"Z1QORVAL0;", "Z1QORVAL?;", "PRGS01;", "PRGS0?;"}));

        const auto stream = test::decode_program_region(sent);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        const auto region = image_of(r.type, context, a);
        EXPECT_EQ(stream.buffer, region);
        ASSERT_EQ(stream.blocks.size(), r.blocks);
        // A block's text is the 5 characters of PRGB0, 12 digits of offset and length, and two
        // digits per byte. A last block of 4 bytes thus has 25 characters, and one of 228 bytes
        // has 473.
        EXPECT_EQ(stream.blocks.back().size(), 5 + 12 + 2 * r.last);
        // The finish carries the region's size in hexadecimal, 00020004 for 131076, followed by
        // the check value over the whole region, including its last 4 bytes.
        EXPECT_EQ(stream.finish, fmt::format("{}{:08X}", r.finish, test::region_check_value(region, 0, region.size())));
        // Offset 00000000 and length 0100, which is 256 in hexadecimal.
        std::string first = "PRGB0000000000100";
        for (std::size_t k = 0; k < 256; ++k) first += fmt::format("{:02X}", region[k]);
        EXPECT_EQ(sent.at(4), first + ";");

        // The commands themselves: descriptions, no query of a block's own, status queries after
        // blocks 1, 21, 41 ..., waits.
        g->restart();
        std::size_t block = 0;
        // Set by one block and used up by the very next command, so a missing or misplaced status
        // query fails the checks at the top of the loop.
        bool expect_status = false;
        while (g->hasMore()) {
            auto* c = dynamic_cast<basic_command*>(g->pop());
            ASSERT_NE(c, nullptr);
            if (expect_status) {
                EXPECT_EQ(c->description(), "check stats");
                EXPECT_EQ(c->setter().text, "");
                EXPECT_EQ(c->getter().text, "IDS?;");
                expect_status = false;
                continue;
            }
            const std::string_view setter = c->setter().text;
            if (setter.rfind("PRGS0", 0) == 0 || setter.rfind("PRGF0", 0) == 0) {
                EXPECT_EQ(c->delay, std::chrono::milliseconds(30000)) << setter;
            }
            if (setter.rfind("PRGF0", 0) == 0) {
                EXPECT_EQ(c->description(), "Setting startup information...");
                // Only the answer ending in 1 completes the finish; the one ending in 0 must not
                // count as done.
                EXPECT_EQ(c->verify_getter("PRGF01"), VGR::done);
                EXPECT_NE(c->verify_getter("PRGF00"), VGR::done);
            }
            if (setter.rfind("PRGB0", 0) != 0) continue;
            ++block;
            // True for blocks 1, 21, 41 and so on. These blocks also carry the progress text,
            // while the others have an empty description.
            expect_status = block % 20 == 1;
            EXPECT_EQ(c->description(), expect_status ? fmt::format("Programming block {}", block) : "") << block;
            EXPECT_EQ(c->getter().text, "") << "a block carries no query of its own: " << block;
            EXPECT_EQ(setter.back(), ';');
        }
        // Without this count the loop would pass even if no block had come by.
        EXPECT_EQ(block, r.blocks);
    }
}

}  // namespace
