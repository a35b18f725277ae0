// The current receiver family's measurement context: defaults, measured speakers, the plan, room
// places, usable stages, matrixing, distance reference and equality.

#include "profiles/current_receivers/vhk_gn4_contexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/command_parser_impl.h"

namespace qor::gn4_priv {
namespace {

using s = basic_speaker;
using c = basic_speaker_combination;
using t = gn4_model_type;
using speakers = std::vector<speaker const*>;
using context = vhk_gn4_measurement_context;

// Profiles are identified by address, so these pointers are also the keys of `values.profiles`.
speaker_profile const* const p1 = &basic_speaker_profile::profile1;
speaker_profile const* const p2 = &basic_speaker_profile::profile2;

// Lists are compared as joined names, so a failure prints readable text instead of addresses;
// order and repeats still count.
std::string names(const speakers& list) {
    std::string out;
    for (auto const* spk : list) {
        out += std::string(spk->name()) + ";";
    }
    return out;
}

TEST(vhk_gn4_context, a_fresh_two_channel_context_has_one_profile_measuring_nothing) {
    const context ctx(t::two_channel);
    ASSERT_EQ(ctx.values.profiles.size(), 1u);
    auto const& v = ctx.values.profiles.at(p1);
    EXPECT_TRUE(v.enabled);
    EXPECT_EQ(v.name, "Measurement A");
    EXPECT_EQ(v.num_pos, 5u);
    // A channel 1 of type 3 is not measured, and channel 2 starts switched off, so the measured
    // list and the plan below are empty. Type 3 is read differently elsewhere: the upload order
    // lists such a channel as a subwoofer, and the distance reference takes channel 1 as a
    // speaker.
    EXPECT_EQ(v.ch1_type, 3);
    EXPECT_EQ(v.ch2_type, 3);
    EXPECT_TRUE(ctx.get_measured_speakers(p1).empty());
    EXPECT_TRUE(ctx.get_measurement_plan().empty());
    EXPECT_EQ(ctx.get_profiles({}), (std::vector<speaker_profile const*>{p1}));
    EXPECT_EQ(ctx.other_capabilities.crossovers.size(), 17u);
    EXPECT_EQ(ctx.other_capabilities.crossovers.back(), 200u);

    const context four(t::processor);
    ASSERT_EQ(four.values.profiles.size(), 4u);
    EXPECT_EQ(four.get_profile_name(&basic_speaker_profile::profile4), "Measurement D");
    EXPECT_FALSE(four.values.profiles.at(p2).enabled);
    EXPECT_EQ(four.other_capabilities.crossovers.size(), 22u);
    EXPECT_EQ(four.other_capabilities.full_range_crossovers.size(), 186u);
    EXPECT_EQ(four.other_capabilities.max_crossover, 80u);
    // The flag differs between the two capability sets, so the fronts and the other groups must
    // not share one.
    EXPECT_FALSE(four.other_capabilities.full_range_without_sub);
    EXPECT_TRUE(four.front_capabilities.full_range_without_sub);
    // Addresses are compared, so the call must return the context's own member and not an equal
    // copy.
    EXPECT_EQ(&four.get_combination_capabilities(p2, c::fronts()), &four.front_capabilities);
    EXPECT_EQ(&four.get_combination_capabilities(p2, c::centers()), &four.other_capabilities);
    EXPECT_EQ(four.get_default_source(p2), p1);
    EXPECT_TRUE(four.is_front_combination(p1, c::fronts()));
    EXPECT_FALSE(four.is_front_combination(p1, c::subwoofer1()));
}

TEST(vhk_gn4_context, speaker_lists_follow_the_groups_the_selections_and_the_model) {
    struct row {
        const char* name;
        t type;
        std::function<void(context&)> edit;
        std::function<speakers(const context&)> ask;
        speakers expected;
    };
    // A null profile asks for the union over the enabled profiles; a given one asks for that
    // profile's own list. The pointer is captured by value because the outer call has returned by
    // the time the inner lambda runs.
    auto measured = [](speaker_profile const* p) {
        return [p](const context& x) { return x.get_measured_speakers(p); };
    };
    // `surround` matters in the compact rows: true puts the surround pair, right before left, in
    // places four and five, and false the first height pair, left before right.
    auto upload = [](bool surround) {
        return [surround](const context& x) { return x.speaker_upload_order_from_type(p1, surround); };
    };
    const row rows[] = {
        {"union with profile 1 disabled",
         t::processor,
         [](context& x) {
             // With profile 1 disabled the union is empty, even though profile 2 is enabled with
             // its centre.
             x.values.profiles.at(p1).enabled = false;
             x.values.profiles.at(p2).enabled = true;
             x.values.profiles.at(p2).centers = true;
         },
         measured(nullptr),
         {}},
        {"union takes the most subwoofers of the enabled profiles",
         t::processor,
         [](context& x) {
             // The union takes the larger count, not the sum: 1 from profile 1 and 3 from profile
             // 2 give three subwoofers. The third profile keeps its default of disabled, so its
             // heights stay out.
             x.values.profiles.at(p2).enabled = true;
             x.values.profiles.at(p2).subwoofers_count = 3;
             x.values.profiles.at(p2).backs = true;
             x.values.profiles.at(&basic_speaker_profile::profile3).heights_3 = true;  // disabled
         },
         measured(nullptr),
         {s::left(), s::right(), s::subwoofer1(), s::subwoofer2(), s::subwoofer3(), s::back_left(), s::back_right()}},
        {"a count of 7 lists four subwoofers",
         t::processor_top,
         [](context& x) { x.values.profiles.at(p1).subwoofers_count = 7; },
         measured(p1),
         {s::left(), s::right(), s::subwoofer1(), s::subwoofer2(), s::subwoofer3(), s::subwoofer4()}},
        {"every group in measuring order",
         t::processor,
         [](context& x) {
             // The centre is measured between left and right, and pairs go left before right. A
             // subwoofer count of 0 lists none.
             auto& v = x.values.profiles.at(p1);
             v.centers = v.wides = v.surrounds = v.backs = v.heights_1 = v.heights_2 = v.heights_3 = true;
             v.subwoofers_count = 0;
         },
         measured(p1),
         {s::left(), s::center(), s::right(), s::left_wide(), s::right_wide(), s::surround_left(), s::surround_right(),
          s::back_left(), s::back_right(), s::height_1_left(), s::height_1_right(), s::height_2_left(),
          s::height_2_right(), s::height_3_left(), s::height_3_right()}},
        {"two channels: speakers before subwoofers",
         t::two_channel,
         [](context& x) {
             // `ch2` must be set for channel 2 to be measured at all. Type 1 gives a subwoofer and
             // type 2 a speaker, and speakers come first, so channel 2 is listed ahead of channel
             // 1.
             auto& v = x.values.profiles.at(p1);
             v.ch1_type = 1;
             v.ch2 = true;
             v.ch2_type = 2;
         },
         measured(p1),
         {s::channel_2_speaker(), s::channel_1_subwoofer()}},
        {"two channels: channel 2 unused",
         t::two_channel,
         [](context& x) {
             // `ch2` is left false, so channel 2's type 1 has no effect on the measured list.
             auto& v = x.values.profiles.at(p1);
             v.ch1_type = 0;
             v.ch2_type = 1;
         },
         measured(p1),
         {s::channel_1_speaker()}},
        {"upload order of a fresh two-channel context",
         t::two_channel,
         [](context&) {},
         upload(false),
         {s::channel_1_subwoofer(), s::not_a_speaker(), s::channel_2_subwoofer(), s::not_a_speaker(),
          s::not_a_speaker(), s::not_a_speaker()}},
        {"upload order with speakers on both channels",
         t::two_channel,
         [](context& x) {
             // The upload order has six fixed places for two channels, with channel 1 in the first
             // and channel 2 in the third; the empty ones hold `not_a_speaker`. `ch2` plays no
             // part: channel 2 is listed while it is off.
             x.values.profiles.at(p1).ch1_type = 2;
             x.values.profiles.at(p1).ch2_type = 0;
         },
         upload(false),
         {s::channel_1_speaker(), s::not_a_speaker(), s::channel_2_speaker(), s::not_a_speaker(), s::not_a_speaker(),
          s::not_a_speaker()}},
        {"compact upload order with the surround pair",
         t::receiver_compact,
         [](context&) {},
         upload(true),
         {s::left(), s::center(), s::right(), s::surround_right(), s::surround_left(), s::subwoofer1()}},
        {"compact upload order with the height pair",
         t::receiver_compact,
         [](context&) {},
         upload(false),
         {s::left(), s::center(), s::right(), s::height_1_left(), s::height_1_right(), s::subwoofer1()}},
        {"nineteen channels on the larger models",
         t::receiver_base,
         [](context&) {},
         upload(true),
         {s::left(), s::center(), s::right(), s::right_wide(), s::surround_right(), s::back_right(), s::back_left(),
          s::surround_left(), s::left_wide(), s::height_1_left(), s::height_1_right(), s::height_2_right(),
          s::height_3_right(), s::height_3_left(), s::height_2_left(), s::subwoofer1(), s::subwoofer2(),
          s::subwoofer3(), s::subwoofer4()}},
        {"the speakers of every enabled profile",
         t::processor,
         [](context& x) {
             // This list goes profile by profile: profile 1 gives left, centre, right and
             // subwoofer 1, then profile 2 adds what is new, its wides and subwoofer 2. Left and
             // right are not repeated.
             x.values.profiles.at(p1).centers = true;
             x.values.profiles.at(p2).enabled = true;
             x.values.profiles.at(p2).wides = true;
             x.values.profiles.at(p2).subwoofers_count = 2;
         },
         [](const context& x) { return x.get_speakers(); },
         {s::left(), s::center(), s::right(), s::subwoofer1(), s::left_wide(), s::right_wide(), s::subwoofer2()}},
    };
    for (const auto& r : rows) {
        context ctx(r.type);
        r.edit(ctx);
        EXPECT_EQ(names(r.ask(ctx)), names(r.expected)) << r.name;
    }
}

TEST(vhk_gn4_context, the_plan_measures_every_speaker_at_each_position_in_turn) {
    context ctx(t::processor);
    auto& v = ctx.values.profiles.at(p1);
    // Three speakers in front, two wides and two subwoofers make 7 speakers, and 7 at 6 positions
    // make the 42 steps checked below.
    v.num_pos = 6;
    v.centers = true;
    v.wides = true;
    v.subwoofers_count = 2;
    // A stray entry for a profile the model lacks is not measured.
    context two(t::two_channel);
    // The copied entry is enabled and would add 42 steps of its own if the plan walked the map
    // instead of the model's profiles.
    two.values.profiles.insert({p2, ctx.values.profiles.at(p1)});
    EXPECT_EQ(two.get_measurement_plan().size(), 0u);
    EXPECT_EQ(two.get_all_measured_speakers().size(), 1u);

    const speakers order = {s::left(),       s::center(),     s::right(),     s::left_wide(),
                            s::right_wide(), s::subwoofer1(), s::subwoofer2()};
    const auto plan = ctx.get_measurement_plan();
    ASSERT_EQ(plan.size(), 42u);
    // The speaker changes fastest: step 13 has 13 % 7 = 6, subwoofer 2, and 13 / 7 + 1 = 2, the
    // second position. Step 14 starts the third position with the front left.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].profile, p1) << i;
        EXPECT_EQ(plan[i].speaker, order[i % 7]) << i;
        EXPECT_EQ(plan[i].position->number(), static_cast<std::int64_t>(i / 7 + 1)) << i;
    }
    ctx.values.profiles.at(p2).enabled = true;
    // Profile 2 has its default speakers, two fronts and one subwoofer, so it adds 3 x 5 = 15
    // steps. They start at index 42, after the last step of profile 1.
    ctx.values.profiles.at(p2).num_pos = 5;
    const auto both = ctx.get_measurement_plan();
    ASSERT_EQ(both.size(), 42u + 15u);
    EXPECT_EQ(both[42].profile, p2);
    EXPECT_EQ(both[42].speaker, s::left());
    const auto all = ctx.get_all_measured_speakers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at(p2).size(), 3u);
}

