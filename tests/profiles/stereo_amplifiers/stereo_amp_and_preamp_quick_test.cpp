/*
 * Compares the commands the stereo amplifier builds for a quick measurement, and for setting and
 * reading the sweep level, with exact texts and delays, without a device. The helpers walk a
 * generator from its start and match its commands in order. Where a reply matters, a test pops the
 * command, hands the reply to verify_getter itself and then looks at what was stored. Such results
 * land in an object outside the generator, a context or a plain variable, which must still exist
 * when the reply is checked. A generator that has been walked must be restarted before it is
 * popped again.
 */
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/measurement_context.h"
#include "support/profiles/command_texts.h"
#include "device/command.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::lyd_auto_level_manager;
using lyd_amp_and_preamp::quick_measurement_context_implementation;
using test::sent_command;
using test::texts_of;
using std::chrono::milliseconds;

// The description, setter and getter of one command, together with the delay that applies to it.
struct timed_command {
    sent_command texts;
    long long timeout_ms;
};

std::vector<timed_command> timed_texts_of(command_generator& g) {
    std::vector<timed_command> out;
    g.restart();
    while (g.hasMore()) {
        command* c = g.pop();
        const auto setter = c->setter();
        const auto getter = c->getter();
        // The texts are copied into strings so that the list does not depend on the generator. The
        // delay is the setter's if the command has one and otherwise the getter's, so a pure query
        // such as QORCLS?; still shows its 5000.
        out.push_back({{std::string(c->description()), std::string(setter.text), std::string(getter.text)},
                       (setter.text.empty() ? getter.delay : setter.delay).count()});
    }
    return out;
}

void expect_commands(command_generator& g, const std::vector<timed_command>& expected) {
    const auto got = timed_texts_of(g);
    // A different length ends this helper before the loop could index past the shorter list. It
    // ends only the helper, though; the calling test carries on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].texts, expected[i].texts) << i;
        EXPECT_EQ(got[i].timeout_ms, expected[i].timeout_ms) << i;
    }
}

const std::string prep = "Preparing for measurement...";

TEST(stereo_amp_quick, the_pre_quick_generator_prepares_reads_the_level_and_releases) {
    // The context comes paired with the generator because the level query in the generator writes
    // into it.
    auto [g, context] = stereo_amp_and_preamp::stereo_integrated_amp().pre_quick_measurement_commands();
    ASSERT_TRUE(g);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->get_chirp_level_offset(), 0.0);
    expect_commands(*g, {{{"power on", "Z1POW1;", "Z1POW?;"}, 15000},
                         {{"exclusive control", "CTRL1;", "CTRL?;"}, 15000},
                         {{prep, "QORMEN0;", "QORMEN?;"}, 5000},
                         {{prep, "QORPRC0;", "QORPRC?;"}, 5000},
                         {{"reference level check", "", "QORCLS?;"}, 5000},
                         {{"release exclusive control", "CTRL0;", "CTRL?;"}, 15000}});
    // The level query fills the context's offset, and only with a whole number.
    g->restart();
    // Skips power, exclusive control and the two preparation commands, so that the next pop is the
    // level query.
    for (int i = 0; i < 4; ++i) {
        g->pop();
    }
    command* level = g->pop();
    EXPECT_EQ(level->verify_getter("QORCLS-6.5"), VGR::done);
    EXPECT_EQ(context->get_chirp_level_offset(), -6.5);
    // The trailing dB means the reply is not a number from end to end. It is refused, and the
    // offset stays at the -6.5 stored before.
    EXPECT_EQ(level->verify_getter("QORCLS-3dB"), VGR::failed);
    EXPECT_EQ(context->get_chirp_level_offset(), -6.5);
}

TEST(stereo_amp_quick, set_up_with_and_without_the_correction) {
    quick_measurement_context_implementation context;
    const auto profiles = context.get_profiles();
    ASSERT_EQ(profiles.size(), 4u);
    const char* names[] = {"Profile 1", "Profile 2", "Profile 3", "Profile 4"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(profiles[i]->name(), names[i]);
    }
    for (auto const* profile : profiles) {
        EXPECT_TRUE(context.can_apply_correction(profile)) << profile->name();
    }
    struct row {
        bool enable;
        std::size_t profile;
        const char* men;
        const char* prc;
    };
    // Profiles count from 0 in the list and from 1 in the request, so index 2 gives QORPRC3.
    // Without the correction both settings go to 0, whichever profile is passed.
    const row rows[] = {{true, 2, "QORMEN1;", "QORPRC3;"},
                        {true, 0, "QORMEN1;", "QORPRC1;"},
                        {false, 2, "QORMEN0;", "QORPRC0;"}};
    for (const auto& r : rows) {
        auto g = context.set_up(r.enable, profiles[r.profile]);
        ASSERT_TRUE(g);
        // Both settings are first switched off and then given their final values, so with the
        // correction disabled the same two commands appear twice.
        expect_commands(*g, {{{"exclusive control", "CTRL1;", "CTRL?;"}, 15000},
                             {{prep, "QORMEN0;", "QORMEN?;"}, 5000},
                             {{prep, "QORPRC0;", "QORPRC?;"}, 5000},
                             {{prep, r.men, "QORMEN?;"}, 5000},
                             {{prep, r.prc, "QORPRC?;"}, 5000}});
    }
}

