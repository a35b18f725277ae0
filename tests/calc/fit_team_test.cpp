// A fit shared by a team of threads takes the same steps as one thread alone, to the bit, and the
// team runs every part of a pass exactly once, pass after pass, also after its helpers have gone
// to sleep, and with guests let in between passes. Fits that meet in a hall, where threads whose
// own fit is done join those still running, take the same steps as each alone.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/fit_hall.h"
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

// Waits, for a while at most, until done() holds; returns whether it does.
template <class Done>
bool eventually(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return done();
}

// Runs passes on team, each checking that every part of it ran exactly once.
void run_counted_passes(fit_team& team, std::size_t passes) {
    std::vector<std::atomic<std::size_t>> runs(team.parts());
    std::atomic<bool> wrong_parts{false};
    auto part = [&](std::size_t i, std::size_t parts) {
        if (parts != runs.size() || i >= parts) {
            wrong_parts = true;
            return;
        }
        runs[i].fetch_add(1);
    };
    for (std::size_t p = 0; p < passes; ++p) {
        if (p % 500 == 499) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        ASSERT_EQ(team.admit(), runs.size());
        team.run(part);
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), p + 1) << "part " << i;
    }
    EXPECT_FALSE(wrong_parts.load());
}

TEST(fit_team, guests_let_in_serve_every_pass_once_until_the_team_is_closed) {
    constexpr std::size_t SEATS = 3;
    for (std::size_t helpers : {0u, 2u}) {
        fit_team team(helpers, SEATS);
        std::atomic<std::size_t> seated{0}, refused{0}, served{0};
        std::vector<std::thread> guests;
        for (std::size_t g = 0; g < SEATS + 1; ++g)
            guests.emplace_back([&] {
                fit_team::seat seat;
                if (!team.knock(seat)) {
                    refused.fetch_add(1);
                    return;
                }
                seated.fetch_add(1);
                team.serve_as_guest(seat);
                served.fetch_add(1);
            });
        ASSERT_TRUE(eventually([&] { return seated.load() + refused.load() == SEATS + 1; }));
        EXPECT_EQ(refused.load(), 1u);
        EXPECT_FALSE(team.has_room());
        // Nobody is in before the caller lets them in.
        EXPECT_EQ(team.parts(), helpers + 1);
        ASSERT_EQ(team.admit(), helpers + 1 + SEATS);
        run_counted_passes(team, 2000);
        EXPECT_EQ(served.load(), 0u);
        team.close();
        for (std::thread& t : guests) t.join();
        EXPECT_EQ(served.load(), SEATS);
        EXPECT_EQ(team.parts(), helpers + 1);
        EXPECT_EQ(team.guests_let_in(), SEATS);
        // The team goes on without them, and has room again.
        EXPECT_TRUE(team.has_room());
        run_counted_passes(team, 100);
    }
}

TEST(fit_team, guests_at_the_door_when_the_team_closes_are_turned_away) {
    auto team = std::make_unique<fit_team>(1, 2);
    std::atomic<std::size_t> seated{0}, returned{0};
    std::vector<std::thread> guests;
    for (int g = 0; g < 2; ++g)
        guests.emplace_back([&, t = team.get()] {
            fit_team::seat seat;
            if (!t->knock(seat)) return;
            seated.fetch_add(1);
            t->serve_as_guest(seat);
            returned.fetch_add(1);
        });
    ASSERT_TRUE(eventually([&] { return seated.load() == 2; }));
    team->close();  // before any admit(): they were never let in
    EXPECT_EQ(team->guests_let_in(), 0u);
    run_counted_passes(*team, 10);
    // close() returned once no guest touched the team any more: it may go at once (the sanitizers
    // see a guest that still would).
    team.reset();
    for (std::thread& t : guests) t.join();
    EXPECT_EQ(returned.load(), 2u);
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

TEST(fit_hall, fits_joined_by_the_threads_of_finished_fits_take_the_steps_of_each_alone) {
    struct fit_case {
        std::size_t sections;
        double ppo;
        std::size_t helpers;
    };
    // One long fit, and short ones whose threads then join it; the long one alone also with a
    // team of its own, whose seats the guests share.
    const std::vector<std::vector<fit_case>> groups{
        {{12, 12.0, 0}, {3, 12.0, 0}, {4, 10.0, 0}, {3, 9.0, 0}},
        {{12, 12.0, 3}, {5, 10.0, 0}, {3, 12.0, 0}},
    };
    for (const auto& group : groups) {
        std::vector<test::fitted> alone;
        for (const fit_case& c : group) alone.push_back(test::fit_room(c.sections, c.ppo, c.helpers));
        fit_hall hall(group.size());
        std::vector<test::fitted> met(group.size());
        std::atomic<bool> long_done{false};
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < group.size(); ++i)
            threads.emplace_back([&, i] {
                hall.fit_started();
                met[i] = test::fit_room(group[i].sections, group[i].ppo, group[i].helpers, &hall);
                if (i == 0) {
                    long_done = true;
                    return;
                }
                // Until the long fit is done: a short one may end before the long one is in the hall.
                while (!long_done.load()) {
                    hall.help();
                    std::this_thread::yield();
                }
            });
        for (std::thread& t : threads) t.join();
        for (std::size_t i = 0; i < group.size(); ++i) {
            const std::string at = std::to_string(group[i].sections) + " sections";
            EXPECT_EQ(met[i].iterations, alone[i].iterations) << at;
            EXPECT_TRUE(test::same_bits(met[i].parameters, alone[i].parameters)) << at;
            EXPECT_TRUE(test::same_bits(met[i].ordered, alone[i].ordered)) << at;
        }
        EXPECT_GT(met[0].guests, 0u) << "no thread joined the long fit";
    }
}

TEST(fit_hall, a_task_helps_only_once_no_fit_waits_for_a_worker) {
    fit_hall hall(2);
    hall.fit_started();
    fit_team team(0, 2);
    hall.enter(&team, 100);
    // One fit has not started: helping now would keep its worker from it.
    hall.help();
    EXPECT_EQ(team.guests(), 0u);
    hall.fit_started();
    std::thread guest([&hall] { hall.help(); });
    ASSERT_TRUE(eventually([&] { return team.guests() == 1; }));
    EXPECT_EQ(team.admit(), 2u);
    run_counted_passes(team, 50);
    hall.leave(&team);
    team.close();
    guest.join();  // with no fit left in the hall, help() returns
    EXPECT_EQ(team.guests_let_in(), 1u);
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
