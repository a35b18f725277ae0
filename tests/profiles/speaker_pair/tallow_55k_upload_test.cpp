// The speaker pair's upload, erase and device settings: one coefficient image per speaker under
// its prefix, decoded back from what the engine wrote to the simulated speakers; the erase of
// the connected speaker; the 19 settings and the passcode kept out of the log.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/basic_property_impl.h"
#include "device/command_value_text.h"
#include "device/upload_arguments.h"
#include "foundation/crc32.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "speaker_pair_fixture.h"
#include "support/coefficient_stream.h"
#include "support/log_capture.h"

namespace qor {
namespace {

// Runs during static initialization, so the capture is installed before a test body starts; the
// passcode log test asserts this flag before it trusts the captured records.
const bool capture = test::install_log_capture();

using tallow_55k_detail::t55k_measurement_context_implementation;

tallow_55k const& model() { return tallow_55k::T55K(); }

// Builds a view one character longer than the text, so the terminating NUL counts as part of the
// name: "qor_eq" gives 7 characters. The view owns nothing and points into the caller's string,
// which has to outlive it.
std::string_view with_nul(const char* name) { return std::string_view(name, std::char_traits<char>::length(name) + 1); }

// Makes a 15-biquad channel in which the coefficients move with both the seed and the biquad
// index, so swapped channels or reordered biquads change the encoded words. With seed 0.01, the
// gain is 0.81 and biquad 0 is {1.01, -1.79, 0.81, -1.78, 0.80}; biquad 1 shifts each of these by
// 0.002.
channel_equalization_t equaliser(double seed) {
    channel_equalization_t c;
    c.gain = 0.8 + seed;
    for (int i = 0; i < 15; ++i) {
        const double k = seed + 0.002 * i;
        c.biquads.push_back({1.0 + k, -1.8 + k, 0.82 - k, -1.79 + k, 0.81 - k});
    }
    return c;
}

// Files one channel under Profile 1 and 48 kHz, creating the outer map entries as needed. An entry
// already present for the speaker is replaced, which the mismatch test uses to swap in a shorter
// right channel.
void put(upload_arguments& a, speaker const* s, channel_equalization_t const& eq) {
    a.equalizations[&basic_speaker_profile::profile1][s].insert_or_assign(&basic_sampling_frequency::f48000, eq);
}

// The two sides get different seeds, so their images and check values differ and a mix-up of left
// and right cannot pass unnoticed.
upload_arguments pair_results() {
    upload_arguments a;
    put(a, basic_speaker::t55k_left(), equaliser(0.01));
    put(a, basic_speaker::t55k_right(), equaliser(0.03));
    a.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
    return a;
}

// Reads the image as consecutive little-endian 32-bit words. The bound at + 4 drops an incomplete
// tail of one to three bytes, so the tests check the byte size separately: 300 bytes give 75
// words, five for each of 15 biquads.
std::vector<std::int32_t> words_of_image(std::vector<std::uint8_t> const& image) {
    std::vector<std::int32_t> words;
    for (std::size_t at = 0; at + 4 <= image.size(); at += 4) {
        words.push_back(static_cast<std::int32_t>(test::le32_at(image, at)));
    }
    return words;
}

// Expected words come from the library's own encoder, so comparing against them checks how the
// image is split, framed and sent rather than the number format itself. Literal words are checked
// in the pass-through test below.
std::vector<std::int32_t> imxrt_words(channel_equalization_t const& eq) {
    return coefficient_encoder::imxrt().encode(eq, 1.0);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool starts_with(std::string const& text, std::string_view head) { return text.rfind(head, 0) == 0; }

class tallow_55k_upload : public test::speaker_pair_fixture {};

// Each side takes six setters in a row: erase, header block, three data blocks and finish. The
// left side is complete before the right one starts. The texts are checked first on the built
// generator, then the same generator is run and the images are rebuilt from what was really
// written.
TEST_F(tallow_55k_upload, a_pair_gets_the_left_image_then_the_right_each_under_its_prefix) {
    open(true);
    const upload_arguments results = pair_results();
    t55k_measurement_context_implementation context(5, true);
    auto g = model().upload_commands("Den", &context, results);
    const auto setters = test::setters_of(*g);
    ASSERT_EQ(setters.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(starts_with(setters[i], i < 6 ? "lPRG" : "rPRG")) << setters[i];
    }
    EXPECT_EQ(setters[0], "lPRGS11;");
    // Offset 0 and length 0x0C: the header fills the first 12 bytes of the stream, so the
    // coefficient data starts at offset 12.
    EXPECT_TRUE(starts_with(setters[1], "lPRGB1" "00000000" "000C")) << "the header block right after the erase";
    EXPECT_EQ(setters[6], "rPRGS11;");
    EXPECT_TRUE(starts_with(setters[7], "rPRGB1" "00000000" "000C"));
    // Each offset is the previous offset plus its length: 12 + 128 = 140 (0x8C), and 140 + 128 =
    // 268 (0x10C). The last block carries the remaining 44 bytes (0x2C), since 128 + 128 + 44 =
    // 300.
    for (auto const& [i, offset, length] : std::vector<std::tuple<std::size_t, const char*, const char*>>{
             {2, "0000000C", "0080"}, {3, "0000008C", "0080"}, {4, "0000010C", "002C"}}) {
        EXPECT_TRUE(starts_with(setters[i], fmt::format("lPRGB1{}{}", offset, length))) << setters[i];
    }

    ASSERT_TRUE(run(g.get()));
    for (auto const& [prefix, s] : std::vector<std::pair<const char*, speaker const*>>{
             {"l", basic_speaker::t55k_left()}, {"r", basic_speaker::t55k_right()}}) {
        SCOPED_TRACE(prefix);
        // Both sides share one list of written commands, so the prefix selects which image is put
        // back together. The 12 is the header size, which separates the header from the 300 image
        // bytes.
        const auto stream = test::decode_coefficient_stream(written, 12, "1", prefix);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        // One header block plus the three data blocks; the erase and the finish are not counted.
        EXPECT_EQ(stream.blocks, 4u);
        ASSERT_EQ(stream.image.size(), 300u);
        const auto& eq = results.equalizations.at(&basic_speaker_profile::profile1).at(s).at(
            &basic_sampling_frequency::f48000);
        EXPECT_EQ(words_of_image(stream.image), imxrt_words(eq));
        // The check value covers the image bytes alone, without the header, because the header
        // itself carries that value in its first word.
        const std::uint32_t check = crc32_uint8(stream.image.data(), stream.image.size());
        EXPECT_EQ(test::le32_at(stream.header, 0), check);
        // The length counts header and image together, 12 + 300 = 312. The finish command repeats
        // it in hexadecimal as 00000138, followed by the same check value.
        EXPECT_EQ(test::le32_at(stream.header, 4), 312u);
        EXPECT_EQ(test::le32_at(stream.header, 8), 2u);
        EXPECT_EQ(stream.finish, fmt::format("{}PRGF1100000138{:08X};", prefix, check));
    }
    EXPECT_NE(test::decode_coefficient_stream(written, 12, "1", "l").finish,
              test::decode_coefficient_stream(written, 12, "1", "r").finish)
        << "each side finishes with its own check value";
    EXPECT_FALSE(was_written("PRGS11;")) << "nothing unprefixed";
}

// With a context built for one speaker, the coefficients are looked up under t55k rather than the
// left or right speaker, and the same six-command sequence goes out once without a prefix.
TEST_F(tallow_55k_upload, a_single_speaker_gets_one_unprefixed_image) {
    open(false);
    upload_arguments results;
    put(results, basic_speaker::t55k(), equaliser(0.02));
    t55k_measurement_context_implementation context(5, false);
    auto g = model().upload_commands("Den", &context, results);
    const auto setters = test::setters_of(*g);
    ASSERT_EQ(setters.size(), 6u);
    EXPECT_EQ(setters.front(), "PRGS11;");
    ASSERT_TRUE(run(g.get()));
    const auto stream = test::decode_coefficient_stream(written, 12, "1", "");
    ASSERT_TRUE(stream.ok()) << stream.fault;
    EXPECT_EQ(words_of_image(stream.image), imxrt_words(equaliser(0.02)));
    EXPECT_TRUE(starts_with(stream.finish, "PRGF1100000138"));
}

// Only the left channel is supplied, yet the pair still gets a complete right image instead of a
// skipped side. No device is needed: the stream is decoded straight from the texts of the
// generator.
TEST(tallow_55k_upload_texts, a_missing_right_channel_is_uploaded_as_pass_through) {
    upload_arguments results;
    put(results, basic_speaker::t55k_left(), equaliser(0.01));
    t55k_measurement_context_implementation context(5, true);
    auto g = model().upload_commands("Den", &context, results);
    const auto right = test::decode_coefficient_stream(test::setters_of(*g), 12, "1", "r");
    ASSERT_TRUE(right.ok()) << right.fault;
    const auto words = words_of_image(right.image);
    ASSERT_EQ(words.size(), 75u);
    for (std::size_t b = 0; b < 15; ++b) {
        // Biquad b occupies words 5b to 5b + 4, so biquad 2 is words 10 to 14. The first
        // coefficient is 536870912, which is 2 to the power 29 and stands for 1.0, and the other
        // four are zero, so the output equals the input.
        EXPECT_EQ(std::vector<std::int32_t>(words.begin() + 5 * b, words.begin() + 5 * b + 5),
                  (std::vector<std::int32_t>{536870912, 0, 0, 0, 0}))
            << "biquad " << b;
    }
}

// The left channel is valid and only the right one is cut to 14 biquads. The error has to come out
// of upload_commands itself, before a generator exists, so a left image can never be sent without
// its partner.
TEST(tallow_55k_upload_texts, a_channel_of_another_biquad_count_stops_the_build_even_on_the_right) {
    upload_arguments results = pair_results();
    auto short_eq = equaliser(0.03);
    short_eq.biquads.pop_back();
    put(results, basic_speaker::t55k_right(), short_eq);
    t55k_measurement_context_implementation context(5, true);
    // A try block rather than EXPECT_THROW, because the message text is part of what is checked.
    try {
        auto g = model().upload_commands("Den", &context, results);
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

// The erase goes only to the speaker that holds the connection. After the run, the unprefixed
// value has changed from 0 to 1 while the values under l and r are still 0.
TEST_F(tallow_55k_upload, the_erase_is_one_unprefixed_command_for_the_connected_speaker) {
    open(true, {{"PRGS1", "0"}});
    auto g = model().erase_commands();
    EXPECT_EQ(test::texts_of(*g), (std::vector<test::sent_command>{{"Erasing QOR", "PRGS11;", "PRGS1?;"}}));
    ASSERT_TRUE(run(g.get()));
    EXPECT_EQ(value("PRGS1"), "1");
    EXPECT_EQ(value("lPRGS1"), "0");
    EXPECT_EQ(value("rPRGS1"), "0");
}

// ---- properties

struct property_row {
    const char* name;
    // Null marks a property that has no device query; its value is then read without running a
    // command.
    const char* code;
};

// The comparison is by position, so the order of the names matters as much as their spelling. The
// name qor_eq is listed twice, at positions 0 and 5, and both entries have to stay for the count
// of 19.
TEST(tallow_55k_properties, nineteen_names_with_their_terminators_each_over_its_code) {
    const std::vector<property_row> rows{
        {"qor_eq", "QOREN"},
        {"qor_val", "QORVAL"},
        {"supports_qor_mobile", nullptr},
        {"firmware_version", "IDS"},
        {"master_volume", "VOL"},
        {"qor_eq", "QOREN"},
        {"tone_sweep_state", "TSS"},
        {"tone_sweep_frequency", "TSF"},
        {"listening_mode", "LMD"},
        {"low_pass_state", "LPS"},
        {"low_pass_frequency", "LPF"},
        {"low_pass_order", "LPO"},
        {"phase", "PHA"},
        {"polarity", "POL"},
        {"lowbass", "LBS"},
        {"friendly_name", "IDF"},
        {"passcode", "SPC"},
        {"factory_defaults", "FAC"},
        {"programmed_serial_number", "IDN"},
    };
    const auto names = model().property_names();
    ASSERT_EQ(names.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(names[i], with_nul(rows[i].name));
        auto p = model().lookup_property(names[i]);
        ASSERT_NE(p, nullptr);
        // The first object is still held by p, so its address cannot be reused and differing
        // pointers prove two separate objects.
        EXPECT_NE(p, model().lookup_property(names[i])) << "a new object per lookup";
        // Here the name is a plain character pointer, whose length stops before the NUL, so the
        // lookup gets a shorter key and finds nothing.
        EXPECT_EQ(model().lookup_property(rows[i].name), nullptr) << "a name without its terminator";
        auto check = p->check_value();
        if (rows[i].code == nullptr) {
            EXPECT_EQ(std::get<bool>(p->get_value()), false);
            continue;
        }
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->pop()->getter().text, fmt::format("{}?;", rows[i].code));
    }
    // The sizes include the terminator: 6 + 1 for qor_eq and 24 + 1 for programmed_serial_number.
    EXPECT_EQ(names[0].size(), 7u);
    EXPECT_EQ(names[18].size(), 25u);
    EXPECT_EQ(model().lookup_property(with_nul("check_passcode")), nullptr);
}

// A null generator from set_value is how a property says it cannot be written. Names and serial
// numbers lose separators and control characters but are still sent. Without that, the semicolon
// in "Den;FAC1" would end the name early and FAC1 would reach the device as a command of its own.
TEST(tallow_55k_properties, qor_val_is_read_only_and_names_are_stripped_of_separators) {
    EXPECT_EQ(model().lookup_property(with_nul("qor_val"))->set_value(true), nullptr);
    auto name = model().lookup_property(with_nul("friendly_name"))->set_value(std::string("Den;FAC1\r?"));
    EXPECT_EQ(test::setters_of(*name), (std::vector<std::string>{"IDFDenFAC1;"}));
    auto serial = model().lookup_property(with_nul("programmed_serial_number"))->set_value(std::string("A1;B\x01"));
    EXPECT_EQ(test::setters_of(*serial), (std::vector<std::string>{"IDNA1B;"}));
}

class tallow_55k_passcode : public test::speaker_pair_fixture {};

// Unlike a name, a passcode is not stripped: turning "12;4" into "124" would silently set a
// different passcode. The exception leaves set_value before a generator exists, so the device
// keeps its 0000.
TEST_F(tallow_55k_passcode, an_unsafe_passcode_is_refused_before_anything_is_sent) {
    open(false);
    for (const char* unsafe : {"12;4", "12?4", "1\n2", "1\r2", "1\x01"}) {
        SCOPED_TRACE(unsafe);
        EXPECT_THROW(model().lookup_property(with_nul("passcode"))->set_value(std::string(unsafe)),
                     command_value_refused);
    }
    // The explicit length of 4 is needed because the string would otherwise end at the NUL and
    // become a plain "12". The literal is split because \04 written together would be read as a
    // single octal escape.
    EXPECT_THROW(model().lookup_property(with_nul("passcode"))->set_value(std::string("12\0" "4", 4)),
                 command_value_refused);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(value("SPC"), "0000");
}

// Covers both directions with different values: 4821 arrives in a reply and 7390 leaves in a
// setter. Masking may touch the log only, so the test also checks that the property and the device
// hold the real values.
TEST_F(tallow_55k_passcode, reading_and_writing_the_passcode_leaves_it_out_of_the_log) {
    ASSERT_TRUE(capture);
    open(false, {{"SPC", "4821"}});
    // Drops the records made while opening, so the checks below see only the passcode exchange.
    test::clear_captured_log();
    auto read = model().lookup_property(with_nul("passcode"));
    auto check = read->check_value();
    ASSERT_TRUE(run(check.get()));
    EXPECT_EQ(std::get<std::string>(read->get_value()), "4821");
    auto writer = model().lookup_property(with_nul("passcode"));
    auto write = writer->set_value(std::string("7390"));
    ASSERT_TRUE(run(write.get()));
    EXPECT_EQ(value("SPC"), "7390");
    EXPECT_TRUE(was_written("SPC7390;")) << "the device itself gets the value";
    const auto log = test::captured_log();
    // Without this guard, an empty log would let the loop below pass without checking a single
    // record.
    ASSERT_FALSE(log.empty()) << "the engine logged the exchange";
    for (auto const& record : log) {
        EXPECT_EQ(record.find("4821"), std::string::npos) << record;
        EXPECT_EQ(record.find("7390"), std::string::npos) << record;
    }
    EXPECT_TRUE(test::log_contains("SPC***")) << "the records are there, masked";
}

}  // namespace
}  // namespace qor
