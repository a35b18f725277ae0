// The earlier receivers' filter upload: the block stream read back word by word, its check
// values, and the settings that follow it, for the model kinds that differ.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "device/basic_command.h"
#include "device/upload_arguments.h"
#include "support/profiles/gn2_models.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"
#include "profiles/earlier_receivers/vhk_gn2_upload.h"
#include "support/block_word_stream.h"

namespace {

using namespace qor;
using qor::test::decode_block_word_stream;
using qor::test::gn2_of_type;
using qor::gn2_priv::vhk_measurement_context;
using texts = std::vector<std::string>;

// The largest signed 32-bit value, 2^31 - 1, which stands for 1.0 after scaling.
constexpr double full_scale = 2147483647.0;

// A correction with unit biquads on every channel of every profile, enabled and named.
upload_arguments flat_correction(vhk_gn2_base const& model) {
    // The maps are filled through operator[], which creates the entries on the way. A test then
    // replaces just the channel it is about.
    upload_arguments a;
    auto const& caps = model.capabilities();
    for (auto const* p : caps.profiles) {
        a.profile_enables[p] = true;
        a.profile_names[p] = std::string(p->name());
        a.customizations[p] = customization_info{};
        a.levels[p].reference_level = {75.0, 0.0};
        for (auto const* x : caps.speakers) {
            for (auto const* f : caps.sampling_frequencies) {
                // Eight biquads of five words make the 40 words a channel takes in the stream. The
                // default biquad passes the signal unchanged.
                a.equalizations[p][x][f] = channel_equalization_t{1.0, std::vector<biquad>(8)};
            }
        }
    }
    return a;
}

// The texts serve the checks on the stream, and the commands the checks on how replies are judged.
struct sent_upload {
    texts requests;  // setter and getter texts in order
    // Plain pointers into what the generator hands out, which is why the generator is kept in the
    // same struct.
    std::vector<command*> commands;
    std::unique_ptr<command_generator> generator;
};

// Collects the upload without a device. A command's setter comes before its getter and empty texts
// are left out, so neighbours in the list are neighbours on the line. Errors from building the
// upload pass through to the caller.
sent_upload upload(vhk_gn2_base const& model, upload_arguments const& a, vhk_measurement_context const& context) {
    sent_upload out;
    out.generator = model.upload_commands("Den", &context, a);
    out.generator->restart();
    while (out.generator->hasMore()) {
        command* c = out.generator->pop();
        out.commands.push_back(c);
        if (!c->setter().text.empty()) out.requests.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.requests.emplace_back(c->getter().text);
    }
    return out;
}

std::size_t count_prefix(texts const& t, std::string_view prefix) {
    std::size_t n = 0;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test that adds 0 or 1.
    for (auto const& s : t) n += s.rfind(prefix, 0) == 0;
    return n;
}

bool has(texts const& t, std::string_view text) { return std::find(t.begin(), t.end(), text) != t.end(); }

// Gives the first command with exactly this setter, or null when there is none, so callers check
// the result.
command* by_setter(sent_upload const& u, std::string_view setter) {
    for (command* c : u.commands) {
        if (c->setter().text == setter) return c;
    }
    return nullptr;
}

// The step through the signed type is needed: converting a negative double straight to unsigned is
// undefined. Minus a quarter of full scale rounds to -536870912 and becomes 0xE0000000.
std::uint32_t word(double scaled) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::round(scaled))); }

// The five words of one biquad as the device takes them, written from the format itself.
std::vector<std::uint32_t> expected_words(biquad const& b) {
    // Numerators are scaled by a quarter and so reach just under 4; denominators are scaled by a
    // half and also change sign. A b0 of 1.0 gives 0x20000000, an a1 of -1.5 gives 0x5FFFFFFF.
    // Written out here instead of calling the encoder, so that an error there cannot hide.
    return {word(b.b0 * 0.25 * full_scale), word(b.b1 * 0.25 * full_scale), word(b.b2 * 0.25 * full_scale),
            word(-b.a1 * 0.5 * full_scale), word(-b.a2 * 0.5 * full_scale)};
}