TEST(stereo_amp_quick, the_control_comparison_pauses_before_the_next_command) {
    quick_measurement_context_implementation context;
    auto g = context.set_up(false, context.get_profiles()[0]);
    g->restart();
    command* control = g->pop();
    control->setter();
    // The clock starts after the setter has been fetched, so the two seconds can only come from
    // checking the reply. The test really waits that long.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(control->verify_getter("CTRL1"), VGR::done);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

TEST(stereo_amp_quick, sweeps_carry_each_outputs_mask) {
    quick_measurement_context_implementation context;
    struct row {
        speaker const* spkr;
        const char* setter;  // empty: no generator
    };
    // The four hexadecimal digits are a bit mask: left 1, right 2, first subwoofer 4, second 8.
    // The subwoofer pair is 4 + 8 = 12, written 000C, and not_a_speaker sets no bit. Height and
    // center have no output here and get no generator.
    const row rows[] = {
        {basic_speaker::left(), "QORCRP0001;"},           {basic_speaker::right(), "QORCRP0002;"},
        {basic_speaker::subwoofer1(), "QORCRP0004;"},     {basic_speaker::subwoofer_left(), "QORCRP0004;"},
        {basic_speaker::subwoofer2(), "QORCRP0008;"},     {basic_speaker::subwoofer_right(), "QORCRP0008;"},
        {basic_speaker::subwoofer(), "QORCRP000C;"},      {basic_speaker::not_a_speaker(), "QORCRP0000;"},
        {basic_speaker::height_1_left(), ""},             {basic_speaker::center(), ""},
    };
    for (const auto& r : rows) {
        auto g = context.start_sweep(r.spkr);
        if (*r.setter == '\0') {
            EXPECT_FALSE(g) << r.spkr->name();
            continue;
        }
        ASSERT_TRUE(g) << r.spkr->name();
        expect_commands(*g, {{{"Starting the QOR sweep for speaker '" + std::string(r.spkr->name()) + "'", r.setter,
                               "QORCRP?;"},
                              5000}});
    }
    const auto measured = context.get_measured_speakers(context.get_profiles()[1]);
    // The order counts, as the vectors are compared element by element. The subwoofers appear
    // under several names although they share masks.
    const std::vector<speaker const*> expected = {
        basic_speaker::left(),       basic_speaker::right(),      basic_speaker::subwoofer(),
        basic_speaker::subwoofer1(), basic_speaker::subwoofer2(), basic_speaker::subwoofer_left(),
        basic_speaker::subwoofer_right()};
    EXPECT_EQ(measured, expected);
}

TEST(stereo_amp_quick, between_takes_the_sweep_stops_and_leaving_also_releases_control) {
    quick_measurement_context_implementation context;
    auto stop = context.stop_sweep();
    ASSERT_TRUE(stop);
    // Stopping is a sweep for no speaker: the mask 0000 goes out with the ordinary sweep
    // description, which then names 'None'.
    expect_commands(*stop, {{{"Starting the QOR sweep for speaker 'None'", "QORCRP0000;", "QORCRP?;"}, 5000}});
    // Leaving takes the same two steps with and without the correction, the sweep being stopped
    // before control is given up.
    for (bool enable : {false, true}) {
        auto g = context.tear_down(enable, context.get_profiles()[1]);
        ASSERT_TRUE(g);
        expect_commands(*g, {{{"Starting the QOR sweep for speaker 'None'", "QORCRP0000;", "QORCRP?;"}, 5000},
                             {{"release exclusive control", "CTRL0;", "CTRL?;"}, 15000}});
    }
}

TEST(stereo_amp_quick, the_level_manager_sets_one_decimal_and_reads_whole_numbers_only) {
    // Taking second from the returned temporary moves the context out, and the unused generator is
    // destroyed with the pair. The context is declared before the manager built on it and so
    // outlives it.
    std::unique_ptr<measurement_context> measurement =
        stereo_amp_and_preamp::stereo_integrated_amp().pre_measurement_commands().second;
    const auto manager = stereo_amp_and_preamp::stereo_integrated_amp().get_auto_level_manager(*measurement);
    ASSERT_TRUE(manager);
    struct set_row {
        double level;
        const char* setter;
    };
    // -30.25 lies exactly halfway between two one-decimal values and goes to the even digit,
    // giving -30.2.
    for (const auto& r : {set_row{0.0, "QORCLS0.0;"}, set_row{-6.0, "QORCLS-6.0;"}, set_row{-10.5, "QORCLS-10.5;"},
                          set_row{-30.25, "QORCLS-30.2;"}}) {
        auto g = manager->chirp_level_commands(r.level);
        expect_commands(*g, {{{"Setting chirp level", r.setter, "QORCLS?;"}, 5000}});
    }
    struct read_row {
        const char* reply;
        VGR result;
        double stored;
    };
    const read_row reads[] = {{"QORCLS-10.5", VGR::done, -10.5},
                              {"QORCLS-10.5dB", VGR::failed, 7.0},
                              {"QORCLSabc", VGR::failed, 7.0}};
    for (const auto& r : reads) {
        // 7.0 occurs in no reply, so finding it afterwards proves that a refused reply left the
        // variable alone. The check writes through a reference, so level must outlive the
        // generator.
        double level = 7.0;
        auto g = manager->chirp_level_check(level);
        const auto texts = texts_of(*g);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], (sent_command{"reference level check", "", "QORCLS?;"}));
        // texts_of has already walked the generator, so it must go back to its first command.
        g->restart();
        EXPECT_EQ(g->pop()->verify_getter(r.reply), r.result) << r.reply;
        EXPECT_EQ(level, r.stored) << r.reply;
    }
}

}  // namespace
}  // namespace qor
