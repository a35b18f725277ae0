// The speaker pair's model and contexts: registry, capabilities, the family's group name, the
// measurement context with its document form, plan and channels, and the quick context.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "device/base_firmware_manager.h"
#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "profiles/speaker_pair/tallow_55k_pairing_manager.h"
#include "profiles/speaker_pair/tallow_55k_synced_firmware_manager.h"
#include "speaker_pair_fixture.h"

namespace qor {
namespace {

using tallow_55k_detail::quick_measurement_context_implementation;
using tallow_55k_detail::t55k_pairing_manager;
using tallow_55k_detail::t55k_synced_firmware_manager;
using tallow_55k_detail::t55k_measurement_context_implementation;

// Pins down the model's fixed data and its two contexts through plain calls, with no device or
// transport involved. Most lookups are compared by address, so registry, profile, speaker and
// combination objects have to stay single shared instances; an equal copy would fail. The
// measurement context is tested in the order its data flows: read from a document, expanded into a
// plan of speaker and position pairs, mapped to channels, compared and cloned, then edited through
// its customisation row. The pair flag decides which speakers both contexts report.
tallow_55k const& model() { return tallow_55k::T55K(); }

TEST(tallow_55k_profile, the_one_model_is_found_by_its_code_in_the_complete_list_only) {
    const profile_families families = profiles::make_profile_families();
    ASSERT_EQ(families.speaker_pair.size(), 1u);
    EXPECT_EQ(families.speaker_pair.front(), &model());
    EXPECT_EQ(target_profile_manager(AppType::all_models, families).LookupByModel("T55K"), &model());
    // The restricted editions must answer with a null pointer, so callers have to check the result
    // of a lookup by code even though the model itself exists.
    for (auto edition : {AppType::holmund_subwoofers, AppType::selcourt_subwoofers, AppType::receivers_and_amplifiers}) {
        EXPECT_EQ(target_profile_manager(edition, families).LookupByModel("T55K"), nullptr) << static_cast<int>(edition);
    }
    EXPECT_EQ(model().name(), "T55K");
    EXPECT_EQ(model().friendly_name(), "Tallow 55K");
    EXPECT_EQ(model().brand(), Brand::HOLMUND);
    EXPECT_EQ(model().brand_name(), "Holmund");
}

TEST(tallow_55k_profile, capabilities_describe_one_channel_of_fifteen_biquads_per_speaker) {
    auto const& c = model().capabilities();
    EXPECT_EQ(c.chirp.length, 65536u);
    EXPECT_EQ(c.chirp.sample_rate, 48000u);
    // Both sweep limits are whole multiples of sample rate over length, 48000 / 65536 =
    // 0.732421875 Hz: the start is 17 steps (12.451171875) and the stop 31569 steps
    // (23121.826171875). Changing the length or the rate means choosing both limits again.
    EXPECT_DOUBLE_EQ(c.chirp.f_start, 12.451171875);
    EXPECT_DOUBLE_EQ(c.chirp.f_stop, 23121.826171875);
    EXPECT_DOUBLE_EQ(c.trim_limit_db, 24.0);
    EXPECT_DOUBLE_EQ(c.level_reserve_db, 6.0);
    EXPECT_DOUBLE_EQ(c.min_eq_frequency, 15.0);
    EXPECT_DOUBLE_EQ(c.max_eq_frequency, 150.0);
    EXPECT_EQ(c.biquads_per_channel, 15);
    EXPECT_TRUE(c.supports_correction);
    EXPECT_FALSE(c.supports_phase_filter);
    EXPECT_FALSE(c.measure_delays);
    EXPECT_EQ(c.distance_table, distance_unit_table{}) << "no distance setting";
    // Order counts here as well as content, because vectors compare element by element: the lone
    // speaker first, then left, then right.
    const std::vector<speaker const*> three{basic_speaker::t55k(), basic_speaker::t55k_left(),
                                            basic_speaker::t55k_right()};
    EXPECT_EQ(c.speakers, three);
    EXPECT_EQ(c.reference_speakers, three);
    EXPECT_EQ(c.sampling_frequencies, std::vector<sampling_frequency const*>{&basic_sampling_frequency::f48000});
    EXPECT_EQ(c.profiles, std::vector<speaker_profile const*>{&basic_speaker_profile::profile1});
    EXPECT_EQ(c.combinations, std::vector<speaker_combination const*>{basic_speaker_combination::tallows()});
    // The total covers all three listed speakers: 45 biquads * 5 * 4 = 900, and 900 / 3 = 300 for
    // one. Adding a speaker without its 15 biquads would break the result.
    EXPECT_EQ(c.totalBiquadCountPerProfile() * 5 * 4 / c.speakers.size(), 300u) << "one channel's image";
}

TEST(tallow_55k_profile, subwoofers_names_the_familys_own_group_and_nothing_else_does) {
    // The document name "Subwoofers" and the group's own name lead to the same object, while a
    // name such as "Fronts" still resolves to its ordinary group.
    EXPECT_EQ(model().speaker_combination_from("Subwoofers"), basic_speaker_combination::tallows());
    EXPECT_EQ(model().speaker_combination_from("Tallow(s) 55K"), basic_speaker_combination::tallows());
    EXPECT_EQ(model().speaker_combination_from("Fronts"), basic_speaker_combination::fronts());
    // Any other spelling goes to the usual lookup, which knows no such group.
    EXPECT_THROW(model().speaker_combination_from("subwoofers"), target_profile_serializer::lookup_error);
    // The match is exact: case is not folded and a trailing space is not trimmed, so near misses
    // throw instead of quietly picking the family's group.
    EXPECT_THROW(model().speaker_combination_from("Subwoofers "), target_profile_serializer::lookup_error);
}

TEST(tallow_55k_profile, the_crossovers_run_from_120_to_300_in_steps_of_5) {
    auto const& s = tallow_55k::combination_settings();
    // Both ends are included: (300 - 120) / 5 + 1 = 37 values.
    ASSERT_EQ(s.crossovers.size(), 37u);
    EXPECT_EQ(s.crossovers.front(), 120u);
    EXPECT_EQ(s.crossovers.at(1), 125u);
    EXPECT_EQ(s.crossovers.back(), 300u);
    EXPECT_TRUE(s.full_range_crossovers.empty());
    EXPECT_FALSE(s.full_range_without_sub);
    EXPECT_EQ(s.max_crossover, 80u);
    t55k_measurement_context_implementation c;
    // Comparing addresses shows that the context hands out the shared settings object and not a
    // copy, even for a group that isn't the family's own and with a null first argument.
    EXPECT_EQ(&c.get_combination_capabilities(nullptr, basic_speaker_combination::fronts()), &s);
}

TEST(tallow_55k_profile, the_three_firmware_managers_carry_0_2_7268_for_the_models_usb_product) {
    // The cast checks the concrete type, and the assertion after it stops the test before a null
    // result is dereferenced for its three managers.
    auto const* synced = dynamic_cast<t55k_synced_firmware_manager const*>(model().lookup_firmware_manager().get());
    ASSERT_NE(synced, nullptr);
    for (auto const& [m, prefix] : std::vector<std::pair<base_firmware_manager const*, const char*>>{
             {&synced->single, ""}, {&synced->left, "l"}, {&synced->right, "r"}}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(m->prefix, prefix);
        EXPECT_EQ(m->file_name, "T55K v0.2.7268.upd");
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ(m->target_version, (version_t{0, 2, 7268}));
        EXPECT_EQ(m->resume_from, (version_t{0, 9, 11}));
        EXPECT_EQ(m->product_id, 0x1B35101Du);
        EXPECT_EQ(m->variant_id, 4u);
        EXPECT_EQ(m->block_size, 128u);
        EXPECT_FALSE(m->args.combine_blocks);
    }
    EXPECT_NE(dynamic_cast<t55k_pairing_manager const*>(model().lookup_pairing_manager().get()), nullptr);
    // This model has neither of the next two managers, and null is how that is reported.
    EXPECT_EQ(model().lookup_auto_phase_manager(), nullptr);
    EXPECT_EQ(model().make_self_update_firmware_manager(), nullptr);
}

// ---- measurement context

TEST(tallow_55k_contexts, an_empty_document_reads_as_five_positions_unpaired_and_writes_all_three_keys) {
    auto c = model().measurement_context_from_json(nlohmann::json::object());
    // A reference cast throws on the wrong type, so no null check is needed here.
    auto const& t = dynamic_cast<t55k_measurement_context_implementation const&>(*c);
    EXPECT_EQ(t.num_pos, 5u);
    EXPECT_FALSE(t.pair);
    EXPECT_EQ(model().measurement_context_to_json(*c), nlohmann::json::parse(R"({"num_pos":5,"pair":false,"version":1})"));
    // A document marked version 9 is still read, and its version has no effect on equality; the
    // writer put 1 in the document above.
    auto back = model().measurement_context_from_json(nlohmann::json::parse(R"({"num_pos":7,"pair":true,"version":9})"));
    EXPECT_TRUE(back->equals(t55k_measurement_context_implementation(7, true)));
}

TEST(tallow_55k_contexts, a_value_of_the_wrong_type_is_the_json_librarys_type_error) {
    // An explicit null is not treated like a missing key: leaving num_pos out gives 5, while null
    // is an error.
    for (const char* text : {R"({"num_pos":"5"})", R"({"pair":1})", R"({"num_pos":null})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(model().measurement_context_from_json(nlohmann::json::parse(text)), nlohmann::json::type_error);
    }
    // Numbers convert loosely: 6.9 is cut to 6, not rounded, and booleans count as 1 and 0. A zero
    // read this way is kept and not replaced by the default of 5.
    for (auto const& [text, positions] : std::vector<std::pair<const char*, unsigned long>>{
             {R"({"num_pos":6.9})", 6}, {R"({"num_pos":true})", 1}, {R"({"num_pos":false})", 0}}) {
        auto c = model().measurement_context_from_json(nlohmann::json::parse(text));
        EXPECT_EQ(dynamic_cast<t55k_measurement_context_implementation const&>(*c).num_pos, positions) << text;
    }
}

struct plan_case {
    unsigned long positions;
    bool paired;
    // Expected length of the whole plan, counting both sides of a pair: 7 positions paired give 14
    // entries.
    std::size_t entries;
};

TEST(tallow_55k_contexts, the_plan_walks_positions_outside_and_sides_inside) {
    // Zero positions give an empty plan, not an error, and a request for 25 unpaired positions is
    // cut to 20 entries.
    for (auto const& p : std::vector<plan_case>{{7, true, 14}, {0, true, 0}, {25, false, 20}, {5, false, 5}}) {
        SCOPED_TRACE(p.positions);
        const auto plan = t55k_measurement_context_implementation(p.positions, p.paired).get_measurement_plan();
        ASSERT_EQ(plan.size(), p.entries);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].profile, &basic_speaker_profile::profile1);
            if (p.paired) {
                // Left and right alternate, so both sides are measured before the position
                // changes: entry 4 is left and entry 5 right, both at 4 / 2 + 1 = 5 / 2 + 1 =
                // position 3. Position numbers start at 1.
                EXPECT_EQ(plan[i].speaker, i % 2 == 0 ? basic_speaker::t55k_left() : basic_speaker::t55k_right());
                EXPECT_EQ(plan[i].position->number(), static_cast<int>(i / 2 + 1));
            } else {
                EXPECT_EQ(plan[i].speaker, basic_speaker::t55k());
                EXPECT_EQ(plan[i].position->number(), static_cast<int>(i + 1));
            }
        }
    }
}

