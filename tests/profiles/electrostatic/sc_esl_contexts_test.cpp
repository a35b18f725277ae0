// The electrostatic measurement context (positions and the pair flag, its plan and its JSON
// form) and the quick context that drives both speakers of a pair.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/type_erased_binding.h"
#include "support/profiles/command_texts.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_detail.h"

namespace qor {
namespace {

using sc_esl_detail::measurement_context_implementation;
using sc_esl_detail::quick_measurement_context_implementation;
using test::setters_of;

// Checks what the electrostatic contexts answer, both when built directly and when read back
// through a model. A measurement context holds the number of positions and the pair flag, and its
// plan, speaker list and settings row follow from these two. The quick context turns its pair flag
// into command sequences for setting up, sweeping and tearing down. The position count travels
// through JSON, while the pair flag comes from the model that reads the document.
sc_esl const& single() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(4)); }
sc_esl const& pair() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(5)); }

speaker const* LW() { return basic_speaker::left_woofer(); }
speaker const* RW() { return basic_speaker::right_woofer(); }

TEST(sc_esl_contexts, a_pair_plans_left_then_right_woofer_at_each_position) {
    measurement_context_implementation c(6, true);
    const auto plan = c.get_measurement_plan();
    ASSERT_EQ(plan.size(), 12u);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].profile, &basic_speaker_profile::profile1) << i;
        EXPECT_EQ(plan[i].speaker, i % 2 == 0 ? LW() : RW()) << i;
        // Two entries share a position: i = 0 and 1 give 1, and i = 11 gives 11 / 2 + 1 = 6, the
        // last of the six positions.
        EXPECT_EQ(plan[i].position->number(), static_cast<int>(i / 2 + 1)) << i;
    }
    measurement_context_implementation one(7, false);
    const auto single_plan = one.get_measurement_plan();
    ASSERT_EQ(single_plan.size(), 7u);
    for (auto const& m : single_plan) EXPECT_EQ(m.speaker, LW());
    EXPECT_EQ(c.get_speakers(), (std::vector<speaker const*>{LW(), RW()}));
    EXPECT_EQ(one.get_speakers(), (std::vector<speaker const*>{LW()}));
}

TEST(sc_esl_contexts, answers_of_the_context) {
    measurement_context_implementation c(5, true);
    auto const* p1 = &basic_speaker_profile::profile1;
    EXPECT_EQ(c.get_channel_index(LW(), p1), 4);
    EXPECT_EQ(c.get_channel_index(RW(), p1), 5);
    EXPECT_EQ(c.get_channel_index(basic_speaker::subwoofer(), p1), 0);
    EXPECT_EQ(c.get_default_source(nullptr), p1);
    EXPECT_EQ(c.get_profiles({}), (std::vector<speaker_profile const*>{p1}));
    EXPECT_EQ(c.region_of(p1, LW()), region_of_room::AUDIO_DEVICE);
    // Compares addresses, so the context has to return the shared settings object itself; an equal
    // copy would fail.
    EXPECT_EQ(&c.get_combination_capabilities(p1, basic_speaker_combination::fronts()),
              &sc_esl::combination_settings());
    EXPECT_EQ(c.get_biquad_count(p1, LW(), 10), 10);
    EXPECT_EQ(c.get_profile_name(p1), "Measurement A");
    // The setter has no effect on this context: after -3.0 the offset still reads 0.0.
    c.set_chirp_level_offset(-3.0);
    EXPECT_EQ(c.get_chirp_level_offset(), 0.0);

    // The returned rows stay tied to the context, as setting 8 in the row below changes c.num_pos,
    // so c has to outlive them.
    auto rows = c.customize();
    ASSERT_EQ(rows.rows.size(), 1u);
    auto* positions = dynamic_cast<basic_ranged_type_erased_binding<unsigned long>*>(rows.rows[0].get());
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->name.get(), "Number of positions");
    EXPECT_TRUE(positions->enabled.get());
    EXPECT_EQ(positions->choices.get(), (std::vector<unsigned long>{5, 6, 7, 8, 9, 10}));
    // The row writes into the context.
    positions->value.set(8);
    EXPECT_EQ(c.num_pos, 8u);
    EXPECT_TRUE(rows.profile_rows.empty());
    ASSERT_NE(rows.measured_speakers, nullptr);
    EXPECT_EQ(rows.measured_speakers->get(), (std::vector<speaker const*>{LW(), RW()}));
}