// A sound bar gets the filter stream and its closing commands, but none of the settings the other
// models receive.
TEST(vhk_gn2_upload, a_sound_bar_sends_one_block_per_profile_and_no_settings) {
    const auto& model = gn2_of_type(4);
    const vhk_measurement_context context(4);
    const auto sent = upload(model, flat_correction(model), context);
    const auto stream = decode_block_word_stream(sent.requests);
    ASSERT_TRUE(stream.ok()) << stream.fault;
    const std::size_t profiles = model.capabilities().profiles.size();
    ASSERT_EQ(stream.profiles.size(), profiles);
    EXPECT_EQ(count_prefix(sent.requests, "QORBWR0"), profiles);
    ASSERT_FALSE(sent.requests.empty());
    EXPECT_EQ(texts(sent.requests.begin(), sent.requests.begin() + 4),
              (texts{"QORREQ1;", "QORREQ?;", "QORVAL0;", "QORVAL?;"}));
    // 01F2 is 498 in hexadecimal, the first word that is checked for every profile below.
    EXPECT_EQ(sent.requests.at(4).substr(0, 42), "QORBLK0000000001F2F51F00000000000000000000");
    std::vector<std::uint32_t> headers;
    // Fifteen headers stand for 32 words each and carry their starting offset: 0, 32, up to 448.
    // The last header has the offset 480, which is 15 × 32, the full number of data words.
    for (std::uint32_t g = 0; g < 15; ++g) headers.push_back(0xF51F0000u | (g * 32));
    headers.push_back(0xF50101E0u);
    for (auto const& p : stream.profiles) {
        EXPECT_EQ(p.first_word, 498u);
        EXPECT_EQ(p.headers, headers);
        EXPECT_EQ(p.data.size(), 480u);
    }
    for (const char* code : {"QORBAS", "QORH1S", "QORPNM", "QORSES", "QORXOS", "QORSLS", "QORCLS", "QORUPL", "QORNAM"}) {
        EXPECT_EQ(count_prefix(sent.requests, code), 0u) << code;
    }
    // The closing commands undo the opening ones in reverse order: QORVAL goes back to 1 before
    // the correction mode is left.
    const texts tail(sent.requests.end() - 5, sent.requests.end());
    EXPECT_EQ(tail, (texts{"QORENS991;", "QORVAL1;", "QORVAL?;", "QORREQ0;", "QORREQ?;"}));
}

