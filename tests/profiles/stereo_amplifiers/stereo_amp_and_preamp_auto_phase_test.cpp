// The stereo amplifier's automatic phase alignment: which subwoofer outputs each profile aligns,
// and the commands of one trial phase.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "support/profiles/command_texts.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_auto_phase.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::stereo_amp_and_preamp_auto_phase_manager;
using lyd_amp_and_preamp::sub_state;
using test::sent_command;
using test::setters_of;
using test::texts_of;

// The tests here build their commands from this one model; the first test shows that the other
// models hand out the same manager.
stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }
auto_phase_manager const& manager() { return *amp().lookup_auto_phase_manager(); }
// Turns the 1-based profile number into a 0-based index, so p(2) is profiles[1]. Zero wraps to a
// huge index, which at() rejects with an exception.
speaker_profile const* p(int n) { return amp().caps.profiles.at(static_cast<std::size_t>(n - 1)); }

// Gives the front pair a crossover as small speakers. The frequency passed in here is what an item
// of the same profile has to report as its own.
customization_info crossover(freq_t hz) {
    customization_info c;
    c.speaker_combination_infos[basic_speaker_combination::fronts()] = {hz, speaker_info_t::small};
    return c;
}

// Compares addresses, so an equal but separate manager for one model would fail.
TEST(stereo_amp_auto_phase, one_instance_serves_every_model) {
    for (target_profile const* model : stereo_amp_and_preamp::models()) {
        EXPECT_EQ(model->lookup_auto_phase_manager(), &stereo_amp_and_preamp_auto_phase_manager::instance());
    }
}

