// The full measurement of the scripted 5.1 device: level checks, distance checks and the plan,
// through the synthetic capture and the real recorder, sweep processing and delay search.
#include "procedures/full_measurement_proc_impl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "full_measurement_test_support.h"

namespace qor {
namespace {

using test::test_speaker;

measurement_position const* position(int n) { return basic_measurement_position::positions()[static_cast<std::size_t>(n - 1)]; }

// The mains spread from 80 to 86 dB; the subwoofer at 70 dB is 13 dB below what they lead to
// expect and more than 15 dB below the loudest.
std::vector<test_speaker> surround_speakers() {
    return {{basic_speaker::left(), 80.0, 120},          {basic_speaker::right(), 83.0, 180},
            {basic_speaker::center(), 86.0, 150},        {basic_speaker::surround_left(), 81.0, 400},
            {basic_speaker::surround_right(), 84.0, 330}, {basic_speaker::subwoofer(), 70.0, 560}};
}

class full_measurement_test : public test::full_measurement_fixture {};

TEST_F(full_measurement_test, measures_the_surround_profile_at_three_positions_with_levels_and_delays) {
    set_speakers(surround_speakers());
    // Asked to measure the subwoofer again, the user turns it up by 6 dB first.
    accept_level = false;
    on_level_rejected = [this] {
        accept_level = true;
        auto louder = speakers.back();
        louder.level_db += 6.0;
        capture->set_room(louder.spkr, room_for(louder));
    };
    capture->run_in_background(fast_frames, std::chrono::milliseconds(100));
    build(calibrated_microphone());
    start();
    wait_for_end();

    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(canceled, 0);
    // The subwoofer warning, answered "measure again"; nothing else waited.
    ASSERT_EQ(std::count(errors.begin(), errors.end(), proc_t::subwoofer_too_quiet), 1);
    EXPECT_EQ(level_differences, std::vector<double>{13.0});
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](int e) { return e != proc_t::subwoofer_too_quiet && e != proc_t::delays_about_to_start; }),
              0);

    // Every step has a result; only the level checks' re-recordings (the first speaker at its
    // new sweep level, the subwoofer measured again) add more, at the first position.
    const auto plan = context.get_measurement_plan();
    ASSERT_EQ(plan.size(), 18u);
    for (const auto& step : plan) {
        const auto levels = results_of(step);
        ASSERT_FALSE(levels.empty()) << describe(step);
        const bool re_recorded = step.position == position(1) &&
                                 (step.speaker == basic_speaker::left() || step.speaker == basic_speaker::subwoofer());
        EXPECT_EQ(levels.size(), re_recorded ? 2u : 1u) << describe(step);
    }
    EXPECT_EQ(results.size(), 20u);
    // Levels read as if played at full level, whatever the sweep level; the last subwoofer
    // result is the one after it was turned up.
    for (const auto& s : surround_speakers()) {
        for (int p = 1; p <= 3; ++p) {
            const auto levels = results_of({&basic_speaker_profile::profile1, s.spkr, position(p)});
            const double expected = s.spkr->isSub() ? 76.0 : s.level_db;
            EXPECT_NEAR(levels.back(), expected, 0.5) << s.spkr->name() << " " << p;
        }
    }
    EXPECT_NEAR(results_of({&basic_speaker_profile::profile1, basic_speaker::subwoofer(), position(1)}).front(), 70.0,
                0.5);
    // The first speaker was heard 4 dB loud at -6 dB; the plan plays at -10 dB.
    EXPECT_EQ(count_sent("LEVEL -6"), 1u);
    EXPECT_EQ(count_sent("LEVEL -10"), 2u);
    EXPECT_DOUBLE_EQ(context.get_chirp_level_offset(), 0.0);  // the caller's context is not touched

    // One prompt per recording (two per delay take: first speaker, then the measured one); the
    // microphone moved once per position.
    EXPECT_EQ(prompts.size(), results.size() + 2 * delays.size());
    EXPECT_EQ(position_changes, 3);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].rfind("result ", 0) == 0) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(events[i - 1], "prompt " + events[i].substr(7));
        }
    }

    // Delays of every speaker relative to the first.
    ASSERT_EQ(delays.size(), 6u);
    const auto injected = surround_speakers();
    for (std::size_t i = 0; i < delays.size(); ++i) {
        const auto& s = injected[i];
        EXPECT_EQ(delays[i].first, (measurement_info{&basic_speaker_profile::profile1, s.spkr, position(1)}));
        EXPECT_NEAR(delays[i].second, static_cast<double>(s.delay - 120) / 48.0, 0.05) << s.spkr->name();
    }
    EXPECT_TRUE(distance_messages.empty());
    EXPECT_FALSE(ranges.empty());
    EXPECT_EQ(count_sent("ENTER"), 1u);
    EXPECT_EQ(count_sent("LEAVE"), 1u);
    EXPECT_EQ(sent.back(), "LEAVE");
    EXPECT_TRUE(static_cast<full_measurement_proc_impl*>(proc.get())->remaining().empty());
    EXPECT_TRUE(dispatcher.errors().empty());
}

}  // namespace
}  // namespace qor