// Four profiles of five blocks make 20 blocks. Each is sent in 32 commands of 32 words, hence 640
// addresses.
TEST(vhk_gn2_upload, a_four_profile_receiver_checks_each_of_its_twenty_blocks_before_and_after_writing) {
    const auto& model = gn2_of_type(1);
    const vhk_measurement_context context(1);
    const auto sent = upload(model, flat_correction(model), context);
    const auto stream = decode_block_word_stream(sent.requests);
    ASSERT_TRUE(stream.ok()) << stream.fault;
    ASSERT_EQ(stream.profiles.size(), 4u);
    ASSERT_EQ(stream.checks.size(), 20u);
    ASSERT_EQ(stream.addresses.size(), 640u);
    for (std::size_t k = 0; k < stream.addresses.size(); ++k) {
        // Addresses count words within a block and start again at zero with the next one: command
        // 31 is at 992, command 32 at 0.
        ASSERT_EQ(stream.addresses[k], (k % 32) * 32) << k;
    }
    // Each block command is followed by the pacing query; each block ends in its check and write.
    std::size_t block = 0;
    for (std::size_t k = 0; k < sent.requests.size(); ++k) {
        auto const& r = sent.requests[k];
        if (r.rfind("QORBLK", 0) == 0) {
            // Six letters of code, four digits of address, 32 words of eight digits and the
            // semicolon: 6 + 4 + 256 + 1 = 267.
            EXPECT_EQ(r.size(), 267u);
            EXPECT_EQ(sent.requests.at(k + 1), "QORREQ1;");
            EXPECT_EQ(sent.requests.at(k + 2), "QORREQ?;");
        }
        if (r.rfind("QORBCK", 0) == 0) {
            ASSERT_LT(block, 20u);
            // The block number runs on across the profiles and is written in hexadecimal, so the
            // eleventh block is 0000000A.
            EXPECT_EQ(sent.requests.at(k + 1), fmt::format("QORBWR{:08X};", block));
            ++block;
        }
    }
    EXPECT_EQ(block, 20u);
    // The device's check and the final checks must agree with the words actually sent.
    std::size_t checks = 0;
    std::size_t finals = 0;
    // Plays the device's part: each verifying command is given the reply that the decoded stream
    // calls for. The two counters move on separately, because the final checks go through the same
    // twenty values once more.
    for (command* c : sent.commands) {
        const std::string getter(c->getter().text);
        if (getter == "QORBCK?;") {
            EXPECT_EQ(c->verify_getter("QORBCK" + stream.checks.at(checks)), VGR::done);
            // A well-formed reply with another value has to be refused, which shows that the value
            // is compared and not just the code.
            EXPECT_NE(c->verify_getter("QORBCK00000000"), VGR::done);
            ++checks;
        } else if (getter.rfind("QORFCK", 0) == 0) {
            EXPECT_EQ(getter, fmt::format("QORFCK{:08X}?;", finals));
            EXPECT_EQ(c->verify_getter(fmt::format("QORFCK{:08X}", finals) + stream.checks.at(finals)), VGR::done);
            // The final checks alone are held to the 30 second delay here.
            EXPECT_EQ(dynamic_cast<basic_command&>(*c).delay, std::chrono::milliseconds(30000));
            ++finals;
        }
    }
    EXPECT_EQ(checks, 20u);
    EXPECT_EQ(finals, 20u);
}

// Follows one channel with a gain of 3 and uneven coefficients through halving, spreading and
// encoding. Unequal values in the five places make a swapped or wrongly signed word visible.
TEST(vhk_gn2_upload, words_are_halved_spread_and_encoded_as_the_device_takes_them) {
    const auto& model = gn2_of_type(2);
    auto a = flat_correction(model);
    auto const* p1 = model.capabilities().profiles.front();
    auto const* rate = model.capabilities().sampling_frequencies.front();
    auto const* first = model.capabilities().speakers.front();
    channel_equalization_t eq{3.0, std::vector<biquad>(8, biquad{1.0, -0.25, 0.125, -1.5, 0.5})};
    a.equalizations[p1][first][rate] = eq;
    const vhk_measurement_context context(2);
    const auto stream = decode_block_word_stream(upload(model, a, context).requests);
    ASSERT_TRUE(stream.ok()) << stream.fault;

    std::vector<std::uint32_t> expected;
    for (std::size_t k = 0; k < 8; ++k) {
        biquad b = eq.biquads[k];
        // The first biquad's numerator is halved, and the gain of 3 is spread from the end: the
        // last stage takes 2 and the one before it the remaining 1.5. Denominators are left alone,
        // since a gain belongs to the numerator.
        const double f = (k == 0 ? 0.5 : 1.0) * (k == 7 ? 2.0 : k == 6 ? 1.5 : 1.0);
        b.b0 *= f;
        b.b1 *= f;
        b.b2 *= f;
        for (auto w : expected_words(b)) expected.push_back(w);
    }
    EXPECT_EQ(stream.channel(0, 0, 40), expected);
    // A unit channel: only the first biquad's numerator is halved.
    std::vector<std::uint32_t> unit;
    for (std::size_t k = 0; k < 8; ++k) {
        for (auto w : expected_words(biquad{k == 0 ? 0.5 : 1.0, 0, 0, 0, 0})) unit.push_back(w);
    }
    // The second speaker of the same profile keeps its flat filter, so the gain has not spilled
    // into the next channel.
    EXPECT_EQ(stream.channel(0, 1, 40), unit);
    // The same place in the second profile is also flat, because the change was made for the first
    // profile alone.
    EXPECT_EQ(stream.channel(1, 0, 40), unit);
}