// Stereo subwoofers are aligned one by one, each with the front speaker of its own side, while
// mono subwoofers are each aligned against both fronts. A single subwoofer gives one item. A
// profile that is switched off gives none, whatever its arrangement and crossover.
TEST(stereo_amp_auto_phase, the_items_follow_each_enabled_profiles_subwoofer_arrangement) {
    struct item_text {
        speaker_profile const* profile;
        std::vector<speaker const*> speakers;
        speaker const* sub;
        double frequency;
        // Speakers and profiles are compared as pointers, which works because each one is a single
        // shared object.
        bool operator==(const item_text&) const = default;
    };
    const std::vector<speaker const*> fronts{basic_speaker::left(), basic_speaker::right()};
    struct row {
        const char* what;
        bool enabled;
        sub_state subs;
        std::vector<item_text> expected;
    };
    const row rows[] = {
        {"two stereo", true, sub_state::two_stereo,
         {{p(2), {basic_speaker::left()}, basic_speaker::subwoofer_left(), 90.0},
          {p(2), {basic_speaker::right()}, basic_speaker::subwoofer_right(), 90.0}}},
        {"two mono", true, sub_state::two_mono,
         {{p(2), fronts, basic_speaker::subwoofer1(), 90.0}, {p(2), fronts, basic_speaker::subwoofer2(), 90.0}}},
        {"one", true, sub_state::one_sub, {{p(2), fronts, basic_speaker::subwoofer(), 90.0}}},
        {"none with a crossover", true, sub_state::none, {}},
        {"disabled", false, sub_state::two_mono, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh context per row keeps the arrangement of one row from leaking into the next.
        measurement_context_implementation context(&amp().caps);
        // Profile 1 stays at its defaults: measured, without subwoofers.
        context.settings.at(p(2)).enabled = r.enabled;
        context.settings.at(p(2)).sub_state = r.subs;
        auto_phase::customizations_map customizations;
        // Profile 1 gets a crossover as well, but has no subwoofer and so must add no item. Its 60
        // differs from the 90 of Profile 2, so a frequency taken from the wrong profile would
        // show.
        customizations[p(1)] = crossover(60);
        customizations[p(2)] = crossover(90);
        std::vector<item_text> got;
        for (const auto& item : manager().items(context, customizations)) {
            EXPECT_EQ(item.resolution, 5.0);
            got.push_back({item.profile, item.speakers, item.speaker, item.frequency});
        }
        EXPECT_EQ(got, r.expected);
    }
}

// Emptying the settings while the customizations still name Profile 1 leaves the two out of step.
// The lookup then throws instead of skipping the profile.
TEST(stereo_amp_auto_phase, a_profile_the_context_lacks_throws) {
    measurement_context_implementation context(&amp().caps);
    context.settings = {};
    auto_phase::customizations_map customizations;
    customizations[p(1)] = customization_info{};
    EXPECT_THROW((void)manager().items(context, customizations), std::out_of_range);
}

// A trial phase is split into a phase below 180 and a polarity: 200 becomes 20 with polarity 1,
// while 90 stays 90 with polarity 0. Phase and polarity come before the sweep command, so the
// sweep already plays with the setting under trial.
TEST(stereo_amp_auto_phase, a_step_sets_the_outputs_phase_and_polarity_then_starts_the_combined_sweep) {
    measurement_context_implementation context(&amp().caps);
    struct row {
        const char* what;
        int profile;
        std::vector<speaker const*> speakers;
        speaker const* sub;
        double phase;
        std::vector<std::string> setters;
    };
    const auto* L = basic_speaker::left();
    const auto* R = basic_speaker::right();
    // The first digit after QORSPH or QORSPO is the profile number less one, the second is the
    // subwoofer output, 0 or 1, and the rest is the value. QORSPH0190 is thus Profile 1, second
    // output, phase 90. The sweep mask adds 1 for left, 2 for right, 4 for the first and 8 for the
    // second subwoofer output: right with its subwoofer is 2 + 8 = A, and both fronts with the
    // single subwoofer are F.
    const row rows[] = {
        {"left pair at 200", 1, {L}, basic_speaker::subwoofer_left(), 200.0,
         {"QORSPH0020;", "QORSPO001;", "QORMEN1;", "QORPRC1;", "QORCLS-5.0;", "QORCRP0005;"}},
        {"right pair at 90", 1, {R}, basic_speaker::subwoofer_right(), 90.0,
         {"QORSPH0190;", "QORSPO010;", "QORMEN1;", "QORPRC1;", "QORCLS-5.0;", "QORCRP000A;"}},
        {"one subwoofer", 1, {L, R}, basic_speaker::subwoofer(), 45.0,
         {"QORSPH0045;", "QORSPO000;", "QORMEN1;", "QORPRC1;", "QORCLS-5.0;", "QORCRP000F;"}},
        {"exactly 180 inverts", 2, {L, R}, basic_speaker::subwoofer2(), 180.0,
         {"QORSPH110;", "QORSPO111;", "QORMEN1;", "QORPRC2;", "QORCLS-5.0;", "QORCRP000B;"}},
        {"Profile 3", 3, {L, R}, basic_speaker::subwoofer1(), 0.0,
         {"QORSPH200;", "QORSPO200;", "QORMEN1;", "QORPRC3;", "QORCLS-5.0;", "QORCRP0007;"}},
        // The procedure's stop: nothing sweeps, so no output is touched.
        {"silence", 1, {basic_speaker::not_a_speaker()}, basic_speaker::not_a_speaker(), 200.0,
         {"QORMEN1;", "QORPRC1;", "QORCLS-5.0;", "QORCRP0000;"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        auto_phase::measurement m;
        m.profile = p(r.profile);
        m.speakers = r.speakers;
        m.speaker = r.sub;
        m.phase = r.phase;
        m.context = &context;
        auto g = manager().step_commands(m);
        ASSERT_TRUE(g);
        EXPECT_EQ(setters_of(*g), r.setters);
        // Reads the commands by index through the concrete generator, since mode and delay are not
        // part of the texts compared above. Each command of a step has to validate in both
        // directions and keep the default delay.
        for (std::size_t i = 0; i < dynamic_cast<basic_command_generator&>(*g).size(); ++i) {
            const basic_command& c = dynamic_cast<basic_command_generator&>(*g).at(i);
            EXPECT_EQ(c.mode, basic_command::validate_mode::both) << c.desc;
            EXPECT_EQ(c.delay, basic_command::default_delay) << c.desc;
        }
    }
}

// Phase 270 becomes 90 with inverted polarity, and the descriptions name these split values rather
// than 270. Each query repeats its setter's code without the value: QORSPH2190 is read back with
// QORSPH21, where 2 is the profile digit and 1 the output digit.
TEST(stereo_amp_auto_phase, the_descriptions_of_a_step) {
    measurement_context_implementation context(&amp().caps);
    auto_phase::measurement m{p(3), {basic_speaker::left(), basic_speaker::right()}, basic_speaker::subwoofer2(),
                              270.0, &context, nullptr};
    auto g = manager().step_commands(m);
    EXPECT_EQ(texts_of(*g),
              (std::vector<sent_command>{
                  {"Setting phase to 90", "QORSPH2190;", "QORSPH21?;"},
                  {"Setting polarity to 1", "QORSPO211;", "QORSPO21?;"},
                  {"Enabling QOR EQ...", "QORMEN1;", "QORMEN?;"},
                  {"Enabling processing from Profile 3...", "QORPRC3;", "QORPRC?;"},
                  {"set volume", "QORCLS-5.0;", "QORCLS?;"},
                  {"Starting the QOR sweep for speakers 'Front Left' and 'Subwoofer 2'", "QORCRP000B;", "QORCRP?;"},
              }));
}

// The center speaker has no bit in the sweep mask. The exception comes while the step is being
// built, so no phase or polarity command is left half sent.
TEST(stereo_amp_auto_phase, a_speaker_outside_the_family_tables_throws_while_building) {
    measurement_context_implementation context(&amp().caps);
    auto_phase::measurement m{p(1), {basic_speaker::center()}, basic_speaker::subwoofer1(), 0.0, &context, nullptr};
    EXPECT_THROW((void)manager().step_commands(m), std::invalid_argument);
}

// An empty setter makes the command a pure query. The test looks only at its texts and at the
// sequence ending after it; no reply is given, so the flag is not examined.
TEST(stereo_amp_auto_phase, the_uploaded_check_reads_the_valid_flag) {
    measurement_context_implementation context(&amp().caps);
    bool uploaded = false;
    auto g = manager().uploaded_check_commands(context, uploaded);
    ASSERT_TRUE(g);
    g->restart();
    ASSERT_TRUE(g->hasMore());
    command* c = g->pop();
    EXPECT_EQ(c->description(), "Check if QOR has been uploaded");
    EXPECT_TRUE(c->setter().text.empty());
    EXPECT_EQ(c->getter().text, "QORVAL?;");
    EXPECT_FALSE(g->hasMore());
}

}  // namespace
}  // namespace qor
