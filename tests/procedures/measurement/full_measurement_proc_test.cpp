// The full measurement of the scripted 5.1 device: level checks, distance checks and the plan,
// through the synthetic capture and the real recorder, sweep processing and delay search.
#include "procedures/measurement/full_measurement_proc_impl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "full_measurement_test_support.h"

namespace qor {
namespace {

using test::scripted_surround_context;
using test::test_speaker;

measurement_position const* position(int n) { return basic_measurement_position::positions()[static_cast<std::size_t>(n - 1)]; }

// The 5.1 speakers with their levels (dB) and delays (samples): the mains spread from 80 to
// 86 dB, the subwoofer at `subwoofer_db`.
std::vector<test_speaker> speakers_with_subwoofer_at(double subwoofer_db) {
    return {{basic_speaker::left(), 80.0, 120},          {basic_speaker::right(), 83.0, 180},
            {basic_speaker::center(), 86.0, 150},        {basic_speaker::surround_left(), 81.0, 400},
            {basic_speaker::surround_right(), 84.0, 330}, {basic_speaker::subwoofer(), subwoofer_db, 560}};
}

// The subwoofer at 70 dB is 13 dB below what the mains lead to expect and more than 15 dB
// below the loudest.
std::vector<test_speaker> surround_speakers() { return speakers_with_subwoofer_at(70.0); }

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

measurement_info step_at(speaker const* s, int p) { return {&basic_speaker_profile::profile1, s, position(p)}; }

// What a screen already holds: curves of every speaker at the given positions.
dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> curves_at(std::vector<int> positions) {
    dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> out;
    for (const auto& s : scripted_surround_context().speakers) {
        for (int p : positions) out[s][step_at(s, p).position] = make_flat_fr_curve(10, 20.0, 20000.0, 80.0);
    }
    return out;
}

dictionary<speaker const*, double> delays_of(std::vector<speaker const*> speakers) {
    dictionary<speaker const*, double> out;
    for (auto const* s : speakers) out.insert_or_assign(s, 0.0);
    return out;
}

// The subwoofer as loud as the mains lead to expect.
std::vector<test_speaker> balanced_speakers() { return speakers_with_subwoofer_at(76.0); }

class full_measurement_recordings : public test::full_measurement_fixture {
protected:
    // The first two positions are measured and every delay known: the level checks measure the
    // last position, and the run ends.
    void measure_the_last_position() {
        capture->run_in_background(fast_frames, std::chrono::milliseconds(100));
        build(calibrated_microphone(), curves_at({1, 2}), delays_of(scripted_surround_context().speakers));
        start();
        wait_for_end();
    }
};

TEST_F(full_measurement_recordings, a_pause_before_a_recording_or_in_a_capture_records_that_step_after_resume) {
    set_speakers(balanced_speakers());
    // The first position is measured and every delay known: the level checks record at the
    // second position, the plan loop the third.
    const auto all = scripted_surround_context().speakers;
    pause_on_send = "SWEEP Center";
    pause_after_prompt = step_at(basic_speaker::center(), 3);
    // Pauses at the opening check point of the level checks' first recording and of the plan's
    // first step, right after the recorder started.
    pause_at_recorder_starts = {1, 2};
    capture->run_in_background(fast_frames, std::chrono::milliseconds(100));
    build(calibrated_microphone(), curves_at({1}), delays_of(all));
    start();
    wait_for_end();

    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(canceled, 0);
    EXPECT_TRUE(delays.empty());
    // The level check's pause: error 10 before its first prompt, and the speaker asked for.
    // The capture's pause: error 10, then the same step again from its sweep.
    EXPECT_EQ(errors, (std::vector<proc_t::err_t>{proc_t::paused_while_recording, proc_t::paused_while_recording}));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "error 10");
    EXPECT_EQ(events[1], "prompt " + describe(step_at(basic_speaker::left(), 2)));
    EXPECT_EQ(count_sent("SWEEP Center"), 3u);  // the level check, the interrupted take, the retake
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), step_at(basic_speaker::center(), 3)), 1);
    // The plan step's pause: on_paused, then that step prompted and recorded.
    EXPECT_EQ(paused, 1);
    const auto paused_at = std::find(events.begin(), events.end(), "paused");
    ASSERT_NE(paused_at, events.end());
    ASSERT_LT(paused_at + 2, events.end());
    EXPECT_EQ(*(paused_at - 1), "result " + describe(step_at(basic_speaker::subwoofer(), 2)));
    EXPECT_EQ(*(paused_at + 1), "prompt " + describe(step_at(basic_speaker::left(), 3)));
    EXPECT_EQ(*(paused_at + 2), "result " + describe(step_at(basic_speaker::left(), 3)));
    // Every missing step measured once, the first speaker once more at its new sweep level.
    for (int p = 2; p <= 3; ++p) {
        for (auto const* s : all) {
            const bool again = p == 2 && s == basic_speaker::left();
            EXPECT_EQ(results_of(step_at(s, p)).size(), again ? 2u : 1u) << describe(step_at(s, p));
        }
    }
    EXPECT_EQ(results.size(), 13u);
    EXPECT_TRUE(results_of(step_at(basic_speaker::left(), 1)).empty());
    EXPECT_EQ(sent.back(), "LEAVE");
}