TEST(vhk_gn2_upload, a_dolby_height_spends_its_last_two_stages_on_the_treble_shelf_at_unit_gain) {
    const auto& model = gn2_of_type(2);
    auto const& caps = model.capabilities();
    auto a = flat_correction(model);
    const biquad own{1.0, 0.5, 0.25, -0.5, 0.125};
    for (auto const* p : caps.profiles) {
        for (auto const* f : caps.sampling_frequencies) {
            for (auto const* x : {basic_speaker::height_1_left(), basic_speaker::height_1_right()}) {
                // Six biquads are supplied instead of eight; the two shelf stages bring the
                // channel back to the eight that the stream requires.
                a.equalizations[p][x][f] = {1.0, std::vector<biquad>(6, own)};
            }
        }
    }
    vhk_measurement_context context(2);
    // The selection in the context is what turns the shelf on for the first height pair.
    context.height1_selection = gn2_priv::GN2Height1Selection::front_dolby;
    const auto stream = decode_block_word_stream(upload(model, a, context).requests);
    ASSERT_TRUE(stream.ok()) << stream.fault;

    // A channel's place follows the order of the model's speaker list, so it is looked up and not
    // written as a number.
    const auto at = std::find(caps.speakers.begin(), caps.speakers.end(), basic_speaker::height_1_left());
    ASSERT_NE(at, caps.speakers.end());
    const auto slot = static_cast<std::size_t>(at - caps.speakers.begin());
    for (std::size_t r = 0; r < caps.sampling_frequencies.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& shelf = gn2_priv::height_shelf_table().at(r);
        // Table and model must list the rates in the same order, because the table is read by
        // position.
        ASSERT_EQ(shelf.first, caps.sampling_frequencies[r]);
        std::vector<biquad> list(6, own);
        list[0].b0 *= 0.5;
        list[0].b1 *= 0.5;
        list[0].b2 *= 0.5;
        double dc = 1.0;
        // Gain at zero frequency is the sum of the numerator over the sum of the denominator,
        // whose leading 1 is implied. The product over both stages is the shelf's gain there.
        for (auto const& q : shelf.second) {
            list.push_back(biquad{q[0], q[1], q[2], q[3], q[4]});
            dc *= (q[0] + q[1] + q[2]) / (1.0 + q[3] + q[4]);
        }
        // Dividing one stage's numerator by that product brings the whole shelf to a gain of 1 at
        // zero frequency.
        list.back().b0 /= dc;
        list.back().b1 /= dc;
        list.back().b2 /= dc;
        std::vector<std::uint32_t> expected;
        for (auto const& b : list) {
            for (auto w : expected_words(b)) expected.push_back(w);
        }
        // Channels are stored rate by rate with all speakers inside a rate, so the index is the
        // rate times the number of speakers, plus the slot.
        EXPECT_EQ(stream.channel(0, r * caps.speakers.size() + slot, 40), expected);
    }
}

