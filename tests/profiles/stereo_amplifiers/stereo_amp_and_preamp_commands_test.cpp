/*
 * Checks the command sequences that the stereo amplifier builds around a measurement: taking and
 * releasing control, reading the settings, a sweep and the erase. No device is involved, because
 * two helpers walk a generator from its restart to its end. One turns each command into texts with
 * a timeout, and the other plays the device and hands a reply to each command's check. The
 * pre-measurement sequence returns its generator together with a context, and the accepted replies
 * fill that context, so it is worth reading only after the replies have been given. Profile digits
 * in the codes start at 0, while the profile objects start at 1.
 */
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/command.h"
#include "support/profiles/command_texts.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;
using test::sent_command;
using test::texts_of;

stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

struct timed_command {
    sent_command texts;
    // The wait that applies to the command: the setter's delay when something is set, otherwise
    // the getter's.
    long long timeout_ms;
    bool operator==(const timed_command&) const = default;
};

// Lets a failed comparison print readable texts and timeouts.
std::ostream& operator<<(std::ostream& os, const timed_command& c) { return os << c.texts << " " << c.timeout_ms; }

// Rewinds the generator first, so the result does not depend on what was popped before. The texts
// are copied into strings, and the returned list stays valid without the generator.
std::vector<timed_command> timed_texts_of(command_generator& g) {
    std::vector<timed_command> out;
    g.restart();
    while (g.hasMore()) {
        command* c = g.pop();
        const auto setter = c->setter();
        const auto getter = c->getter();
        // A command that only queries has an empty setter, so the getter's delay is the one that
        // counts.
        out.push_back({{std::string(c->description()), std::string(setter.text), std::string(getter.text)},
                       (setter.text.empty() ? getter.delay : setter.delay).count()});
    }
    return out;
}

// Answers every query from `values` by code (a set is answered with the value it set) and
// returns the first command that is not done, or -1 when all are.
int answer_all(command_generator& g, const std::map<std::string, std::string>& values) {
    g.restart();
    for (int i = 0; g.hasMore(); ++i) {
        command* c = g.pop();
        c->setter();
        std::string code(c->getter().text);
        // Cuts the closing "?;" so that "QORSM0?;" becomes the map key "QORSM0". The getter text
        // has to be at least two characters long, or the size would wrap around.
        code.resize(code.size() - 2);
        const auto found = values.find(code);
        std::string reply;
        if (found != values.end()) {
            // A value in the map wins even when the command also sets something, so a caller can
            // make the device answer differently from what was asked.
            reply = code + found->second;
        } else {
            const std::string set(c->setter().text);
            // Echoes the setter without its semicolon, so "CTRL1;" is answered with "CTRL1". A
            // pure query missing from the map has an empty setter; the length then wraps to the
            // maximum and the reply is simply empty.
            reply = set.substr(0, set.size() - 1);
        }
        // Stops at the first refused reply, so later commands are never asked and their context
        // fields keep the values they had.
        if (c->verify_getter(reply) != VGR::done) {
            return i;
        }
    }
    return -1;
}

// The order fixes the indexes used by the reply test below: power and control are 0 and 1, each
// profile takes two commands from 2 to 9, the units query is 10, the level query 11 and the
// release 12. The four profile pairs are read between taking control and giving it up.
TEST(stereo_amp_measurement, the_pre_measurement_sequence_reads_every_profile) {
    auto [g, context] = amp().pre_measurement_commands();
    ASSERT_TRUE(g && context);
    std::vector<timed_command> expected = {{{"power on", "Z1POW1;", "Z1POW?;"}, 15000},
                                           {{"exclusive control", "CTRL1;", "CTRL?;"}, 15000}};
    for (int p = 0; p < 4; ++p) {
        const std::string n = std::to_string(p);
        expected.push_back({{"check if subwoofer is connected", "", "QORSM" + n + "?;"}, 5000});
        expected.push_back({{"Units", "", "QORSDS" + n + "0?;"}, 5000});
    }
    expected.push_back({{"Units", "", "QORSUMS?;"}, 5000});
    expected.push_back({{"reference level check", "", "QORCLS?;"}, 5000});
    expected.push_back({{"exclusive control", "CTRL0;", "CTRL?;"}, 15000});
    EXPECT_EQ(timed_texts_of(*g), expected);
}