TEST_F(full_measurement_recordings, rejected_takes_retry_silently_three_times_then_wait_with_7) {
    set_speakers(balanced_speakers());
    // The center's first four takes hear only noise.
    const auto center = balanced_speakers()[2];
    auto noise_only = room_for(center);
    noise_only.sweep_amplitude = 0.0;
    noise_only.noise_db = -40.0;
    capture->set_room(center.spkr, noise_only);
    int center_sweeps = 0;
    auto plain = connection->on_send;
    connection->on_send = [&, plain](std::string_view text) {
        if (text == "SWEEP Center" && ++center_sweeps == 5) capture->set_room(center.spkr, room_for(center));
        return plain(text);
    };
    measure_the_last_position();
    connection->on_send = plain;
    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, (std::vector<proc_t::err_t>{proc_t::take_rejected_retrying, proc_t::take_rejected_retrying,
                                                  proc_t::take_rejected_retrying, proc_t::take_rejected}));
    EXPECT_EQ(center_sweeps, 5);
    const auto levels = results_of(step_at(basic_speaker::center(), 3));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_NEAR(levels[0], 86.0, 0.5);
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), step_at(basic_speaker::center(), 3)), 1);
}

TEST_F(full_measurement_recordings, a_device_that_keeps_a_higher_sweep_level_ends_the_first_speakers_adjustment) {
    set_speakers(balanced_speakers());
    // Levels below -7 dB are raised to -7: the first speaker, heard 4 dB loud at -6, is asked
    // for -10, gets -7, is still 3 dB loud and would be asked for -10 forever.
    profile.lowest_level = -7.0;
    measure_the_last_position();
    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(results_of(step_at(basic_speaker::left(), 3)).size(), 2u);
    EXPECT_EQ(results.size(), 7u);
    EXPECT_EQ(count_sent("LEVEL -6"), 1u);
    // The adjustment twice, then the plan's level (the quietest main speaker wants -10).
    EXPECT_EQ(count_sent("LEVEL -7"), 3u);
    EXPECT_EQ(count_sent("LEVEL -10"), 0u);
    // Levels read as if played at full level, whatever the level the device kept.
    std::map<speaker const*, double> expected;
    for (const auto& s : balanced_speakers()) expected[s.spkr] = s.level_db;
    for (const auto& r : results) EXPECT_NEAR(r.second, expected[r.first.speaker], 0.5) << describe(r.first);
}

TEST_F(full_measurement_recordings, a_capture_failure_reports_9_and_records_again_after_the_recorder_restarts) {
    set_speakers(balanced_speakers());
    bool failed = false;
    auto plain = connection->on_send;
    connection->on_send = [&, plain](std::string_view text) {
        auto replies = plain(text);
        if (text == "SWEEP Center" && !failed) {
            failed = true;
            capture->inject_error("input overrun");
        }
        return replies;
    };
    measure_the_last_position();
    connection->on_send = plain;
    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, std::vector<proc_t::err_t>{proc_t::audio_failed});
    // The level checks' recorder, its restart, the plan's recorder.
    EXPECT_EQ(ranges.size(), 3u);
    EXPECT_EQ(count_sent("SWEEP Center"), 2u);
    EXPECT_EQ(results_of(step_at(basic_speaker::center(), 3)).size(), 1u);
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), step_at(basic_speaker::center(), 3)), 1);
}

class full_measurement_control : public test::full_measurement_fixture {};

TEST_F(full_measurement_control, cancel_at_a_prompt_leaves_measuring_and_ends_with_on_canceled) {
    cancel_at_prompt = step_at(basic_speaker::center(), 2);
    build(demonstration_microphone());
    start();
    wait_for_end();
    std::lock_guard lock(mutex);
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(events.back(), "canceled");
    EXPECT_EQ(prompts.back(), step_at(basic_speaker::center(), 2));
    EXPECT_TRUE(results_of(step_at(basic_speaker::center(), 2)).empty());
    EXPECT_EQ(sent.back(), "LEAVE");
    EXPECT_EQ(count_sent("LEAVE"), 1u);
    // The demonstration microphone reports every delay as 0 without asking for anything.
    EXPECT_EQ(delays.size(), 6u);
    for (const auto& d : delays) EXPECT_EQ(d.second, 0.0);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), proc_t::delays_about_to_start), 0);
}