TEST(vhk_gn4_context, numbers_answer_by_place_selection_and_model) {
    struct row {
        const char* name;
        t type;
        std::function<void(context&)> edit;
        std::function<std::int32_t(const context&)> ask;
        std::int32_t expected;
    };
    auto backs = [](bool on) { return [on](context& x) { x.values.profiles.at(p1).backs = on; }; };
    // `p` defaults to profile 1; a null profile asks for the room of all enabled profiles
    // together.
    auto code = [](speaker const* spk, speaker_profile const* p = p1) {
        return [spk, p](const context& x) { return x.room_position_of(spk, p); };
    };
    auto drawn = [](speaker const* spk, speaker_profile const* p = p1) {
        return [spk, p](const context& x) { return static_cast<std::int32_t>(x.speaker_id(spk, p)); };
    };
    auto channel = [](speaker const* spk) { return [spk](const context& x) { return x.get_channel_index(spk, p1); }; };
    // Both values are set together because the place of height 2 depends on both: selection 1 puts
    // the left speaker at 16 without backs and at 14 with them.
    auto h2 = [](int sel, bool b) {
        return [sel, b](context& x) {
            x.values.sound3d_height2_selection = static_cast<Sound3DHeight2Selection>(sel);
            x.values.profiles.at(p1).backs = b;
        };
    };
    // The cast from int allows values outside the enumeration, such as 57, which must give place 0
    // just as off and unknown do.
    auto h1 = [](int sel) {
        return [sel](context& x) { x.values.sound3d_height1_selection = static_cast<Sound3DHeight1Selection>(sel); };
    };
    auto h3 = [](int sel) {
        return [sel](context& x) { x.values.sound3d_height3_selection = static_cast<Sound3DHeight3Selection>(sel); };
    };
    // This selection counts on the compact receiver; on the top receiver, setting it to 2 leaves
    // the surrounds enabled.
    auto pesk = [](int sel) {
        return [sel](context& x) {
            x.values.sound3d_height_selection_1h_pesk = static_cast<Sound3DHeightSelection_1H_PESK>(sel);
        };
    };
    // The question is asked with 10 stages, and a dolby selection reduces the answer to 8; the
    // in-ceiling selection 5 and the front left keep 10.
    auto biquads = [](speaker const* spk) {
        return [spk](const context& x) { return x.get_biquad_count(p1, spk, 10); };
    };
    auto off = [](speaker_combination const* g) {
        return [g](const context& x) { return static_cast<std::int32_t>(x.is_speaker_disabled_by_matrixing(p1, g)); };
    };
    auto profile_wide_backs = [](context& x) {
        x.values.profiles.at(p2).backs = true;  // disabled: no backs in the profile-wide room
        x.values.profiles.at(&basic_speaker_profile::profile3).enabled = true;
    };
    // Without backs the surrounds take places 8 and 9; with them the left one is at 6. A result of
    // 0 means no place, for a selection that is off, unknown or out of range, and for a speaker
    // outside the family.
    const row rows[] = {
        {"surround left without backs", t::processor, backs(false), code(s::surround_left()), 8},
        {"surround left with backs", t::processor, backs(true), code(s::surround_left()), 6},
        {"surround right without backs", t::processor, backs(false), code(s::surround_right()), 9},
        {"height 2 left middle dolby without backs", t::processor, h2(1, false), code(s::height_2_left()), 16},
        {"height 2 left middle dolby with backs", t::processor, h2(1, true), code(s::height_2_left()), 14},
        {"height 2 right back on-wall", t::processor, h2(4, false), code(s::height_2_right()), 29},
        {"height 2 left off", t::processor, h2(5, false), code(s::height_2_left()), 0},
        {"compact height 1 right front dolby", t::receiver_compact, pesk(3), code(s::height_1_right()), 13},
        {"compact height 1 left surround", t::receiver_compact, pesk(0), code(s::height_1_left()), 0},
        {"compact height 1 left back on-wall", t::receiver_compact, pesk(7), code(s::height_1_left()), 28},
        {"height 1 left off", t::processor, h1(8), code(s::height_1_left()), 0},
        {"height 1 left unknown", t::processor, h1(9), code(s::height_1_left()), 0},
        {"height 1 left out of range", t::processor, h1(57), code(s::height_1_left()), 0},
        {"height 1 right back dolby", t::processor, h1(6), code(s::height_1_right()), 19},
        {"height 3 left back in-ceiling", t::processor, h3(0), code(s::height_3_left()), 24},
        {"height 3 right unknown", t::processor, h3(4), code(s::height_3_right()), 0},
        {"wides, subwoofers 3 and 4", t::processor_top, backs(false), code(s::right_wide()), 31},
        {"subwoofer 4", t::processor_top, backs(false), code(s::subwoofer4()), 33},
        {"channel 2 subwoofer", t::two_channel, backs(false), code(s::channel_2_subwoofer()), 3},
        {"channel 1 speaker", t::two_channel, backs(false), code(s::channel_1_speaker()), 4},
        {"a speaker the family has no place for", t::processor, backs(false), code(s::t55k()), 0},
        {"profile-wide room ignores a disabled profile's backs", t::processor, profile_wide_backs,
         code(s::surround_left(), nullptr), 8},
        {"profile-wide room takes an enabled profile's backs", t::processor,
         [](context& x) {
             // Here profile 2 is enabled, unlike in the row before: one enabled profile with backs
             // is enough to move the surround left to 6, although profile 1 has none.
             x.values.profiles.at(p2).enabled = true;
             x.values.profiles.at(p2).backs = true;
         },
         code(s::surround_left(), nullptr), 6},
        {"room drawing: shifted surround", t::processor, backs(false), drawn(s::surround_right()), 9},
        {"room drawing: middle dolby height 2", t::processor, h2(1, false), drawn(s::height_2_right()), 17},
        {"room drawing: profile-wide", t::processor, profile_wide_backs, drawn(s::surround_left(), nullptr), 8},
        {"room drawing: height 1 off", t::processor, h1(8), drawn(s::height_1_left()), 0},
        {"channel index: shifted surround", t::processor, backs(false), channel(s::surround_left()), 8},
        {"channel index: front dolby", t::processor, h1(1), channel(s::height_1_left()), 12},
        {"stages: back dolby height 1", t::processor, h1(6), biquads(s::height_1_left()), 8},
        {"stages: back in-ceiling height 1", t::processor, h1(5), biquads(s::height_1_left()), 10},
        {"stages: back dolby height 3", t::processor, h3(1), biquads(s::height_3_right()), 8},
        {"stages: compact front dolby", t::receiver_compact, pesk(3), biquads(s::height_1_right()), 8},
        {"stages: a front speaker", t::processor, h1(1), biquads(s::left()), 10},
        {"matrixing: compact surrounds with front in-ceiling", t::receiver_compact, pesk(2), off(c::surrounds()), 1},
        {"matrixing: compact surrounds with surround", t::receiver_compact, pesk(0), off(c::surrounds()), 0},
        {"matrixing: compact heights 1 with bi-amp", t::receiver_compact, pesk(1), off(c::heights_1()), 1},
        {"matrixing: compact heights 1 front dolby", t::receiver_compact, pesk(3), off(c::heights_1()), 0},
        {"matrixing: surrounds on the top receiver", t::receiver_top, pesk(2), off(c::surrounds()), 0},
        {"matrixing: heights 1 off", t::receiver_top, h1(8), off(c::heights_1()), 1},
        {"matrixing: heights 3 off", t::receiver_top, h3(3), off(c::heights_3()), 1},
        {"matrixing: heights 2 off", t::receiver_top, h2(5, false), off(c::heights_2()), 1},
        {"matrixing: backs never", t::receiver_top, h1(8), off(c::backs()), 0},
    };
    for (const auto& r : rows) {
        context ctx(r.type);
        r.edit(ctx);
        EXPECT_EQ(r.ask(ctx), r.expected) << r.name;
    }
}

