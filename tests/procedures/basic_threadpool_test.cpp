/*
 * Checks a task pool from the outside: one worker runs tasks in posting order, tasks still queued
 * when the pool is destroyed are dropped, and the discovery pool gets two or three threads
 * depending on the usable processors. In the destruction test, futures hold the first task in
 * progress while more are queued behind it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "foundation/usable_cpus.h"
#include "procedures/basic_threadpool.h"
#include "support/pinned_thread.h"

TEST(basic_threadpool, runs_tasks_in_order_and_waits_until_idle) {
    qor::basic_threadpool pool(1);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        pool.post([&order, i] { order.push_back(i); });
    }
    pool.wait_until_idle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(basic_threadpool, queued_tasks_are_not_run_at_destruction) {
    std::atomic<int> ran{0};
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> started;
    // Lets the running task end only once the destructor below is under way.
    std::thread releaser;
    {
        qor::basic_threadpool pool(1);
        pool.post([&] {
            started.set_value();
            released.wait();
            ++ran;
        });
        // Adding 100 makes a queued task that did run stand out: one of them would turn the
        // expected 1 into 101.
        for (int i = 0; i < 3; ++i) {
            pool.post([&ran] { ran += 100; });
        }
        // Without this wait the pool could be destroyed before its worker takes the first task,
        // which might then be dropped too and leave the count at 0.
        started.get_future().wait();
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release.set_value();
        });
    }
    releaser.join();
    EXPECT_EQ(ran.load(), 1);
}

TEST(basic_threadpool, discovery_sizes) {
    const auto n = qor::discovery_pool_threads();
    EXPECT_TRUE(n == 2 || n == 3);
    EXPECT_EQ(n, qor::usable_cpus() > 2 ? 3u : 2u);
    for (const auto& [cpus, threads] : {std::pair{1u, 2u}, {2u, 2u}, {3u, 3u}, {8u, 3u}})
        EXPECT_EQ(qor::discovery_pool_threads(cpus), threads) << cpus;
    qor::test::on_thread_pinned_to(2, [] { EXPECT_EQ(qor::discovery_pool_threads(), 2u); });
    qor::basic_threadpool none(0);
    none.wait_until_idle();  // nothing to wait for
}
