// A fit shared by a team of threads takes the same steps as one thread alone, to the bit, and the
// team runs every part of a pass exactly once, pass after pass, also after its helpers have gone
// to sleep.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/fit_side_thread.h"
#include "calc/optimizer/fit_team.h"
#include "fitted_room.h"
#include "support/simd_levels.h"

namespace {

using namespace qor;
using namespace qor::optimizer_detail;

TEST(fit_team, every_part_of_every_pass_runs_once_on_a_thread_of_its_own) {
    for (std::size_t helpers : {1u, 2u, 5u}) {
        fit_team team(helpers);
        ASSERT_EQ(team.parts(), helpers + 1);
        constexpr std::size_t PASSES = 2000;
        std::vector<std::atomic<std::size_t>> runs(team.parts());
        std::atomic<bool> wrong_parts{false}, first_part_elsewhere{false};
        const std::thread::id caller = std::this_thread::get_id();
        std::mutex threads_mutex;
        std::set<std::thread::id> threads;
        auto part = [&](std::size_t i, std::size_t parts) {
            if (parts != team.parts() || i >= parts) {
                wrong_parts = true;
                return;
            }
            if (i == 0 && std::this_thread::get_id() != caller) first_part_elsewhere = true;
            runs[i].fetch_add(1);
            const std::lock_guard<std::mutex> lock(threads_mutex);
            threads.insert(std::this_thread::get_id());
        };
        for (std::size_t p = 0; p < PASSES; ++p) {
            // Now and then long enough a pause that the helpers fall asleep between passes.
            if (p % 500 == 499) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            team.run(part);
            // A pass has ended only when every part has.
            for (std::size_t i = 0; i < team.parts(); ++i) ASSERT_EQ(runs[i].load(), p + 1) << "part " << i;
        }
        EXPECT_FALSE(wrong_parts.load());
        // The caller's own part never moves; a helper's share may be taken over by the caller.
        EXPECT_FALSE(first_part_elsewhere.load());
        EXPECT_LE(threads.size(), team.parts());
    }
}

TEST(fit_team, parts_cover_the_items_without_overlap) {
    for (std::size_t count : {0u, 1u, 5u, 20u, 61u})
        for (std::size_t parts : {1u, 2u, 3u, 7u}) {
            std::size_t next = 0;
            for (std::size_t i = 0; i < parts; ++i) {
                const part_range r = range_of_part(count, i, parts);
                EXPECT_EQ(r.begin, next) << count << " items, part " << i << " of " << parts;
                EXPECT_LE(r.begin, r.end);
                next = r.end;
            }
            EXPECT_EQ(next, count);
        }
}

TEST(fit_side_thread, a_waited_job_runs_once_and_a_dropped_one_has_read_its_inputs) {
    fit_side_thread side;
    std::size_t runs = 0;
    auto count = [&runs]() noexcept { ++runs; };
    for (std::size_t i = 0; i < 500; ++i) {
        if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the thread sleeps
        side.start(count);
        side.wait();
        ASSERT_EQ(runs, i + 1);
    }

    // A dropped job either never runs or has read its input before drop() returns; it finishes
    // into its own storage by the next wait.
    int input = 0;
    struct job_state {
        bool began = false, finished = false;
        int seen = -1;
    } state;
    auto read_then_work = [&]() noexcept {
        state.began = true;
        // Slow to read: a drop that did not wait for the reading would change the input first.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        state.seen = input;
        side.inputs_read();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.finished = true;
    };
    for (int i = 1; i <= 50; ++i) {
        input = i;
        state = job_state{};
        side.start(read_then_work);
        if (i % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));  // let it begin
        side.drop();
        input = -i;
        side.wait();
        if (state.began) {
            EXPECT_EQ(state.seen, i);
            EXPECT_TRUE(state.finished);
        }
    }
}

TEST(fit_team, a_shared_fit_takes_the_steps_of_one_thread_alone) {
    struct fit_case {
        std::size_t sections;
        double ppo;  // points no whole number of blocks, shares of blocks uneven
    };
    for (simd::level level : test::machine_simd_levels()) {
        const test::simd_level_limit limit(level);
        for (const fit_case c : {fit_case{3, 12.0}, fit_case{5, 10.0}, fit_case{7, 9.0}}) {
            const test::fitted alone = test::fit_room(c.sections, c.ppo);
            ASSERT_GT(alone.iterations, 0u);
            // One helper is the side thread alone; more add a team of two and of five threads.
            for (std::size_t helpers : {1u, 2u, 5u}) {
                const test::fitted shared = test::fit_room(c.sections, c.ppo, helpers);
                const std::string at = std::to_string(c.sections) + " sections, " + std::to_string(helpers) +
                                       " helpers, level " + std::to_string(static_cast<int>(level));
                EXPECT_EQ(shared.iterations, alone.iterations) << at;
                EXPECT_TRUE(test::same_bits(shared.parameters, alone.parameters)) << at;
                EXPECT_TRUE(test::same_bits(shared.ordered, alone.ordered)) << at;
            }
        }
    }
}

TEST(fit_team, helpers_can_be_changed_between_fits) {
    COptimizer opt(48000.0);
    EXPECT_EQ(opt.helpers(), 0u);
    opt.set_helpers(3);
    EXPECT_EQ(opt.helpers(), 3u);
    opt.set_helpers(1);
    EXPECT_EQ(opt.helpers(), 1u);
    opt.set_helpers(0);
    EXPECT_EQ(opt.helpers(), 0u);
}

}  // namespace
