/*
 * Exercises a thread pool that starts with a minimum number of workers, grows up to a limit while
 * tasks keep coming, and lets idle workers retire. Tasks are posted with emplace, or with chain
 * when they need the pool itself, and their results or exceptions come back through futures. A
 * waiter gathers several futures and waits for them together. Because workers pick up tasks in
 * their own time, the tests hold tasks at a gate and poll until the counts settle before checking
 * them.
 */
#include "foundation/worker_threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/worker_threadpool_waiter.h"
#include "support/gate.h"

namespace qor {
namespace {

using test::eventually;
using test::gate;

TEST(worker_threadpool, sizing_follows_hardware_threads) {
    struct row {
        unsigned hw;
        std::size_t min, max;
    };
    // The minimum is a quarter of the hardware threads but at least 1, and the maximum is twice
    // that number but at least 2. So 8 gives 2 and 16, and an unknown count of 0 gives 1 and 2.
    const row rows[] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 4}, {4, 1, 8}, {8, 2, 16}, {16, 4, 32}};
    for (const auto& r : rows) {
        EXPECT_EQ(worker_threadpool::default_min_workers(r.hw), r.min) << r.hw;
        EXPECT_EQ(worker_threadpool::default_max_workers(r.hw), r.max) << r.hw;
    }
    worker_threadpool pool(8);
    EXPECT_EQ(pool.worker_count(), 2u);
}

TEST(worker_threadpool, grows_only_while_fewer_than_max_tasks_run) {
    worker_threadpool pool(8);  // 2 workers, at most 16 running tasks
    gate g;
    std::vector<std::future<void>> futures;
    for (int i = 0; i < 16; ++i) futures.push_back(pool.emplace([&g] { g.wait(); }));
    // Posting returns before a worker has taken the task, so the running count has to be awaited.
    ASSERT_TRUE(eventually([&] { return pool.running_count() == 16; }));
    EXPECT_EQ(pool.worker_count(), 16u);

    // At the limit a post only queues.
    std::atomic<bool> ran{false};
    futures.push_back(pool.emplace([&ran] { ran = true; }));
    EXPECT_EQ(pool.worker_count(), 16u);
    // All 16 workers are held at the gate, so the extra task cannot start and these checks do not
    // depend on timing.
    EXPECT_EQ(pool.queued_count(), 1u);
    EXPECT_FALSE(ran.load());

    g.open();
    // The last future belongs to the queued task, so after this loop the flag must be set.
    for (auto& f : futures) f.get();
    EXPECT_TRUE(ran.load());
}

TEST(worker_threadpool, idle_workers_take_posts_before_new_ones_start) {
    worker_threadpool pool(8);
    gate g;
    auto a = pool.emplace([&g] { g.wait(); });
    auto b = pool.emplace([&g] { g.wait(); });
    // The two workers started by the constructor are enough for two posts, so no thread is added
    // yet.
    EXPECT_EQ(pool.worker_count(), 2u);
    ASSERT_TRUE(eventually([&] { return pool.running_count() == 2 && pool.queued_count() == 0; }));
    // Both running, nothing queued: one more post adds the third worker.
    auto c = pool.emplace([] {});
    EXPECT_EQ(pool.worker_count(), 3u);
    g.open();
    a.get();
    b.get();
    c.get();
}

TEST(worker_threadpool, idle_workers_above_the_minimum_retire) {
    worker_threadpool::settings s;
    s.idle_timeout = std::chrono::milliseconds(20);
    s.min_workers = 1;
    s.max_workers = 4;
    worker_threadpool pool(s);
    gate g;
    std::vector<std::future<void>> futures;
    for (int i = 0; i < 4; ++i) futures.push_back(pool.emplace([&g] { g.wait(); }));
    ASSERT_TRUE(eventually([&] { return pool.running_count() == 4; }));
    EXPECT_EQ(pool.worker_count(), 4u);
    g.open();
    for (auto& f : futures) f.get();
    ASSERT_TRUE(eventually([&] { return pool.worker_count() == 1; }));
    // Five times the idle timeout, long enough for the last worker to retire as well if the
    // minimum did not hold it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(pool.worker_count(), 1u);
    // The remaining worker still serves.
    EXPECT_EQ(pool.emplace_rt([] { return 7; }).get(), 7);
}

