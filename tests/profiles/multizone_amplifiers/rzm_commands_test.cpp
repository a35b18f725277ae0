// The multi-zone family's measurement commands and quick context, run by the real command
// engine against the simulated four-zone amplifier on a virtual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection_helper.h"
#include "support/profiles/command_texts.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "rzm_device_fixture.h"

namespace qor {
namespace {

using rzm_internal::audio_mode_t;
using rzm_internal::measurement_context_implementation;
using rzm_internal::quick_measurement_context_implementation;
using test::sent_command;
using test::texts_of;

rzm const& model(std::size_t i) { return dynamic_cast<rzm const&>(*rzm::models().at(i)); }
rzm const& four_zone() { return model(0); }

speaker const* L() { return basic_speaker::left_speaker(); }
speaker const* R() { return basic_speaker::right_speaker(); }
speaker const* S() { return basic_speaker::subwoofer(); }

class rzm_commands : public test::rzm_device_fixture {};

// Checks how many queries each model sends before a measurement, and the text and order of
// selected ones. Nothing is run here; the texts are read straight from the generators.
TEST_F(rzm_commands, zone_queries_per_model) {
    struct row {
        std::size_t model;
        bool quick;
        std::size_t commands;
    };
    // An odd zone has six queries and an even one five, which makes 22 for four zones and 44 for
    // eight. The quick variant adds one validity query per zone and a single closing IDS?;, so 22
    // + 4 + 1 = 27 and 44 + 8 + 1 = 53.
    for (const row r : {row{0, false, 22}, row{1, false, 44}, row{2, true, 27}, row{3, true, 53}}) {
        auto g = r.quick ? model(r.model).pre_quick_measurement_commands().first
                         : model(r.model).pre_measurement_commands().first;
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g).size(), r.commands) << r.model << r.quick;
    }
    auto [g, context] = four_zone().pre_measurement_commands();
    const auto sent = texts_of(*g);
    EXPECT_EQ(sent[0], (sent_command{"zone 1: checking bridge setting", "", "Z1BRG?;"}));
    EXPECT_EQ(sent[1], (sent_command{"zone 1: checking sub bridge setting", "", "Z1BSUB?;"}));
    EXPECT_EQ(sent[5], (sent_command{"zone 1: checking chirp level setting", "", "Z1COFF?;"}));
    // Zone 1 takes entries 0 to 5, so zone 2 starts at 6. An added or dropped query shifts these
    // positions and the totals above.
    EXPECT_EQ(sent[6], (sent_command{"zone 2: checking bridge setting", "", "Z2BRG?;"}));
    EXPECT_EQ(sent[7].getter, "Z2IPM?;");  // even zones have no sub bridge
    auto [q, quick] = four_zone().pre_quick_measurement_commands();
    const auto quick_sent = texts_of(*q);
    EXPECT_EQ(quick_sent[6], (sent_command{"zone 1: checking qor valid setting", "", "Z1QORVAL?;"}));
    EXPECT_EQ(quick_sent.back(), (sent_command{"Validating zones", "", "IDS?;"}));
}

TEST_F(rzm_commands, the_zone_queries_fill_the_context_from_the_device) {
    struct row {
        const char* bridge;
        bool bridged;
    };
    // 1 and A count as bridged, 0 and x do not. The x does not fail the run either, in contrast to
    // an unknown input mode.
    for (const row r : {row{"1", true}, row{"A", true}, row{"0", false}, row{"x", false}}) {
        open({{"Z2BRG", r.bridge}, {"Z3IPM", "m"}, {"Z3SUB", "1"}, {"Z4NAM", "Patio"}, {"Z1COFF", "-2.5dB"},
              {"Z1BSUB", "1"}});
        auto [g, context] = four_zone().pre_measurement_commands();
        ASSERT_TRUE(run(g.get())) << r.bridge;
        auto const& c = dynamic_cast<measurement_context_implementation const&>(*context);
        // Device zones count from 1 and the vector from 0, so the answer to Z2BRG lands in
        // zones[1].
        EXPECT_EQ(c.zones[1].bridged, r.bridged) << r.bridge;
        EXPECT_EQ(c.zones[2].mode, audio_mode_t::mono);
        EXPECT_TRUE(c.zones[2].sub);
        EXPECT_EQ(c.zones[3].name, "Patio");
        // The device answers -2.5dB, and the unit behind the number is ignored.
        EXPECT_EQ(c.zones[0].chirp_level_offset, -2.5);
        EXPECT_TRUE(c.zones[0].bridged_sub);
        EXPECT_EQ(c.zones.size(), 4U);  // partners are dropped only by the customisation
    }
}

