// Upload of one zone and erase of every zone of the multi-zone family: the commands built, and
// the same commands run by the real command engine against the simulated four-zone amplifier.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection_helper.h"
#include "device/upload_arguments.h"
#include "support/profiles/command_texts.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "rzm_device_fixture.h"
#include "support/coefficient_stream.h"

namespace qor {
namespace {

using rzm_internal::measurement_context_implementation;
using test::sent_command;
using test::setters_of;
using test::texts_of;

// Both conversions throw on a mismatch: at() for a bad index, the cast for a model of another
// type.
rzm const& model(std::size_t i) { return dynamic_cast<rzm const&>(*rzm::models().at(i)); }
rzm const& four_zone() { return model(0); }

// These pointers are the keys of the maps in the upload arguments, so the arguments and the
// expectations must name the same objects, not equal ones.
speaker_profile const* P1() { return &basic_speaker_profile::profile1; }
speaker const* L() { return basic_speaker::left_speaker(); }
speaker const* R() { return basic_speaker::right_speaker(); }
speaker const* S() { return basic_speaker::subwoofer(); }

// A channel of `count` distinct biquads, so that a channel written in the wrong place shows.
channel_equalization_t channel(double seed, std::size_t count = 10, double gain = 1.0) {
    channel_equalization_t c;
    c.gain = gain;
    for (std::size_t i = 0; i < count; ++i) {
        // With seed 0.01 the first biquad is {0.91, -1.59, 0.69, -1.49, 0.59} and the next uses k
        // = 0.02. Single biquads of two channels can coincide, as that one does with the first of
        // seed 0.02, but the whole sequences differ, and those are what the tests compare.
        const double k = seed + 0.01 * static_cast<double>(i);
        c.biquads.push_back({0.9 + k, -1.6 + k, 0.7 - k, -1.5 + k, 0.6 - k});
    }
    return c;
}

// The defaults are picked for their rounding: 3.26 and 3.24 lie on either side of 3.25, the
// midpoint between 3.0 and 3.5. The room gain bears on the subwoofer: its -10.0 is expected as
// -12.0 with the default gain and as -10.0 with none.
struct upload_case {
    double left = 3.26;
    double right = 3.24;
    double sub = -10.0;
    double room_gain = -4.0;
    speaker_info_t::order_t fronts_high_pass = speaker_info_t::small;
    channel_equalization_t sub_channel = channel(0.03);
};

// Builds a complete set of arguments under one profile, varied through the case. The levels, the
// customization and the equalizations are all keyed by that profile, and each speaker gets its
// coefficients at 48 kHz alone.
upload_arguments arguments(upload_case const& u = {}) {
    upload_arguments a;
    a.profile_enables.insert({P1(), true});
    customization_info c;
    // The crossover stays 80 whichever high-pass order is chosen, so the full-range test shows
    // that the order alone turns the sent value into 0.
    c.speaker_combination_infos.insert({basic_speaker_combination::fronts(), {80, u.fronts_high_pass}});
    c.room_curve.room_gain_level = u.room_gain;
    a.customizations.insert({P1(), c});
    levels_t levels;
    for (auto const& [spkr, db] : {std::pair{L(), u.left}, std::pair{R(), u.right}, std::pair{S(), u.sub}}) {
        reference_level_t level;
        level.db_offset = db;
        levels.speaker_level.insert({spkr, level});
    }
    a.levels.insert({P1(), levels});
    calculations::rate_equalizations rates;
    for (auto const& [spkr, ch] : {std::pair{L(), channel(0.01)}, std::pair{R(), channel(0.02)},
                                   std::pair{S(), u.sub_channel}}) {
        dictionary<sampling_frequency const*, channel_equalization_t> by_rate;
        by_rate.insert({&basic_sampling_frequency::f48000, ch});
        rates.insert({spkr, by_rate});
    }
    a.equalizations.insert({P1(), rates});
    return a;
}

// The index counts from zero while the commands count from one: measuring(3) yields texts for zone
// 4, such as PRGS41.
measurement_context_implementation measuring(std::size_t zone_index) {
    measurement_context_implementation c(false);
    c.measured_zone_index = zone_index;
    return c;
}

// The start is a byte offset but the count is in 32-bit little-endian words: from 240 with 60
// words it reads bytes 240 to 479.
std::vector<std::uint32_t> words_of(std::vector<std::uint8_t> const& image, std::size_t from, std::size_t count) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(test::le32_at(image, from + 4 * i));
    return out;
}

// The encoder yields signed words. They are cast to unsigned so that they compare bit for bit with
// the words read back from the image.
std::vector<std::uint32_t> blackfin_words(channel_equalization_t const& c) {
    std::vector<std::uint32_t> out;
    for (const std::int32_t w : coefficient_encoder::blackfin().encode(c, 1.0)) out.push_back(static_cast<std::uint32_t>(w));
    return out;
}

TEST(rzm_upload, zone_four_in_the_order_of_the_sequence) {
    const auto context = measuring(3);
    auto g = four_zone().upload_commands("Den", &context, arguments());
    ASSERT_NE(g, nullptr);
    const auto sent = texts_of(*g);
    // The 17 commands are one erase, seven blocks, one closing command, the crossover, three
    // levels, and four that finish the upload.
    ASSERT_EQ(sent.size(), 17U);
    EXPECT_EQ(sent[0], (sent_command{"Erasing old coefficients...", "PRGS41;", "PRGS4?;"}));
    // After the zone digit come eight hexadecimal digits of offset and four of length. This first
    // block has offset 0 and length 0C, which is 12 bytes.
    EXPECT_EQ(sent[1].setter.rfind("PRGB400000000000C", 0), 0U) << sent[1].setter;
    EXPECT_EQ(sent[2].setter.rfind("PRGB40000000C0080", 0), 0U) << sent[2].setter;
    // Position 13 is where the length starts: five characters of command and zone, then eight of
    // offset. These four blocks are full ones of 0x80, or 128 bytes, like the one before them.
    for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(sent[i].setter.substr(13, 4), "0080") << sent[i].setter;
    // Five full blocks after the first 12 bytes end at 12 + 5 * 128 = 652, or 0x28C. The remaining
    // 0x50, or 80 bytes, bring the data to 720.
    EXPECT_EQ(sent[7].setter.rfind("PRGB40000028C0050", 0), 0U) << sent[7].setter;
    // The closing command carries the total length, 0x2DC or 732, which is the 12 leading bytes
    // plus 720 of coefficients.
    EXPECT_EQ(sent[8].setter.rfind("PRGF41000002DC", 0), 0U) << sent[8].setter;
    // Eight more characters and the semicolon follow the length. Just their number is checked
    // here; the decoding below reads the stream itself.
    EXPECT_EQ(sent[8].setter.size(), std::string("PRGF41000002DC").size() + 8 + 1);
    const std::vector<sent_command> tail{
        {"Setting the crossover to 80 Hz", "Z4XOV80;", "Z4XOV?;"},
        {"Setting the level for the Left to 3.5 dB", "Z4SLO33.5;", "Z4SLO3?;"},
        {"Setting the level for the Right to 3.0 dB", "Z4SLO23.0;", "Z4SLO2?;"},
        {"Setting the level for the Subwoofer to -12.0 dB", "Z4SLO0-12.0;", "Z4SLO0?;"},
    };
    EXPECT_EQ(std::vector<sent_command>(sent.begin() + 9, sent.begin() + 13), tail);
    EXPECT_EQ(sent[13].getter, "Z4QORUPL?;");
    EXPECT_EQ(sent[14], (sent_command{"Setting the QOR name to Den", "Z4QORNAMDen;", "Z4QORNAM?;"}));
    EXPECT_EQ(sent[15], (sent_command{"Check if QOR has been uploaded", "Z4POW1;", "Z4POW?;"}));
    EXPECT_EQ(sent[16], (sent_command{"Enabling QOR for zone 4", "Z4QOREN1;", "Z4QOREN?;"}));

    // The image read back from the texts: left, right and subwoofer in the blackfin words.
    const auto stream = test::decode_coefficient_stream(setters_of(*g), 12, "4");
    ASSERT_TRUE(stream.ok()) << stream.fault;
    ASSERT_EQ(stream.image.size(), 720U);
    const auto a = arguments();
    for (auto const& [i, spkr] : {std::pair{0, L()}, std::pair{1, R()}, std::pair{2, S()}}) {
        auto const& ch = a.equalizations.at(P1()).at(spkr).at(&basic_sampling_frequency::f48000);
        // Each channel fills 60 words of four bytes, so the channels start at bytes 0, 240 and
        // 480.
        EXPECT_EQ(words_of(stream.image, 240 * static_cast<std::size_t>(i), 60), blackfin_words(ch)) << i;
    }
}

TEST(rzm_upload, levels_are_clamped_and_sent_in_half_decibels) {
    struct row {
        double db;
        const char* left;
    };
    const auto context = measuring(3);
    for (const row r : {row{3.26, "3.5"}, row{3.24, "3.0"}, row{0.25, "0.5"}, row{-0.25, "-0.5"}, row{20.0, "12.0"},
                        row{-13.0, "-12.0"}}) {
        upload_case u;
        u.left = r.db;
        auto g = four_zone().upload_commands("Den", &context, arguments(u));
        // Position 10 is the left level: the erase, seven blocks, the closing command and the
        // crossover take 0 to 9.
        EXPECT_EQ(setters_of(*g).at(10), fmt::format("Z4SLO3{};", r.left)) << r.db;
    }
    upload_case no_room_gain;
    no_room_gain.room_gain = 0.0;
    auto g = four_zone().upload_commands("Den", &context, arguments(no_room_gain));
    // Position 12 is the subwoofer's level, which stays at its own -10.0 once the room gain is
    // zero.
    EXPECT_EQ(setters_of(*g).at(12), "Z4SLO0-10.0;");
}

TEST(rzm_upload, full_range_fronts_send_a_crossover_of_zero) {
    const auto context = measuring(3);
    upload_case u;
    // The arguments still hold a crossover of 80, so the 0 expected below comes from the fronts
    // being flat.
    u.fronts_high_pass = speaker_info_t::flat;
    auto g = four_zone().upload_commands("Den", &context, arguments(u));
    EXPECT_EQ(texts_of(*g).at(9), (sent_command{"Setting the crossover to 0 Hz", "Z4XOV0;", "Z4XOV?;"}));
}

TEST(rzm_upload, a_gain_above_one_and_a_half_is_written_as_one_and_a_half) {
    const auto context = measuring(3);
    upload_case u;
    u.sub_channel = channel(0.03, 10, 2.0);
    auto g = four_zone().upload_commands("Den", &context, arguments(u));
    const auto stream = test::decode_coefficient_stream(setters_of(*g), 12, "4");
    ASSERT_TRUE(stream.ok()) << stream.fault;
    // The channel was given a gain of 2.0, yet its words must equal those encoded with 1.5. Byte
    // 480 is where the third channel, the subwoofer, begins.
    EXPECT_EQ(words_of(stream.image, 480, 60), blackfin_words(channel(0.03, 10, 1.5)));
}

// Each step has a single cause: too many biquads for the channel, then a zone index past the last
// one, then no customization for the profile. The exception must come while the commands are being
// built, before there is a group to run.
TEST(rzm_upload, faults_stop_the_build) {
    upload_case fifteen;
    fifteen.sub_channel = channel(0.03, 15);
    auto context = measuring(3);
    try {
        (void)four_zone().upload_commands("Den", &context, arguments(fifteen));
        // Reached only if the call returns, since without it a build that succeeded would pass
        // unnoticed.
        ADD_FAILURE() << "a 15-biquad channel was accepted";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
    // Valid indices for the four-zone model are 0 to 3, so 4 is the first one outside.
    context.measured_zone_index = 4;
    EXPECT_THROW((void)four_zone().upload_commands("Den", &context, arguments()), std::out_of_range);
    // The context still has the bad index here, so both this lookup and the zone lookup can raise
    // the expected exception type.
    auto no_customization = arguments();
    no_customization.customizations = {};
    EXPECT_THROW((void)four_zone().upload_commands("Den", &context, no_customization), std::out_of_range);
}

TEST(rzm_upload, erase_wipes_every_zone_under_exclusive_control) {
    struct row {
        std::size_t model;
        std::size_t commands;
    };
    // Each zone takes three commands, acquire, erase and release, so four zones give 12 and eight
    // give 24.
    for (const row r : {row{0, 12}, row{1, 24}, row{2, 12}, row{3, 24}}) {
        auto g = model(r.model).erase_commands();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g).size(), r.commands) << r.model;
    }
    auto g = model(1).erase_commands();
    const auto sent = texts_of(*g);
    // The last three commands belong to the highest zone, which shows the order within a zone and
    // that the eighth is reached.
    EXPECT_EQ(std::vector<sent_command>(sent.end() - 3, sent.end()),
              (std::vector<sent_command>{{"Acquiring exclusive control...", "CTRL81;", "CTRL8?;"},
                                         {"Erasing coefficients for zone 8", "PRGS81;", "PRGS8?;"},
                                         {"Releasing exclusive control...", "CTRL80;", "CTRL8?;"}}));
    // The erase must neither switch a zone's power nor touch its enabling, both of which the
    // upload does.
    for (auto const& c : sent) {
        EXPECT_EQ(c.setter.find("POW"), std::string::npos) << c.setter;
        EXPECT_EQ(c.setter.find("QOREN"), std::string::npos) << c.setter;
    }
}