// At the highest rates the normalised shelf's second stage has a numerator near the word's
// limit: a channel gain it cannot take goes to the stage before it instead of overflowing.
TEST(vhk_gn2_upload, a_gain_the_shelf_cannot_take_goes_to_the_stage_before_it) {
    const auto& model = gn2_of_type(2);
    auto const& caps = model.capabilities();
    auto a = flat_correction(model);
    for (auto const* p : caps.profiles) {
        for (auto const* f : caps.sampling_frequencies) {
            for (auto const* x : {basic_speaker::height_1_left(), basic_speaker::height_1_right()}) {
                a.equalizations[p][x][f] = {1.2, std::vector<biquad>(6)};
            }
        }
    }
    vhk_measurement_context context(2);
    context.height1_selection = gn2_priv::GN2Height1Selection::front_dolby;
    const auto stream = decode_block_word_stream(upload(model, a, context).requests);
    ASSERT_TRUE(stream.ok()) << stream.fault;

    const auto slot = static_cast<std::size_t>(
        std::find(caps.speakers.begin(), caps.speakers.end(), basic_speaker::height_1_left()) - caps.speakers.begin());
    struct row {
        unsigned hz;
        std::size_t scaled;  // the stage that takes the gain
    };
    // Stage 7 is the shelf's second stage and stage 6 its first. At 48000 Hz the last stage has
    // room for the gain of 1.2; at 192000 Hz it has not, and stage 6 takes the whole of it.
    for (const row& r : {row{48000, 7}, row{192000, 6}}) {
        SCOPED_TRACE(r.hz);
        // The search uses at(), so a rate the model lacks throws instead of running past the end.
        std::size_t at = 0;
        while (caps.sampling_frequencies.at(at)->hz() != r.hz) ++at;
        const auto& shelf = gn2_priv::height_shelf_table().at(at).second;
        std::vector<biquad> list(6);
        list[0].b0 = 0.5;
        double dc = 1.0;
        for (auto const& q : shelf) {
            list.push_back(biquad{q[0], q[1], q[2], q[3], q[4]});
            dc *= (q[0] + q[1] + q[2]) / (1.0 + q[3] + q[4]);
        }
        // The normalising has to come before the gain, because whether the gain fits depends on
        // the numerator that results.
        for (double* b : {&list[7].b0, &list[7].b1, &list[7].b2}) *b /= dc;
        for (double* b : {&list[r.scaled].b0, &list[r.scaled].b1, &list[r.scaled].b2}) *b *= 1.2;
        std::vector<std::uint32_t> expected;
        for (auto const& b : list) {
            for (auto w : expected_words(b)) expected.push_back(w);
        }
        EXPECT_EQ(stream.channel(0, at * caps.speakers.size() + slot, 40), expected);
    }
}

