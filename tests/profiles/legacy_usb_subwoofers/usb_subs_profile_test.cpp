// The older USB subwoofers as a device profile: the model table, the registry, capabilities,
// properties, the measurement and quick-measurement contexts and their sweeps.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"
#include "support/profiles/usb_subs_properties_check.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;

// One model can stand for the whole family in the later tests, because the table test finds the
// capabilities of every model equal to those of this one.
usb_subs const& any_model() { return dynamic_cast<usb_subs const&>(*usb_subs::models().front()); }

TEST(usb_subs_models, the_table_and_the_registry) {
    auto const& models = usb_subs::models();
    ASSERT_EQ(models.size(), 22u);
    // Sets drop repeated names, so their sizes count distinct ones: 18 + 1 = 19 display names for
    // 22 codes.
    std::map<Brand, std::set<std::string_view>> display_names;
    std::map<usb_subs_memory_map const*, int> per_map;
    std::set<std::string_view> codes;
    for (auto const* p : models) {
        SCOPED_TRACE(std::string(p->name()));
        auto const& s = dynamic_cast<usb_subs const&>(*p);
        codes.insert(p->name());
        display_names[p->brand()].insert(p->friendly_name());
        ++per_map[s.memory];
        EXPECT_EQ(p->lookup_firmware_manager(), nullptr);
        EXPECT_EQ(p->lookup_pairing_manager(), nullptr);
        // With equal ids, the id could not tell normal operation from programming.
        EXPECT_NE(s.normal_mode_id, s.programming_mode_id);
        EXPECT_EQ(p->capabilities(), any_model().capabilities());
    }
    // The codes must be unique, as the registry looks a model up by its code.
    EXPECT_EQ(codes.size(), 22u);
    EXPECT_EQ(display_names[Brand::HOLMUND].size(), 18u) << "each B revision shares its model's name";
    EXPECT_EQ(display_names[Brand::SELCOURT].size(), 1u);
    // Operator [] above would have added a missing brand as an empty set, which the sizes 18 and 1
    // rule out. Two entries then mean that no model has a third brand.
    EXPECT_EQ(display_names.size(), 2u);
    // 14 and 8 make up all 22 models, so none refers to a memory map other than these two.
    EXPECT_EQ(per_map[&usb_subs::first_map()], 14);
    EXPECT_EQ(per_map[&usb_subs::second_map()], 8);

    const auto families = profiles::make_profile_families();
    EXPECT_EQ(families.legacy_usb_subwoofers, models);
    const target_profile_manager all(AppType::all_models, families);
    for (auto const* p : models) EXPECT_EQ(all.LookupByModel(p->name()), p);
    // The family is offered by the all_models registry above and by none of these three editions,
    // the two subwoofer editions included.
    for (AppType edition : {AppType::receivers_and_amplifiers, AppType::holmund_subwoofers,
                            AppType::selcourt_subwoofers}) {
        const target_profile_manager m(edition, families);
        for (auto const* p : models) EXPECT_EQ(m.LookupByModel(p->name()), nullptr) << static_cast<int>(edition);
    }
}

