/*
 * Checks the fixed catalogue of speakers, speaker groups, positions, profiles and sampling
 * frequencies. Objects are reached through static members or accessors, and all kinds but the
 * frequencies are also looked up by name here. A lookup returns the address of the same shared
 * object, so the tests compare pointers and not contents. An alias leads to an existing object,
 * which keeps its own name. An unknown name throws an error that carries the refused text.
 */
#include "foundation/speaker_model.h"

#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace qor {
namespace {

using B = basic_speaker;
using G = basic_speaker_combination;

// Read during static initialisation of this test program, before anything in main runs: the
// constant-initialised objects and the on-demand position list are ready by then, whatever the
// order in which units are initialised.
const std::size_t positions_seen_early = basic_measurement_position::positions().size();
// A string_view copies nothing, so the characters of the name must still be there when the first
// test compares them.
const std::string_view profile_name_seen_early = basic_speaker_profile::profile3.name();
const double rate_seen_early = basic_sampling_frequency::f46875.hz();
// This one goes through an accessor function and not a static member, so the call itself must work
// before main.
const std::string_view speaker_seen_early = basic_speaker::t55k_left()->name();

TEST(speaker_model, objects_are_usable_from_static_initialisers) {
    EXPECT_EQ(positions_seen_early, 20u);
    EXPECT_EQ(profile_name_seen_early, "Profile 3");
    EXPECT_EQ(rate_seen_early, 46875.0);
    EXPECT_EQ(speaker_seen_early, "Tallow 55K - Left");
}

// Pairs a name with the object its lookup must return. The pointer refers to a shared object and
// owns nothing.
template <class T>
struct named_case {
    std::string text;
    T const* expected;
};

TEST(speaker_model, every_profile_resolves_by_name) {
    const std::vector<named_case<speaker_profile>> cases{
        {"Profile 1", &basic_speaker_profile::profile1},
        {"Profile 2", &basic_speaker_profile::profile2},
        {"Profile 3", &basic_speaker_profile::profile3},
        {"Profile 4", &basic_speaker_profile::profile4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basic_speaker_profile::lookup(c.text), c.expected) << c.text;
        // Reading the name back from the object catches two profiles whose names were exchanged
        // along with their lookup entries.
        EXPECT_EQ(c.expected->name(), c.text);
    }
}

TEST(speaker_model, every_position_resolves_with_its_number) {
    const auto& all = basic_measurement_position::all_positions;
    // An assertion and not an expectation, because the loop below indexes up to element 19 and
    // must not run on a shorter list.
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(basic_measurement_position::positions(), all);
    // A set of addresses shrinks if one position is listed twice, which the size check alone would
    // not notice.
    std::set<measurement_position const*> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 20u);
    for (std::int64_t n = 1; n <= 20; ++n) {
        const std::string text = "Position " + std::to_string(n);
        auto* p = basic_measurement_position::lookup(text);
        // Names count from 1 and the list from 0, so "Position 1" is all[0] and "Position 20" is
        // all[19].
        EXPECT_EQ(p, all[static_cast<std::size_t>(n - 1)]) << text;
        EXPECT_EQ(p->number(), n);
        EXPECT_EQ(p->name(), text);
    }
    EXPECT_EQ(basic_measurement_position::lookup("Position 20"), &basic_measurement_position::position20);
}

TEST(speaker_model, sampling_frequencies_carry_name_and_rate) {
    // Names are in kHz and rates in Hz, so "46.875 kHz" goes with 46875. All the rates are whole
    // numbers that a double holds exactly, which allows the comparison without a tolerance.
    const std::vector<std::pair<basic_sampling_frequency const*, std::pair<std::string, double>>> rates{
        {&basic_sampling_frequency::f32000, {"32 kHz", 32000}},
        {&basic_sampling_frequency::f44100, {"44.1 kHz", 44100}},
        {&basic_sampling_frequency::f48000, {"48 kHz", 48000}},
        {&basic_sampling_frequency::f64000, {"64 kHz", 64000}},
        {&basic_sampling_frequency::f88200, {"88.2 kHz", 88200}},
        {&basic_sampling_frequency::f96000, {"96 kHz", 96000}},
        {&basic_sampling_frequency::f128000, {"128 kHz", 128000}},
        {&basic_sampling_frequency::f176400, {"176.4 kHz", 176400}},
        {&basic_sampling_frequency::f192000, {"192 kHz", 192000}},
        {&basic_sampling_frequency::f46875, {"46.875 kHz", 46875}},
        {&basic_sampling_frequency::f3000, {"3 kHz", 3000}},
    };
    for (const auto& [f, expected] : rates) {
        EXPECT_EQ(f->name(), expected.first);
        EXPECT_EQ(f->hz(), expected.second) << expected.first;
    }
}