// The first part pins single words, the second the errors that stop an upload from being built out
// of bad filters.
TEST(vhk_gn2_upload, the_coefficient_encoding_and_its_limits) {
    EXPECT_EQ(gn2_priv::encode_numerator(1.0, ""), 0x20000000u);
    EXPECT_EQ(gn2_priv::encode_denominator(-1.5, ""), 0x5FFFFFFFu);
    // The sign change makes a positive denominator coefficient negative: 0.5 becomes minus a
    // quarter of full scale.
    EXPECT_EQ(gn2_priv::encode_denominator(0.5, ""), 0xE0000000u);
    EXPECT_EQ(gn2_priv::encode_numerator(-1.0, ""), 0xE0000000u);
    // A quarter of 5 is 1.25, beyond full scale, so it throws and does not wrap round.
    EXPECT_THROW(gn2_priv::encode_numerator(5.0, "x"), std::range_error);
    // A plain test against the limits would let this through, since comparisons with NaN are
    // false.
    EXPECT_THROW(gn2_priv::encode_denominator(std::nan(""), "x"), std::range_error);

    const auto& model = gn2_of_type(1);
    const vhk_measurement_context context(1);
    auto const* p1 = model.capabilities().profiles.front();
    auto const* rate = model.capabilities().sampling_frequencies.front();
    auto const* first = model.capabilities().speakers.front();
    struct row {
        std::size_t biquads;
        double last_b1;
        const char* what;
    };
    // Seven biquads give 35 words where 40 are due, nine give 45, and eight with a b1 of 5.0 have
    // the right length but a value that cannot be encoded.
    const row rows[] = {{7, 0.0, "Can't FinishCommands if not all required data words have been added"},
                        {9, 0.0, "Can't add more words than the total count"},
                        {8, 5.0, "coefficient out of range for Profile 1"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        auto a = flat_correction(model);
        a.equalizations[p1][first][rate].biquads.assign(r.biquads, biquad{});
        a.equalizations[p1][first][rate].biquads.back().b1 = r.last_b1;
        try {
            upload(model, a, context);
            ADD_FAILURE() << "no error";
        } catch (std::exception const& e) {
            // Only the beginning is compared, so a message may go on with further detail.
            EXPECT_EQ(std::string(e.what()).rfind(r.what, 0), 0u) << e.what();
        }
    }
}

TEST(vhk_gn2_upload, the_settings_after_the_stream_by_model) {
    {
        const auto& model = gn2_of_type(0);
        auto a = flat_correction(model);
        auto const* p1 = model.capabilities().profiles.front();
        a.levels[p1].speaker_level[basic_speaker::center()] = {80.0, -12.6};
        const vhk_measurement_context context(0);
        const auto sent = upload(model, a, context);
        const auto stream = decode_block_word_stream(sent.requests);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        // Eight slots, the backs with unit biquads.
        EXPECT_EQ(stream.profiles.at(0).data.size(), 8u * 8 * 5 * model.capabilities().sampling_frequencies.size());
        // The digits after the code are profile, slot and level, so slots 5 and 6 get a level of 0
        // in every profile.
        for (std::size_t p = 0; p < model.capabilities().profiles.size(); ++p) {
            EXPECT_TRUE(has(sent.requests, fmt::format("QORSLS{}50;", p))) << p;
            EXPECT_TRUE(has(sent.requests, fmt::format("QORSLS{}60;", p))) << p;
        }
        // A trim of -12.6 dB rounds to -13 and is sent at the device's limit.
        EXPECT_EQ(count_prefix(sent.requests, "QORSLS0"), 16u);
        EXPECT_TRUE(has(sent.requests, "QORSLS01-12;"));
        // Two texts mean one setter and its getter.
        EXPECT_EQ(count_prefix(sent.requests, "QORUPL"), 2u);
        EXPECT_EQ(count_prefix(sent.requests, "QORNAMDen"), 1u);
    }
    {
        const auto& model = gn2_of_type(2);
        auto a = flat_correction(model);
        auto const* p2 = model.capabilities().profiles.at(1);
        a.profile_enables[p2] = false;
        a.profile_names[p2] = "Cinema;Hall";
        auto const* p1 = model.capabilities().profiles.front();
        auto const* rate = model.capabilities().sampling_frequencies.front();
        auto const* first = model.capabilities().speakers.front();
        // Makes the first profile's filters differ from the flat ones; without this the
        // comparisons of copied and uncopied profiles below would prove nothing.
        a.equalizations[p1][first][rate].biquads.front().b1 = 0.5;
        const vhk_measurement_context context(2);
        const auto sent = upload(model, a, context);
        const auto stream = decode_block_word_stream(sent.requests);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        // The disabled profile carries the first profile's filters under its own number and name.
        EXPECT_EQ(stream.profiles.at(1).data, stream.profiles.at(0).data);
        // The third profile is enabled and keeps its own flat filters, so the copying is limited
        // to the disabled one.
        EXPECT_NE(stream.profiles.at(2).data, stream.profiles.at(0).data);
        EXPECT_EQ(count_prefix(sent.requests, "QORPNM1"), 2u);
        EXPECT_TRUE(has(sent.requests, "QORXOS04120;"));
        EXPECT_TRUE(has(sent.requests, "QORXOS01000;"));
        command* full_range = by_setter(sent, "QORXOS01000;");
        // Guards the calls below, as the lookup gives null when the setter was not sent.
        ASSERT_TRUE(full_range);
        EXPECT_EQ(full_range->verify_getter("QORXOS01000"), VGR::done);
        // A question mark in the place of this digit is accepted as a match, while a real
        // crossover value such as 080 is not.
        EXPECT_EQ(full_range->verify_getter("QORXOS01?00"), VGR::done);
        EXPECT_NE(full_range->verify_getter("QORXOS01080"), VGR::done);
    }
}

}  // namespace
