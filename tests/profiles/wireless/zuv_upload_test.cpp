// The wireless family's upload and erase: the framing of both image sizes, and the image read
// back channel by channel against the biquads it must carry (levels and room gain folded into
// each channel's last biquad, then the crossover biquads of the multi-speaker models).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/profiles/command_texts.h"
#include "device/encoders/blackfin_base_chan_eq.h"
#include "device/eq_gen.h"
#include "device/upload_arguments.h"
#include "support/coefficient_stream.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

using test::decode_coefficient_stream;
using test::sent_command;
using test::setters_of;
using test::texts_of;
using test::zuv_multi;
using test::zuv_single;

// Checks the upload in two ways: the framing of its blocks against literal text, and the decoded
// image word by word against one rebuilt here. results_for makes the input from channel and
// level_of. The commands built from it pass through setters_of and decode_coefficient_stream, and
// image_words splits the bytes for comparison with expected_multi or words_of. The rebuilt image
// uses the library's own biquad encoder and filter generator, so these tests prove order,
// placement and gain, not the number format. The constants below feed both the input and the
// expectation, which keeps the two in step.
auto const* const profile = &basic_speaker_profile::profile1;
constexpr double room_gain_db = 2.5;
constexpr freq_t fronts_crossover = 90;

// A channel whose biquads differ from one another and from every other channel's.
channel_equalization_t channel(unsigned seed) {
    channel_equalization_t c;
    c.gain = 0.8 + 0.01 * seed;
    for (unsigned k = 0; k < 10; ++k) {
        // The step keeps the channels apart: seed 1 gives 0.010 to 0.019 and seed 2 gives 0.020 to
        // 0.029, so a swapped channel or biquad shows up in the comparison.
        const double v = 0.001 * (seed * 10 + k);
        c.biquads.push_back(biquad{0.9 + v, -1.7 + v, 0.8 - v, -1.6 + v, 0.7 - v});
    }
    return c;
}

double level_of(speaker const* s) {
    if (s == basic_speaker::left()) return -1.0;
    if (s == basic_speaker::right()) return -2.0;
    // Covers the subwoofer and also the single-speaker model's own speaker, whose test relies on
    // this 3.0.
    return 3.0;
}

// Results for the given speakers at every rate of the model, with levels and customisation.
upload_arguments results_for(ZuvBase const& model, std::vector<speaker const*> const& speakers) {
    upload_arguments a;
    a.profile_enables.insert_or_assign(profile, true);
    customization_info custom;
    custom.room_curve.room_gain_level = room_gain_db;
    speaker_info_t fronts;
    fronts.fx = fronts_crossover;
    custom.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(), fronts);
    a.customizations.insert_or_assign(profile, custom);
    levels_t levels;
    // Grows with every speaker and rate. For left, right and subwoofer at two rates, left takes
    // seeds 1 and 2, right 3 and 4, the subwoofer 5 and 6.
    unsigned seed = 1;
    for (auto const* s : speakers) {
        levels.speaker_level.insert_or_assign(s, reference_level_t{70.0, level_of(s)});
        for (auto const* rate : model.capabilities().sampling_frequencies) {
            a.equalizations[profile][s].insert_or_assign(rate, channel(seed++));
        }
    }
    a.levels.insert_or_assign(profile, levels);
    return a;
}

// The six words of each biquad, the last one's numerator scaled by g.
std::vector<std::int32_t> words_of(std::vector<biquad> biquads, double g) {
    // Scaling the three numerator terms multiplies the output and leaves the filter's shape alone.
    // The biquads run in series, so doing this in one of them applies the gain once to the whole
    // channel. The list is a copy and must not be empty.
    biquads.back().b0 *= g;
    biquads.back().b1 *= g;
    biquads.back().b2 *= g;
    std::vector<std::int32_t> out;
    for (auto const& b : biquads) {
        for (auto w : blackfin_base_biquad(b).get_coeffs()) out.push_back(w);
    }
    return out;
}

std::vector<std::int32_t> image_words(std::vector<std::uint8_t> const& image) {
    std::vector<std::int32_t> out;
    // Reads little-endian words of four bytes; a remainder shorter than four bytes would be
    // dropped.
    for (std::size_t i = 0; i + 4 <= image.size(); i += 4) out.push_back(static_cast<std::int32_t>(test::le32_at(image, i)));
    return out;
}

