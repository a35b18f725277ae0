// Whole upload streams of small corrections at a fixed time, on a TI model (the processor), the
// compact receiver and the two-channel model: every setter in order, the program blocks shown
// by their count (the finish carries the check value of all of them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gn4_upload_correction.h"

namespace {

using namespace qor;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::fixed_correction;
using qor::test::gn4_model;
using t = gn4_model_type;
using g = basic_speaker_combination;
using s = basic_speaker;
using p = basic_speaker_profile;

// The upload time is written in local time: these streams are in UTC.
class vhk_gn4_upload_golden : public ::testing::Test {
protected:
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid once setenv changes the variable. tzset makes the C library take up the new zone.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) old_tz = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    // Runs after a failed assertion too, so the changed zone does not leak into other tests. A
    // variable that was not set before is removed again, not left empty.
    void TearDown() override {
        if (old_tz) {
            setenv("TZ", old_tz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // One line per setter; a run of program blocks and their status queries is one line.
    static std::string outline(t type, vhk_gn4_measurement_context const& context, upload_arguments const& a) {
        // The fixed upload time keeps the date line of the stream the same on every run.
        auto gen = gn4_priv::vhk_gn4_upload_commands(type, gn4_model(type).capabilities(), "Den Room", context, a,
                                                      test::fixed_upload_time);
        std::string out;
        std::size_t blocks = 0;
        for (auto const& setter : test::upload_setters(*gen)) {
            if (setter.rfind("PRGB0", 0) == 0) {
                ++blocks;
                continue;
            }
            // A run of blocks is written out when the next other setter arrives; in these streams
            // that is the PRGF line. 131076 bytes in blocks of 256 give <513 blocks>, the last one
            // holding 4 bytes.
            if (blocks != 0) {
                out += fmt::format("<{} blocks>\n", blocks);
                blocks = 0;
            }
            out += setter + "\n";
        }
        return out;
    }

    // Empty when TZ was not set before the test.
    std::optional<std::string> old_tz;
};

TEST_F(vhk_gn4_upload_golden, processor) {
    vhk_gn4_measurement_context context(t::processor);
    context.values.sound3d_height1_selection = gn4_priv::Sound3DHeight1Selection::front_dolby;
    context.values.sound3d_height2_selection = gn4_priv::Sound3DHeight2Selection::off;
    context.values.sound3d_height3_selection = gn4_priv::Sound3DHeight3Selection::off;
    auto a = fixed_correction(gn4_model(t::processor), context);
    // With profile 2 disabled, its lines in the expected stream repeat the settings of profile 1,
    // including the levels and distances; only the profile digit and the name differ.
    a.profile_enables[&p::profile2] = false;
    auto& first = a.customizations[&p::profile1];
    first.speaker_combination_infos[g::centers()] = speaker_info_t{100, speaker_info_t::flat};
    first.speaker_combination_infos[g::heights_1()] = speaker_info_t{150};
    // Levels go out in half steps: 77.3 gives LCSP10-2.5, and the -1.2 of the left speaker gives
    // LCSP15-1.0. Profile 3, with 74.0, gets LCSP300.0, while profile 4 has no such line.
    a.levels[&p::profile1].reference_level = {77.3, 0.0};
    a.levels[&p::profile1].speaker_level[s::left()] = {75.0, -1.2};
    a.distance_units = 1;
    // The distances leave as 69 and 80, which fits steps of 5 with rounding: 343 / 5 is 68.6.
    a.distances[&p::profile1][s::left()] = 343.0;
    a.distances[&p::profile1][s::subwoofer1()] = 400.0;
    // Both values are adjusted on the way out: 30 is raised to 40 (BMSP11040), and 270 is sent as
    // 90 (BMSP11190) with a 1 in BMSP1121, since 270 is 180 plus 90.
    a.phase_filters[&p::profile1][g::subwoofer1()] = basic_phase_filter{30, 270};
    a.levels[&p::profile3].reference_level = {74.0, 0.0};
    EXPECT_EQ(outline(t::processor, context, a), R"(Z1QORVAL0
PRGS01
<513 blocks>
PRGF000020004193B6E6B
SS3DH11
SS3DH25
SS3DH33
GCDU1
SSSP10Room 1
BMSP1580
SSSP171
BMSP1730
SSSP180
SSSP160
SSSP190
SSSP1A1
BMSP1A150
SSSP111
BMSP10120
BMSP11040
BMSP11190
BMSP1121
LCSP15-1.0
LPSP1569
LCSP190.0
LCSP160.0
LCSP1E0.0
LCSP1F0.0
LCSP110.0
LPSP1180
LCSP10-2.5
SSSP20Room 2
BMSP2580
SSSP271
BMSP2730
SSSP280
SSSP260
SSSP290
SSSP2A1
BMSP2A150
SSSP211
BMSP20120
BMSP21040
BMSP21190
BMSP2121
LCSP25-1.0
LPSP2569
LCSP290.0
LCSP260.0
LCSP2E0.0
LCSP2F0.0
LCSP210.0
LPSP2180
LCSP20-2.5
SSSP30Room 3
BMSP3580
SSSP370
SSSP380
SSSP360
SSSP390
SSSP3A0
SSSP311
BMSP30120
LCSP350.0
LCSP360.0
LCSP310.0
LCSP300.0
SSSP40Room 4
BMSP4580
SSSP470
SSSP480
SSSP460
SSSP490
SSSP4A0
SSSP411
BMSP40120
LCSP450.0
LCSP460.0
LCSP410.0
Z1QORUPL15/12/26 12.00
Z1QORNAMDen Room
Z1QORVAL1
)");
}

TEST_F(vhk_gn4_upload_golden, compact_receiver) {
    vhk_gn4_measurement_context context(t::receiver_compact);
    context.values.sound3d_height_selection_1h_pesk = gn4_priv::Sound3DHeightSelection_1H_PESK::surround;
    auto a = fixed_correction(gn4_model(t::receiver_compact), context);
    // All four profiles get the same settings, so the differences between their lines come from
    // what is set for profile 1 alone below.
    for (auto const* profile : gn4_model(t::receiver_compact).capabilities().profiles) {
        a.customizations[profile].subwoofer_combination_infos[g::subwoofers()] = subwoofer_info_t{80};
        a.customizations[profile].speaker_combination_infos[g::surrounds()] = speaker_info_t{60};
    }
    a.levels[&p::profile1].reference_level = {74.0, 0.0};
    a.distance_units = 0;
    a.distances[&p::profile1][s::left()] = 135.0;
    // The opposite end of the range from the processor's stream: 150 is lowered to 120
    // (BMSP110120), while 45.5 is below 180 and goes out unchanged with a 0 in BMSP1120.
    a.phase_filters[&p::profile1][g::subwoofer1()] = basic_phase_filter{150, 45.5};
    EXPECT_EQ(outline(t::receiver_compact, context, a), R"(Z1QORVAL0
PRGS01
<197 blocks>
PRGF00000C4E48076B98B
SSAMS0
GCDU0
SSSP10526F6F6D2031
BMSP1580
SSSP170
SSSP181
BMSP1860
SSSP190
SSSP112
BMSP10120
BMSP110120
BMSP11145.5
BMSP1120
LCSP150.0
LPSP1568
LCSP160.0
LCSP1A0.0
LCSP1B0.0
LCSP11-4.0
LCSP100.0
SSSP20526F6F6D2032
BMSP2580
SSSP270
SSSP281
BMSP2860
SSSP290
SSSP212
BMSP20120
LCSP250.0
LCSP260.0
LCSP2A0.0
LCSP2B0.0
LCSP21-4.0
SSSP30526F6F6D2033
BMSP3580
SSSP370
SSSP381
BMSP3860
SSSP390
SSSP312
BMSP30120
LCSP350.0
LCSP360.0
LCSP3A0.0
LCSP3B0.0
LCSP31-4.0
SSSP40526F6F6D2034
BMSP4580
SSSP470
SSSP481
BMSP4860
SSSP490
SSSP412
BMSP40120
LCSP450.0
LCSP460.0
LCSP4A0.0
LCSP4B0.0
LCSP41-4.0
Z1QORUPL31352F31322F32362031322E3030
Z1QORNAM44656E20526F6F6D
Z1QORVAL1
)");
}

TEST_F(vhk_gn4_upload_golden, two_channel) {
    vhk_gn4_measurement_context context(t::two_channel);
    auto& v = context.values.profiles.at(&p::profile1);
    // The channel types decide which combinations apply: channel 1 is a speaker and channel 2 a
    // subwoofer, so the corrections below use the matching channel entries. The level of 2.0
    // appears as LCSP122.0.
    v.ch1_type = static_cast<std::int32_t>(gn4_priv::ChannelType::speaker);
    v.ch2 = true;
    v.ch2_type = static_cast<std::int32_t>(gn4_priv::ChannelType::subwoofer);
    auto a = fixed_correction(gn4_model(t::two_channel), context);
    auto& cust = a.customizations[&p::profile1];
    cust.speaker_combination_infos[g::channel_1_speaker()] = speaker_info_t{90};
    cust.subwoofer_combination_infos[g::channel_2_subwoofer()] = subwoofer_info_t{90};
    a.levels[&p::profile1].speaker_level[s::channel_2_subwoofer()] = {75.0, 2.0};
    EXPECT_EQ(outline(t::two_channel, context, a), R"(Z1QORVAL0
PRGS01
<197 blocks>
PRGF00000C4E4507061EA
BMSP1590
BMSP2090
LCSP110.0
LCSP122.0
Z1QORUPL31352F31322F32362031322E3030
Z1QORNAM44656E20526F6F6D
Z1QORVAL1
)");
}

}  // namespace
