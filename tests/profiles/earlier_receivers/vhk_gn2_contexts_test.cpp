// The earlier family's measurement context: construction, normalisation, the sweep level gate,
// the measurement plan, the measured speakers, the room places and equality.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "profiles/earlier_receivers/vhk_gn2_contexts.h"

namespace qor {
namespace {

using namespace gn2_priv;
using p = basic_speaker_profile;
using s = basic_speaker;
using g = basic_speaker_combination;
using speakers = std::vector<speaker const*>;

using B = GN2BackAmpSelection;
using A2 = GN2Height2AmpSelection;
using H1 = GN2Height1Selection;
using H2 = GN2Height2Selection;

// Casts a plain integer to a selection type, so a row can place a value that has no enumerator,
// such as raw<H1>(12), and see how normalisation and the room places treat it.
template <class E>
E raw(std::int32_t value) {
    return static_cast<E>(value);
}

// The profile must be one the model has: types 8 to 10 hold two profiles and the sound bars one,
// so a row for those types must not ask for a later one.
profile_settings& at(vhk_measurement_context& c, speaker_profile const& profile) { return c.profiles.at(&profile); }

// Leaves out the fronts, which construction already sets, and does not touch the enabled flag or
// the number of positions. A caller that wants the profile measured has to see to those itself.
void all_groups(profile_settings& settings) {
    settings.centers = settings.surrounds = settings.backs = true;
    settings.heights_1 = settings.heights_2 = settings.subwoofers = true;
}

// The table takes the first and last type of each block: 0 and 3, 4 and 7, 8 and 10. A boundary
// moved by one in the constructor therefore shows up here. Types 1 and 2, whose amplifier
// selections do apply, are left to the normalisation rows further down.
TEST(vhk_gn2_context, construction_by_model_type) {
    struct row {
        gn2_model_type type;
        std::vector<speaker_profile const*> profiles;
        std::size_t crossovers;
        freq_t last_crossover;
        // Last entry of the finely stepped full-range list. The list starts at 15, so the expected
        // size is this value less 14: 200 gives 186 entries and 160 gives 146.
        freq_t last_fine;
    };
    const std::vector<row> rows = {
        {0, {&p::profile1, &p::profile2, &p::profile3, &p::profile4}, 19, 250, 200},
        {3, {&p::profile1, &p::profile2, &p::profile3, &p::profile4}, 19, 250, 200},
        {4, {&p::profile1}, 1, 120, 200},
        {7, {&p::profile1}, 1, 120, 200},
        {8, {&p::profile1, &p::profile2}, 13, 160, 160},
        {10, {&p::profile1, &p::profile2}, 13, 160, 160},
    };
    const char* names[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        const vhk_measurement_context c(r.type);
        EXPECT_EQ(c.get_profiles({}), r.profiles);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the position of each stored profile.
        ASSERT_EQ(c.profiles.size(), r.profiles.size());
        std::size_t i = 0;
        for (const auto& [profile, settings] : c.profiles) {
            EXPECT_EQ(profile, r.profiles[i]);
            // Only the first profile starts enabled, so a new context measures one profile until
            // another is switched on.
            EXPECT_EQ(settings.enabled, i == 0);
            EXPECT_EQ(settings.num_pos, 5u);
            EXPECT_TRUE(settings.fronts);
            EXPECT_FALSE(settings.centers || settings.surrounds || settings.backs || settings.heights_1 ||
                         settings.heights_2 || settings.subwoofers);
            EXPECT_EQ(c.get_profile_name(profile), names[i]);
            ++i;
        }
        EXPECT_EQ(c.back_amp_selection, B::not_applicable);
        EXPECT_EQ(c.height2_amp_selection, A2::not_applicable);
        EXPECT_EQ(c.height1_selection, H1::front_in_ceiling);
        EXPECT_EQ(c.height2_selection, H2::back_in_ceiling);
        EXPECT_EQ(c.mcu_version, version_t{});
        // Holds for the sound bars too, which have no entry for profile 2: the default source is
        // found without looking the profile up in the context.
        EXPECT_EQ(c.get_default_source(&p::profile2), &p::profile1);

        const auto& other = c.other_capabilities;
        EXPECT_FALSE(other.full_range_without_sub);
        // Stops here on a wrong count, since calling back() on an empty list is undefined.
        ASSERT_EQ(other.crossovers.size(), r.crossovers);
        EXPECT_EQ(other.crossovers.back(), r.last_crossover);
        ASSERT_FALSE(other.full_range_crossovers.empty());
        EXPECT_EQ(other.full_range_crossovers.front(), 15u);
        EXPECT_EQ(other.full_range_crossovers.back(), r.last_fine);
        EXPECT_EQ(other.full_range_crossovers.size(), r.last_fine - 14u);
        EXPECT_EQ(other.max_crossover, 80u);
        // Works on a copy. Once the one flag is cleared the two blocks must compare equal, which
        // proves that the front block differs from the other block in that flag alone.
        auto front = c.front_capabilities;
        EXPECT_TRUE(front.full_range_without_sub);
        front.full_range_without_sub = false;
        EXPECT_EQ(front, other);

        // The centers join the front block on the sound bars only.
        const bool soundbar = r.type >= 4 && r.type <= 7;
        // Compares addresses, not values: the context must hand out a reference to one of its own
        // two blocks. As the blocks differ in a single flag, a comparison by value would say less
        // about which one was chosen.
        EXPECT_EQ(&c.get_combination_capabilities(&p::profile1, g::fronts()), &c.front_capabilities);
        EXPECT_EQ(&c.get_combination_capabilities(&p::profile1, g::centers()),
                  soundbar ? &c.front_capabilities : &c.other_capabilities);
        EXPECT_EQ(&c.get_combination_capabilities(&p::profile1, g::surrounds()), &c.other_capabilities);
        EXPECT_TRUE(c.is_front_combination(&p::profile1, g::fronts()));
        // Holds on the sound bars as well, although their centers read the front block's
        // capabilities. Sharing the block does not make the centers a front combination.
        EXPECT_FALSE(c.is_front_combination(&p::profile1, g::centers()));

        // Checks both directions because equality is not symmetric: it passes over profiles that
        // only the argument has. A clone that gained or lost a profile would be caught by just one
        // of the two calls.
        auto copy = c.clone();
        EXPECT_TRUE(copy->equals(c));
        EXPECT_TRUE(c.equals(*copy));
    }
    // Spells out one list in full, as the table checks only size and last value. Steps of 10 from
    // 40 to 200 give 17 entries, and 225 and 250 bring it to 19.
    EXPECT_EQ(vhk_measurement_context(0).other_capabilities.crossovers,
              (std::vector<freq_t>{40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 225,
                                   250}));
}

// Covers the lookups that take a profile, first where the entry exists and then on a sound bar
// that has none for profile 2.
TEST(vhk_gn2_context, regions_and_lookups_of_a_profile_without_an_entry) {
    const vhk_measurement_context c(2);
    struct row {
        speaker const* spkr;
        region_of_room region;
    };
    // Surrounds share the back regions with the backs, both height pairs count as ceiling whatever
    // their side, and the subwoofer falls in with the fronts.
    for (const row& r : std::vector<row>{{s::surround_left(), region_of_room::BACK_LEFT},
                                         {s::back_left(), region_of_room::BACK_LEFT},
                                         {s::surround_right(), region_of_room::BACK_RIGHT},
                                         {s::back_right(), region_of_room::BACK_RIGHT},
                                         {s::height_1_left(), region_of_room::CEILING},
                                         {s::height_2_right(), region_of_room::CEILING},
                                         {s::left(), region_of_room::FRONT},
                                         {s::subwoofer(), region_of_room::FRONT}}) {
        EXPECT_EQ(c.region_of(&p::profile3, r.spkr), r.region) << r.spkr->name();
    }
    // A null profile is refused here, whereas the measured speakers and the room places accept
    // null and take it to mean all profiles together.
    EXPECT_THROW((void)c.region_of(nullptr, s::left()), std::invalid_argument);

    // Type 4 holds profile 1 only, so each lookup of profile 2 below has to miss.
    const vhk_measurement_context bar(4);
    // Checks the exception's type and its exact text. A lookup that returns normally is recorded
    // as a failure, and an exception of another type leaves the lambda and fails the test.
    auto expect_missing = [](auto&& lookup) {
        try {
            lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "container does not have an element with the specified key");
        }
    };
    expect_missing([&] { (void)bar.get_position_count(&p::profile2); });
    expect_missing([&] { (void)bar.get_profile_name(&p::profile2); });
    expect_missing([&] { (void)bar.room_position_of(s::left(), &p::profile2); });
    expect_missing([&] { (void)bar.get_measured_speakers(&p::profile2); });
}

// The queries store what the device reports and accept a selection up to its "does not apply".
TEST(vhk_gn2_context, the_reply_parser_takes_each_selection_up_to_its_last_value) {
    // The selection is taken by value, and that local copy is what the parser writes into, so the
    // result can be read back after each call. The enumerator passed in mainly picks the type. For
    // the back amplifier, "3" is accepted and leaves 3, while "4" is refused yet leaves 4.
    auto check = [](auto selection, const char* last, const char* beyond, std::int32_t beyond_value) {
        auto parse = command_parser::selection_parser(selection);
        EXPECT_TRUE(parse(last)) << last;
        EXPECT_EQ(static_cast<std::int32_t>(selection), beyond_value - 1);
        EXPECT_FALSE(parse(beyond)) << beyond;
        // A refused reply is still stored. The selection can therefore hold a value past the last
        // enumerator, which is why normalisation has to cope with such values.
        EXPECT_EQ(static_cast<std::int32_t>(selection), beyond_value);
    };
    check(B::main_back, "3", "4", 4);
    check(A2::height_2, "2", "3", 3);
    // The replies are hexadecimal digits: "A" stores 10 and is accepted, "B" stores 11 and is
    // refused.
    check(H1::front_dolby, "A", "B", 11);
    check(H2::middle_dolby, "7", "8", 8);
}

// Each row gets a fresh context of its type, changes it with set and judges it with check. The
// small lambdas ahead of the table build these pairs for the cases that share a pattern.
TEST(vhk_gn2_context, edge_cases) {
    struct row {
        const char* what;
        gn2_model_type type;
        std::function<void(vhk_measurement_context&)> set;
        std::function<void(vhk_measurement_context&)> check;
    };
    // Returns a setup that stores the four selections and enables every profile with every group.
    // It reaches for profile 4, so it suits only types with four profiles, which is why the sound
    // bar row writes its own setup.
    auto selections = [](B back, A2 h2amp, H1 h1, H2 h2) {
        return [=](vhk_measurement_context& c) {
            c.back_amp_selection = back;
            c.height2_amp_selection = h2amp;
            c.height1_selection = h1;
            c.height2_selection = h2;
            for (auto& [profile, settings] : c.profiles) {
                settings.enabled = true;
                all_groups(settings);
            }
            // Leaves profile 4 with the second heights set but not the first, so every row built
            // on this setup also tests that the second pair cannot stand without the first.
            at(c, p::profile4).heights_1 = false;
        };
    };
    // Returns the matching check. The two flags say whether profiles 1 to 3 should keep each
    // height pair once the selections have been settled. Profile 4 is expected to lose both in
    // every row.
    auto normalised = [](B back, A2 h2amp, H1 h1, H2 h2, bool heights_1, bool heights_2) {
        return [=](vhk_measurement_context& c) {
            c.normalize();
            EXPECT_EQ(c.back_amp_selection, back);
            EXPECT_EQ(c.height2_amp_selection, h2amp);
            EXPECT_EQ(c.height1_selection, h1);
            EXPECT_EQ(c.height2_selection, h2);
            for (const auto& [profile, settings] : c.profiles) {
                SCOPED_TRACE(std::string(profile->name()));
                // A flag survives only where the profile had it set and the selection allows it.
                // For profile 4 the result is false in every row, which makes the expectation for
                // its second heights false too.
                const bool has_first = profile != &p::profile4 && heights_1;
                EXPECT_EQ(settings.heights_1, has_first);
                EXPECT_EQ(settings.heights_2, has_first && heights_2);
                // The backs stay even where the back amplifier serves zone 2 or height 1:
                // normalisation drops them for missing surrounds, and the shared setup sets the
                // surrounds.
                EXPECT_TRUE(settings.backs);
            }
        };
    };
    // Returns a setup and a check as a pair, since both depend on the same version and stored
    // value.
    auto offset_reads = [](version_t version, double stored, double read) {
        return std::make_pair(
            [=](vhk_measurement_context& c) {
                c.mcu_version = version;
                // Writes the field directly, because the setter stores zero where the offset does
                // not apply and the getter would then have nothing to hide.
                c.chirp_level_offset = stored;
            },
            [=](vhk_measurement_context& c) {
                EXPECT_EQ(c.get_chirp_level_offset(), read);
                c.set_chirp_level_offset(-4.0);
                // A read of zero marks a receiver without the offset, as the stored value is never
                // zero in these cases. On type 2 with 1.4.9 the stored -2.5 reads as 0, and
                // setting -4 stores 0. With 1.5.0 it reads -2.5, and setting -4 stores -4.
                EXPECT_EQ(c.chirp_level_offset, read == 0.0 ? 0.0 : -4.0);
            });
    };
    // 1.4.9 and 1.5.0 lie on either side of the limit. 2.0.0 has a lower minor number than 1.5.0,
    // so it catches a comparison that looks at the minor number alone.
    const auto old_firmware = offset_reads({1, 4, 9}, -2.5, 0.0);
    const auto first_honouring = offset_reads({1, 5, 0}, -2.5, -2.5);
    const auto major_two = offset_reads({2, 0, 0}, -2.5, -2.5);
    // The high version on the sound bar and the low one on type 9 show that the version plays no
    // part for either.
    const auto soundbar = offset_reads({3, 0, 0}, -2.5, 0.0);
    const auto oldest = offset_reads({0, 1, 0}, -2.5, -2.5);

    // Reduces the plan to pairs of speaker and position number, which compare and print easily.
    // The profile is dropped, so rows that care about it read the plan itself.
    auto plan_of = [](vhk_measurement_context const& c) {
        std::vector<std::pair<speaker const*, std::int64_t>> steps;
        for (const auto& step : c.get_measurement_plan()) {
            steps.emplace_back(step.speaker, step.position->number());
        }
        return steps;
    };
    // The room place, the speaker id and the channel index must be the same number. Each room
    // place checked through this helper therefore checks all three queries.
    auto place = [](vhk_measurement_context const& c, speaker const* spkr, speaker_profile const* profile) {
        const std::int32_t code = c.room_position_of(spkr, profile);
        EXPECT_EQ(static_cast<std::int32_t>(c.speaker_id(spkr, profile)), code) << spkr->name();
        EXPECT_EQ(c.get_channel_index(spkr, profile), code) << spkr->name();
        return code;
    };

    const std::vector<row> rows = {
        {"type 1: a back amplifier value of 3 becomes main back", 1,
         selections(raw<B>(3), A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 1 keeps height 1 on the back amplifier", 1,
         selections(B::height_1, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::height_1, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 2: height 1 on the back amplifier becomes main back", 2,
         selections(B::height_1, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 2: zone 2 on the backs takes it from the second heights", 2,
         selections(B::zone_2, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::zone_2, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 2: main back leaves zone 2 to the second heights", 2,
         selections(B::main_back, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::main_back, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 2: an unknown height 2 amplifier value becomes height 2", 2,
         selections(B::main_back, raw<A2>(7), H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"type 5: the amplifier selections do not apply", 5,
         [](vhk_measurement_context& c) {
             // Sets the selections by hand, because the shared setup needs a fourth profile.
             c.back_amp_selection = B::main_back;
             c.height2_amp_selection = A2::height_2;
         },
         [](vhk_measurement_context& c) {
             c.normalize();
             EXPECT_EQ(c.back_amp_selection, B::not_applicable);
             EXPECT_EQ(c.height2_amp_selection, A2::not_applicable);
         }},
        {"type 3: the amplifier selections do not apply", 3,
         selections(B::zone_2, A2::zone_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::not_applicable, A2::not_applicable, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"height 1 of 12 reads as off and clears both height pairs", 2,
         selections(B::main_back, A2::height_2, raw<H1>(12), H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::off, H2::off, false, false)},
        {"middle Dolby first heights take the second pair off the middle", 2,
         selections(B::main_back, A2::height_2, H1::middle_dolby, H2::middle_dolby),
         normalised(B::main_back, A2::height_2, H1::middle_dolby, H2::off, true, false)},
        {"middle first heights keep a second pair at the back", 2,
         selections(B::main_back, A2::height_2, H1::middle_in_ceiling, H2::back_dolby),
         normalised(B::main_back, A2::height_2, H1::middle_in_ceiling, H2::back_dolby, true, true)},
        {"back in-ceiling first heights leave no place for the second pair", 2,
         selections(B::main_back, A2::height_2, H1::back_in_ceiling, H2::back_dolby),
         normalised(B::main_back, A2::height_2, H1::back_in_ceiling, H2::off, true, false)},
        {"back on-wall first heights leave no place for the second pair", 2,
         selections(B::main_back, A2::height_2, H1::back_on_wall, H2::back_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::back_on_wall, H2::off, true, false)},
        {"middle first heights take a second pair in error off", 2,
         selections(B::main_back, A2::height_2, H1::middle_in_ceiling, H2::error),
         normalised(B::main_back, A2::height_2, H1::middle_in_ceiling, H2::off, true, false)},
        {"a second pair that does not apply is kept but not measured", 2,
         selections(B::main_back, A2::height_2, H1::front_in_ceiling, H2::not_applicable),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::not_applicable, true, false)},
        {"height 2 of 8 reads as off", 2,
         selections(B::main_back, A2::height_2, H1::front_in_ceiling, raw<H2>(8)),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::off, true, false)},
        {"first heights that do not apply keep both selections and measure no heights", 2,
         selections(B::main_back, A2::height_2, H1::not_applicable, H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::not_applicable, H2::middle_in_ceiling, false, false)},
        {"front and middle in-ceiling heights keep the second pair where the first is set", 2,
         selections(B::main_back, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling),
         normalised(B::main_back, A2::height_2, H1::front_in_ceiling, H2::middle_in_ceiling, true, true)},
        {"backs without surrounds are dropped, in the plan too", 9,
         [](vhk_measurement_context& c) {
             // The surrounds keep their initial false, which is what makes these backs invalid.
             // One position keeps the plan short.
             at(c, p::profile1).backs = true;
             at(c, p::profile1).num_pos = 1;
         },
         [&](vhk_measurement_context& c) {
             const auto plan = plan_of(c);
             // Asking for a plan must not alter the context: the invalid backs are left out of the
             // steps but stay set until normalize() is called on the context itself.
             EXPECT_TRUE(at(c, p::profile1).backs) << "the plan normalises a copy";
             // Only the left and right fronts remain, at one position each.
             EXPECT_EQ(plan.size(), 2u);
             c.normalize();
             EXPECT_FALSE(at(c, p::profile1).backs);
         }},
        {"type 2 before controller 1.5 reads no offset", 2, old_firmware.first, old_firmware.second},
        {"type 2 from controller 1.5.0 reads the stored offset", 2, first_honouring.first, first_honouring.second},
        {"type 2 with controller 2.0.0 reads the stored offset", 2, major_two.first, major_two.second},
        {"type 6 never has an offset", 6, soundbar.first, soundbar.second},
        {"type 9 always reads the stored offset", 9, oldest.first, oldest.second},
        {"type 0 plan: five positions of fronts, center and subwoofer", 0,
         [](vhk_measurement_context& c) {
             at(c, p::profile1).centers = true;
             at(c, p::profile1).subwoofers = true;
         },
         [&](vhk_measurement_context& c) {
             const auto plan = c.get_measurement_plan();
             // Four speakers at the initial five positions make 20 steps. The loop below relies on
             // the size being right.
             ASSERT_EQ(plan.size(), 20u);
             const speakers order = {s::left(), s::center(), s::right(), s::subwoofer()};
             for (std::size_t i = 0; i < plan.size(); ++i) {
                 EXPECT_EQ(plan[i].profile, &p::profile1);
                 // All speakers are measured at one position before the microphone moves on. Step
                 // 5, for example, is the center (5 % 4 = 1) at position 2 (5 / 4 + 1).
                 EXPECT_EQ(plan[i].speaker, order[i % 4]) << i;
                 EXPECT_EQ(plan[i].position->number(), static_cast<std::int64_t>(i / 4 + 1)) << i;
             }
         }},
        {"plan: no positions give no steps, 25 give all twenty", 8,
         [](vhk_measurement_context& c) {
             // Profile 1 stays enabled, so it is the zero alone that keeps it out of the plan.
             at(c, p::profile1).num_pos = 0;
             at(c, p::profile2).enabled = true;
             // Asks for more positions than exist. The plan stops at 20, so the two fronts give 40
             // steps instead of 50.
             at(c, p::profile2).num_pos = 25;
         },
         [&](vhk_measurement_context& c) {
             const auto plan = c.get_measurement_plan();
             ASSERT_EQ(plan.size(), 40u);
             for (const auto& step : plan) EXPECT_EQ(step.profile, &p::profile2);
             EXPECT_EQ(plan.back().position->number(), 20);
         }},
        {"plan: every group in measuring order, profile after profile", 2,
         [](vhk_measurement_context& c) {
             // Relies on the initial height selections, front and back in-ceiling, which let both
             // pairs be measured together.
             all_groups(at(c, p::profile1));
             at(c, p::profile1).num_pos = 1;
             // Profile 2, between the two, is left disabled and must be skipped without breaking
             // the order.
             at(c, p::profile3).enabled = true;
             at(c, p::profile3).num_pos = 1;
         },
         [&](vhk_measurement_context& c) {
             // The order is part of what is promised: fronts with the center between them, then
             // the subwoofer, then around the listener from right to left, and the heights last.
             const speakers full = {s::left(),          s::center(),         s::right(),         s::subwoofer(),
                                    s::surround_right(), s::back_right(),     s::back_left(),     s::surround_left(),
                                    s::height_1_left(), s::height_1_right(), s::height_2_left(), s::height_2_right()};
             EXPECT_EQ(c.get_measured_speakers(&p::profile1), full);
             std::vector<std::pair<speaker const*, std::int64_t>> expected;
             for (auto const* spkr : full) expected.emplace_back(spkr, 1);
             // Profile 3 measures just its fronts, and they come after the last step of profile 1
             // because the plan finishes one profile before starting the next.
             expected.emplace_back(s::left(), 1);
             expected.emplace_back(s::right(), 1);
             EXPECT_EQ(plan_of(c), expected);
             const auto all = c.get_all_measured_speakers();
             // Only enabled profiles get an entry, so the two disabled ones are absent, not
             // present with an empty list.
             ASSERT_EQ(all.size(), 2u);
             EXPECT_EQ(all.at(&p::profile1), full);
             EXPECT_EQ(all.at(&p::profile3), (speakers{s::left(), s::right()}));
             // The fronts belong to both enabled profiles but appear once in the combined list.
             EXPECT_EQ(c.get_speakers(), full);
         }},
        {"the union without profile 1 is empty", 2,
         [](vhk_measurement_context& c) {
             // With profile 1 disabled the union is empty, even though profile 2 is enabled and
             // has speakers of its own when asked for by name.
             at(c, p::profile1).enabled = false;
             at(c, p::profile2).enabled = true;
             at(c, p::profile2).centers = true;
         },
         [](vhk_measurement_context& c) {
             EXPECT_TRUE(c.get_measured_speakers(nullptr).empty());
             EXPECT_EQ(c.get_measured_speakers(&p::profile2), (speakers{s::left(), s::center(), s::right()}));
         }},
        {"the union takes the groups of every enabled profile", 2,
         [](vhk_measurement_context& c) {
             at(c, p::profile1).subwoofers = true;
             at(c, p::profile2).enabled = true;
             at(c, p::profile2).centers = true;
             at(c, p::profile3).surrounds = true;  // not enabled
         },
         [](vhk_measurement_context& c) {
             // The center comes from profile 2 and the subwoofer from profile 1, merged into
             // measuring order. The surrounds of profile 3 stay out because that profile is
             // disabled.
             EXPECT_EQ(c.get_measured_speakers(nullptr),
                       (speakers{s::left(), s::center(), s::right(), s::subwoofer()}));
         }},
        {"room places of the surrounds and of middle Dolby heights follow the backs", 2,
         [](vhk_measurement_context& c) {
             c.height1_selection = H1::middle_dolby;
             // Gives profile 2 backs but leaves it disabled, so the checks can tell a question
             // about one named profile from a question about all of them.
             at(c, p::profile2).surrounds = at(c, p::profile2).backs = true;
         },
         [&](vhk_measurement_context& c) {
             // Without backs the surrounds take places 8 and 9. With backs, as in profile 2, the
             // left one moves to 6.
             EXPECT_EQ(place(c, s::surround_left(), &p::profile1), 8);
             EXPECT_EQ(place(c, s::surround_right(), &p::profile1), 9);
             EXPECT_EQ(place(c, s::surround_left(), &p::profile2), 6);
             // Middle Dolby heights shift in the same way: the left one is at 16 without backs and
             // at 14 with them, the right one a place higher.
             EXPECT_EQ(place(c, s::height_1_left(), &p::profile1), 16);
             EXPECT_EQ(place(c, s::height_1_right(), &p::profile2), 15);
             // The drawing of every profile counts the backs of enabled profiles only.
             EXPECT_EQ(place(c, s::surround_left(), nullptr), 8);
             // Enabling profile 2 is the only change, and it moves the surrounds and the middle
             // Dolby heights of the combined drawing to their places with backs.
             at(c, p::profile2).enabled = true;
             EXPECT_EQ(place(c, s::surround_left(), nullptr), 6);
             EXPECT_EQ(place(c, s::height_1_left(), nullptr), 14);
             EXPECT_EQ(place(c, s::center(), nullptr), 1);
             EXPECT_EQ(place(c, s::subwoofer(), nullptr), 2);
             EXPECT_EQ(place(c, s::left(), nullptr), 4);
             EXPECT_EQ(place(c, s::right(), nullptr), 5);
             EXPECT_EQ(place(c, s::back_left(), nullptr), 10);
             EXPECT_EQ(place(c, s::back_right(), nullptr), 11);
             // Zero is the answer for a speaker without a place, here a third height pair.
             EXPECT_EQ(place(c, s::height_3_left(), nullptr), 0);
         }},
        {"room places of every height selection", 2, [](vhk_measurement_context&) {},
         [&](vhk_measurement_context& c) {
             // Indexed by the selection's numeric value. The list runs to 11, one past the last
             // value the reply parser accepts, so an out-of-range value must give no place instead
             // of failing.
             const std::vector<std::int32_t> first = {20, 12, 26, 22, 16, 0, 24, 18, 28, 0, 0, 0};
             for (std::int32_t v = 0; v < static_cast<std::int32_t>(first.size()); ++v) {
                 c.height1_selection = raw<H1>(v);
                 EXPECT_EQ(place(c, s::height_1_left(), &p::profile1), first[v]) << v;
                 // The right speaker sits one place above the left, so 20 goes with 21. Where
                 // there is no place, both are 0, and adding one would wrongly give the right
                 // speaker place 1.
                 EXPECT_EQ(place(c, s::height_1_right(), &p::profile1), first[v] == 0 ? 0 : first[v] + 1) << v;
             }
             // The same for the second pair, whose last accepted value is 7, so the entry for 8 is
             // the out-of-range one.
             const std::vector<std::int32_t> second = {22, 16, 0, 24, 18, 28, 0, 0, 0};
             for (std::int32_t v = 0; v < static_cast<std::int32_t>(second.size()); ++v) {
                 c.height2_selection = raw<H2>(v);
                 EXPECT_EQ(place(c, s::height_2_left(), &p::profile1), second[v]) << v;
                 EXPECT_EQ(place(c, s::height_2_right(), &p::profile1), second[v] == 0 ? 0 : second[v] + 1) << v;
             }
             // The loops above ran without backs. With them, a middle Dolby second pair moves to
             // 14 just as the first pair does.
             at(c, p::profile1).surrounds = at(c, p::profile1).backs = true;
             c.height2_selection = H2::middle_dolby;
             EXPECT_EQ(place(c, s::height_2_left(), &p::profile1), 14);
         }},
        {"Dolby heights give up two biquads", 2,
         [](vhk_measurement_context& c) { c.height1_selection = H1::front_dolby; },
         [](vhk_measurement_context& c) {
             // Of ten biquads offered, a Dolby height speaker gets eight. The reduction depends on
             // the selection of the speaker's own pair, so the fronts and the in-ceiling second
             // pair keep all ten.
             EXPECT_EQ(c.get_biquad_count(&p::profile1, s::height_1_left(), 10), 8);
             EXPECT_EQ(c.get_biquad_count(&p::profile1, s::left(), 10), 10);
             EXPECT_EQ(c.get_biquad_count(&p::profile1, s::height_2_left(), 10), 10);  // back in-ceiling
             c.height1_selection = H1::front_in_ceiling;
             EXPECT_EQ(c.get_biquad_count(&p::profile1, s::height_1_left(), 10), 10);
             for (auto h1 : {H1::middle_dolby, H1::back_dolby}) {
                 c.height1_selection = h1;
                 EXPECT_EQ(c.get_biquad_count(&p::profile1, s::height_1_right(), 10), 8);
             }
             for (auto h2 : {H2::middle_dolby, H2::back_dolby}) {
                 c.height2_selection = h2;
                 EXPECT_EQ(c.get_biquad_count(&p::profile1, s::height_2_right(), 10), 8);
             }
         }},
        {"equality ignores the controller version and profiles only the other has", 8,
         [](vhk_measurement_context& c) { c.profiles.erase(std::next(c.profiles.begin()), c.profiles.end()); },
         [](vhk_measurement_context& c) {
             // Here c has lost profile 2 and the other context has both. Equality walks the
             // profiles of the object it is called on, so c equals the full context, but the full
             // context finds no match for its profile 2 in c.
             vhk_measurement_context full(8);
             full.mcu_version = {9, 9, 9};
             EXPECT_TRUE(c.equals(full));
             EXPECT_FALSE(full.equals(c));
             // Applies one change to a fresh context and tells whether c now differs from it, so
             // each line below tests a single field.
             auto changed = [&](auto&& change) {
                 vhk_measurement_context other(8);
                 change(other);
                 return !c.equals(other);
             };
             // The offset is compared with a tiny tolerance that lies between these two values:
             // 1e-15 counts as a change and 1e-17 does not.
             EXPECT_TRUE(changed([](auto& o) { o.chirp_level_offset = 1e-15; }));
             EXPECT_FALSE(changed([](auto& o) { o.chirp_level_offset = 1e-17; }));
             EXPECT_TRUE(changed([](auto& o) { o.height2_selection = H2::off; }));
             EXPECT_TRUE(changed([](auto& o) { o.height1_selection = H1::off; }));
             EXPECT_TRUE(changed([](auto& o) { o.back_amp_selection = B::zone_2; }));
             EXPECT_TRUE(changed([](auto& o) { o.height2_amp_selection = A2::zone_2; }));
             EXPECT_TRUE(changed([](auto& o) { o.profiles.at(&p::profile1).name = "Den"; }));
             EXPECT_TRUE(changed([](auto& o) { o.profiles.at(&p::profile1).num_pos = 6; }));
             EXPECT_TRUE(changed([](auto& o) { o.profiles.at(&p::profile1).subwoofers = true; }));
             EXPECT_TRUE(changed([](auto& o) { o.profiles.at(&p::profile1).heights_2 = true; }));
             // A change in profile 2 goes unnoticed because c has no such profile to compare.
             EXPECT_FALSE(changed([](auto& o) { o.profiles.at(&p::profile2).subwoofers = true; }));
             EXPECT_FALSE(c.equals(vhk_measurement_context(9)));
         }},
        {"normalisation keeps only the model's profiles, in stored order", 8,
         [](vhk_measurement_context& c) {
             c.profiles = {};
             // Profile 3 does not belong to type 8, and the other two go in backwards.
             // Normalisation must drop the first and leave the rest in the order of insertion,
             // without sorting them.
             c.profiles.insert({&p::profile3, {}});
             c.profiles.insert({&p::profile2, {}});
             c.profiles.insert({&p::profile1, {}});
         },
         [](vhk_measurement_context& c) {
             c.normalize();
             ASSERT_EQ(c.profiles.size(), 2u);
             EXPECT_EQ(c.profiles.begin()->first, &p::profile2);
             EXPECT_EQ(std::next(c.profiles.begin())->first, &p::profile1);
         }},
    };
    // A failed ASSERT inside a row's check leaves only that lambda, so the remaining rows still
    // run. The trace names the row in any failure message.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        vhk_measurement_context c(r.type);
        r.set(c);
        r.check(c);
    }
}

}  // namespace
}  // namespace qor