// The input mode has no fallback value: an answer that is not in the table stops the engine. The
// last text sent is the failing query itself, which shows that the rest of zone 3 and all of zone
// 4 were not asked.
TEST_F(rzm_commands, an_input_mode_outside_the_table_fails_the_run) {
    open({{"Z3IPM", "x"}});
    auto [g, context] = four_zone().pre_measurement_commands();
    EXPECT_FALSE(run(g.get()));
    EXPECT_EQ(connection->sent.back(), "Z3IPM?;");
}

TEST_F(rzm_commands, sweeps_start_on_the_mask_and_a_stop_waits_two_seconds_on_the_engine_clock) {
    open();
    // The arguments are the zone number counted from 1, the speaker mask and a name that appears
    // only in the description. The mask adds up 1 for left, 2 for right and 4 for the subwoofer,
    // so 5 sounds left and subwoofer together.
    auto on = rzm_internal::measure_impl(1, 5, "Left");
    EXPECT_EQ(texts_of(*on), (std::vector<sent_command>{
                                 {"Starting the QOR sweep for speaker 'Left'", "Z1QORCRP5;", "Z1QORCRP?;"}}));
    ASSERT_TRUE(run(on.get()));
    EXPECT_EQ(value("Z1QORCRP"), "5");
    EXPECT_TRUE(clock->sleeps().empty());

    // Mask 0 is the stop. It adds a query, IDS?;, which carries the two-second wait, whereas the
    // start above must not sleep at all.
    auto off = rzm_internal::measure_impl(1, 0, "none");
    ASSERT_TRUE(run(off.get()));
    // The connection keeps the texts of both runs, so the start's two commands come before the
    // stop's three.
    EXPECT_EQ(connection->sent, (std::vector<std::string>{"Z1QORCRP5;", "Z1QORCRP?;", "Z1QORCRP0;", "Z1QORCRP?;",
                                                          "IDS?;"}));
    EXPECT_EQ(clock->sleeps(), (std::vector<std::chrono::milliseconds>{std::chrono::seconds(2)}));
    EXPECT_EQ(value("Z1QORCRP"), "0");
}

// The setter is put together from the measured zone, index 7 becoming Z8, and the mask of the
// speaker.
TEST_F(rzm_commands, the_sweep_of_a_speaker_addresses_the_measured_zone) {
    measurement_context_implementation eight(true);
    eight.measured_zone_index = 7;
    struct row {
        speaker const* spkr;
        const char* setter;
    };
    // The placeholder speaker gives mask 0, so asking for no speaker is how the sweep is stopped.
    for (const row r : {row{S(), "Z8QORCRP4;"}, row{L(), "Z8QORCRP1;"}, row{R(), "Z8QORCRP2;"},
                        row{basic_speaker::not_a_speaker(), "Z8QORCRP0;"}}) {
        auto g = model(1).chirp_commands(eight, r.spkr, false);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(test::setters_of(*g), (std::vector<std::string>{r.setter}));
    }
    // A speaker this family cannot play gives a null generator, not an exception, so callers have
    // to test the result before running it.
    EXPECT_EQ(model(1).chirp_commands(eight, basic_speaker::center(), false), nullptr);
    // The eight zones have indexes 0 to 7. An index of 8 throws instead of addressing a zone 9.
    eight.measured_zone_index = 8;
    EXPECT_THROW(model(1).chirp_commands(eight, S(), false), std::out_of_range);
}

