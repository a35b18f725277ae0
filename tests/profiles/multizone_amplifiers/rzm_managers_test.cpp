// The multi-zone family's automatic phase and level managers: the commands they build for the
// measured zone, and the same commands run by the real command engine against the simulated
// four-zone amplifier.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection_helper.h"
#include "support/profiles/command_texts.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "rzm_device_fixture.h"
#include "profiles/multizone_amplifiers/rzm_managers.h"

namespace qor {
namespace {

using rzm_internal::measurement_context_implementation;
using rzm_internal::user_measured_mode_t;
using test::sent_command;
using test::texts_of;

// Checks the phase and level managers at two depths. The first tests build command generators and
// compare their texts, with nothing sent; the last one runs the same kinds of generator through
// the engine and reads the simulated amplifier's keys. The phase manager belongs to the model and
// is handed the context with each call, while the level manager is created for one context. Most
// tests take that context from zone_two(), so the commands carry the prefix Z2.
rzm const& four_zone() { return dynamic_cast<rzm const&>(*rzm::models().at(0)); }

speaker const* L() { return basic_speaker::left_speaker(); }
speaker const* R() { return basic_speaker::right_speaker(); }
speaker const* S() { return basic_speaker::subwoofer(); }
speaker const* none() { return basic_speaker::not_a_speaker(); }

// Gives profile1 a crossover for the front pair, the entry from which items() takes its frequency;
// an empty map makes items() throw.
auto_phase::customizations_map fronts_crossover(freq_t hz) {
    customization_info c;
    c.speaker_combination_infos.insert({basic_speaker_combination::fronts(), {hz, speaker_info_t::small}});
    auto_phase::customizations_map out;
    out.insert({&basic_speaker_profile::profile1, c});
    return out;
}

// The index counts from zero while the device keys count from one, so index 1 is addressed as Z2.
measurement_context_implementation zone_two() {
    measurement_context_implementation c(false);
    c.measured_zone_index = 1;
    return c;
}

// From 180 degrees on, the polarity becomes 1 and 180 is taken off the phase: 270 gives 90 and 1,
// and 180 gives 0 and 1. Just below the limit, 179.5 is sent as it is with polarity 0.
TEST(rzm_managers, phase_steps_split_the_phase_into_phase_and_polarity) {
    const auto context = zone_two();
    auto const* manager = four_zone().lookup_auto_phase_manager();
    ASSERT_NE(manager, nullptr);
    struct row {
        std::vector<speaker const*> mains;
        speaker const* adjusted;
        double phase;
        std::vector<sent_command> sent;
    };
    // The order of commands is part of the check: phase and polarity come first and the sweep
    // last, so the sweep already runs with the new setting. The sweep value adds up one bit per
    // speaker, left 1, right 2 and subwoofer 4, hence 5 for left with subwoofer and 6 for right
    // with subwoofer. Each setting is paired with a query of the same key.
    const row rows[] = {
        {{L()},
         S(),
         270.0,
         {{"Setting phase to 90", "Z2SPH90;", "Z2SPH?;"},
          {"Setting polarity to 1", "Z2SPO1;", "Z2SPO?;"},
          {"Preparing for measurement...", "Z2QORMEN1;", "Z2QORMEN?;"},
          {"Preparing for measurement...", "Z2QORPRC1;", "Z2QORPRC?;"},
          {"Starting the QOR sweep for zone 2, speakers 'Left' and 'Subwoofer'", "Z2QORCRP5;", "Z2QORCRP?;"}}},
        {{R()},
         S(),
         179.5,
         {{"Setting phase to 179.5", "Z2SPH179.5;", "Z2SPH?;"},
          {"Setting polarity to 0", "Z2SPO0;", "Z2SPO?;"},
          {"Preparing for measurement...", "Z2QORMEN1;", "Z2QORMEN?;"},
          {"Preparing for measurement...", "Z2QORPRC1;", "Z2QORPRC?;"},
          {"Starting the QOR sweep for zone 2, speakers 'Right' and 'Subwoofer'", "Z2QORCRP6;", "Z2QORCRP?;"}}},
        {{R()},
         S(),
         180.0,
         {{"Setting phase to 0", "Z2SPH0;", "Z2SPH?;"},
          {"Setting polarity to 1", "Z2SPO1;", "Z2SPO?;"},
          {"Preparing for measurement...", "Z2QORMEN1;", "Z2QORMEN?;"},
          {"Preparing for measurement...", "Z2QORPRC1;", "Z2QORPRC?;"},
          {"Starting the QOR sweep for zone 2, speakers 'Right' and 'Subwoofer'", "Z2QORCRP6;", "Z2QORCRP?;"}}},
        // Mask 0 only stops the sweep.
        {{none()}, none(), 270.0, {{"Stopping the QOR sweep for zone '2'", "Z2QORCRP0;", "Z2QORCRP?;"}}},
    };
    for (const row& r : rows) {
        auto_phase::measurement m;
        m.speakers = r.mains;
        m.speaker = r.adjusted;
        m.phase = r.phase;
        // The measurement holds just a pointer, so the context has to outlive it.
        m.context = &context;
        auto g = manager->step_commands(m);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g), r.sent) << r.phase;
    }
    // A zone sweep has bits for left, right and subwoofer only. A centre speaker has to raise an
    // error while the commands are built, not lead to a sweep without it.
    auto_phase::measurement centre;
    centre.speakers = {basic_speaker::center()};
    centre.speaker = S();
    centre.context = &context;
    EXPECT_THROW(manager->step_commands(centre), std::invalid_argument);
}

