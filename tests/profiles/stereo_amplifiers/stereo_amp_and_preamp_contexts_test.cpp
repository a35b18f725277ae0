// The stereo amplifier's measurement context: its stored form, the reading cases, the plan and
// the editing rows driven as the configuration screen drives them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_management/json/json_text.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "support/recorded_rows.h"

namespace qor {
namespace {

namespace lyd = lyd_amp_and_preamp;
using lyd::measurement_context_implementation;
using p = basic_speaker_profile;
using speakers = std::vector<speaker const*>;

stereo_amp_and_preamp const& model() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

// Returns an independent context in its default state. It is built from the address of the model's
// capabilities, which belong to the shared model object.
measurement_context_implementation fresh() { return measurement_context_implementation(&model().capabilities()); }

// Casting to a reference throws std::bad_cast when the context is of another type, so a wrong
// result fails the test instead of being read as something else.
measurement_context_implementation const& as_lyd(measurement_context const& c) {
    return dynamic_cast<measurement_context_implementation const&>(c);
}

// The stored text is compared character by character, so key order and number form count: the 118
// set here has to appear as 118.0. The arrangement is stored as a number under centers, 3 for two
// stereo subwoofers, and imperial units are stored as 0.
TEST(stereo_amp_context, an_edited_context_is_stored_in_the_documents_form_and_reads_back_equal) {
    auto c = fresh();
    c.chirp_level_offset = -1.5;
    c.units = distance_units::Imperial;
    auto& second = c.settings.at(&p::profile2);
    second.enabled = true;
    second.sub_state = lyd::sub_state::two_stereo;
    second.front_left_distance = 118;
    second.num_pos = 7;
    second.name = "Den";
    const std::string golden =
        R"({"chirp_level_offset":-1.5,"profiles":[)"
        R"({"key":"Profile 1","value":{"centers":0,"enabled":true,"front_left_distance":0.0,"name":"Measurement A","num_pos":5}},)"
        R"({"key":"Profile 2","value":{"centers":3,"enabled":true,"front_left_distance":118.0,"name":"Den","num_pos":7}},)"
        R"({"key":"Profile 3","value":{"centers":0,"enabled":false,"front_left_distance":0.0,"name":"Measurement C","num_pos":5}},)"
        R"({"key":"Profile 4","value":{"centers":0,"enabled":false,"front_left_distance":0.0,"name":"Measurement D","num_pos":5}}],)"
        R"("units":0,"version":3})";
    const nlohmann::json stored = model().measurement_context_to_json(c);
    EXPECT_EQ(to_json_text(stored), golden);
    // Reads the fixed text rather than the document just written, so an error made the same way in
    // writing and reading would still be seen.
    const auto back = model().measurement_context_from_json(nlohmann::json::parse(golden));
    EXPECT_TRUE(back->equals(c));
    EXPECT_TRUE(c.equals(*back));
    // Changes the original after reading, which shows that equality also looks at the profile
    // name. The reference still points into the settings of c.
    second.name = "Other";
    EXPECT_FALSE(back->equals(c));
}

// Each call builds a new document, so one case can damage its copy without affecting the next.
nlohmann::json stored_default() { return model().measurement_context_to_json(fresh()); }

// The profile entries have to be complete, while some of their fields may be absent. Name,
// distance and units fall back to defaults, but a missing centers, enabled or num_pos is an error,
// and so is a missing profile.
TEST(stereo_amp_context, reading_cases) {
    struct row {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        // Has to be set whenever error is null, since it is then called; the failing rows leave it
        // empty.
        std::function<void(measurement_context_implementation const&)> check;
        const char* error;  // the exception text, or null when the reading succeeds
    };
    // The explicit reference return type matters: a plain auto return would copy the array, and
    // the edits would never reach the document.
    auto profiles_of = [](nlohmann::json& j) -> nlohmann::json& { return j["profiles"]; };
    // In a version 2 document the profile entries are ignored, so the enabled flag set on Profile
    // 2 has no effect, while offset and units are still taken. When a key appears twice, the first
    // entry wins. The case without a distance also gives Profile 1 a value of 5, to show that only
    // the entry lacking the field falls back to 0.
    const std::vector<row> rows{
        {"version 2 keeps the default entries but takes offset and units",
         [&](nlohmann::json& j) {
             j["version"] = 2;
             profiles_of(j)[1]["value"]["enabled"] = true;
             j["chirp_level_offset"] = 2.5;
             j["units"] = 0;
         },
         [](auto const& c) {
             EXPECT_FALSE(c.settings.at(&p::profile2).enabled);
             EXPECT_EQ(c.chirp_level_offset, 2.5);
             EXPECT_EQ(c.units, distance_units::Imperial);
         },
         nullptr},
        {"a second Profile 2 is dropped",
         [&](nlohmann::json& j) {
             auto twin = profiles_of(j)[1];
             twin["value"]["name"] = "Twin";
             profiles_of(j).push_back(twin);
         },
         [](auto const& c) {
             EXPECT_EQ(c.settings.size(), 4u);
             EXPECT_EQ(c.settings.at(&p::profile2).name, "Measurement B");
         },
         nullptr},
        {"no Profile 4", [&](nlohmann::json& j) { profiles_of(j).erase(3); }, nullptr,
         "container does not have an element with the specified key"},
        {"no name gives the default name",
         [&](nlohmann::json& j) {
             profiles_of(j)[2]["value"].erase("name");
             profiles_of(j)[2]["value"]["front_left_distance"] = 200.0;
         },
         [](auto const& c) {
             EXPECT_EQ(c.settings.at(&p::profile3).name, "Measurement C");
             EXPECT_EQ(c.settings.at(&p::profile3).front_left_distance, 200.0);
         },
         nullptr},
        {"no distance gives 0",
         [&](nlohmann::json& j) {
             profiles_of(j)[0]["value"]["front_left_distance"] = 5.0;
             profiles_of(j)[1]["value"].erase("front_left_distance");
         },
         [](auto const& c) {
             EXPECT_EQ(c.settings.at(&p::profile1).front_left_distance, 5.0);
             EXPECT_EQ(c.settings.at(&p::profile2).front_left_distance, 0.0);
         },
         nullptr},
        {"no units gives Metric",
         [](nlohmann::json& j) {
             j["units"] = 0;
             j.erase("units");
         },
         [](auto const& c) { EXPECT_EQ(c.units, distance_units::Metric); }, nullptr},
        {"no centers", [&](nlohmann::json& j) { profiles_of(j)[0]["value"].erase("centers"); }, nullptr,
         "[json.exception.out_of_range.403] key 'centers' not found"},
        {"no enabled", [&](nlohmann::json& j) { profiles_of(j)[3]["value"].erase("enabled"); }, nullptr,
         "[json.exception.out_of_range.403] key 'enabled' not found"},
        {"no num_pos", [&](nlohmann::json& j) { profiles_of(j)[1]["value"].erase("num_pos"); }, nullptr,
         "[json.exception.out_of_range.403] key 'num_pos' not found"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        nlohmann::json j = stored_default();
        r.edit(j);
        if (r.error == nullptr) {
            const auto c = model().measurement_context_from_json(j);
            r.check(as_lyd(*c));
            continue;
        }
        // The failures come from different sources, a container lookup and the JSON library, so
        // the common base class is caught and the text tells them apart.
        try {
            model().measurement_context_from_json(j);
            ADD_FAILURE() << "read without error";
        } catch (std::exception const& e) {
            EXPECT_STREQ(e.what(), r.error);
        }
    }
}

// Within a profile, the speakers change fastest and the positions slowest. Profile 1 gives 7
// positions times 2 speakers, or 14 entries, and Profile 3 gives 5 times 4, or 20. The two
// disabled profiles add nothing.
TEST(stereo_amp_context, the_plan_walks_positions_then_speakers_of_each_enabled_profile) {
    auto c = fresh();
    c.settings.at(&p::profile1).num_pos = 7;
    auto& third = c.settings.at(&p::profile3);
    third.enabled = true;
    third.sub_state = lyd::sub_state::two_mono;
    const auto plan = c.get_measurement_plan();
    ASSERT_EQ(plan.size(), 14u + 20u);
    EXPECT_EQ(plan[0], (measurement_info{&p::profile1, basic_speaker::left(), &basic_measurement_position::position1}));
    EXPECT_EQ(plan[1], (measurement_info{&p::profile1, basic_speaker::right(), &basic_measurement_position::position1}));
    EXPECT_EQ(plan[13], (measurement_info{&p::profile1, basic_speaker::right(), &basic_measurement_position::position7}));
    EXPECT_EQ(plan[14 + 2], (measurement_info{&p::profile3, basic_speaker::subwoofer1(), &basic_measurement_position::position1}));
    // Index 7 within Profile 3 is one full position of 4 speakers plus 3, so it is the fourth
    // speaker at position 2.
    EXPECT_EQ(plan[14 + 7], (measurement_info{&p::profile3, basic_speaker::subwoofer2(), &basic_measurement_position::position2}));
    EXPECT_EQ(plan.back(), (measurement_info{&p::profile3, basic_speaker::subwoofer2(), &basic_measurement_position::position5}));
    // All four profiles are listed, although only two are enabled here; the speaker list below, in
    // contrast, covers only the enabled ones and names each speaker once.
    EXPECT_EQ(c.get_profiles({}), (std::vector<speaker_profile const*>{&p::profile1, &p::profile2, &p::profile3, &p::profile4}));
    EXPECT_EQ(c.get_speakers(), (speakers{basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer1(),
                                          basic_speaker::subwoofer2()}));
    // The count depends on the speaker and not on the number passed in: a subwoofer gets 10
    // although 15 is given, and a front speaker gets 15 although 3 is given.
    EXPECT_EQ(c.get_biquad_count(&p::profile1, basic_speaker::subwoofer_left(), 15), 10);
    EXPECT_EQ(c.get_biquad_count(&p::profile1, basic_speaker::right(), 3), 15);
    EXPECT_EQ(c.get_channel_index(basic_speaker::left(), &p::profile1), 4);
    // The index is given even though Profile 1 has no subwoofers here, so it does not depend on
    // the current arrangement.
    EXPECT_EQ(c.get_channel_index(basic_speaker::subwoofer_right(), &p::profile1), 3);
    EXPECT_EQ(c.get_distance_norm(&p::profile3),
              (measurement_context::distance_norm{basic_speaker::left(), distance_units::Metric, 0.0}));
    EXPECT_TRUE(c.is_front_combination(&p::profile1, basic_speaker_combination::fronts()));
    EXPECT_FALSE(c.is_front_combination(&p::profile1, basic_speaker_combination::subwoofers()));
}

// The double epsilon is about 2.2e-16 and is used as an absolute limit: a difference of 1e-17 is
// below it and counts as equal, while 1e-15 is above it.
TEST(stereo_amp_context, offsets_closer_than_the_double_epsilon_are_equal) {
    auto a = fresh();
    auto b = fresh();
    b.chirp_level_offset = 1e-17;
    EXPECT_TRUE(a.equals(b));
    b.chirp_level_offset = 1e-15;
    EXPECT_FALSE(a.equals(b));
    auto const& settings = stereo_amp_and_preamp::combination_settings();
    // Compares addresses: the context hands out the shared settings object, not a copy of it.
    EXPECT_EQ(&a.get_combination_capabilities(&p::profile2, basic_speaker_combination::fronts()), &settings);
    EXPECT_TRUE(settings.full_range_without_sub);
    EXPECT_EQ(settings.crossovers.size(), 29u);
    EXPECT_EQ(settings.full_range_crossovers.size(), 146u);
    EXPECT_EQ(settings.max_crossover, 80u);
}

// The steps build on each other and share one context, so their order matters. An edit goes
// through a row, and the test then looks at three results: the context, the lists of measured
// speakers and the notifications sent.
TEST(stereo_amp_customize, one_sequence_of_edits_as_the_configuration_screen_makes_them) {
    auto c = fresh();
    c.settings.at(&p::profile1).front_left_distance = 300;
    c.settings.at(&p::profile3).enabled = true;
    c.settings.at(&p::profile3).sub_state = lyd::sub_state::two_mono;
    c.settings.at(&p::profile2).enabled = true;
    // The rows write into c and read from it, so c has to stay alive for as long as the results
    // are used.
    auto results = c.customize();

    test::recorded_rows global(results.rows);
    // One log is shared by the global and the profile rows, which makes the order of notifications
    // across them visible.
    auto log = global.shared_log();
    EXPECT_EQ(global.labels(), (std::vector<std::string>{"Units"}));
    std::vector<test::recorded_rows> per;
    for (auto const* profile : {&p::profile1, &p::profile2, &p::profile3, &p::profile4}) {
        per.emplace_back(results.profile_rows.at(profile), log);
    }
    // These are the rows that are greyed together when a profile is switched off.
    const std::vector<std::string> five{"Name", "Front Left Distance", "Number of positions", "Subwoofers"};
    // Profile 1 has no "Enabled" row, so it cannot be switched off from the screen.
    EXPECT_EQ(per[0].labels(), (std::vector<std::string>{"Name", "Front Left Distance", "Number of positions", "Subwoofers"}));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(per[i].labels(), (std::vector<std::string>{"Enabled", "Name", "Front Left Distance",
                                                             "Number of positions", "Subwoofers"}));
    }
    // The first list covers all enabled profiles together; the other two cover one profile each.
    auto& in_use = *results.measured_speakers;
    auto& second = *results.profile_measured_speakers.at(&p::profile2);
    auto& third = *results.profile_measured_speakers.at(&p::profile3);
    // Gives access to a running count of the notifications of this list, which the position edit
    // below compares before and after.
    const auto in_use_count = global.watch(in_use, "in use");
    global.watch(second, "profile 2 speakers");
    global.watch(third, "profile 3 speakers");
    const speakers fronts{basic_speaker::left(), basic_speaker::right()};
    EXPECT_EQ(in_use.get(), (speakers{basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer1(),
                                      basic_speaker::subwoofer2()}));

    // "Profile 3" off greys its four rows and empties both lists of its subwoofers.
    global.clear_log();
    // The log below shows the order: both speaker lists change first, then the rows are greyed,
    // and the switch reports its own change last. An observer of the switch therefore finds
    // everything else already up to date.
    per[2].at("Enabled").flag->set(false);
    for (auto const& label : five) {
        EXPECT_FALSE(per[2].at(label).is_enabled()) << label;
    }
    EXPECT_TRUE(third.get().empty());
    EXPECT_EQ(in_use.get(), fronts);
    EXPECT_EQ(global.log(), (std::vector<std::string>{"profile 3 speakers", "in use", "Name: enabled",
                                                      "Front Left Distance: enabled", "Number of positions: enabled",
                                                      "Subwoofers: enabled", "Enabled: value"}));

    // "Two Stereo" on "Profile 2" adds its subwoofers, in the order of the entries.
    per[2].at("Enabled").flag->set(true);
    // The menu index matches the stored arrangement number, so index 3 is two stereo subwoofers.
    per[1].at("Subwoofers").index->set(3);
    EXPECT_EQ(c.settings.at(&p::profile2).sub_state, lyd::sub_state::two_stereo);
    EXPECT_EQ(second.get(), (speakers{basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer_left(),
                                      basic_speaker::subwoofer_right()}));
    // The combined list follows profile order, so the subwoofers of Profile 2 come before those of
    // Profile 3 even though they were added later. The fronts, used by several profiles, appear
    // once.
    EXPECT_EQ(in_use.get(), (speakers{basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer_left(),
                                      basic_speaker::subwoofer_right(), basic_speaker::subwoofer1(),
                                      basic_speaker::subwoofer2()}));

    // A change of positions leaves both lists as they are and tells nobody.
    global.clear_log();
    // Copies the number, because the counter itself goes on counting.
    const int before = *in_use_count;
    // Index 2 selects 7 positions. Positions have no influence on which speakers are measured, so
    // only the row itself reports a change.
    per[1].at("Number of positions").index->set(2);
    EXPECT_EQ(c.settings.at(&p::profile2).num_pos, 7u);
    EXPECT_EQ(*in_use_count, before);
    EXPECT_EQ(global.log(), (std::vector<std::string>{"Number of positions: index"}));

    // Metric to Imperial and back re-expresses every distance, with the unit's range.
    auto const& distance = per[0].at("Front Left Distance");
    // Metric distances are held in centimetres and shown in metres, so 300 reads as 3.00 m. The
    // range runs from 0 to 900 in steps of 5.
    EXPECT_EQ(distance.view().value, "3.00 m");
    EXPECT_EQ(distance.range->get(), (value_descriptor_t<double>{0, 900, 5}));
    global.clear_log();
    // 300 cm is 118.11 inches, which rounds to 118 on the 2-inch step and reads as 9 feet 10.
    // Going back, 118 inches is 299.72 cm and rounds to 300 on the 5 cm step, so this value
    // survives the round trip.
    global.at("Units").index->set(0);
    EXPECT_EQ(c.units, distance_units::Imperial);
    EXPECT_EQ(c.settings.at(&p::profile1).front_left_distance, 118.0);
    EXPECT_EQ(distance.range->get(), (value_descriptor_t<double>{0, 354, 2}));
    EXPECT_EQ(distance.view().value, "9' 10\"");
    // The range is announced before the value, so a listener already has the new limits when the
    // converted number arrives.
    EXPECT_EQ(global.log().front(), "Front Left Distance: range");
    EXPECT_EQ(global.log()[1], "Front Left Distance: value");
    global.at("Units").index->set(1);
    EXPECT_EQ(c.settings.at(&p::profile1).front_left_distance, 300.0);
    // Writes to the context directly, without going through the row. The view still shows the new
    // number, because it is formed from the context when asked for.
    c.settings.at(&p::profile1).front_left_distance = 305;
    EXPECT_EQ(distance.view().value, "3.05 m");

    // Both ends of the new range hold a converted distance.
    c.settings.at(&p::profile1).front_left_distance = 900;
    // The upper end, 900 cm, is 354.33 inches and becomes 354, exactly the imperial maximum. The
    // -40 lies below the range and is raised to 0 by the conversion.
    c.settings.at(&p::profile2).front_left_distance = -40;
    global.at("Units").index->set(0);
    EXPECT_EQ(c.settings.at(&p::profile1).front_left_distance, 354.0);
    EXPECT_EQ(c.settings.at(&p::profile2).front_left_distance, 0.0);
    global.at("Units").index->set(1);

    // "One Sub" on a disabled profile is stored but measures nothing until it is switched on.
    per[3].at("Subwoofers").index->set(1);
    EXPECT_EQ(c.settings.at(&p::profile4).sub_state, lyd::sub_state::one_sub);
    EXPECT_TRUE(results.profile_measured_speakers.at(&p::profile4)->get().empty());
    const speakers measured = in_use.get();
    EXPECT_EQ(std::count(measured.begin(), measured.end(), basic_speaker::subwoofer()), 0);

    // The edited context travels through its stored form unchanged.
    const auto back = model().measurement_context_from_json(model().measurement_context_to_json(c));
    EXPECT_TRUE(back->equals(c));
}

}  // namespace
}  // namespace qor