TEST_F(rzm_commands, measurement_mode_takes_the_whole_device_or_the_measured_zone) {
    measurement_context_implementation zone2(false);
    zone2.measured_zone_index = 1;
    struct row {
        bool enter;
        bool measurement;
        measurement_context const* context;
        std::vector<sent_command> sent;
    };
    // Without a context the commands address zone 0, which stands for the whole device. Menu and
    // processing are switched off only when a measured zone is given and the mode is entered for a
    // measurement. Leaving only releases control: no row powers a zone off again.
    const std::vector<row> rows{
        {true, true, nullptr,
         {{"Powering on all zones ...", "Z0POW1;", ""},
          {"Acquiring exclusive control...", "CTRL01;", "CTRL0?;"}}},
        {true, true, &zone2,
         {{"Powering on the zone ...", "Z2POW1;", "Z2POW?;"},
          {"Acquiring exclusive control...", "CTRL21;", "CTRL2?;"},
          {"Preparing for measurement...", "Z2QORMEN0;", "Z2QORMEN?;"},
          {"Preparing for measurement...", "Z2QORPRC0;", "Z2QORPRC?;"}}},
        {true, false, &zone2,
         {{"Powering on the zone ...", "Z2POW1;", "Z2POW?;"}, {"Acquiring exclusive control...", "CTRL21;", "CTRL2?;"}}},
        {false, true, &zone2, {{"Releasing exclusive control...", "CTRL20;", "CTRL2?;"}}},
        {false, false, nullptr, {{"Releasing exclusive control...", "CTRL00;", "CTRL0?;"}}},
    };
    for (auto const& r : rows) {
        auto g = four_zone().exclusive_control_commands(r.enter, r.measurement, r.context);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g), r.sent) << r.enter << r.measurement << (r.context != nullptr);
    }
    open();
    // Runs the zone variant and then the whole-device one on the same open device, to confirm that
    // the simulated amplifier accepts the texts and keeps the values.
    ASSERT_TRUE(run(four_zone().exclusive_control_commands(true, true, &zone2).get()));
    EXPECT_EQ(value("Z2POW"), "1");
    EXPECT_EQ(value("CTRL2"), "1");
    EXPECT_EQ(value("Z2QORMEN"), "0");
    ASSERT_TRUE(run(four_zone().exclusive_control_commands(true, true, nullptr).get()));
    EXPECT_EQ(value("Z0POW"), "1");
    EXPECT_EQ(value("CTRL0"), "1");
}

// ---- quick context

TEST_F(rzm_commands, validating_zones_leaves_the_zones_without_bridged_partners_as_profiles) {
    // Zone 1 is bridged and takes zone 2 as its partner, so three of the four zones remain as
    // profiles. Only zone 3 reports a valid correction, and its own name replaces the default one.
    open({{"Z1BRG", "1"}, {"Z3QORVAL", "1"}, {"Z3NAM", "Kitchen"}, {"Z3COFF", "-4"}});
    auto [g, fresh] = four_zone().pre_quick_measurement_commands();
    ASSERT_TRUE(run(g.get()));
    // The profiles are read after the run, since it is the closing validation command that drops
    // the partners and builds the list from the answers.
    auto& quick = dynamic_cast<quick_measurement_context_implementation&>(*fresh);
    const auto profiles = quick.get_profiles();
    ASSERT_EQ(profiles.size(), 3U);
    EXPECT_EQ(profiles[0]->name(), "Zone 1");
    EXPECT_EQ(profiles[1]->name(), "Kitchen");
    EXPECT_EQ(profiles[2]->name(), "Zone 4");
    EXPECT_TRUE(quick.can_apply_correction(profiles[1]));
    EXPECT_FALSE(quick.can_apply_correction(profiles[2]));

    // The first argument tells whether the correction is to be active: true gives QORMEN1 and
    // QORPRC1 where a plain measurement sends 0.
    auto up = quick.set_up(true, profiles[1]);
    EXPECT_EQ(texts_of(*up), (std::vector<sent_command>{
                                 {"Powering on the zone ...", "Z3POW1;", "Z3POW?;"},
                                 {"Acquiring exclusive control...", "CTRL31;", "CTRL3?;"},
                                 {"Preparing for measurement...", "Z3QORMEN1;", "Z3QORMEN?;"},
                                 {"Preparing for measurement...", "Z3QORPRC1;", "Z3QORPRC?;"}}));
    // The zone is selected as soon as set_up builds its commands. The offset and the sweep already
    // refer to zone 3 here, although the generator is only run further down.
    EXPECT_EQ(quick.get_chirp_level_offset(), -4.0);
    EXPECT_EQ(test::setters_of(*quick.start_sweep(R())), (std::vector<std::string>{"Z3QORCRP2;"}));
    // The quick context throws for a speaker it cannot play, where chirp_commands returns null.
    EXPECT_THROW(quick.start_sweep(basic_speaker::center()), std::invalid_argument);
    ASSERT_TRUE(run(up.get()));
    EXPECT_EQ(value("CTRL3"), "1");
    // Between takes: the stop and its wait for the tone, the zone still under control.
    auto stop = quick.stop_sweep();
    EXPECT_EQ(texts_of(*stop), (std::vector<sent_command>{
                                   {"Starting the QOR sweep for speaker 'None'", "Z3QORCRP0;", "Z3QORCRP?;"},
                                   {"Waiting for tone to stop", "", "IDS?;"}}));
    // Stopping between takes must not give the zone back, so CTRL3 is still 1 afterwards and the
    // next sweep can start without another set_up.
    ASSERT_TRUE(run(stop.get()));
    EXPECT_EQ(value("CTRL3"), "1");
    EXPECT_EQ(clock->sleeps(), (std::vector<std::chrono::milliseconds>{std::chrono::seconds(2)}));
    // Leaving repeats the stop and its wait before control is released, so the tone has ended by
    // the time the zone is handed back, even if no stop_sweep came first.
    auto down = quick.tear_down(true, profiles[1]);
    EXPECT_EQ(texts_of(*down), (std::vector<sent_command>{
                                   {"Starting the QOR sweep for speaker 'none'", "Z3QORCRP0;", "Z3QORCRP?;"},
                                   {"Waiting for tone to stop", "", "IDS?;"},
                                   {"Releasing exclusive control...", "CTRL30;", "CTRL3?;"}}));
    ASSERT_TRUE(run(down.get()));
    EXPECT_EQ(value("CTRL3"), "0");
    // The clock keeps its sleeps across runs: one of two seconds from stop_sweep and one from
    // tear_down.
    EXPECT_EQ(clock->sleeps(),
              (std::vector<std::chrono::milliseconds>{std::chrono::seconds(2), std::chrono::seconds(2)}));

    // With the correction off the third setter, after power and control, turns the menu off. Both
    // calls take the zone from the profile passed to them, so the texts now name zone 1.
    auto off = quick.set_up(false, profiles[0]);
    EXPECT_EQ(test::setters_of(*off)[2], "Z1QORMEN0;");
    EXPECT_EQ(test::setters_of(*quick.tear_down(false, profiles[0])).back(), "CTRL10;");
}