TEST(vhk_gn4_context, lookups_of_absent_profiles_and_the_region_of_the_room) {
    const context two(t::two_channel);
    // The message is returned for comparison; an exception of another type passes through and
    // fails the test, and a call that does not throw gives a text that cannot match.
    auto out_of_range = [](auto&& call) {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    const std::string absent = "container does not have an element with the specified key";
    // The model has no profile 2, so each of these six lookups must throw instead of returning
    // defaults or creating an entry.
    EXPECT_EQ(out_of_range([&] { two.get_position_count(p2); }), absent);
    EXPECT_EQ(out_of_range([&] { two.get_profile_name(p2); }), absent);
    EXPECT_EQ(out_of_range([&] { two.get_distance_norm(p2); }), absent);
    EXPECT_EQ(out_of_range([&] { two.room_position_of(s::left(), p2); }), absent);
    EXPECT_EQ(out_of_range([&] { two.get_measured_speakers(p2); }), absent);
    EXPECT_EQ(out_of_range([&] { two.speaker_upload_order_from_type(p2, false); }), absent);
    // A null profile is refused with invalid_argument here, whereas room_position_of accepts it as
    // the profile-wide question.
    EXPECT_THROW(two.region_of(nullptr, s::left()), std::invalid_argument);

    // The region is answered for profile 2 although this model lacks it, so the call must not
    // depend on the profile having values.
    EXPECT_EQ(two.region_of(p2, s::back_left()), region_of_room::BACK_LEFT);
    EXPECT_EQ(two.region_of(p1, s::surround_right()), region_of_room::BACK_RIGHT);
    EXPECT_EQ(two.region_of(p1, s::height_2_left()), region_of_room::CEILING);
    EXPECT_EQ(two.region_of(p1, s::height_3_left()), region_of_room::FRONT);
}

TEST(vhk_gn4_context, the_distance_reference_is_the_front_left_or_channel_one) {
    context two(t::two_channel);
    two.values.units = distance_units::Imperial;
    two.values.profiles.at(p1).front_left_distance = 120.0;
    // Type 1 makes the channel 1 subwoofer the reference; the loop below shows that types 0, 2 and
    // 3 give the channel 1 speaker. The distance comes from `front_left_distance` even though the
    // reference is no front left.
    two.values.profiles.at(p1).ch1_type = 1;
    EXPECT_EQ(two.get_distance_norm(p1),
              (measurement_context::distance_norm{s::channel_1_subwoofer(), distance_units::Imperial, 120.0}));
    EXPECT_EQ(two.get_distance_units(), distance_units::Imperial);
    for (const int type : {0, 2, 3}) {
        two.values.profiles.at(p1).ch1_type = type;
        EXPECT_EQ(two.get_distance_norm(p1).speaker, s::channel_1_speaker()) << type;
    }
    context top(t::receiver_top);
    top.values.profiles.at(p2).front_left_distance = 345.0;
    // On a model with front speakers `ch1_type` must be ignored: type 1 would otherwise name a
    // subwoofer. The unit was not set here, so Metric is the default.
    top.values.profiles.at(p2).ch1_type = 1;
    EXPECT_EQ(top.get_distance_norm(p2),
              (measurement_context::distance_norm{s::left(), distance_units::Metric, 345.0}));
}

TEST(vhk_gn4_context, the_reply_parser_accepts_each_selection_up_to_unknown) {
    Sound3DHeight1Selection h1 = Sound3DHeight1Selection::front_dolby;
    // The parser keeps a reference to the variable and writes to it when called, so the variable
    // must outlive it.
    auto parse_h1 = command_parser::selection_parser(h1);
    EXPECT_TRUE(parse_h1("9"));
    EXPECT_EQ(h1, Sound3DHeight1Selection::unknown);
    // A refusal does not restore the old value: h1 now holds 10, so a caller must check the result
    // before using the selection.
    EXPECT_FALSE(parse_h1("A"));  // hexadecimal 10: stored, then judged out of range
    EXPECT_EQ(static_cast<int>(h1), 10);
    SubwoofersCount subs = SubwoofersCount::one;
    auto parse_subs = command_parser::selection_parser(subs);
    // Each enumeration has its own upper bound: 5 here and 2 for the next one, against 9 above.
    EXPECT_TRUE(parse_subs("5"));
    EXPECT_FALSE(parse_subs("6"));
    Sound3DHeightSelection_1H one_h = Sound3DHeightSelection_1H::height_atmos;
    auto parse_one_h = command_parser::selection_parser(one_h);
    EXPECT_TRUE(parse_one_h("2"));
    EXPECT_FALSE(parse_one_h("3"));
    EXPECT_EQ(parsed_enum_size<ChannelType>::value, 5u);
    EXPECT_EQ(parsed_enum_size<Sound3DHeightSelection_1H_PESK>::value, 9u);
    EXPECT_EQ(parsed_enum_size<BackAmpSelection_quell>::value, 6u);
}

TEST(vhk_gn4_context, equality_covers_the_values_but_not_the_capabilities_or_extra_profiles) {
    context a(t::receiver_top);
    a.values.chirp_level_offset = -6.0;
    auto b = a.clone();
    EXPECT_TRUE(a.equals(*b));
    auto& other = dynamic_cast<context&>(*b);
    other.other_capabilities.crossovers.clear();
    other.values.profiles.insert({&basic_speaker_profile::profile3, {}});  // already present: unchanged
    EXPECT_TRUE(a.equals(other));

    context fewer(t::two_channel);
    context more(t::two_channel);
    more.values.profiles.insert({p2, {}});
    // The comparison goes by the profiles of the left side: extra ones on the right go unnoticed,
    // but a profile missing on the right makes it false. The relation is therefore not symmetric,
    // and the order of the two contexts matters to a caller.
    EXPECT_TRUE(fewer.equals(more));
    EXPECT_FALSE(more.equals(fewer));

    struct row {
        const char* name;
        std::function<void(context&)> edit;
    };
    // The offsets -6.0 and -6.0000000000001 differ by 1e-13 and must count as different, so a
    // tolerance in the comparison would break the first row. An out-of-range selection such as 9
    // is compared as it stands.
    const row rows[] = {
        {"offset by 1e-13", [](context& x) { x.values.chirp_level_offset = -6.0000000000001; }},
        {"units", [](context& x) { x.values.units = distance_units::Imperial; }},
        {"a selection", [](context& x) { x.values.sound3d_height3_selection = Sound3DHeight3Selection::off; }},
        {"a selection out of range",
         [](context& x) { x.values.back_amp_selection_vard = static_cast<BackAmpSelection_vard>(9); }},
        {"a profile's name", [](context& x) { x.values.profiles.at(p2).name = "Movie"; }},
        {"a distance", [](context& x) { x.values.profiles.at(p1).front_left_distance = 0.5; }},
        {"a group", [](context& x) { x.values.profiles.at(p1).heights_3 = true; }},
        {"the fronts", [](context& x) { x.values.profiles.at(p1).fronts = false; }},
        {"a channel type", [](context& x) { x.values.profiles.at(p1).ch2_type = 1; }},
        {"a subwoofer count", [](context& x) { x.values.profiles.at(p1).subwoofers_count = 2; }},
        {"a missing profile", [](context& x) { x.values.profiles = {}; }},
    };
    for (const auto& r : rows) {
        context changed(t::receiver_top);
        // Copying the values first makes the row's edit the sole difference. `a` stays on the left
        // below, so the row without profiles is seen as a missing one.
        changed.values = a.values;
        r.edit(changed);
        EXPECT_FALSE(a.equals(changed)) << r.name;
    }
    EXPECT_FALSE(context(t::receiver_top).equals(context(t::processor)));
    // NaN is not equal to itself, so a context holding one is unequal even to itself; a shortcut
    // in equals() for the same object would break this.
    context nan(t::processor);
    nan.values.profiles.at(p1).front_left_distance = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan.equals(nan));
}

}  // namespace
}  // namespace qor::gn4_priv