TEST(sc_esl_contexts, equality_and_the_json_form) {
    const measurement_context_implementation a(6, true);
    EXPECT_TRUE(a.equals(measurement_context_implementation(6, true)));
    EXPECT_FALSE(a.equals(measurement_context_implementation(6, false))) << "equal positions, another pair flag";
    EXPECT_FALSE(a.equals(measurement_context_implementation(7, true)));
    EXPECT_TRUE(a.clone()->equals(a));

    const auto j = pair().measurement_context_to_json(a);
    // The pair flag is left out of the document, so a reader can't learn it from there. The keys
    // come out in alphabetical order, the default of nlohmann::json, and not in the order of
    // insertion.
    EXPECT_EQ(j.dump(), R"({"num_pos":6,"version":1})");
    // The reading model decides: a pair's document read by the single model stays single.
    auto read = single().measurement_context_from_json(j);
    auto const& r = dynamic_cast<measurement_context_implementation const&>(*read);
    EXPECT_EQ(r.num_pos, 6u);
    EXPECT_FALSE(r.paired);
    EXPECT_TRUE(
        dynamic_cast<measurement_context_implementation const&>(*pair().measurement_context_from_json(j)).paired);

    struct row {
        const char* json;
        unsigned long positions;
    };
    // A missing count or a null document falls back to 5, a boolean reads as 1 or 0, and a version
    // of 7 is accepted. The 0 and 1 show that reading doesn't hold the count to the 5 to 10 that
    // the settings row offers.
    for (const row x : {row{"{}", 5}, row{R"({"num_pos":true})", 1}, row{R"({"num_pos":false})", 0},
                        row{R"({"num_pos":9,"version":7})", 9}, row{"null", 5}}) {
        auto c = pair().measurement_context_from_json(nlohmann::json::parse(x.json));
        EXPECT_EQ(dynamic_cast<measurement_context_implementation const&>(*c).num_pos, x.positions) << x.json;
    }
    // Uses try and catch instead of EXPECT_THROW so that the message can be checked too; the
    // failure line runs if nothing is thrown.
    try {
        (void)pair().measurement_context_from_json(nlohmann::json::parse(R"({"num_pos":"6"})"));
        ADD_FAILURE() << "a text count was read";
    } catch (nlohmann::json::type_error const& e) {
        EXPECT_EQ(std::string(e.what()).find("type must be number, but is string") != std::string::npos, true)
            << e.what();
    }
}

TEST(sc_esl_contexts, the_quick_context_takes_the_partner_first_and_tears_both_down) {
    struct row {
        bool paired;
        std::vector<std::string> set_up;
        // Tear-down stops the sweep on both speakers before it takes either out of QOR mode, with
        // the partner first in both steps.
        std::vector<std::string> tear_down;
        // Stopping takes the main speaker first, the reverse of set-up and tear-down. Starting a
        // sweep with no speaker is expected to give these same commands.
        std::vector<std::string> stop;
    };
    for (auto const& r : {row{true,
                              {"F1QORREQ1;", "QORREQ1;"},
                              {"F1QORCRP0;", "QORCRP0;", "F1QORREQ0;", "QORREQ0;"},
                              {"QORCRP0;", "F1QORCRP0;"}},
                          row{false, {"QORREQ1;"}, {"QORCRP0;", "QORREQ0;"}, {"QORCRP0;"}}}) {
        quick_measurement_context_implementation q(r.paired);
        SCOPED_TRACE(r.paired);
        EXPECT_EQ(setters_of(*q.set_up(true, nullptr)), r.set_up);
        EXPECT_EQ(setters_of(*q.tear_down(false, nullptr)), r.tear_down);
        EXPECT_EQ(setters_of(*q.start_sweep(speaker::none())), r.stop);
        EXPECT_EQ(setters_of(*q.stop_sweep()), r.stop);
        // The speaker alone picks the prefix here: the unpaired context also sends "F1" for the
        // right woofer.
        EXPECT_EQ(setters_of(*q.start_sweep(RW())), (std::vector<std::string>{"F1QORCRP1;"}));
        EXPECT_EQ(setters_of(*q.start_sweep(LW())), (std::vector<std::string>{"QORCRP1;"}));
        const std::vector<speaker const*> measured =
            r.paired ? std::vector<speaker const*>{LW(), RW()} : std::vector<speaker const*>{LW()};
        EXPECT_EQ(q.get_measured_speakers(nullptr), measured);
        EXPECT_EQ(q.get_profiles(), (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
        EXPECT_FALSE(q.can_apply_correction(nullptr));
        EXPECT_EQ(q.get_chirp_level_offset(), 0.0);
    }
}

}  // namespace
}  // namespace qor