TEST(speaker_model, every_group_candidate_resolves_including_alias) {
    // The bool is the expected isSub(). "Subwoofer 1 " with its trailing blank is an alias of its
    // own and no sign of trimming: "Subwoofer 2 " is refused in the test of unknown names.
    const std::vector<std::pair<named_case<speaker_combination>, bool>> cases{
        {{"Fronts", G::fronts()}, false},
        {{"Channel 1 (Speaker)", G::channel_1_speaker()}, false},
        {{"Channel 2 (Speaker)", G::channel_2_speaker()}, false},
        {{"Channel 1 (Sub)", G::channel_1_subwoofer()}, true},
        {{"Channel 2 (Sub)", G::channel_2_subwoofer()}, true},
        {{"Wides", G::wides()}, false},
        {{"Centers", G::centers()}, false},
        {{"Surrounds", G::surrounds()}, false},
        {{"Backs", G::backs()}, false},
        {{"Heights 1", G::heights_1()}, false},
        {{"Heights 2", G::heights_2()}, false},
        {{"Heights 3", G::heights_3()}, false},
        {{"Subwoofers", G::subwoofers()}, true},
        {{"Subwoofer 1", G::subwoofer1()}, true},
        {{"Subwoofer 1 ", G::subwoofer1()}, true},
        {{"Subwoofer 2", G::subwoofer2()}, true},
        {{"Subwoofer 3", G::subwoofer3()}, true},
        {{"Subwoofer 4", G::subwoofer4()}, true},
        {{"Tallow(s) 55K", G::tallows()}, true},
    };
    for (const auto& [c, is_sub] : cases) {
        auto* found = G::lookup(c.text);
        EXPECT_EQ(found, c.expected) << c.text;
        EXPECT_EQ(found->isSub(), is_sub) << c.text;
    }
    // The alias gives the object itself, so the name that comes back has lost the trailing blank.
    EXPECT_EQ(G::lookup("Subwoofer 1 ")->name(), "Subwoofer 1");
}

// One accepted name with the properties its speaker must have: low and high are the two ends of
// the sensitivity range, and configuration is the value of extra_optimization_configuration().
struct speaker_case {
    std::string text;
    speaker const* expected;
    speaker_combination const* group;
    double low, high;
    std::int32_t configuration;
};

