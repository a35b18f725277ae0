// The electrostatic upload: one coefficient image per speaker, read back from the texts by the
// prefix-aware stream decoder, down to every adi word and check value.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "device/upload_arguments.h"
#include "foundation/crc32.h"
#include "support/profiles/command_texts.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/electrostatic/sc_esl.h"
#include "support/coefficient_stream.h"

namespace qor {
namespace {

using test::setters_of;
using test::texts_of;

// Builds upload commands for SE2 and SE2x2 and inspects the texts themselves, with no device or
// engine involved. The helpers make equalizations whose woofers differ, and expect_image decodes
// the stream behind one prefix and compares it with the encoder's words, the header and the
// finishing command. The tests then fix the command order for one speaker and for two, and what
// happens when a woofer, a biquad or the profile's enable entry is absent.
sc_esl const& single() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(2)); }
sc_esl const& pair() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(3)); }

speaker_profile const* P1() { return &basic_speaker_profile::profile1; }
speaker const* LW() { return basic_speaker::left_woofer(); }
speaker const* RW() { return basic_speaker::right_woofer(); }

// Ten distinct biquads, so that a woofer written to the other speaker shows.
channel_equalization_t channel(double seed, std::size_t count = 10) {
    channel_equalization_t c;
    c.gain = 1.0 + seed;
    for (std::size_t i = 0; i < count; ++i) {
        // With seed 0.2 and i = 3, k is 0.23 and the biquad is {1.13, -1.37, 0.47, -1.27, 0.37}.
        const double k = seed + 0.01 * static_cast<double>(i);
        c.biquads.push_back({0.9 + k, -1.6 + k, 0.7 - k, -1.5 + k, 0.6 - k});
    }
    return c;
}

// Both woofers are supplied even for a single speaker, which uses the left one only. The default
// seeds 0.01 and 0.2 keep the two images apart.
upload_arguments arguments(channel_equalization_t left = channel(0.01), channel_equalization_t right = channel(0.2)) {
    upload_arguments a;
    a.profile_enables.insert({P1(), true});
    calculations::rate_equalizations rates;
    for (auto const& [spkr, ch] : {std::pair{LW(), left}, std::pair{RW(), right}}) {
        dictionary<sampling_frequency const*, channel_equalization_t> by_rate;
        by_rate.insert({&basic_sampling_frequency::f48000, ch});
        rates.insert({spkr, by_rate});
    }
    a.equalizations.insert({P1(), rates});
    return a;
}