// Adds nothing to the fixture; the separate name groups the tests that run the commands instead of
// just reading their texts.
class rzm_upload_on_the_device : public test::rzm_device_fixture {};

// The upload keys of every zone; the family's test device leaves them out.
nlohmann::json upload_keys() {
    nlohmann::json keys = nlohmann::json::object();
    for (int n = 1; n <= test::four_zones; ++n) {
        // The codes that carry a selector keep it in the key: the closing command is stored under
        // PRGF21 for zone 2, and the left level under Z2SLO3.
        for (const char* code : {"PRGS{}", "PRGB{}", "PRGF{}1", "Z{}XOV", "Z{}SLO3", "Z{}SLO2", "Z{}SLO0",
                                 "Z{}QORUPL", "Z{}QORNAM", "Z{}QOREN"}) {
            // The format string comes from a loop variable, so it cannot be checked at compile
            // time and needs fmt::runtime. Starting every key at "0" makes a write to the wrong
            // zone visible.
            keys[fmt::format(fmt::runtime(code), n)] = "0";
        }
    }
    return keys;
}

TEST_F(rzm_upload_on_the_device, an_upload_to_zone_two_lands_under_zone_two_keys) {
    open(upload_keys());
    const auto context = measuring(1);
    auto g = four_zone().upload_commands("Den", &context, arguments());
    // If the run fails, the message shows the last text sent, which is where the sequence stopped.
    ASSERT_TRUE(run(g.get())) << (connection->sent.empty() ? "" : connection->sent.back());
    const auto stream = test::decode_coefficient_stream(connection->sent, 12, "2");
    ASSERT_TRUE(stream.ok()) << stream.fault;
    EXPECT_EQ(stream.image.size(), 720U);
    EXPECT_EQ(value("PRGS2"), "1");
    // Every block is written to the same key, so what remains there is the last one.
    EXPECT_EQ(value("PRGB2"), stream.last_block);
    EXPECT_EQ(value("Z2XOV"), "80");
    EXPECT_EQ(value("Z2SLO3"), "3.5");
    EXPECT_EQ(value("Z2SLO0"), "-12.0");
    EXPECT_EQ(value("Z2QORNAM"), "Den");
    EXPECT_EQ(value("Z2POW"), "1");
    EXPECT_EQ(value("Z2QOREN"), "1");
    // A sample of the other zones' keys must still hold the starting "0", showing that nothing
    // spilled over.
    for (const char* other : {"PRGS1", "PRGS3", "PRGS4", "Z1XOV", "Z4SLO3"}) EXPECT_EQ(value(other), "0") << other;
    // The zone is given its restart time on the engine's clock.
    EXPECT_EQ(clock->sleeps(), (std::vector<std::chrono::milliseconds>{std::chrono::seconds(3)}));
}

TEST_F(rzm_upload_on_the_device, the_erase_reaches_every_zone) {
    open(upload_keys());
    auto g = four_zone().erase_commands();
    ASSERT_TRUE(run(g.get()));
    for (int n = 1; n <= test::four_zones; ++n) {
        EXPECT_EQ(value(fmt::format("PRGS{}", n)), "1") << n;
        // Control must be back at "0" for each zone, although erasing required taking it.
        EXPECT_EQ(value(fmt::format("CTRL{}", n)), "0") << n;
    }
    std::vector<std::string> erased;
    // Entries have the form key:old>new. Keeping those for PRGS leaves out the control changes and
    // shows that each zone was erased once, in ascending order.
    for (auto const& s : device->on_sets) {
        if (s.rfind("PRGS", 0) == 0) erased.push_back(s);
    }
    EXPECT_EQ(erased, (std::vector<std::string>{"PRGS1:0>1", "PRGS2:0>1", "PRGS3:0>1", "PRGS4:0>1"}));
}

}  // namespace
}  // namespace qor