TEST(speaker_model, every_speaker_candidate_resolves_including_aliases) {
    // Speakers in groups that are not subs have the range 300 to 3000 and configuration 1. Those
    // in sub groups have 30 to 120 and configuration 0, except the woofers, the Ostrel and the
    // Tallows, which have ranges of their own and configuration 2. "Front Left" and "Left" share a
    // group and all these values but are two separate speakers.
    const std::vector<speaker_case> cases{
        {"Front Left", B::left(), G::fronts(), 300, 3000, 1},
        {"Front Right", B::right(), G::fronts(), 300, 3000, 1},
        {"Channel 1 (Speaker)", B::channel_1_speaker(), G::channel_1_speaker(), 300, 3000, 1},
        {"Channel 2 (Speaker)", B::channel_2_speaker(), G::channel_2_speaker(), 300, 3000, 1},
        {"Channel 1 (Sub)", B::channel_1_subwoofer(), G::channel_1_subwoofer(), 30, 120, 0},
        {"Channel 2 (Sub)", B::channel_2_subwoofer(), G::channel_2_subwoofer(), 30, 120, 0},
        {"Left Wide", B::left_wide(), G::wides(), 300, 3000, 1},
        {"Right Wide", B::right_wide(), G::wides(), 300, 3000, 1},
        {"Subwoofer", B::subwoofer(), G::subwoofers(), 30, 120, 0},
        {"Subwoofer 1", B::subwoofer1(), G::subwoofer1(), 30, 120, 0},
        {"Subwoofer 2", B::subwoofer2(), G::subwoofer2(), 30, 120, 0},
        {"Subwoofer 3", B::subwoofer3(), G::subwoofer3(), 30, 120, 0},
        {"Subwoofer 4", B::subwoofer4(), G::subwoofer4(), 30, 120, 0},
        {"Subwoofer Left", B::subwoofer_left(), G::subwoofers(), 30, 120, 0},
        {"Subwoofer Right", B::subwoofer_right(), G::subwoofers(), 30, 120, 0},
        {"Left Woofer", B::left_woofer(), G::subwoofers(), 200, 400, 2},
        {"Right Woofer", B::right_woofer(), G::subwoofers(), 200, 400, 2},
        {"Center", B::center(), G::centers(), 300, 3000, 1},
        {"Surround Left", B::surround_left(), G::surrounds(), 300, 3000, 1},
        {"Surround Right", B::surround_right(), G::surrounds(), 300, 3000, 1},
        {"Back Left", B::back_left(), G::backs(), 300, 3000, 1},
        {"Back Right", B::back_right(), G::backs(), 300, 3000, 1},
        {"Height 1 Left", B::height_1_left(), G::heights_1(), 300, 3000, 1},
        {"Height 1 Right", B::height_1_right(), G::heights_1(), 300, 3000, 1},
        {"Height 2 Left", B::height_2_left(), G::heights_2(), 300, 3000, 1},
        {"Height 2 Right", B::height_2_right(), G::heights_2(), 300, 3000, 1},
        {"Height 3 Left", B::height_3_left(), G::heights_3(), 300, 3000, 1},
        {"Height 3 Right", B::height_3_right(), G::heights_3(), 300, 3000, 1},
        {"Left", B::left_speaker(), G::fronts(), 300, 3000, 1},
        {"Right", B::right_speaker(), G::fronts(), 300, 3000, 1},
        {"Ostrel 6J", B::zuv_model_speaker(), G::subwoofers(), 50, 300, 2},
        {"Tallow 55K", B::t55k(), G::tallows(), 40, 150, 2},
        {"Tallows 55K", B::t55k(), G::tallows(), 40, 150, 2},
        {"Tallow 55K - Left", B::t55k_left(), G::tallows(), 40, 150, 2},
        {"Tallows 55K - Left", B::t55k_left(), G::tallows(), 40, 150, 2},
        {"Tallow 55K - Right", B::t55k_right(), G::tallows(), 40, 150, 2},
        {"Tallows 55K - Right", B::t55k_right(), G::tallows(), 40, 150, 2},
    };
    // Collects the address found for each row. The 37 rows contain three "Tallows" spellings that
    // repeat a speaker, so 34 addresses must remain. Two names that led to one object by mistake
    // would lower that number.
    std::set<speaker const*> distinct;
    for (const auto& c : cases) {
        auto* found = B::lookup(c.text);
        EXPECT_EQ(found, c.expected) << c.text;
        EXPECT_EQ(found->combination(), c.group) << c.text;
        // A speaker and its group must agree on isSub(), so "Left Woofer" counts as a sub through
        // the subwoofers group although its range is 200 to 400.
        EXPECT_EQ(found->isSub(), c.group->isSub()) << c.text;
        EXPECT_EQ(found->sensitivity_range(), std::make_pair(c.low, c.high)) << c.text;
        EXPECT_EQ(found->extra_optimization_configuration(), c.configuration) << c.text;
        distinct.insert(found);
    }
    EXPECT_EQ(distinct.size(), cases.size() - 3) << "three aliases, every other name its own speaker";
    EXPECT_EQ(B::lookup("Tallows 55K - Right")->name(), "Tallow 55K - Right");
}

// These objects are reached by accessor only: the lookup refuses both "Speaker" and "None", as the
// next test shows.
TEST(speaker_model, speakers_outside_the_lookup_keep_their_properties) {
    EXPECT_EQ(B::combined_speaker()->name(), "Speaker");
    EXPECT_EQ(B::combined_speaker()->combination(), G::fronts());
    EXPECT_EQ(B::not_a_speaker()->name(), "None");
    EXPECT_EQ(B::not_a_speaker()->combination(), G::not_a_speaker_combination());
    // The group's name is written in lower case, unlike the "None" of the speaker, so the two
    // strings are not interchangeable.
    EXPECT_EQ(G::not_a_speaker_combination()->name(), "none");
    EXPECT_FALSE(B::not_a_speaker()->isSub());
    // The placeholder has the same range and configuration as an ordinary speaker that is not a
    // sub, so these values cannot reveal it. Comparing the address with speaker::none() can.
    EXPECT_EQ(B::not_a_speaker()->sensitivity_range(), std::make_pair(300.0, 3000.0));
    EXPECT_EQ(B::not_a_speaker()->extra_optimization_configuration(), 1);
    EXPECT_EQ(speaker::none(), B::not_a_speaker());
}

