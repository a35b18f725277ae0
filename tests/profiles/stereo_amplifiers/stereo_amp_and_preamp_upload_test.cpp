/*
 * Checks the texts that an upload produces for the correction settings: names, subwoofer
 * arrangement, crossovers, levels, distances, phase and the closing commands. The tests fill a
 * prepared set of arguments and a measurement context, let the model build its command generator,
 * and compare the resulting descriptions, setters and queries. The coefficient image comes first
 * in the sequence and is mostly just counted here, or compared slot against slot. Much of the
 * attention goes to what a disabled profile borrows from Profile 1 and to how the one `subwoofer`
 * is spread over two outputs.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "support/profiles/command_texts.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "support/coefficient_stream.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;
using test::sent_command;
using test::setters_of;
using test::texts_of;

stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }
speaker_profile const* p1() { return &basic_speaker_profile::profile1; }

// The starting point for the tests: Profile 1 alone is enabled, with a room gain of 1.5 dB and a
// first subwoofer level of -2.0 dB. Expected subwoofer levels are sums that begin with these two
// numbers.
struct upload_case {
    upload_arguments args;
    measurement_context_implementation context{&amp().caps};

    upload_case() {
        // The disabled profiles get a name and an empty customisation too, since the upload sends
        // settings for them as well.
        for (speaker_profile const* p : amp().caps.profiles) {
            args.profile_enables[p] = p == p1();
            args.profile_names[p] = "Room";
            args.customizations[p] = customization_info{};
        }
        args.customizations[p1()].room_curve.room_gain_level = 1.5;
        args.levels[p1()].speaker_level[basic_speaker::subwoofer1()].db_offset = -2.0;
    }

    std::vector<sent_command> texts() {
        auto g = amp().upload_commands("Correction", &context, args);
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing generator
        // is reported here and an empty list is returned.
        EXPECT_TRUE(g);
        return g ? texts_of(*g) : std::vector<sent_command>{};
    }
};

// The setter of the first command whose setter begins with `code`, "-" when there is none.
std::string setter_for(const std::vector<sent_command>& texts, const std::string& code) {
    for (const auto& t : texts) {
        // rfind with position 0 can match at the start alone, which makes this a prefix test. A
        // code must be long enough to be unique: "QORSLS0" would find the first level of Profile
        // 1, whichever speaker that is.
        if (t.setter.rfind(code, 0) == 0) {
            return t.setter;
        }
    }
    return "-";
}

TEST(stereo_amp_upload, the_correction_settings_as_sent) {
    // `change` edits a fresh case, `code` selects the command by its prefix, and `setter` is the
    // full expected text, or "-" if no such command may be sent.
    struct row {
        const char* what;
        std::function<void(upload_case&)> change;
        const char* code;
        const char* setter;
    };
    // The returned closure captures by value because it runs after this call's parameters are
    // gone. It sets the units together with the distance, as the unit decides how the distance is
    // converted.
    const auto distance = [](int units, speaker const* spkr, double d) {
        return [=](upload_case& c) {
            c.args.distance_units = units;
            c.args.distances[p1()][spkr] = d;
        };
    };
    const auto phase = [](double f) {
        return [=](upload_case& c) {
            // Phase filters are keyed by speaker combination, not by speaker, so the subwoofer's
            // own combination is looked up.
            c.args.phase_filters[p1()][basic_speaker::subwoofer1()->combination()] = basic_phase_filter{60.0, f};
        };
    };
    // Worked values: two_mono takes 4 dB off the first subwoofer, 1.5 - 2.0 - 4.0 = -4.5, and
    // one_sub takes nothing, leaving -0.5. Front levels get no room gain; -7.26 goes to the nearer
    // half dB, -7.5, and 12.3 is sent as 12.0. Distances become device steps, 345 / 5 = 69 and 136
    // / 2 = 68. A phase above 180 is sent as 200 - 180 = 20 with polarity 1, while 180 itself
    // stays as it is. Names lose the space before the cut to 9 characters, hence "ListenRoo", and
    // lose the semicolon that would end the command early.
    const row rows[] = {
        {"two_mono", [](upload_case& c) { c.context.settings.at(p1()).sub_state = sub_state::two_mono; }, "QORSLS02",
         "QORSLS02-4.5;"},
        {"two_mono second", [](upload_case& c) { c.context.settings.at(p1()).sub_state = sub_state::two_mono; },
         "QORSM0", "QORSM02;"},
        {"one_sub", [](upload_case& c) { c.context.settings.at(p1()).sub_state = sub_state::one_sub; }, "QORSLS02",
         "QORSLS02-0.5;"},
        {"high level", [](upload_case& c) { c.args.levels[p1()].speaker_level[basic_speaker::left()].db_offset = 12.3; },
         "QORSLS00", "QORSLS0012.0;"},
        {"low level", [](upload_case& c) { c.args.levels[p1()].speaker_level[basic_speaker::left()].db_offset = -7.26; },
         "QORSLS00", "QORSLS00-7.5;"},
        {"metric", distance(1, basic_speaker::left(), 345.0), "QORSDS00", "QORSDS0069;"},
        {"imperial", distance(0, basic_speaker::left(), 136.0), "QORSDS00", "QORSDS0068;"},
        {"units", distance(0, basic_speaker::left(), 136.0), "QORSUMS", "QORSUMS0;"},
        {"no distances", [](upload_case&) {}, "QORSUMS", "-"},
        {"no distance commands", [](upload_case&) {}, "QORSDS", "-"},
        {"phase 200", phase(200.0), "QORSPH00", "QORSPH0020;"},
        {"polarity 200", phase(200.0), "QORSPO00", "QORSPO001;"},
        {"phase 180", phase(180.0), "QORSPH00", "QORSPH00180;"},
        {"polarity 180", phase(180.0), "QORSPO00", "QORSPO000;"},
        {"no phase", [](upload_case&) {}, "QORSPH", "-"},
        {"long name", [](upload_case& c) { c.args.profile_names[p1()] = "Listen Room Front"; }, "QORPNM0",
         "QORPNM0ListenRoo;"},
        {"unsafe name", [](upload_case& c) { c.args.profile_names[p1()] = "Ro;om"; }, "QORPNM0", "QORPNM0Room;"},
        {"disabled profile 2 takes profile 1's arrangement",
         [](upload_case& c) { c.context.settings.at(p1()).sub_state = sub_state::two_stereo; }, "QORSM1",
         "QORSM13;"},
    };
    for (const auto& r : rows) {
        // A new case per row keeps one row's change from leaking into the next.
        upload_case c;
        r.change(c);
        EXPECT_EQ(setter_for(c.texts(), r.code), r.setter) << r.what;
    }
}

TEST(stereo_amp_upload, descriptions_and_the_closing_commands) {
    upload_case c;
    c.args.distances[p1()][basic_speaker::left()] = 345.0;
    const auto texts = c.texts();
    // Compares description, setter and query together, so a right setter with a wrong query does
    // not count as found.
    const auto has = [&texts](const sent_command& expected) {
        for (const auto& t : texts) {
            if (t == expected) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has({"Profile 1: Setting the profile name to 'Room'", "QORPNM0Room;", "QORPNM0?;"}));
    EXPECT_TRUE(has({"Profile 1: Setting sub mode to 0", "QORSM00;", "QORSM0?;"}));
    // With no combination entry in the customisation, the crossover is sent as 0 instead of being
    // left out.
    EXPECT_TRUE(has({"Profile 1: Setting the crossover for the Fronts to 0 Hz", "QORXOS000;", "QORXOS00?;"}));
    EXPECT_TRUE(has({"Profile 1: Setting the level for the Subwoofer 1 to -0.5 dB", "QORSLS02-0.5;", "QORSLS02?;"}));
    EXPECT_TRUE(has({"Profile 1: Setting the level for the Front Left to 69", "QORSDS0069;", "QORSDS00?;"}));
    // Distances are present, so the units are sent as well. Without any distance that command is
    // absent, as the table above shows.
    EXPECT_TRUE(has({"Setting units to 1", "QORSUMS1;", "QORSUMS?;"}));
    // Guards the index below: size() is unsigned, and subtracting 2 from a shorter list would wrap
    // round.
    ASSERT_GE(texts.size(), 2u);
    // Saving has to be the last command, so that it comes after the settings and the enabling.
    EXPECT_EQ(texts[texts.size() - 2], (sent_command{"Enabling QOR for all inputs", "QORENS991;", ""}));
    EXPECT_EQ(texts.back(), (sent_command{"Saving the settings", "QORSAV1;", ""}));
    EXPECT_EQ(texts.front().setter, "PRGS11;");
    std::size_t blocks = 0;
    for (const auto& t : texts) {
        blocks += t.setter.rfind("PRGB1", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(blocks, 39u);  // the header block and 38 image blocks of 4800 bytes
}

// Everything after the coefficient image, letter for letter: Profile 1 measured with two
// subwoofer levels, distances and a phase filter; the three disabled profiles take its
// arrangement, crossover and subwoofer pair but none of its levels, distances or phase.
TEST(stereo_amp_upload, the_settings_sequence_letter_for_letter) {
    upload_case c;
    // The arrangement explains the levels below: first output 1.5 - 2.0 - 4.0 = -4.5, second 1.5 +
    // 0.5 - 4.0 = -2.0, and for the disabled profiles, which have no level entries, 1.5 - 4.0 =
    // -2.5.
    c.context.settings.at(p1()).sub_state = sub_state::two_mono;
    c.args.customizations[p1()].speaker_combination_infos[basic_speaker_combination::fronts()] = {80,
                                                                                                  speaker_info_t::small};
    c.args.levels[p1()].speaker_level[basic_speaker::left()].db_offset = -1.0;
    c.args.levels[p1()].speaker_level[basic_speaker::subwoofer2()].db_offset = 0.5;
    c.args.distances[p1()][basic_speaker::left()] = 345.0;
    c.args.distances[p1()][basic_speaker::subwoofer1()] = 100.0;
    c.args.phase_filters[p1()][basic_speaker::subwoofer1()->combination()] = basic_phase_filter{60.0, 200.0};
    auto g = amp().upload_commands("Correction", &c.context, c.args);
    ASSERT_TRUE(g);
    const auto texts = texts_of(*g);
    constexpr std::size_t image_commands = 41;  // erase, header block, 38 blocks, finish
    // The iterator ranges below skip the image commands at the front and four commands at the end,
    // so the list must be longer than both together.
    ASSERT_GT(texts.size(), image_commands + 4);

    // The order is part of the check. Units come first; a profile then sends its name, sub mode
    // and crossover, and after that goes speaker by speaker, with the level followed by the
    // distance and phase that exist for it. The right front has no distance and so sends a level
    // alone. The first subwoofer's distance of 100 becomes 100 / 5 = 20.
    std::vector<sent_command> expected{
        {"Setting units to 1", "QORSUMS1;", "QORSUMS?;"},
        {"Profile 1: Setting the profile name to 'Room'", "QORPNM0Room;", "QORPNM0?;"},
        {"Profile 1: Setting sub mode to 2", "QORSM02;", "QORSM0?;"},
        {"Profile 1: Setting the crossover for the Fronts to 80 Hz", "QORXOS0080;", "QORXOS00?;"},
        {"Profile 1: Setting the level for the Front Left to -1.0 dB", "QORSLS00-1.0;", "QORSLS00?;"},
        {"Profile 1: Setting the level for the Front Left to 69", "QORSDS0069;", "QORSDS00?;"},
        {"Profile 1: Setting the level for the Front Right to 0.0 dB", "QORSLS010.0;", "QORSLS01?;"},
        {"Profile 1: Setting the level for the Subwoofer 1 to -4.5 dB", "QORSLS02-4.5;", "QORSLS02?;"},
        {"Profile 1: Setting the level for the Subwoofer 1 to 20", "QORSDS0220;", "QORSDS02?;"},
        {"Setting phase to 20", "QORSPH0020;", "QORSPH00?;"},
        {"Setting polarity to 1", "QORSPO001;", "QORSPO00?;"},
        {"Profile 1: Setting the level for the Subwoofer 2 to -2.0 dB", "QORSLS03-2.0;", "QORSLS03?;"},
    };
    // The codes count profiles from 0 and the descriptions from 1, so n = 1 gives "QORPNM1" and
    // "Profile 2".
    for (int n = 1; n < 4; ++n) {
        const std::string shown = fmt::format("Profile {}", n + 1);
        const auto cmd = [&](const char* what, const std::string& code, const char* value) {
            // fmt::runtime is needed because the pattern arrives as a parameter and cannot be
            // checked at compile time. The query is the setter's code with "?;" in place of the
            // value.
            return sent_command{fmt::format(fmt::runtime(what), shown), code + value + ";", code + "?;"};
        };
        expected.push_back(cmd("{}: Setting the profile name to 'Room'", fmt::format("QORPNM{}", n), "Room"));
        expected.push_back(cmd("{}: Setting sub mode to 2", fmt::format("QORSM{}", n), "2"));
        expected.push_back(cmd("{}: Setting the crossover for the Fronts to 80 Hz", fmt::format("QORXOS{}0", n), "80"));
        expected.push_back(cmd("{}: Setting the level for the Front Left to 0.0 dB", fmt::format("QORSLS{}0", n), "0.0"));
        expected.push_back(cmd("{}: Setting the level for the Front Right to 0.0 dB", fmt::format("QORSLS{}1", n), "0.0"));
        expected.push_back(
            cmd("{}: Setting the level for the Subwoofer 1 to -2.5 dB", fmt::format("QORSLS{}2", n), "-2.5"));
        expected.push_back(
            cmd("{}: Setting the level for the Subwoofer 2 to -2.5 dB", fmt::format("QORSLS{}3", n), "-2.5"));
    }
    // The last four commands are the upload time, the correction's name, the enabling and the
    // saving.
    const std::size_t settings_end = texts.size() - 4;
    EXPECT_EQ(std::vector<sent_command>(texts.begin() + image_commands, texts.begin() + settings_end), expected);

    const auto& upload_time = texts[settings_end];
    // The time's value is left open: prefixes are compared here, and just the query is matched in
    // full.
    EXPECT_EQ(upload_time.description.rfind("Setting upload time to ", 0), 0u) << upload_time.description;
    EXPECT_EQ(upload_time.setter.rfind("QORUPL", 0), 0u) << upload_time.setter;
    EXPECT_EQ(upload_time.getter, "QORUPL?;");
    EXPECT_EQ(std::vector<sent_command>(texts.end() - 3, texts.end()),
              (std::vector<sent_command>{{"Setting the QOR name to Correction", "QORNAMCorrection;", "QORNAM?;"},
                                         {"Enabling QOR for all inputs", "QORENS991;", ""},
                                         {"Saving the settings", "QORSAV1;", ""}}));

    // Each setting is confirmed by its query against the value sent, within the usual time-out.
    auto& commands = dynamic_cast<basic_command_generator&>(*g);
    // Starts behind the image, so the erase, block and finish commands are not held to these
    // defaults.
    for (std::size_t i = image_commands; i < commands.size(); ++i) {
        const basic_command& cmd = commands.at(i);
        EXPECT_EQ(cmd.mode, basic_command::validate_mode::both) << cmd.desc;
        EXPECT_EQ(cmd.delay, basic_command::default_delay) << cmd.desc;
        EXPECT_EQ(cmd.comparator, &basic_command::default_comparator) << cmd.desc;
    }
}

// A disabled profile takes its image slot, customisation, subwoofer pair and arrangement from
// Profile 1, and still its own name, levels, distances and phase filters.
TEST(stereo_amp_upload, a_disabled_profile_mixes_its_own_entries_with_profile_1s) {
    speaker_profile const* p2 = &basic_speaker_profile::profile2;
    // Gives both profiles conflicting values on purpose, so each expected text reveals which
    // profile it was taken from.
    const auto prepare = [p2](upload_case& c) {
        c.context.settings.at(p1()).sub_state = sub_state::two_mono;
        // If Profile 2's own arrangement were used, the sub mode would be sent as 3, not 2.
        c.context.settings.at(p2).sub_state = sub_state::two_stereo;
        c.args.customizations[p1()].speaker_combination_infos[basic_speaker_combination::fronts()] = {
            80, speaker_info_t::small};
        // A crossover of 120 in the output would mean that Profile 2's customisation was used in
        // place of Profile 1's 80.
        c.args.customizations[p2].speaker_combination_infos[basic_speaker_combination::fronts()] = {
            120, speaker_info_t::small};
        // Also there to be ignored: with this room gain the first output would come to 6.0 - 4.0 +
        // 1.0 = 3.0 instead of -1.5.
        c.args.customizations[p2].room_curve.room_gain_level = 6.0;
        // Profile 1 measured the one `subwoofer`; Profile 2 has levels for both outputs.
        c.args.levels[p1()].speaker_level = {};
        c.args.levels[p1()].speaker_level[basic_speaker::subwoofer()].db_offset = -2.0;
        c.args.levels[p2].speaker_level[basic_speaker::left()].db_offset = 3.0;
        c.args.levels[p2].speaker_level[basic_speaker::subwoofer()].db_offset = 1.0;
        // Levels, distances and phases for `subwoofer1` are decoys. The first output follows
        // Profile 1's pair, which names `subwoofer`, so Profile 2 is asked for its `subwoofer`
        // entries.
        c.args.levels[p2].speaker_level[basic_speaker::subwoofer1()].db_offset = -6.0;
        c.args.levels[p2].speaker_level[basic_speaker::subwoofer2()].db_offset = -5.0;
        c.args.profile_names[p2] = "Den";
        c.args.distances[p2][basic_speaker::subwoofer()] = 100.0;
        c.args.distances[p2][basic_speaker::subwoofer1()] = 200.0;
        c.args.phase_filters[p2][basic_speaker::subwoofer()->combination()] = basic_phase_filter{60.0, 90.0};
        // Sent, 270 would also read 90, as 270 - 180, but with polarity 1. The polarity row is
        // what tells it from the 90 of `subwoofer`.
        c.args.phase_filters[p2][basic_speaker::subwoofer1()->combination()] = basic_phase_filter{60.0, 270.0};
        // The biquad count must fit the output: 10 for a subwoofer, 15 for a front. Other sizes
        // make the upload throw, as the last test shows.
        c.args.equalizations[p1()][basic_speaker::subwoofer()][&basic_sampling_frequency::f192000].biquads.assign(
            10, biquad{0.5, 0.1, 0.2, -0.3, 0.4});
        // Differs from anything in Profile 1, so the comparison of the two slots would fail if
        // these coefficients reached the image.
        c.args.equalizations[p2][basic_speaker::left()][&basic_sampling_frequency::f192000].biquads.assign(
            15, biquad{0.7, 0.1, 0.2, -0.3, 0.4});
        c.args.profile_enables[&basic_speaker_profile::profile3] = true;
    };
    struct row {
        const char* what;
        const char* code;
        const char* setter;
    };
    // The distance of 100 gives 20 steps, where the decoy of 200 would give 40. The second output
    // has a level of its own but no distance or phase for `subwoofer2`, so those commands are left
    // out.
    const row rows[] = {
        {"its own name", "QORPNM1", "QORPNM1Den;"},
        {"Profile 1's arrangement", "QORSM1", "QORSM12;"},
        {"Profile 1's crossover", "QORXOS10", "QORXOS1080;"},
        {"its own front level", "QORSLS10", "QORSLS103.0;"},
        // Profile 1's pair (subwoofer, subwoofer), its own level of `subwoofer`, Profile 1's
        // room gain and the two_mono offset: 1.5 - 4 + 1.
        {"the first output", "QORSLS12", "QORSLS12-1.5;"},
        {"the first output's distance", "QORSDS12", "QORSDS1220;"},
        {"the first output's phase", "QORSPH10", "QORSPH1090;"},
        {"the first output's polarity", "QORSPO10", "QORSPO100;"},
        // The second output is computed for `subwoofer2` itself: 1.5 - 4 - 5.
        {"the second output", "QORSLS13", "QORSLS13-7.5;"},
        {"no distance for the second output", "QORSDS13", "-"},
        {"no phase for the second output", "QORSPH11", "-"},
    };
    upload_case c;
    prepare(c);
    const auto texts = c.texts();
    for (const auto& r : rows) {
        EXPECT_EQ(setter_for(texts, r.code), r.setter) << r.what;
    }
    auto g = amp().upload_commands("Correction", &c.context, c.args);
    ASSERT_TRUE(g);
    const auto image = test::decode_coefficient_stream(setters_of(*g)).image;
    // The size is asserted first because the comparisons below read ranges at fixed offsets of
    // 1200 and 2400 bytes.
    ASSERT_EQ(image.size(), 4800u);
    // Compares the first 1200 bytes with the next 1200, which are the slots of Profiles 1 and 2.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1200, image.begin() + 1200)) << "Profile 2's slot";
    // Profile 3, enabled without results, shows Profile 1's slot is not plain pass-through.
    EXPECT_FALSE(std::equal(image.begin(), image.begin() + 1200, image.begin() + 2400)) << "Profile 3's own slot";
}

// Only `subwoofer` measured: the first output carries its level, distance and phase; the
// second output's level holds only the room gain and offset, with no distance or phase unless
// `subwoofer2` has its own.
TEST(stereo_amp_upload, only_the_subwoofer_measured) {
    const auto only_subwoofer = [](upload_case& c) {
        c.context.settings.at(p1()).sub_state = sub_state::two_mono;
        // The prepared case already has a level for `subwoofer1`. It is cleared here so that
        // `subwoofer` is the one subwoofer with results.
        c.args.levels[p1()].speaker_level = {};
        c.args.levels[p1()].speaker_level[basic_speaker::subwoofer()].db_offset = -2.0;
        c.args.distances[p1()][basic_speaker::subwoofer()] = 345.0;
        c.args.phase_filters[p1()][basic_speaker::subwoofer()->combination()] = basic_phase_filter{60.0, 200.0};
    };
    struct row {
        const char* what;
        std::function<void(upload_case&)> extra;
        const char* code;
        const char* setter;
    };
    const auto none = [](upload_case&) {};
    // Adds entries for `subwoofer2` itself, to show that the second output does send a distance
    // and phase once it has its own.
    const auto second_own = [](upload_case& c) {
        c.args.distances[p1()][basic_speaker::subwoofer2()] = 100.0;
        c.args.phase_filters[p1()][basic_speaker::subwoofer2()->combination()] = basic_phase_filter{60.0, 45.0};
    };
    // First output: 1.5 - 2.0 - 4.0 = -4.5, 345 / 5 = 69 and 200 - 180 = 20. The second does not
    // inherit the -2.0, so 1.5 - 4.0 = -2.5 remains. Its own distance of 100 is sent as 20, and
    // its phase of 45 unchanged.
    const row rows[] = {
        {"first level", none, "QORSLS02", "QORSLS02-4.5;"},
        {"first distance", none, "QORSDS02", "QORSDS0269;"},
        {"first phase", none, "QORSPH00", "QORSPH0020;"},
        {"second level", none, "QORSLS03", "QORSLS03-2.5;"},
        {"no second distance", none, "QORSDS03", "-"},
        {"no second phase", none, "QORSPH01", "-"},
        {"second's own distance", second_own, "QORSDS03", "QORSDS0320;"},
        {"second's own phase", second_own, "QORSPH01", "QORSPH0145;"},
    };
    for (const auto& r : rows) {
        upload_case c;
        only_subwoofer(c);
        // Runs after the common setup, so a row's additions sit on top of it.
        r.extra(c);
        EXPECT_EQ(setter_for(c.texts(), r.code), r.setter) << r.what;
    }
    upload_case c;
    only_subwoofer(c);
    const auto texts = c.texts();
    const auto has_description = [&texts](const std::string& d) {
        return std::any_of(texts.begin(), texts.end(), [&d](const sent_command& t) { return t.description == d; });
    };
    // The description names the speaker that supplied the level, "Subwoofer", although the code
    // addresses the first output. The second output is still described as "Subwoofer 2".
    EXPECT_TRUE(has_description("Profile 1: Setting the level for the Subwoofer to -4.5 dB"));
    EXPECT_TRUE(has_description("Profile 1: Setting the level for the Subwoofer 2 to -2.5 dB"));
}

TEST(stereo_amp_upload, a_channel_of_the_wrong_size_gives_no_generator) {
    upload_case c;
    // A subwoofer channel holds 10 biquads. These 15 would suit a front channel, and accepting
    // them would shift whatever follows in the image.
    c.args.equalizations[p1()][basic_speaker::subwoofer1()][&basic_sampling_frequency::f192000].biquads.assign(
        15, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    // The mismatch is reported by an exception from the call that builds the upload, so no
    // generator exists whose commands could be sent. An exception of another type would escape
    // this handler and fail the test.
    try {
        (void)amp().upload_commands("Correction", &c.context, c.args);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

}  // namespace
}  // namespace qor