TEST(worker_threadpool, futures_carry_results_and_exceptions) {
    worker_threadpool pool(2);
    auto failing = pool.emplace([] { throw std::runtime_error("task failed"); });
    auto value = pool.emplace_rt([] { return std::string("done"); });
    // The outer task blocks its worker in get() while the inner task needs another one. A pool for
    // 2 hardware threads may run 4 tasks, which leaves room for both. The result is 40 + 2.
    auto chained = pool.chain_rt([](worker_threadpool& p) { return p.emplace_rt([] { return 40; }).get() + 2; });
    std::atomic<bool> chain_ran{false};
    auto chained_void = pool.chain([&chain_ran, &pool](worker_threadpool& p) { chain_ran = (&p == &pool); });
    // The inner handler checks the message and throws again, so that the macro can check the type.
    EXPECT_THROW(
        {
            try {
                failing.get();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "task failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(value.get(), "done");
    EXPECT_EQ(chained.get(), 42);
    chained_void.get();
    EXPECT_TRUE(chain_ran.load());
}

TEST(worker_threadpool, destruction_finishes_running_tasks_and_breaks_queued_promises) {
    auto pool = std::make_unique<worker_threadpool>(1);  // at most 2 running tasks
    gate g;
    std::atomic<int> finished{0};
    std::vector<std::future<void>> running;
    for (int i = 0; i < 2; ++i) running.push_back(pool->emplace([&] { g.wait(); ++finished; }));
    ASSERT_TRUE(eventually([&] { return pool->running_count() == 2; }));
    std::atomic<int> queued_ran{0};
    std::vector<std::future<void>> queued;
    for (int i = 0; i < 3; ++i) queued.push_back(pool->emplace([&] { ++queued_ran; }));
    EXPECT_EQ(pool->queued_count(), 3u);

    // Destruction waits for the running tasks, and those wait for the gate. On this thread it
    // would block before the gate could be opened.
    std::thread destroyer([&] { pool.reset(); });
    // The queued tasks are dropped as soon as the pool stops.
    for (auto& f : queued) {
        try {
            // The gate is still closed here, so get() returns only because the pool drops its
            // queue before it waits for the running tasks.
            f.get();
            ADD_FAILURE() << "a queued task ran";
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise);
        }
    }
    g.open();
    destroyer.join();
    EXPECT_EQ(finished.load(), 2);
    EXPECT_EQ(queued_ran.load(), 0);
    // A future shares its result with the task and not with the pool, so it can still be read
    // after the pool is gone.
    for (auto& f : running) EXPECT_NO_THROW(f.get());
}

// Four per-profile tasks, each fanning out twelve per-speaker tasks and blocking its worker until
// they are done: must finish however small the pool is.
class nested_fan_out : public ::testing::TestWithParam<unsigned> {};

TEST_P(nested_fan_out, completes_and_keeps_running_tasks_within_the_limit) {
    worker_threadpool pool(GetParam());
    std::atomic<int> inner_running{0};
    std::atomic<int> inner_peak{0};
    worker_threadpool_waiter<int> outer(pool);
    for (int p = 0; p < 4; ++p) {
        outer.push_back(pool.chain_rt([p, &inner_running, &inner_peak](worker_threadpool& inner_pool) {
            worker_threadpool_waiter<int> inner(inner_pool);
            for (int s = 0; s < 12; ++s) {
                inner.push_back(inner_pool.emplace_rt([p, s, &inner_running, &inner_peak] {
                    const int now = ++inner_running;
                    int peak = inner_peak.load();
                    // Raises the peak to now without a lock. When another task changed it first,
                    // the failed exchange reloads peak, and the loop ends once the stored value is
                    // at least now.
                    while (now > peak && !inner_peak.compare_exchange_weak(peak, now)) {
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    --inner_running;
                    return p * 100 + s;
                }));
            }
            auto values = inner.get_results();
            return std::accumulate(values.begin(), values.end(), 0);
        }));
    }
    const auto sums = outer.get_results();
    ASSERT_EQ(sums.size(), 4u);
    // Each inner task returns p * 100 + s. Twelve of them add up to p * 1200 plus 0 + 1 + ... + 11
    // = 66, so p = 2 gives 2466.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(sums[p], p * 1200 + 66) << p;
    // Threads beyond the limit only ever stood in for the four blocked per-profile tasks.
    EXPECT_LE(pool.worker_count(), pool.max_workers() + 4);
    EXPECT_GE(inner_peak.load(), 1);
    // Each wait must take back its mark when it ends, or the pool would go on allowing extra
    // threads.
    EXPECT_EQ(pool.blocked_count(), 0u);
}

// The limits are 2, 4 and 16 running tasks. With 2, the four outer tasks alone could fill the pool
// and wait forever if a blocked task kept its place.
INSTANTIATE_TEST_SUITE_P(hardware_threads, nested_fan_out, ::testing::Values(1u, 2u, 8u));

TEST(worker_threadpool, failed_thread_start_leaves_no_phantom_worker) {
    std::atomic<int> starts{0};
    worker_threadpool::settings s;
    s.min_workers = 1;
    s.max_workers = 4;
    // Replaces the way threads are created. The first start is the constructor's one worker, and
    // the second, which fails, is the attempt to grow when another task is posted.
    s.start_thread = [&starts](std::function<void()> body) {
        if (++starts == 2) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                                   "thread constructor failed");
        return std::thread(std::move(body));
    };
    auto pool = std::make_unique<worker_threadpool>(s);
    gate g;
    auto first = pool->emplace([&g] { g.wait(); });
    ASSERT_TRUE(eventually([&] { return pool->running_count() == 1; }));
    std::atomic<bool> second_ran{false};
    // The exception reaches the caller, who gets no future, yet the task is already queued and
    // will run. That is why its end is watched through the flag below.
    EXPECT_THROW(pool->emplace([&second_ran] { second_ran = true; }), std::system_error);
    EXPECT_EQ(pool->worker_count(), 1u);
    EXPECT_EQ(pool->queued_count(), 1u);  // left for the worker that exists
    g.open();
    first.get();
    ASSERT_TRUE(eventually([&] { return second_ran.load(); }));
    pool.reset();  // waits for the one real worker only
    EXPECT_EQ(starts.load(), 2);
}

TEST(worker_threadpool, failed_thread_start_in_constructor_propagates) {
    std::atomic<int> starts{0};
    worker_threadpool::settings s;
    s.min_workers = 3;
    s.max_workers = 6;
    s.start_thread = [&starts](std::function<void()> body) {
        // Two workers already exist when the third start fails. They have to be stopped and joined
        // before the exception leaves the constructor, since destroying a joinable std::thread
        // ends the program.
        if (++starts == 3) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                                   "thread constructor failed");
        return std::thread(std::move(body));
    };
    EXPECT_THROW(worker_threadpool{s}, std::system_error);
}

TEST(worker_threadpool_waiter, wait_returns_after_all_tasks_even_when_some_fail) {
    worker_threadpool pool(2);
    std::atomic<int> done{0};
    worker_threadpool_waiter<void> waiter(pool);
    for (int i = 0; i < 6; ++i) {
        waiter.push_back(pool.emplace([i, &done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Counted before the throw, so the tasks with i = 1, 3 and 5 are included in the 6.
            ++done;
            if (i % 2) throw std::runtime_error("odd");
        }));
    }
    // wait() does not pass on the failures of the tasks, and it leaves the waiter empty.
    EXPECT_NO_THROW(waiter.wait());
    EXPECT_EQ(done.load(), 6);
    EXPECT_TRUE(waiter.empty());
}

TEST(worker_threadpool_waiter, get_results_rethrows_first_failure_in_posting_order) {
    worker_threadpool pool(2);
    gate slow;
    std::atomic<bool> last_finished{false};
    try {
        // The waiter lives inside the try block, so it is destroyed before the handler runs and
        // reads last_finished.
        worker_threadpool_waiter<int> waiter(pool);
        waiter.push_back(pool.emplace_rt([] { return 1; }));
        waiter.push_back(pool.emplace_rt([&slow]() -> int {
            slow.wait();
            throw std::runtime_error("first");
        }));
        // This task can fail while the one before it is still held at the gate, so the order of
        // failing may differ from the order of posting, which is the one that counts.
        waiter.push_back(pool.emplace_rt([]() -> int { throw std::runtime_error("second"); }));
        waiter.push_back(pool.emplace_rt([&last_finished] {
            // The delay lets the last task outlast the first failure, so a waiter that left early
            // would be noticed.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            last_finished = true;
            return 4;
        }));
        slow.open();
        (void)waiter.get_results();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
        EXPECT_TRUE(last_finished.load());  // the waiter waited for the rest before it went
    }
}

}  // namespace
}  // namespace qor