TEST_F(full_measurement_control, a_failing_start_reports_8_until_a_reconnect_enters_measuring) {
    failures_left["ENTER"] = 2;
    build(demonstration_microphone(), curves_at({1, 2, 3}), delays_of(scripted_surround_context().speakers));
    start();
    wait_for_end();
    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, (std::vector<proc_t::err_t>{proc_t::command_failed, proc_t::command_failed}));
    // The first try, the reconnect that failed, the one that entered.
    EXPECT_EQ(count_sent("ENTER"), 3u);
    EXPECT_EQ(connection->reconnects, 2);
    // Nothing left to measure: no prompt, no result, but measuring was entered and left.
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(sent.back(), "LEAVE");
}

TEST_F(full_measurement_control, a_second_start_after_completion_runs_the_checks_again_without_plan_steps) {
    profile.sets_level = false;
    build(demonstration_microphone());
    start();
    wait_for_end(1);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(completed, 1);
        EXPECT_EQ(results.size(), 18u);
        EXPECT_EQ(prompts.size(), 18u);
        EXPECT_TRUE(static_cast<full_measurement_proc_impl*>(proc.get())->remaining().empty());
        results.clear();
        prompts.clear();
        delays.clear();
    }
    start();
    wait_for_end(2);
    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 2);
    // The level checks record every speaker at the first position once more; no plan step is
    // asked for, and every delay is reported again.
    ASSERT_EQ(results.size(), 6u);
    for (const auto& r : results) EXPECT_EQ(r.first.position, step_at(basic_speaker::left(), 1).position);
    EXPECT_EQ(prompts.size(), 6u);
    EXPECT_EQ(delays.size(), 6u);
    EXPECT_EQ(count_sent("ENTER"), 2u);
    EXPECT_EQ(count_sent("LEAVE"), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(full_measurement_control, a_delay_take_without_sweeps_gives_2_and_a_distance_beyond_the_range_gives_3) {
    // Only the front pair and the left surround lack delays, and nothing lacks curves: they are
    // measured at the first position only. The microphone hears nothing during the left
    // surround's delay take; the device stores distances up to 3.10 m, and the right speaker
    // lies beyond.
    set_speakers({{basic_speaker::left(), 80.0, 120},
                  {basic_speaker::right(), 83.0, 180},
                  {basic_speaker::surround_left(), 81.0, 400}});
    muted_distance_take = 3;
    profile.caps.distance_table = distance_unit_table{};
    profile.caps.distance_table.add_unit(static_cast<std::int32_t>(distance_units::Metric), "{}.{:02} m", 0, 310, 1,
                                         34.3, 100);
    capture->run_in_background(fast_frames, std::chrono::milliseconds(100));
    build(calibrated_microphone(), curves_at({1, 2, 3}),
          delays_of({basic_speaker::center(), basic_speaker::surround_right(), basic_speaker::subwoofer()}));
    start();
    wait_for_end();

    std::lock_guard lock(mutex);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, (std::vector<proc_t::err_t>{proc_t::delays_about_to_start, proc_t::distance_not_found,
                                                  proc_t::distances_out_of_range}));
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_EQ(delays[0], std::make_pair(step_at(basic_speaker::left(), 1), 0.0));
    EXPECT_EQ(delays[1].first, step_at(basic_speaker::right(), 1));
    EXPECT_NEAR(delays[1].second, 1.25, 0.05);
    EXPECT_EQ(delays[2], std::make_pair(step_at(basic_speaker::surround_left(), 1), 0.0));
    ASSERT_EQ(distance_messages.size(), 2u);
    EXPECT_EQ(distance_messages[0], "Couldn't calculate the speaker distance");
    const std::string header = "The following speaker distances exceed the maximum supported by the target.\n";
    const std::string footer = "\nQORT will switch to relative delays";
    const std::string& listed = distance_messages[1];
    ASSERT_GT(listed.size(), header.size() + footer.size());
    EXPECT_EQ(listed.substr(0, header.size()), header);
    EXPECT_EQ(listed.substr(listed.size() - footer.size()), footer);
    // Only the right speaker, about 3.43 m away (8.75 ms of the reference plus 1.25 ms).
    EXPECT_EQ(listed.substr(header.size(), 15), "Front Right:3.4");
    EXPECT_EQ(listed.find('\n', header.size()), listed.size() - footer.size());
    // The three steps' curves come from the level checks (the first speaker twice).
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results_of(step_at(basic_speaker::surround_left(), 1)).size(), 1u);
    EXPECT_EQ(prompts.size(), 4u + 6u);
}

}  // namespace
}  // namespace qor
