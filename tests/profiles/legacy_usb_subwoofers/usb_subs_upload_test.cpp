// Upload and erase of the older USB subwoofers: the biquad records, the image of each memory
// map, and what the device receives when the engine runs the generators over the decorator.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/upload_arguments.h"
#include "foundation/crc32.h"
#include "support/profiles/older_subwoofer_rig.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"

namespace qor {
namespace {

using namespace usb_subs_detail;
using bytes = std::vector<std::uint8_t>;

// Looks a model up by its exact name and throws if there is none, so a mistyped code stops the
// test with a message instead of testing some other model.
usb_subs const& model(std::string_view code) {
    for (auto const* p : usb_subs::models()) {
        if (p->name() == code) return dynamic_cast<usb_subs const&>(*p);
    }
    throw std::runtime_error("no model " + std::string(code));
}

// Each byte is widened to an unsigned 32-bit value before its shift, so a top byte of 0x80 or more
// cannot reach the sign bit of an int. Bytes 78 56 34 12 give 0x12345678. The caller must leave
// four bytes from at onwards, since nothing checks the range.
std::uint32_t little_endian_word(bytes const& b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

// Ten distinct sections whose numerators need different exponents.
channel_equalization_t channel(std::size_t sections, double gain = 1.0) {
    channel_equalization_t eq;
    eq.gain = gain;
    for (std::size_t k = 0; k < sections; ++k) {
        const double x = static_cast<double>(k);
        // The values are b0, b1, b2, a1 and a2. b0 climbs from 0.4 at k = 0 to 2.2 at k = 9, so no
        // two records are equal and a swapped or repeated section shows up.
        eq.biquads.push_back({0.4 + 0.2 * x, -0.7 + 0.05 * x, 0.3, -1.6 + 0.01 * x, 0.7 - 0.02 * x});
    }
    return eq;
}

// Files the channel under profile1, the subwoofer and the 3000 sampling frequency. The upload
// looks for it under these keys; the same channel under another profile is not found.
upload_arguments arguments(channel_equalization_t eq) {
    upload_arguments a;
    a.equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()][&basic_sampling_frequency::f3000] =
        std::move(eq);
    return a;
}

TEST(usb_subs_image, records_hold_mantissas_exponent_and_denominators_in_their_words) {
    struct row {
        const char* what;
        biquad section;
        std::array<std::uint8_t, 16> record;
    };
    // A record is eight 16-bit words, low byte first: b2, b1, b0, the exponent, then A2 and A1
    // with the upper word of each in front. The denominators are stored with their sign reversed.
    // In the exponent -1 row 3 / 4 * 32767 is 24575.25, which gives 24575, and 1 / 4 * 32767 is
    // 8191.75, which rounds up to 8192.
    const std::vector<row> rows = {
        {"pass-through", {1.0, 0.0, 0.0, 0.0, 0.0}, {0, 0, 0, 0, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // s = 2: b2 = -0.5 -> -8192 (0xE000); a1 = -1 -> A1 0x40000000; a2 = 0.5 -> A2 0xE0000000, upper word first.
        {"denominators", {1.0, 0.0, -0.5, -1.0, 0.5},
         {0x00, 0xE0, 0, 0, 0x00, 0x40, 0, 0, 0x00, 0xE0, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00}},
        // m = 3: e = -1, s = 4; b1 = 3 -> 24575 (0x5FFF), b0 = 1 -> 8192.
        {"exponent -1", {1.0, 3.0, 0.0, 0.0, 0.0}, {0, 0, 0xFF, 0x5F, 0x00, 0x20, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
        // m = 0.3: e = 2, s = 0.5; b0 = 0.3 -> 19660 (0x4CCC).
        {"exponent 2", {0.3, 0.0, 0.0, 0.0, 0.0}, {0, 0, 0, 0, 0xCC, 0x4C, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"zero numerator", {0.0, 0.0, 0.0, 0.5, 0.0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xE0, 0x00, 0x00}},
    };
    for (auto const& r : rows) {
        EXPECT_EQ(encode_biquad(r.section), r.record) << r.what;
    }
    struct exponent_row {
        double m;
        std::int16_t e;
    };
    // The exponent brings m between 1 and 2, both ends included: 3.0 needs -1 to become 1.5, and
    // 0.3 needs 2 to become 1.2. Exactly 1.0 and 2.0 stay at 0, and so does zero, which no power
    // of two could scale.
    for (auto const& r : std::vector<exponent_row>{{1.5, 0}, {3.0, -1}, {0.3, 2}, {1.0, 0}, {2.0, 0}, {0.0, 0}}) {
        EXPECT_EQ(numerator_exponent(r.m), r.e) << r.m;
    }
}

// The gain has to enter the chain of sections once. Two images that differ only in gain must
// therefore agree in records 0 to 8 and differ in record 9.
TEST(usb_subs_image, only_the_last_section_takes_the_gain) {
    auto const& map = usb_subs::first_map();
    const bytes one = build_correction_image(map, channel(10, 1.0));
    const bytes two = build_correction_image(map, channel(10, 2.0));
    for (std::size_t k = 0; k < 10; ++k) {
        const bool same = std::equal(one.begin() + 16 * k, one.begin() + 16 * (k + 1), two.begin() + 16 * k);
        EXPECT_EQ(same, k != 9) << "record " << k;
    }
    // The filler behind the ten records does not depend on the gain. The last four bytes are left
    // out because they hold the check value, which changes with record 9.
    EXPECT_TRUE(std::equal(one.begin() + 160, one.end() - 4, two.begin() + 160));
    // The gain multiplies the three numerators before encoding and leaves a1 and a2 alone.
    // Doubling the finished mantissas would not do, as a larger numerator can also change the
    // exponent.
    biquad doubled = channel(10).biquads[9];
    doubled.b0 *= 2;
    doubled.b1 *= 2;
    doubled.b2 *= 2;
    const auto record = encode_biquad(doubled);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), two.begin() + 144));
}

TEST(usb_subs_image, a_channel_that_does_not_fit_is_refused) {
    struct row {
        usb_subs_memory_map const& map;
        std::size_t sections;
        bool refused;
    };
    // Sections take 16 bytes each and four bytes are kept for the check value. In 512 bytes 31
    // sections need 500, while 32 would fill the image completely. In 224 bytes 13 need 212 and 14
    // would fill it. An empty channel is refused as well.
    const std::vector<row> rows = {{usb_subs::first_map(), 0, true},   {usb_subs::first_map(), 31, false},
                                   {usb_subs::first_map(), 32, true},  {usb_subs::second_map(), 13, false},
                                   {usb_subs::second_map(), 14, true}, {usb_subs::second_map(), 0, true}};
    for (auto const& r : rows) {
        SCOPED_TRACE(testing::Message() << r.map.image_length << " bytes, " << r.sections << " sections");
        if (!r.refused) {
            EXPECT_EQ(build_correction_image(r.map, channel(r.sections)).size(), r.map.image_length);
            continue;
        }
        try {
            build_correction_image(r.map, channel(r.sections));
            ADD_FAILURE() << "not refused";
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
        }
    }
    // Through the profile: no generator.
    auto const& m = model("HS112");
    // The exception leaves upload_commands itself, so an oversized channel is stopped before there
    // is anything to send.
    EXPECT_THROW(m.upload_commands("", nullptr, arguments(channel(14))), std::runtime_error);
    // Ten sections would fit this map, so the exception here can only come from the lookup: the
    // channel is filed under profile2.
    upload_arguments elsewhere;
    elsewhere.equalizations[&basic_speaker_profile::profile2][basic_speaker::subwoofer()]
                           [&basic_sampling_frequency::f3000] = channel(10);
    EXPECT_THROW(m.upload_commands("", nullptr, elsewhere), std::out_of_range);
}

// One row per memory map. The expected command count is one higher where memory_step is set, in
// line with the additional M; command.
struct map_case {
    const char* code;
    std::uint16_t release;
    std::size_t length;
    std::size_t commands;
    bool memory_step;
};

class usb_subs_upload_over_the_decorator : public ::testing::TestWithParam<map_case> {};

TEST_P(usb_subs_upload_over_the_decorator, the_device_receives_the_image_and_both_check_values) {
    auto const& c = GetParam();
    auto const& m = model(c.code);
    ASSERT_EQ(m.memory->image_length, c.length);
    const auto eq = channel(10, 0.8);

    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase" : "upload");
        // Each pass gets a new rig, so the commands and blocks recorded for the upload do not mix
        // with those of the erase.
        test::older_subwoofer_rig rig(m, c.release);
        auto g = erase ? m.erase_commands() : m.upload_commands("Movies", nullptr, arguments(eq));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->approxCount(), c.commands);
        ASSERT_TRUE(rig.run(*g));

        // The order matters: programming mode is entered and confirmed, the memory values are set,
        // the word count announces the block, and only after m; does the device go back to normal
        // mode. The block itself is recorded in blocks and does not appear in this list.
        std::vector<std::string> sent = {"V2;", "b;", "V2;", "h0;", "H;"};
        for (std::string const& t : c.memory_step ? std::vector<std::string>{"s1e;", "S;", "a80;", "A;", "M;"}
                                                  : std::vector<std::string>{"s70;", "S;", "a0;", "A;"}) {
            sent.push_back(t);
        }
        for (std::string const& t : {std::string(c.memory_step ? "u70;" : "u100;"), std::string("m;"),
                                     std::string("V2;"), std::string("B;")}) {
            sent.push_back(t);
        }
        // Upload and erase run the same sequence and part only in the last command.
        sent.push_back(erase ? "t1;" : "t0;");
        EXPECT_EQ(rig.device->commands, sent);
        EXPECT_FALSE(rig.device->programming);

        ASSERT_EQ(rig.device->blocks.size(), 1u);
        bytes const& block = rig.device->blocks.front();
        ASSERT_EQ(block.size(), c.length + 4);
        const bytes image(block.begin(), block.end() - 4);
        EXPECT_EQ(little_endian_word(block, c.length), crc32_uint8(image.data(), image.size()))
            << "the block's own check value covers the whole image";
        // An erase writes 0xFF over the whole image, including the four bytes where an upload
        // keeps its inner check value. The outer check value is still sent and was compared above.
        if (erase) {
            EXPECT_EQ(image, bytes(c.length, 0xFF)) << "no inner check value";
            continue;
        }
        for (std::size_t k = 0; k < 10; ++k) {
            biquad s = eq.biquads[k];
            if (k == 9) {
                s.b0 *= eq.gain;
                s.b1 *= eq.gain;
                s.b2 *= eq.gain;
            }
            const auto record = encode_biquad(s);
            EXPECT_TRUE(std::equal(record.begin(), record.end(), image.begin() + 16 * k)) << "record " << k;
        }
        // Ten records take 160 bytes and the check value 4, so all the bytes between must be 0xFF:
        // 348 of them in the 512-byte image and 60 in the 224-byte one.
        EXPECT_EQ(std::count(image.begin() + 160, image.end() - 4, 0xFF), static_cast<long>(c.length - 164));
        EXPECT_EQ(little_endian_word(image, c.length - 4), crc32_uint8(image.data(), c.length - 4))
            << "the image's check value covers all but its last four bytes";
    }
}

// The suffix makes the test names 512_bytes and 224_bytes. Names within a suite must be unique, so
// a further case with one of these lengths needs another naming rule.
INSTANTIATE_TEST_SUITE_P(maps, usb_subs_upload_over_the_decorator,
                         ::testing::Values(map_case{"HS101", 0x0101, 512, 13, false},
                                           map_case{"HS112", 0x010F, 224, 14, true}),
                         [](auto const& info) { return std::to_string(info.param.length) + "_bytes"; });

}  // namespace
}  // namespace qor