TEST(usb_subs_models, capabilities) {
    auto const& c = any_model().capabilities();
    EXPECT_EQ(c.chirp.length, 65536u);
    EXPECT_EQ(c.chirp.sample_rate, 48000u);
    // One step of a 65536-point transform at 48000 Hz is 0.732421875 Hz. The start is 17 steps and
    // the stop 31569 steps, and both are exact in binary, so plain equality works.
    EXPECT_EQ(c.chirp.f_start, 12.451171875);
    EXPECT_EQ(c.chirp.f_stop, 23121.826171875);
    EXPECT_EQ(c.level_mode, 0);
    EXPECT_EQ(c.trim_limit_db, 24.0);
    EXPECT_EQ(c.level_reserve_db, 6.0);
    EXPECT_EQ(c.reference_level_db, 75.0);
    EXPECT_EQ(c.reference_speakers, (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    EXPECT_EQ(c.min_eq_frequency, 15.0);
    EXPECT_EQ(c.max_eq_frequency, 400.0);
    EXPECT_EQ(c.biquads_per_channel, 10);
    EXPECT_TRUE(c.supports_correction);
    // Joined in one check, so any of the three flags being set fails it.
    EXPECT_FALSE(c.supports_phase_filter || c.shows_phase_filter || c.measure_delays);
    EXPECT_EQ(c.max_profile_name_length, 8);
    EXPECT_EQ(c.sampling_frequencies,
              (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f3000}));
    EXPECT_EQ(c.profiles, (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
    EXPECT_EQ(c.speakers, (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    EXPECT_EQ(c.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers()}));
}

TEST(usb_subs_models, properties_are_held_by_the_program) {
    test::expect_usb_subs_properties(any_model());
}

// What each speaker plays, from the profile's sweeps and from the quick measurement.
TEST(usb_subs_contexts, sweeps_and_state_steps) {
    auto const& m = any_model();
    auto [pre, context] = m.pre_measurement_commands();
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->approxCount(), 0u);
    auto [quick_pre, quick] = m.pre_quick_measurement_commands();
    ASSERT_NE(quick_pre, nullptr);
    EXPECT_EQ(quick_pre->approxCount(), 0u);
    // The cast confirms the concrete type of the quick-measurement context, and throws if the
    // profile hands out another one.
    auto const& q = dynamic_cast<usb_subs_detail::quick_measurement_context_implementation&>(*quick);
    EXPECT_FALSE(q.can_apply_correction(&basic_speaker_profile::profile1));

    const sent_command t2{"Starting the QOR chirp with EQ", "t2;", "<GET>"};
    const sent_command t3{"Starting the QOR chirp", "t3;", "<GET>"};
    const sent_command t4{"Muting", "t4;", "<GET>"};
    const std::vector<sent_command> none;
    speaker const* qor_on = usb_subs::qor_on_speaker();
    struct row {
        speaker const* spkr;
        std::vector<sent_command> sweep;
    };
    // One table serves the profile's sweeps and the quick measurement, so the two routes cannot
    // drift apart unnoticed.
    const std::vector<row> rows = {{qor_on, {t2}},
                                   {basic_speaker::subwoofer(), {t3}},
                                   {basic_speaker::not_a_speaker(), {t4}},
                                   {basic_speaker::left(), none}};
    // Takes the generator over and reads its texts. Null and empty both become an empty list here,
    // which is why the loop tests for null separately.
    auto texts = [](std::unique_ptr<command_generator> g) {
        return g ? texts_of(*g) : std::vector<sent_command>{};
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(std::string(r.spkr->name()));
        // A speaker without a sweep gives null on this family, where the HID subwoofers'
        // chirp_commands gives an empty generator.
        EXPECT_EQ(m.chirp_commands(*context, r.spkr, false) == nullptr, r.sweep.empty());
        // The flag is true here and false on the line above, and a sweep is available or missing
        // alike for both values.
        EXPECT_EQ(texts(m.chirp_commands(*context, r.spkr, true)), r.sweep);
        EXPECT_EQ(quick->start_sweep(r.spkr) == nullptr, r.sweep.empty());
        EXPECT_EQ(texts(quick->start_sweep(r.spkr)), r.sweep);
    }
    // Setting up mutes the subwoofer, with the same command whether or not correction is asked
    // for.
    for (bool enable : {false, true}) {
        EXPECT_EQ(texts(quick->set_up(enable, &basic_speaker_profile::profile1)), std::vector<sent_command>{t4});
    }
    // The order matters: "t1;" comes before "t0;", and a different reply rule is expected for each
    // of the two steps.
    const std::vector<sent_command> leave = {{"Verifying state (step 1)", "t1;", "<GET>"},
                                             {"Verifying state (step 2)", "t0;", "<GET_IGNORE_FAILURE>"}};
    // Between takes the sweep is only muted; leaving takes the subwoofer out of measurement.
    EXPECT_EQ(texts(quick->stop_sweep()), std::vector<sent_command>{t4});
    for (bool enable : {false, true}) {
        EXPECT_EQ(texts(quick->tear_down(enable, &basic_speaker_profile::profile1)), leave);
    }
    // The quick measurement plays the subwoofer without and with the equalization, so it lists two
    // speakers, while the full measurement context below lists one.
    EXPECT_EQ(quick->get_measured_speakers(&basic_speaker_profile::profile1),
              (std::vector<speaker const*>{basic_speaker::subwoofer(), qor_on}));
    EXPECT_EQ(quick->get_profiles(), (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
    EXPECT_EQ(quick->get_chirp_level_offset(), 0.0);

    const sent_command check{"Checking connection", "", "V2;"};
    const sent_command normal{"Switching to normal operation", "B;", "<GET_IGNORE_FAILURE_BUT_READ_500ms>"};
    // Entering and leaving share the connection check and the switch to normal operation. They
    // differ in the end: entering mutes, leaving runs the two state steps.
    EXPECT_EQ(texts(m.exclusive_control_commands(true, true, context.get())),
              (std::vector<sent_command>{check, normal, t4}));
    // Leaving works with a null context, so these commands must not read from it.
    EXPECT_EQ(texts(m.exclusive_control_commands(false, true, nullptr)),
              (std::vector<sent_command>{check, normal, leave[0], leave[1]}));
    // No generator at all here, where the firmware-only devices return an empty one.
    EXPECT_EQ(m.power_on_commands(), nullptr);
    EXPECT_EQ(m.calibrate(), nullptr);

    // The corrected sweep is modelled as a speaker of its own. It belongs to the subwoofer
    // combination, so code that goes by combination treats it as a subwoofer.
    EXPECT_EQ(qor_on->name(), "QOR on");
    EXPECT_EQ(qor_on->combination(), basic_speaker_combination::subwoofers());
}

TEST(usb_subs_contexts, measurement_context_and_its_stored_form) {
    auto const& m = any_model();
    struct row {
        const char* what;
        nlohmann::json stored;
        unsigned long positions;
    };
    // A missing num_pos and a value that is not an object both fall back to five positions;
    // neither makes the read throw.
    const std::vector<row> rows = {{"version only", {{"version", 1}}, 5},
                                   {"seven positions", {{"num_pos", 7}, {"version", 1}}, 7},
                                   {"not an object", nlohmann::json::array({7}), 5}};
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        auto c = m.measurement_context_from_json(r.stored);
        auto const& ctx = dynamic_cast<usb_subs_detail::measurement_context_implementation&>(*c);
        EXPECT_EQ(ctx.num_pos, r.positions);
        // The written form contains num_pos even if it was absent before: {"version": 1} comes
        // back with num_pos 5 added.
        EXPECT_EQ(m.measurement_context_to_json(ctx), (nlohmann::json{{"num_pos", r.positions}, {"version", 1}}));
        const auto plan = ctx.get_measurement_plan();
        ASSERT_EQ(plan.size(), r.positions);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].profile, &basic_speaker_profile::profile1);
            EXPECT_EQ(plan[i].speaker, basic_speaker::subwoofer());
            // Positions are numbered from 1 while the plan is indexed from 0.
            EXPECT_EQ(plan[i].position->number(), static_cast<std::int64_t>(i + 1));
        }
        // The count does not depend on the profile: profile2 is not in the plan and still gets the
        // same number.
        EXPECT_EQ(ctx.get_position_count(&basic_speaker_profile::profile2), r.positions);
        EXPECT_TRUE(ctx.clone()->equals(ctx));
    }
    // A num_pos of the wrong type is not replaced by the default; the type_error of the JSON
    // library reaches the caller.
    EXPECT_THROW(m.measurement_context_from_json({{"num_pos", "seven"}}), nlohmann::json::type_error);

    usb_subs_detail::measurement_context_implementation five;
    usb_subs_detail::measurement_context_implementation seven(7);
    // Contexts with 5 and 7 positions differ, while two separate objects with 7 are equal, so
    // equality goes by content and not by identity.
    EXPECT_FALSE(five.equals(seven));
    EXPECT_TRUE(seven.equals(usb_subs_detail::measurement_context_implementation(7)));
    // The two sweeps are kept apart by channel index, 0 with the equalization and 2 for the plain
    // subwoofer.
    EXPECT_EQ(five.get_channel_index(usb_subs::qor_on_speaker(), nullptr), 0);
    EXPECT_EQ(five.get_channel_index(basic_speaker::subwoofer(), nullptr), 2);
    EXPECT_EQ(five.get_speakers(), (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    // Whatever profile is asked about, the source is profile1, the one profile this family has.
    EXPECT_EQ(five.get_default_source(&basic_speaker_profile::profile3), &basic_speaker_profile::profile1);
    EXPECT_EQ(five.region_of(&basic_speaker_profile::profile1, basic_speaker::subwoofer()),
              region_of_room::AUDIO_DEVICE);
    EXPECT_EQ(five.get_profile_name(&basic_speaker_profile::profile2), "Measurement A");
    EXPECT_EQ(five.get_biquad_count(nullptr, nullptr, 10), 10);
    // The setter leaves the offset at 0.0, so a caller cannot rely on reading back what it has
    // set.
    five.set_chirp_level_offset(-6.0);
    EXPECT_EQ(five.get_chirp_level_offset(), 0.0);
    auto const& settings = five.get_combination_capabilities(nullptr, basic_speaker_combination::subwoofers());
    EXPECT_FALSE(settings.full_range_without_sub);
    // 37 values from 120 to 300 fit steps of 5, as (300 - 120) / 5 + 1 = 37. The test pins the
    // count and both ends, not the values between.
    ASSERT_EQ(settings.crossovers.size(), 37u);
    EXPECT_EQ(settings.crossovers.front(), 120u);
    EXPECT_EQ(settings.crossovers.back(), 300u);
    EXPECT_TRUE(settings.full_range_crossovers.empty());
    EXPECT_EQ(settings.max_crossover, 80u);

    auto rows_of = five.customize();
    ASSERT_EQ(rows_of.rows.size(), 1u);
    EXPECT_TRUE(rows_of.profile_rows.empty());
    ASSERT_NE(rows_of.measured_speakers, nullptr);
    EXPECT_EQ(rows_of.measured_speakers->get(), (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    // The pointer form of the cast gives null for another row type, and the check after it then
    // stops the test before the row is used.
    auto* row = dynamic_cast<basic_ranged_type_erased_binding<unsigned long>*>(rows_of.rows[0].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name.get(), "Number of positions");
    // The row is set by index and not by value: index 2 stands for seven positions.
    row->index.set(2);
    // The choice is written straight through to the context the rows came from, so the rows are
    // for use while that context is alive. The plan follows the new count at the next call.
    EXPECT_EQ(five.num_pos, 7u);
    EXPECT_EQ(five.get_measurement_plan().size(), 7u);
}

}  // namespace
}  // namespace qor