// What the multi-speaker image must hold for these results.
std::vector<std::int32_t> expected_multi(upload_arguments const& a, double high_pass_hz) {
    auto const& caps = zuv_multi().capabilities();
    std::vector<std::int32_t> out;
    // Rate is the outer loop and speaker the inner one. Two rates, three speakers, ten biquads and
    // six words make 360 words, or 1440 bytes, ahead of the crossover part.
    for (auto const* rate : caps.sampling_frequencies) {
        for (auto const* s : caps.speakers) {
            // Only the subwoofer gets the room gain. Its 3.0 dB level and 2.5 dB room gain add up
            // to 5.5 dB, a factor of about 1.88, which is then multiplied by the channel's linear
            // gain.
            const double room = s->isSub() ? room_gain_db : 0.0;
            std::vector<std::int32_t> w;
            auto const by_speaker = a.equalizations.at(profile);
            if (auto it = by_speaker.find(s); it != by_speaker.end()) {
                auto const& c = it->second.at(rate);
                w = words_of(c.biquads, std::pow(10.0, (level_of(s) + room) / 20.0) * c.gain);
            } else {
                // A speaker without results still fills its place with ten pass-through biquads,
                // so later channels keep their offsets. A missing subwoofer still carries the room
                // gain.
                w = words_of(std::vector<biquad>(10, biquad{1.0, 0.0, 0.0, 0.0, 0.0}), std::pow(10.0, room / 20.0));
            }
            out.insert(out.end(), w.begin(), w.end());
        }
    }
    // The low-pass sections for both rates come first, then the high-pass ones. They fill the
    // remaining 192 of the image's 1632 bytes: 48 words, or two biquads for each of the four
    // filters. The low-pass frequency stays at 500 whatever the fronts' crossover is.
    for (bool sub : {true, false}) {
        for (auto const* rate : caps.sampling_frequencies) {
            const auto c = sub ? EqGen::MakeSubwooferLowPass_2ndOrderSquared(2, 500.0, rate->hz())
                               : EqGen::MakeSpeakerHighpass_2ndOrder(2, high_pass_hz, rate->hz());
            const auto w = words_of(c.biquads, c.gain);
            out.insert(out.end(), w.begin(), w.end());
        }
    }
    return out;
}

std::vector<std::string> block_heads(std::vector<std::string> const& setters) {
    std::vector<std::string> out;
    for (auto const& s : setters) {
        // After the five characters of the prefix come eight hex digits of offset and four of
        // length. "0000008C0080" is offset 140, length 128.
        if (s.rfind("PRGB1", 0) == 0) out.push_back(s.substr(5, 12));
    }
    return out;
}

TEST(zuv_upload, golden_framing_of_both_image_sizes) {
    struct row {
        ZuvBase const& model;
        std::vector<speaker const*> speakers;
        std::size_t header;
        std::vector<std::string> heads;  // offset and length of each block after the header
        std::string total;
    };
    // Offsets count from the start of the header. The multi-speaker image follows its 12 bytes as
    // twelve blocks of 128 and one of 96, 1632 in all, and the total 0x66C is 1644 with the
    // header. The single one is 128 and 112 after 8 bytes, giving 0xF8, or 248.
    const std::vector<row> table{
        {zuv_multi(),
         {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer()},
         12,
         {"0000000C0080", "0000008C0080", "0000010C0080", "0000018C0080", "0000020C0080", "0000028C0080",
          "0000030C0080", "0000038C0080", "0000040C0080", "0000048C0080", "0000050C0080", "0000058C0080",
          "0000060C0060"},
         "0000066C"},
        {zuv_single(), {basic_speaker::zuv_model_speaker()}, 8, {"000000080080", "000000880070"}, "000000F8"},
    };
    for (const row& r : table) {
        SCOPED_TRACE(std::string(r.model.name()));
        auto g = r.model.upload_commands("Room", nullptr, results_for(r.model, r.speakers));
        ASSERT_NE(g, nullptr);
        const auto sent = texts_of(*g);
        ASSERT_GE(sent.size(), 3u);
        // The erase has to be the first command, ahead of any block.
        EXPECT_EQ(sent[0], (sent_command{"Erasing old coefficients...", "PRGS11;", "PRGS1?;"}));
        const auto setters = setters_of(*g);
        auto heads = block_heads(setters);
        // The extra block is the header itself, sent at offset 0. It is checked and then removed,
        // so that the rest lines up with the table.
        ASSERT_EQ(heads.size(), r.heads.size() + 1);
        const std::string header_head = fmt::format("00000000{:04X}", r.header);
        EXPECT_EQ(heads.front(), header_head);
        heads.erase(heads.begin());
        EXPECT_EQ(heads, r.heads);
        EXPECT_EQ(setters.back().substr(0, 14), "PRGF11" + r.total);
        // Index 0 is the erase, so the header block is at index 1.
        const std::string header_block = setters.at(1);
        ASSERT_EQ(header_block.rfind("PRGB1" + header_head, 0), 0u) << header_block;
        // Cuts off the 17 characters of prefix, offset and length in front and the 9 characters
        // behind the data. What remains is two hex digits per byte.
        const std::string header_hex = header_block.substr(17, header_block.size() - 17 - 9);
        EXPECT_EQ(header_hex.size(), 2 * r.header);
        if (r.header == 12) {
            // Skips the first eight bytes. The four that only the longer header has hold 2 in
            // little-endian order.
            EXPECT_EQ(header_hex.substr(16), "02000000");
        }

        const auto stream = decode_coefficient_stream(setters, r.header);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        EXPECT_EQ(stream.image.size(), r.header == 12 ? 1632u : 240u);
    }
}