TEST(tallow_55k_contexts, channels_speakers_and_places_follow_the_pair_flag) {
    t55k_measurement_context_implementation single(5, false);
    t55k_measurement_context_implementation pair(5, true);
    // A lone speaker shares channel 4 with the left side. The index depends on the speaker passed
    // and not on the flag, since the unpaired context still answers 5 for the right side; a
    // speaker foreign to the family gets 0.
    EXPECT_EQ(single.get_channel_index(basic_speaker::t55k(), nullptr), 4);
    EXPECT_EQ(single.get_channel_index(basic_speaker::t55k_left(), nullptr), 4);
    EXPECT_EQ(single.get_channel_index(basic_speaker::t55k_right(), nullptr), 5);
    EXPECT_EQ(single.get_channel_index(basic_speaker::subwoofer(), nullptr), 0);
    EXPECT_EQ(single.get_speakers(), std::vector<speaker const*>{basic_speaker::t55k()});
    EXPECT_EQ(pair.get_speakers(), (std::vector<speaker const*>{basic_speaker::t55k_left(), basic_speaker::t55k_right()}));
    EXPECT_EQ(pair.speaker_id(basic_speaker::t55k_left(), nullptr), Speaker_ID::FRONT_LEFT);
    EXPECT_EQ(pair.speaker_id(basic_speaker::t55k_right(), nullptr), Speaker_ID::FRONT_RIGHT);
    EXPECT_EQ(single.speaker_id(basic_speaker::t55k(), nullptr), Speaker_ID::FRONT_LEFT);
    EXPECT_EQ(single.get_profile_name(nullptr), "Measurement A");
    EXPECT_EQ(single.region_of(nullptr, basic_speaker::t55k()), region_of_room::AUDIO_DEVICE);
    EXPECT_EQ(single.get_biquad_count(nullptr, basic_speaker::t55k(), 15), 15);
}

