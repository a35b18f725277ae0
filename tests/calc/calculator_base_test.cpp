/*
 * Checks how calculator_base spreads work over a pool: results stay with their keys, failures wait
 * for the sibling tasks, and waiting workers do not stall nested work. Small steps derived from it
 * post further steps; a keyed fan-out calls each with the mapped value first, then the extra
 * arguments, then the key. Sleeps and atomic flags bring about the awkward timings, and the state
 * they touch has to outlive the step. The closing tests pin defaults and small derived numbers of
 * the result types.
 */
#include "calc/calculator_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "calc/customization_info.h"
#include "calc/equalization_result.h"
#include "calc/levels.h"
#include "calc/speaker_mapping.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/gate.h"

namespace qor::calculations {
namespace {

qor::mini_pals::logging::LocalLogger LOG_CALC_TEST("CALC_TEST");

using test::eventually;

speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;
speaker_profile const* const P3 = &basic_speaker_profile::profile3;
speaker_profile const* const P4 = &basic_speaker_profile::profile4;

struct environment {
    explicit environment(unsigned hardware_threads) : pool(hardware_threads) {}
    calculator_base_args args() { return {pool, LOG_CALC_TEST, caps, ctx}; }

    worker_threadpool pool;
    target_capabilities caps;
    test::fake_measurement_context ctx;
};

// Per-profile step whose tasks are scripted by the profile.
struct scripted_step : calculator_base {
    using calculator_base::calculator_base;

    // One script serves all tasks of a run at the same time, hence the atomic flags and the lock
    // around the list of names.
    struct script {
        // Counts entries into operator(), not constructed steps, so zero means that no task body
        // ran.
        std::atomic<int> built{0};
        std::atomic<bool> p2_failed{false};
        std::atomic<bool> p3_done{false};
        std::vector<std::string> finished;
        std::mutex mutex;
        bool fail_p2 = false;

        void finish(speaker_profile const* p) {
            std::lock_guard lock(mutex);
            finished.emplace_back(p->name());
        }
    };

    // Without fail_p2, P1 and P2 hold their threads until P3 has set p3_done, so P3 must get to
    // run while both are blocked; otherwise the wait below ends in a failed expectation.
    int operator()(const int& value, script& s, speaker_profile const* profile) {
        ++s.built;
        // Throws before finish() is reached, so a failed profile 2 is not listed in finished.
        if (profile == P2 && s.fail_p2) {
            s.p2_failed = true;
            throw std::runtime_error("profile 2 failed");
        }
        if (s.fail_p2) {
            // The others are still busy when the failure is seen.
            EXPECT_TRUE(eventually([&] { return s.p2_failed.load(); }));
            // Keeps P1 and P3 busy for another 30 ms after the failure. A fan-out that rethrew at
            // once would reach the caller while their names are still missing from the list.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        } else if (profile != P3) {
            // The last profile finishes first.
            EXPECT_TRUE(eventually([&] { return s.p3_done.load(); }));
        }
        if (profile == P3) s.p3_done = true;
        s.finish(profile);
        // Ten times the input ties each result to its own entry: 2 under P2 has to come back as 20
        // under P2.
        return value * 10;
    }

    // A script cannot be copied, because of its atomics and mutex, so the tasks work on the
    // caller's object and it must stay alive until they are done.
    dictionary<speaker_profile const*, int> all(const dictionary<speaker_profile const*, int>& input, script& s) {
        return chain_on_each<scripted_step, int>(input, s);
    }
};

TEST(calculator_base, fan_out_over_an_empty_table_posts_nothing) {
    environment env(2);
    scripted_step::script s;
    scripted_step step(env.args());
    EXPECT_TRUE(step.all({}, s).empty());
    EXPECT_EQ(s.built.load(), 0);
}

TEST(calculator_base, fan_out_keeps_the_input_order_when_the_last_task_finishes_first) {
    environment env(2);
    scripted_step::script s;
    scripted_step step(env.args());
    const dictionary<speaker_profile const*, int> input{{P1, 1}, {P2, 2}, {P3, 3}};
    const auto out = step.all(input, s);
    EXPECT_EQ(out, (dictionary<speaker_profile const*, int>{{P1, 10}, {P2, 20}, {P3, 30}}));
    ASSERT_EQ(s.finished.size(), 3u);
    EXPECT_EQ(s.finished.front(), "Profile 3");
}

TEST(calculator_base, a_failed_task_surfaces_only_after_the_others_finished) {
    environment env(2);
    scripted_step::script s;
    s.fail_p2 = true;
    scripted_step step(env.args());
    const dictionary<speaker_profile const*, int> input{{P1, 1}, {P2, 2}, {P3, 3}};
    try {
        (void)step.all(input, s);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "profile 2 failed");
        std::lock_guard lock(s.mutex);
        auto finished = s.finished;
        // P1 and P3 may end in either order, so the names are sorted before they are compared.
        std::sort(finished.begin(), finished.end());
        EXPECT_EQ(finished, (std::vector<std::string>{"Profile 1", "Profile 3"}));
    }
}

// A per-profile step that fans out one task per speaker and blocks its worker meanwhile.
struct per_speaker_step : calculator_base {
    using calculator_base::calculator_base;
    double operator()(const double& gain, speaker const* key) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        // Depends on both the value and the key, so that a mix-up between speakers can show:
        // "Front Left" has 10 characters, and a gain of 1 gives 10.
        return gain * static_cast<double>(key->name().size());
    }
};