// Distances arrive as raw step counts before the units are known, and are scaled once the units
// reply is accepted: 69 steps of 5 give 345 in metric, and 60 steps of 2 give 120 in imperial.
TEST(stereo_amp_measurement, replies_fill_the_context_or_fail_their_command) {
    struct row {
        const char* units;
        const char* distance;  // QORSDS00
        const char* sub;       // QORSM0
        int failing;           // the index of the first command not done, -1 for none
        distance_units units_read;
        double front_left;
        sub_state profile1_sub;
    };
    // "01" is accepted as 1, so replies are read as numbers. Units "2" fail at index 10 and leave
    // the raw 69 unscaled. Subwoofer replies "12" and "4" fail at index 2, before a distance is
    // read, and "6x" fails at index 3 because of its trailing letter.
    const row rows[] = {
        {"1", "69", "2", -1, distance_units::Metric, 345.0, sub_state::two_mono},
        {"0", "60", "1", -1, distance_units::Imperial, 120.0, sub_state::one_sub},
        {"01", "69", "3", -1, distance_units::Metric, 345.0, sub_state::two_stereo},
        {"2", "69", "0", 10, distance_units::Metric, 69.0, sub_state::none},
        {"1", "69", "12", 2, distance_units::Metric, 0.0, sub_state::none},
        {"1", "69", "4", 2, distance_units::Metric, 0.0, sub_state::none},
        {"1", "6x", "0", 3, distance_units::Metric, 0.0, sub_state::none},
    };
    for (const auto& r : rows) {
        auto [g, context] = amp().pre_measurement_commands();
        std::map<std::string, std::string> values = {{"QORSUMS", r.units}, {"QORSDS00", r.distance},
                                                     {"QORSM0", r.sub},    {"QORCLS", "-4.5"}};
        // The other three profiles get harmless zeros, so a failure index always points at Profile
        // 1 or at the units.
        for (const char* p : {"1", "2", "3"}) {
            values[std::string("QORSM") + p] = "0";
            values[std::string("QORSDS") + p + "0"] = "0";
        }
        EXPECT_EQ(answer_all(*g, values), r.failing) << r.units << " " << r.sub;
        auto& ctx = dynamic_cast<measurement_context_implementation&>(*context);
        const auto& first = ctx.settings.at(&basic_speaker_profile::profile1);
        EXPECT_EQ(ctx.units, r.units_read) << r.units;
        EXPECT_DOUBLE_EQ(first.front_left_distance, r.front_left) << r.units << " " << r.distance;
        EXPECT_EQ(first.sub_state, r.profile1_sub) << r.sub;
        // The level query comes after the units query, so the offset is filled only when no
        // earlier command has failed.
        if (r.failing < 0) {
            EXPECT_EQ(ctx.get_chirp_level_offset(), -4.5);
        }
    }
}

// Each output has one bit: left 1, right 2, first subwoofer 4, second 8. The mono and stereo names
// of a subwoofer share a bit, and the single subwoofer drives both outputs, 4 + 8 = C. The
// non-speaker still gets a command with mask 0, which is silence, while a speaker the amplifier
// lacks gets no generator at all.
TEST(stereo_amp_measurement, sweeps_carry_the_outputs_mask_or_give_nothing) {
    const measurement_context_implementation context(&amp().caps);
    struct row {
        speaker const* spkr;
        const char* value;  // empty: no generator
    };
    const row rows[] = {{basic_speaker::left(), "0001"},        {basic_speaker::right(), "0002"},
                        {basic_speaker::subwoofer1(), "0004"},  {basic_speaker::subwoofer_left(), "0004"},
                        {basic_speaker::subwoofer2(), "0008"},  {basic_speaker::subwoofer_right(), "0008"},
                        {basic_speaker::subwoofer(), "000C"},   {basic_speaker::not_a_speaker(), "0000"},
                        {basic_speaker::height_1_left(), ""},   {basic_speaker::center(), ""}};
    for (const auto& r : rows) {
        auto g = amp().chirp_commands(context, r.spkr, false);
        // An empty expected value stands for a missing generator, so the row ends here before the
        // pointer is used.
        if (*r.value == '\0') {
            EXPECT_FALSE(g) << r.spkr->name();
            continue;
        }
        ASSERT_TRUE(g) << r.spkr->name();
        EXPECT_EQ(timed_texts_of(*g),
                  (std::vector<timed_command>{
                      {{"Starting the QOR sweep for speaker '" + std::string(r.spkr->name()) + "'",
                        std::string("QORCRP") + r.value + ";", "QORCRP?;"},
                       5000}}));
    }
}

// Entering for a measurement is the plain entry plus two more commands, in that order. Leaving
// gives the same single release whether or not a measurement was running.
TEST(stereo_amp_measurement, entering_and_leaving_measurement_mode) {
    const std::vector<timed_command> take = {{{"Powering on...", "Z1POW1;", "Z1POW?;"}, 15000},
                                             {{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"}, 15000}};
    std::vector<timed_command> measure = take;
    // Writes 0 to the two settings that are switched on for a phase trial, so the sweep is not
    // played through an earlier correction.
    measure.push_back({{"Preparing for measurement...", "QORMEN0;", "QORMEN?;"}, 5000});
    measure.push_back({{"Preparing for measurement...", "QORPRC0;", "QORPRC?;"}, 5000});
    const std::vector<timed_command> leave = {{{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}, 5000}};
    struct row {
        bool enter;
        bool measurement;
        // A reference, so the lists above have to outlive the loop, which they do within this
        // test.
        const std::vector<timed_command>& expected;
    };
    for (const auto& r : {row{true, true, measure}, row{true, false, take}, row{false, true, leave},
                          row{false, false, leave}}) {
        auto g = amp().exclusive_control_commands(r.enter, r.measurement, nullptr);
        ASSERT_TRUE(g);
        EXPECT_EQ(timed_texts_of(*g), r.expected) << r.enter << r.measurement;
    }
}

// The erase sends the same command that starts an upload, but nothing follows it.
TEST(stereo_amp_measurement, erasing_sets_the_upload_start) {
    auto g = amp().erase_commands();
    ASSERT_TRUE(g);
    EXPECT_EQ(timed_texts_of(*g), (std::vector<timed_command>{{{"Erasing QOR", "PRGS11;", "PRGS1?;"}, 5000}}));
}

}  // namespace
}  // namespace qor