TEST(tallow_55k_contexts, equality_and_clone_keep_the_pair_flag) {
    t55k_measurement_context_implementation pair(5, true);
    // Each comparison changes one field only, so equality that ignored either the flag or the
    // position count would be caught.
    EXPECT_FALSE(pair.equals(t55k_measurement_context_implementation(5, false)));
    EXPECT_FALSE(pair.equals(t55k_measurement_context_implementation(6, true)));
    auto copy = pair.clone();
    EXPECT_TRUE(copy->equals(pair));
    // The flag is read directly as well, so the clone check doesn't rest on equals alone.
    EXPECT_TRUE(dynamic_cast<t55k_measurement_context_implementation const&>(*copy).pair);
}

TEST(tallow_55k_contexts, the_customisation_offers_the_positions_and_the_speakers_in_use) {
    for (bool paired : {false, true}) {
        SCOPED_TRACE(paired);
        t55k_measurement_context_implementation c(5, paired);
        auto r = c.customize();
        ASSERT_EQ(r.rows.size(), 1u);
        // The row holds a typed binding behind a general base; the cast yields null if the
        // position count were offered as another type.
        auto* row = dynamic_cast<basic_ranged_type_erased_binding<unsigned long>*>(r.rows.front().get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name.get(), "Number of positions");
        EXPECT_TRUE(row->enabled.get());
        // The index selects an entry of the row's range and is not the value itself: index 2
        // stands for 7 positions. The row refers to the context, so the context has to outlive it.
        row->index.set(2);
        EXPECT_EQ(c.num_pos, 7u) << "the row writes into the context";
        ASSERT_NE(r.measured_speakers, nullptr);
        EXPECT_EQ(r.measured_speakers->get(), c.get_speakers());
        EXPECT_TRUE(r.profile_rows.empty());
    }
}

TEST(tallow_55k_contexts, the_quick_context_measures_the_speakers_of_its_pair_flag) {
    quick_measurement_context_implementation q;
    EXPECT_FALSE(q.can_apply_correction(&basic_speaker_profile::profile1));
    EXPECT_EQ(q.get_profiles(), std::vector<speaker_profile const*>{&basic_speaker_profile::profile1});
    EXPECT_EQ(q.get_measured_speakers(nullptr), std::vector<speaker const*>{basic_speaker::t55k()});
    // The flag is consulted on each call, so changing it on an existing context changes the
    // speakers it reports next.
    q.pair = true;
    EXPECT_EQ(q.get_measured_speakers(nullptr),
              (std::vector<speaker const*>{basic_speaker::t55k_left(), basic_speaker::t55k_right()}));
    EXPECT_DOUBLE_EQ(q.get_chirp_level_offset(), 0.0);
}

}  // namespace
}  // namespace qor