// Each profile task waits inside operator() for its speaker tasks, which need threads of their
// own. With a single hardware thread this would hang if a waiting worker were simply lost to the
// pool.
struct per_profile_step : calculator_base {
    using calculator_base::calculator_base;
    dictionary<speaker const*, double> operator()(const dictionary<speaker const*, double>& speakers,
                                                   speaker_profile const*) {
        return chain_on_each<per_speaker_step, dictionary<speaker const*, double>::mapped_type>(speakers);
    }
};

struct nested_fan_out : calculator_base {
    using calculator_base::calculator_base;
    using table = dictionary<speaker const*, double>;
    // Four profiles of twelve speakers make 4 outer tasks and 48 inner ones.
    dictionary<speaker_profile const*, table> operator()(const dictionary<speaker_profile const*, table>& input) {
        return chain_on_each<per_profile_step, table>(input);
    }
};

class calculator_nesting : public ::testing::TestWithParam<unsigned> {};

TEST_P(calculator_nesting, four_profiles_of_twelve_speakers_complete_on_any_pool) {
    environment env(GetParam());
    const std::vector<speaker const*> speakers{
        basic_speaker::left(),          basic_speaker::right(),         basic_speaker::left_wide(),
        basic_speaker::right_wide(),    basic_speaker::center(),        basic_speaker::surround_left(),
        basic_speaker::surround_right(), basic_speaker::back_left(),    basic_speaker::back_right(),
        basic_speaker::subwoofer(),     basic_speaker::height_1_left(), basic_speaker::height_1_right()};
    dictionary<speaker_profile const*, nested_fan_out::table> input;
    for (auto* p : {P1, P2, P3, P4}) {
        auto& t = input[p];
        // Gains run from 1 to 12 by position. They are whole numbers, so the products can be
        // compared exactly further down.
        for (std::size_t i = 0; i < speakers.size(); ++i) t[speakers[i]] = static_cast<double>(i + 1);
    }
    nested_fan_out step(env.args());
    const auto out = step(input);
    ASSERT_EQ(out.size(), 4u);
    for (const auto& [profile, table] : out) {
        ASSERT_EQ(table.size(), speakers.size());
        for (std::size_t i = 0; i < speakers.size(); ++i) {
            EXPECT_EQ(table.at(speakers[i]), static_cast<double>(i + 1) * speakers[i]->name().size());
        }
    }
}

// One and two threads are fewer than the four waiting profile tasks, eight are more.
INSTANTIATE_TEST_SUITE_P(hardware_threads, calculator_nesting, ::testing::Values(1u, 2u, 8u));

// Writes its result through a reference it was given.
struct slot_writer : calculator_base {
    using calculator_base::calculator_base;
    void operator()(double& slot, double value) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The check comes before the write, so a negative value leaves the slot as it was.
        if (value < 0) throw std::runtime_error("no level");
        slot = value;
    }
};

struct fill_slots : calculator_base {
    using calculator_base::calculator_base;
    void operator()(std::vector<double>& slots, const std::vector<double>& values) {
        // The slot is passed by reference and must outlive the step. The number goes over as a
        // temporary of its own, since the list it came from may be gone before the task runs. The
        // index is not checked against values, which therefore needs at least as many elements as
        // slots.
        for (std::size_t i = 0; i < slots.size(); ++i) chain_helper<slot_writer>(slots[i], double(values[i]));
    }
};