TEST(zuv_upload, the_image_carries_levels_room_gain_and_crossovers) {
    auto const* fl = basic_speaker::left();
    auto const* fr = basic_speaker::right();
    auto const* sub = basic_speaker::subwoofer();
    struct row {
        const char* what;
        std::vector<speaker const*> speakers;
        double high_pass_hz;
    };
    // Without a subwoofer channel the high-pass moves to 120 although the customisation still says
    // 90. A missing right channel does not have this effect; it only turns into pass-through.
    const std::vector<row> table{
        {"every channel", {fl, fr, sub}, fronts_crossover},
        {"no subwoofer channel: the fronts at 120 Hz", {fl, fr}, 120.0},
        {"no right channel", {fl, sub}, fronts_crossover},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        const auto results = results_for(zuv_multi(), r.speakers);
        const auto stream = decode_coefficient_stream(setters_of(*zuv_multi().upload_commands("Room", nullptr, results)));
        ASSERT_TRUE(stream.ok()) << stream.fault;
        EXPECT_EQ(image_words(stream.image), expected_multi(results, r.high_pass_hz));
    }
}

TEST(zuv_upload, the_single_image_is_the_woofer_alone) {
    auto const* woofer = basic_speaker::zuv_model_speaker();
    const auto results = results_for(zuv_single(), {woofer});
    // The 8 is the header length of this image. The multi-speaker calls above leave it out and use
    // the default.
    const auto stream = decode_coefficient_stream(setters_of(*zuv_single().upload_commands("Room", nullptr, results)), 8);
    ASSERT_TRUE(stream.ok()) << stream.fault;
    auto const& c = results.equalizations.at(profile).at(woofer).at(&basic_sampling_frequency::f48000);
    // The image is one channel at one rate with no crossover biquads: ten biquads of six words,
    // 240 bytes. The 3.0 is what level_of returns for this speaker.
    EXPECT_EQ(image_words(stream.image), words_of(c.biquads, std::pow(10.0, (3.0 + room_gain_db) / 20.0) * c.gain));

    // No channel at all: pass-through carrying the room gain only.
    auto empty = results_for(zuv_single(), {});
    // Having no channel is valid input and does not throw, unlike a channel whose level is
    // missing, as the next test shows.
    const auto pass = decode_coefficient_stream(setters_of(*zuv_single().upload_commands("Room", nullptr, empty)), 8);
    ASSERT_TRUE(pass.ok()) << pass.fault;
    EXPECT_EQ(image_words(pass.image), words_of(std::vector<biquad>(10, biquad{1.0, 0.0, 0.0, 0.0, 0.0}),
                                                std::pow(10.0, room_gain_db / 20.0)));
}

TEST(zuv_upload, incomplete_results_throw_and_return_nothing) {
    auto const* fl = basic_speaker::left();
    auto no_level = results_for(zuv_multi(), {fl});
    // The left channel still has its biquads, so the upload looks up a level that is no longer
    // there.
    no_level.levels.at(profile).speaker_level = {};
    EXPECT_THROW((void)zuv_multi().upload_commands("Room", nullptr, no_level), std::out_of_range);

    auto no_customisation = results_for(zuv_multi(), {fl});
    no_customisation.customizations = {};
    EXPECT_THROW((void)zuv_multi().upload_commands("Room", nullptr, no_customisation), std::out_of_range);

    // Empty arguments lack even the entries for the profile, so they are refused rather than sent
    // as a pass-through image.
    EXPECT_THROW((void)zuv_multi().upload_commands("Room", nullptr, upload_arguments{}), std::out_of_range);

    auto short_channel = results_for(zuv_multi(), {fl});
    // Leaves nine biquads at 48 kHz where the model has ten per channel. The 44.1 kHz results stay
    // complete, so one short rate is enough to reject the upload.
    short_channel.equalizations[profile][fl][&basic_sampling_frequency::f48000].biquads.pop_back();
    // Written out instead of EXPECT_THROW so that the message can be compared. std::out_of_range
    // is not a std::runtime_error, so the error of the earlier cases would not be caught here.
    try {
        (void)zuv_multi().upload_commands("Room", nullptr, short_channel);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

// Both kinds of model send the same setter and getter as the first step of an upload; only the
// message differs.
TEST(zuv_upload, erase_is_one_command) {
    for (auto const* model : {&zuv_multi(), &zuv_single()}) {
        EXPECT_EQ(texts_of(*model->erase_commands()), (std::vector<sent_command>{{"Erasing QOR", "PRGS11;", "PRGS1?;"}}));
    }
}

}  // namespace
}  // namespace qor