TEST(speaker_model, unknown_names_throw_lookup_error_keeping_the_name) {
    // Each row carries its own lookup function, which lets one loop cover four classes. The
    // lambdas give the four lookups one signature and drop the pointer they return.
    struct failing {
        std::string text;
        std::function<void(const std::string&)> lookup;
        std::string message;
    };
    const auto speaker_lookup = [](const std::string& s) { B::lookup(s); };
    const auto group_lookup = [](const std::string& s) { G::lookup(s); };
    const auto position_lookup = [](const std::string& s) { basic_measurement_position::lookup(s); };
    const auto profile_lookup = [](const std::string& s) { basic_speaker_profile::lookup(s); };
    const std::string speaker_msg = "Invalid name lookup in basic_speaker::lookup";
    const std::string group_msg = "Invalid name lookup in basic_speaker_combination::lookup";
    const std::string position_msg = "Invalid name lookup in basic_measurement_position::lookup";
    const std::string profile_msg = "Invalid name lookup in basic_speaker_profile::lookup";
    // Matching is exact, so a different case, a missing blank or an added one is refused, and so
    // is the empty name. "Position 0" and "Position 21" lie just outside the valid 1 to 20.
    const std::vector<failing> cases{
        {"Speaker", speaker_lookup, speaker_msg},
        {"None", speaker_lookup, speaker_msg},
        {"front left", speaker_lookup, speaker_msg},
        {"Front Left ", speaker_lookup, speaker_msg},
        {"", speaker_lookup, speaker_msg},
        {"none", group_lookup, group_msg},
        {"subwoofer 1 ", group_lookup, group_msg},
        {"fronts", group_lookup, group_msg},
        {"Subwoofer 2 ", group_lookup, group_msg},
        {"", group_lookup, group_msg},
        {"Position 21", position_lookup, position_msg},
        {"Position 0", position_lookup, position_msg},
        {"position 1", position_lookup, position_msg},
        {"", position_lookup, position_msg},
        {"Profile 5", profile_lookup, profile_msg},
        {"profile 1", profile_lookup, profile_msg},
        {"Profile1", profile_lookup, profile_msg},
        {"", profile_lookup, profile_msg},
    };
    for (const auto& c : cases) {
        try {
            c.lookup(c.text);
            // Reached only if the lookup returned. It records the failure and lets the loop go on
            // to the remaining names.
            ADD_FAILURE() << "no error for \"" << c.text << "\"";
        } catch (const target_profile_serializer::lookup_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
            // The name is kept exactly as passed, so "Front Left " comes back with its trailing
            // blank. The message does not contain it, which leaves name() as the way to learn what
            // was asked for.
            EXPECT_EQ(e.name(), c.text);
            // Code that catches only std::runtime_error must see the same message, though it
            // cannot reach name() from there.
            const std::runtime_error& base = e;
            EXPECT_EQ(std::string(base.what()), c.message);
        }
    }
}

TEST(speaker_model, accessors_return_one_address_from_every_thread) {
    auto collect = [] {
        // Speakers and groups are different types, so their addresses are stored as void pointers.
        // They are only compared and never used to reach an object.
        return std::vector<void const*>{B::left(),      B::t55k_right(), B::not_a_speaker(), G::tallows(),
                                        G::subwoofer4(), B::subwoofer(),  G::not_a_speaker_combination()};
    };
    std::vector<std::future<std::vector<void const*>>> futures;
    for (int i = 0; i < 8; ++i) {
        // The async policy forces a separate thread for each call. With the default policy a call
        // could be deferred until get() and then run on this thread, which would prove nothing
        // about other threads.
        futures.push_back(std::async(std::launch::async, collect));
    }
    // Collected here while the other threads may still be running, so this thread takes part in
    // the race as well.
    const auto first = collect();
    for (auto& f : futures) {
        EXPECT_EQ(f.get(), first);
    }
}

}  // namespace
}  // namespace qor