TEST(calculator_base, void_tasks_are_waited_for_and_their_failures_leave_the_slot_alone) {
    environment env(2);
    std::vector<double> slots(3, 0.0);
    {
        // The step has a scope of its own so that its destructor has run, and the tasks are over,
        // before slots is read. The failure of the second task does not reach this thread; its
        // only trace is the 0.0 that stays in place.
        fill_slots step(env.args());
        step(slots, {1.5, -1.0, 3.5});
    }  // the calculator waits for its tasks as it goes
    EXPECT_EQ(slots, (std::vector<double>{1.5, 0.0, 3.5}));
}

TEST(calculator_base, a_lookup_failing_in_the_calling_thread_waits_for_posted_tasks) {
    environment env(2);
    std::atomic<bool> first_done{false};
    struct marker : calculator_base {
        using calculator_base::calculator_base;
        int operator()(std::atomic<bool>& done) {
            // Long enough for the lookup to fail while this task is still running. Had the
            // exception left the step at once, first_done would still be false when it is checked.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            done = true;
            // The value only fills the waiter<int>; no test looks at it.
            return 1;
        }
    };
    struct step_t : calculator_base {
        using calculator_base::calculator_base;
        dictionary<speaker_profile const*, int> run(const dictionary<speaker_profile const*, int>& input,
                                                    const dictionary<speaker_profile const*, int>& lookup,
                                                    std::atomic<bool>& done) {
            // The callback runs in the calling thread, once per entry. P1 is found and its task
            // posted; at(P2) then throws before a second task exists, and the waiter has to see
            // the first one through before std::out_of_range leaves.
            return chain_on_each_with<int>(input, [&](worker_threadpool_waiter<int>& results,
                                                      speaker_profile const* key, const int&) {
                (void)lookup.at(key);  // the second key is missing
                chain_on<marker>(results, done);
            });
        }
    };
    step_t step(env.args());
    EXPECT_THROW(step.run({{P1, 1}, {P2, 2}}, {{P1, 0}}, first_done), std::out_of_range);
    EXPECT_TRUE(first_done.load());
}

TEST(result_types, defaults) {
    const customization_info c;
    EXPECT_EQ(c.room_curve, (advanced_room_curve_t{50, 0.0, 200, 0.0, 100, 0.0}));
    EXPECT_TRUE(c.speaker_combination_infos.empty());
    EXPECT_TRUE(c.subwoofer_combination_infos.empty());
    EXPECT_EQ(advanced_room_curve_t::deep_bass_boost_fmid_range, (freq_range_descriptor_t{20, 80, 5}));
    EXPECT_EQ(advanced_room_curve_t::room_gain_f_mid_range, (freq_range_descriptor_t{150, 300, 10}));
    EXPECT_EQ(advanced_room_curve_t::high_freq_tilt_freq_range, (freq_range_descriptor_t{0, 10000, 50}));
    EXPECT_EQ(speaker_info_t{}.low_pass_q, 30.0);
    // The target level is the sum of both numbers: 75.0 + (-2.5) = 72.5.
    const reference_level_t r{75.0, -2.5};
    EXPECT_EQ(r.target_level(), 72.5);
}

TEST(result_types, equalization_result_starts_empty) {
    equalization_result r;
    EXPECT_TRUE(r.equalizations.empty());
    EXPECT_TRUE(r.final_targets.empty());
    EXPECT_EQ(r.rms_error_initial, 0.0);
    EXPECT_EQ(r.rms_error_final, 0.0);
    // The index operator creates the missing entry, so the table need not be filled beforehand.
    r.equalizations[basic_speaker::left()].gain = 0.5;
    EXPECT_EQ(r.equalizations.at(basic_speaker::left()).gain, 0.5);
}

TEST(result_types, lowest_equalised_frequency) {
    struct row {
        speaker_info_t::order_t order;
        freq_t fx;
        freq_t expected;
    };
    // The two small rows agree with fx / sqrt(2), rounded to the nearest: 80 gives 56.6 and so 57,
    // 120 gives 84.9 and so 85. A steeper or gentler order at the same 80 Hz moves the limit, and
    // flat goes down to 15.
    const row rows[] = {{speaker_info_t::small, 80, 57},   {speaker_info_t::order_6, 80, 67},
                        {speaker_info_t::flat, 80, 15},    {speaker_info_t::order_1, 80, 54},
                        {speaker_info_t::small, 120, 85}};
    for (const auto& r : rows) {
        speaker_info_t info;
        info.fx = r.fx;
        info.high_pass_order = r.order;
        // The order is printed as a number beside fx, to tell which row failed.
        EXPECT_EQ(info.lowest_eq_freq(), r.expected) << int(r.order) << " " << r.fx;
    }
}

}  // namespace
}  // namespace qor::calculations