// Profiles are recognised by object, not by name or position. An unknown one falls back to the
// first zone, which is marked valid and given an offset of 1.5 so that the fallback can be told
// apart from the other zones.
TEST_F(rzm_commands, a_profile_of_another_context_selects_the_first_zone) {
    quick_measurement_context_implementation quick(false);
    quick.zones[0].valid = true;
    quick.zones[0].chirp_level_offset = 1.5;
    quick.build_zone_profiles();
    quick_measurement_context_implementation other(false);
    other.build_zone_profiles();
    // The third profile of the other context would stand for zone 3 if its position counted, yet
    // the commands must name zone 1. The cast gives both entries of the list one pointer type,
    // which the loop needs to deduce its element type.
    for (speaker_profile const* foreign : {other.get_profiles()[2], static_cast<speaker_profile const*>(
                                                                        &basic_speaker_profile::profile1)}) {
        EXPECT_TRUE(quick.can_apply_correction(foreign));
        EXPECT_EQ(test::setters_of(*quick.set_up(true, foreign))[0], "Z1POW1;");
        EXPECT_EQ(quick.get_chirp_level_offset(), 1.5);
    }
}

TEST_F(rzm_commands, bridged_zones_offer_their_speakers) {
    quick_measurement_context_implementation quick(false);
    // A bridged mono zone plays a combined speaker, plus a subwoofer if it has one, and keeps its
    // neighbour: zone 2 remains a profile of its own.
    quick.zones[0] = {};
    quick.zones[0].bridged = true;
    quick.zones[0].mode = audio_mode_t::mono;
    quick.zones[0].sub = true;
    quick.zones[2].bridged = true;  // stereo: takes zone 4
    // The index is zero-based like the vector, so 2 is zone 3. With zone 4 taken as its partner
    // the profiles are zones 1, 2 and 3, and profiles[2] is the bridged pair.
    quick.zones[2].zone_index = 2;
    quick.build_zone_profiles();
    const auto profiles = quick.get_profiles();
    ASSERT_EQ(profiles.size(), 3U);
    EXPECT_EQ(quick.get_measured_speakers(profiles[0]),
              (std::vector<speaker const*>{basic_speaker::combined_speaker(), S()}));
    EXPECT_EQ(quick.get_measured_speakers(profiles[2]), (std::vector<speaker const*>{L(), R()}));
    // Called only to select zone 1; the returned commands are not needed. The combined speaker
    // then uses mask 1, the same as left.
    quick.set_up(true, profiles[0]);
    EXPECT_EQ(test::setters_of(*quick.start_sweep(basic_speaker::combined_speaker())),
              (std::vector<std::string>{"Z1QORCRP1;"}));
}

}  // namespace
}  // namespace qor
