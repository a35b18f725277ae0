#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/upload_arguments.h"
#include "profiles/command_texts.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;
using test::sent_command;
using test::texts_of;

stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }
speaker_profile const* p1() { return &basic_speaker_profile::profile1; }

struct upload_case {
    upload_arguments args;
    measurement_context_implementation context{&amp().caps};

    upload_case() {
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
        EXPECT_TRUE(g);
        return g ? texts_of(*g) : std::vector<sent_command>{};
    }
};

// The setter of the first command whose setter begins with `code`, "-" when there is none.
std::string setter_for(const std::vector<sent_command>& texts, const std::string& code) {
    for (const auto& t : texts) {
        if (t.setter.rfind(code, 0) == 0) {
            return t.setter;
        }
    }
    return "-";
}

TEST(stereo_amp_upload, the_correction_settings_as_sent) {
    struct row {
        const char* what;
        std::function<void(upload_case&)> change;
        const char* code;
        const char* setter;
    };
    const auto distance = [](int units, speaker const* spkr, double d) {
        return [=](upload_case& c) {
            c.args.distance_units = units;
            c.args.distances[p1()][spkr] = d;
        };
    };
    const auto phase = [](double f) {
        return [=](upload_case& c) {
            c.args.phase_filters[p1()][basic_speaker::subwoofer1()->combination()] = basic_phase_filter{60.0, f};
        };
    };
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
        upload_case c;
        r.change(c);
        EXPECT_EQ(setter_for(c.texts(), r.code), r.setter) << r.what;
    }
}

TEST(stereo_amp_upload, descriptions_and_the_closing_commands) {
    upload_case c;
    c.args.distances[p1()][basic_speaker::left()] = 345.0;
    const auto texts = c.texts();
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
    EXPECT_TRUE(has({"Profile 1: Setting the crossover for the Fronts to 0 Hz", "QORXOS000;", "QORXOS00?;"}));
    EXPECT_TRUE(has({"Profile 1: Setting the level for the Subwoofer 1 to -0.5 dB", "QORSLS02-0.5;", "QORSLS02?;"}));
    EXPECT_TRUE(has({"Profile 1: Setting the level for the Front Left to 69", "QORSDS0069;", "QORSDS00?;"}));
    EXPECT_TRUE(has({"Setting units to 1", "QORSUMS1;", "QORSUMS?;"}));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], (sent_command{"Enabling QOR for all inputs", "QORENS991;", ""}));
    EXPECT_EQ(texts.back(), (sent_command{"Saving the settings", "QORSAV1;", ""}));
    EXPECT_EQ(texts.front().setter, "PRGS11;");
    std::size_t blocks = 0;
    for (const auto& t : texts) {
        blocks += t.setter.rfind("PRGB1", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(blocks, 39u);  // the header block and 38 image blocks of 4800 bytes
}

TEST(stereo_amp_upload, a_channel_of_the_wrong_size_gives_no_generator) {
    upload_case c;
    c.args.equalizations[p1()][basic_speaker::subwoofer1()][&basic_sampling_frequency::f192000].biquads.assign(
        15, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    try {
        (void)amp().upload_commands("Correction", &c.context, c.args);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

}  // namespace
}  // namespace qor