// A first coefficient of 1 with the others at 0 hands the signal on unchanged. The gain stays at
// the type's default.
channel_equalization_t pass_through() {
    channel_equalization_t c;
    c.biquads.assign(10, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return c;
}

std::vector<std::uint32_t> adi_words(channel_equalization_t const& c) {
    std::vector<std::uint32_t> out;
    // The encoder gives signed words while the image is read back unsigned; the cast keeps the
    // bits, so -1 compares as 0xFFFFFFFF.
    for (const std::int32_t w : coefficient_encoder::adi().encode(c, 1.0)) out.push_back(static_cast<std::uint32_t>(w));
    return out;
}

std::vector<std::uint32_t> words_of(std::vector<std::uint8_t> const& image) {
    std::vector<std::uint32_t> out;
    // Testing i + 4 keeps the read inside the image. The 200 bytes give 50 words, five for each of
    // the ten biquads.
    for (std::size_t i = 0; i + 4 <= image.size(); i += 4) out.push_back(test::le32_at(image, i));
    return out;
}

// The image behind `prefix` decoded, with its header and finishing command checked.
void expect_image(std::vector<std::string> const& sent, std::string_view prefix, channel_equalization_t const& ch) {
    SCOPED_TRACE(std::string("prefix '") + std::string(prefix) + "'");
    const auto stream = test::decode_coefficient_stream(sent, 8, "1", prefix);
    // In a helper an assertion only leaves the helper: the checks below are skipped, but the
    // calling test goes on.
    ASSERT_TRUE(stream.ok()) << stream.fault;
    // One block holds the 8-byte header, and the 200 image bytes follow as 128 + 72.
    EXPECT_EQ(stream.blocks, 3u);
    ASSERT_EQ(stream.image.size(), 200u);
    EXPECT_EQ(words_of(stream.image), adi_words(ch));
    // The check value covers the image alone. It has to appear both in the header and at the end
    // of the finishing command.
    const std::uint32_t check = crc32_uint8(stream.image.data(), stream.image.size());
    EXPECT_EQ(test::le32_at(stream.header, 0), check);
    // The length includes the header: 200 + 8 = 208 = 0xD0.
    EXPECT_EQ(test::le32_at(stream.header, 4), 0xD0u);
    EXPECT_EQ(stream.finish, fmt::format("{}PRGF11000000D0{:08X};", prefix, check));
}

TEST(sc_esl_upload, a_single_speaker_gets_exactly_five_commands) {
    auto g = single().upload_commands("Den", nullptr, arguments());
    ASSERT_NE(g, nullptr);
    const auto sent = texts_of(*g);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], (test::sent_command{"Erasing old coefficients...", "PRGS11;", "PRGS1?;"}));
    EXPECT_EQ(sent[1].description, "");
    EXPECT_EQ(sent[1].setter.rfind("PRGB1000000000008", 0), 0u) << sent[1].setter;
    // After the start come the 8 header bytes as 16 hex digits, eight more characters and the
    // semicolon.
    EXPECT_EQ(sent[1].setter.size(), std::string("PRGB1000000000008").size() + 16 + 8 + 1);
    EXPECT_EQ(sent[2].description, "Programming block 1");
    EXPECT_EQ(sent[2].setter.rfind("PRGB1000000080080", 0), 0u) << sent[2].setter;
    EXPECT_EQ(sent[3].description, "Programming block 2");
    // Offset 0x88 is the 8 header bytes plus the 0x80 of block 1; the remaining 0x48 = 72 bytes
    // end the image at 0xD0.
    EXPECT_EQ(sent[3].setter.rfind("PRGB1000000880048", 0), 0u) << sent[3].setter;
    EXPECT_EQ(sent[4].description, "Setting startup information...");
    EXPECT_EQ(sent[4].setter.rfind("PRGF11000000D0", 0), 0u) << sent[4].setter;
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(sent[i].getter, "") << "set only";
    // Walks the same generator a second time, so it must yield its commands anew.
    expect_image(setters_of(*g), "", channel(0.01));
}

TEST(sc_esl_upload, a_pair_writes_the_partner_first_and_finishes_both_after_both_images) {
    auto g = pair().upload_commands("Den", nullptr, arguments());
    ASSERT_NE(g, nullptr);
    const auto sent = setters_of(*g);
    ASSERT_EQ(sent.size(), 10u);
    const std::vector<std::string> starts{
        "F1PRGS11;",         "F1PRGB1000000000008", "F1PRGB1000000080080", "F1PRGB1000000880048", "PRGS11;",
        "PRGB1000000000008", "PRGB1000000080080",   "PRGB1000000880048",   "F1PRGF11000000D0",    "PRGF11000000D0"};
    // Only the starts are compared, since the data behind them is decoded below.
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(sent[i].rfind(starts[i], 0), 0u) << i << " " << sent[i];
    // The partner's woofer is the Right Woofer, the main speaker's the Left.
    expect_image(sent, "F1", channel(0.2));
    expect_image(sent, "", channel(0.01));
}

TEST(sc_esl_upload, a_missing_woofer_is_pass_through_and_a_wrong_biquad_count_stops_the_build) {
    upload_arguments only_left = arguments();
    auto& rates = only_left.equalizations.at(P1());
    calculations::rate_equalizations left_only;
    left_only.insert({LW(), rates.at(LW())});
    // rates refers into only_left, so this assignment removes the right woofer from the arguments
    // themselves.
    rates = left_only;
    auto g = pair().upload_commands("Den", nullptr, only_left);
    expect_image(setters_of(*g), "F1", pass_through());

    for (auto const* m : {&single(), &pair()}) {
        // Caught by hand rather than with EXPECT_THROW, because the message is checked as well.
        try {
            (void)m->upload_commands("Den", nullptr, arguments(channel(0.01, 15)));
            ADD_FAILURE() << "a 15-biquad channel was accepted on " << m->name();
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
        }
    }
    // Too few is refused like too many. The short channel is the right woofer, which a pair writes
    // to its partner.
    EXPECT_THROW((void)pair().upload_commands("Den", nullptr, arguments(channel(0.01), channel(0.2, 9))),
                 std::runtime_error);
    upload_arguments no_enables = arguments();
    no_enables.profile_enables = {};
    // A profile with no entry at all is an error and is not taken as switched off.
    EXPECT_THROW((void)single().upload_commands("Den", nullptr, no_enables), std::out_of_range);
}

}  // namespace
}  // namespace qor