TEST(rzm_managers, a_zone_with_a_subwoofer_has_one_item_on_the_fronts_crossover) {
    auto context = zone_two();
    auto const& manager = *four_zone().lookup_auto_phase_manager();
    // The zone has no subwoofer yet, so there is nothing to align: the list is empty, and that is
    // not an error.
    EXPECT_TRUE(manager.items(context, fronts_crossover(90)).empty());
    context.zones[1].sub = true;
    struct row {
        user_measured_mode_t mode;
        speaker const* main;
    };
    // The subwoofer is aligned against a single main speaker. When both sides are measured the
    // left one stands for the pair, so L() is expected twice.
    for (const row r : {row{user_measured_mode_t::left_and_right, L()}, row{user_measured_mode_t::left_only, L()},
                        row{user_measured_mode_t::right_only, R()}}) {
        context.user_measured_mode = r.mode;
        const auto items = manager.items(context, fronts_crossover(90));
        ASSERT_EQ(items.size(), 1U);
        EXPECT_EQ(items[0].profile, &basic_speaker_profile::profile1);
        EXPECT_EQ(items[0].speakers, std::vector<speaker const*>{r.main});
        EXPECT_EQ(items[0].speaker, S());
        EXPECT_EQ(items[0].resolution, 5.0);
        EXPECT_EQ(items[0].frequency, 90.0);
    }
    // With the subwoofer on, the crossover is needed, and a map without the profile throws instead
    // of giving some default frequency.
    EXPECT_THROW(manager.items(context, {}), std::out_of_range);
    context.measured_zone_index = 4;
    EXPECT_THROW(manager.items(context, fronts_crossover(90)), std::out_of_range);
}

// The level is written with one decimal: 2.0 keeps its zero, and 0.25, which a double holds
// exactly, is a tie that comes out as 0.2. The two checks have an empty setter text because they
// only query.
TEST(rzm_managers, the_level_and_the_check_address_the_measured_zone) {
    const auto context = zone_two();
    auto level = four_zone().get_auto_level_manager(context);
    ASSERT_NE(level, nullptr);
    struct row {
        double db;
        const char* setter;
    };
    for (const row r : {row{2.0, "Z2COFF2.0;"}, row{-3.5, "Z2COFF-3.5;"}, row{0.25, "Z2COFF0.2;"}}) {
        auto g = level->chirp_level_commands(r.db);
        EXPECT_EQ(texts_of(*g), (std::vector<sent_command>{{"Setting chirp level", r.setter, "Z2COFF?;"}})) << r.db;
    }
    // Passed by reference and filled when the generator runs, so it has to outlive the generator.
    // Only the texts are compared here.
    double read = 0.0;
    auto check = level->chirp_level_check(read);
    EXPECT_EQ(texts_of(*check), (std::vector<sent_command>{{"reference level check", "", "Z2COFF?;"}}));
    bool uploaded = false;
    auto uploaded_check = four_zone().lookup_auto_phase_manager()->uploaded_check_commands(context, uploaded);
    EXPECT_EQ(texts_of(*uploaded_check),
              (std::vector<sent_command>{{"Check if QOR has been uploaded", "", "Z2QORVAL?;"}}));
}

// Adds nothing to the fixture; GoogleTest takes the suite's name from the class.
class rzm_managers_on_the_device : public test::rzm_device_fixture {};

TEST_F(rzm_managers_on_the_device, a_phase_step_and_a_level_set_and_check_succeed) {
    // The phase keys are the zone's own; the family's test device leaves them out.
    open({{"Z2QORVAL", "1"}, {"Z2SPH", "0"}, {"Z2SPO", "0"}});
    const auto context = zone_two();
    auto const& phase = *four_zone().lookup_auto_phase_manager();

    // Starts false, so true after the run can only have come from the amplifier's answer.
    bool uploaded = false;
    auto check = phase.uploaded_check_commands(context, uploaded);
    ASSERT_TRUE(run(check.get()));
    EXPECT_TRUE(uploaded);

    auto_phase::measurement m;
    m.speakers = {L()};
    m.speaker = S();
    // Above 180, so both parts are exercised: 202.5 - 180 leaves a phase of 22.5 with polarity 1.
    // Left and subwoofer add up to sweep value 5.
    m.phase = 202.5;
    m.context = &context;
    auto step = phase.step_commands(m);
    ASSERT_TRUE(run(step.get()));
    EXPECT_EQ(value("Z2SPH"), "22.5");
    EXPECT_EQ(value("Z2SPO"), "1");
    EXPECT_EQ(value("Z2QORCRP"), "5");

    auto level = four_zone().get_auto_level_manager(context);
    auto set = level->chirp_level_commands(-3.5);
    ASSERT_TRUE(run(set.get()));
    EXPECT_EQ(value("Z2COFF"), "-3.5");
    // Begins at a value other than the expected one, so -3.5 must have been read back from the
    // amplifier.
    double read = 0.0;
    auto read_back = level->chirp_level_check(read);
    ASSERT_TRUE(run(read_back.get()));
    EXPECT_EQ(read, -3.5);
}

}  // namespace
}  // namespace qor
