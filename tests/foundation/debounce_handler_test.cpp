/*
 * Checks that change handlers run on a worker pool and that bursts of changes collapse into few
 * runs. Changes made while a run is queued join it, and changes made during a run cause one more,
 * which sees the latest value. The tests fix the timing with gates and polling, then wait for the
 * handlers before reading what they recorded.
 */
#include "foundation/debounce_handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "foundation/bindings.h"
#include "foundation/worker_threadpool.h"
#include "support/gate.h"

namespace qor {
namespace {

using test::eventually;
using test::gate;

// A pool of one running task at most, so that a held task keeps every run queued.
worker_threadpool::settings single_lane() {
    worker_threadpool::settings s;
    s.min_workers = 1;
    s.max_workers = 1;
    return s;
}

// Handlers call record from pool threads, so the list is locked, and overlap counts entries made
// while another call was still inside.
struct recorder {
    std::mutex mutex;
    std::vector<int> values;
    std::atomic<int> in_flight{0};
    std::atomic<int> overlap{0};

    void record(int v) {
        if (++in_flight > 1) ++overlap;
        {
            std::lock_guard lock(mutex);
            values.push_back(v);
        }
        --in_flight;
    }
    std::vector<int> snapshot() {
        std::lock_guard lock(mutex);
        return values;
    }
};

TEST(debounce_handler, a_burst_before_the_run_starts_runs_once_with_the_last_value) {
    worker_threadpool pool(single_lane());
    gate hold;
    auto blocker = pool.emplace([&hold] { hold.wait(); });
    // The blocker must already be running; if it were still queued, the count of 1 checked below
    // could include it.
    ASSERT_TRUE(eventually([&] { return pool.running_count() == 1; }));

    recorder rec;
    int field = 0;
    {
        binding<int> b(&field);
        b.set_changed_handler(pool, [&rec](int v) { rec.record(v); });
        for (int i = 1; i <= 10; ++i) b.value.set(i);
        EXPECT_EQ(pool.queued_count(), 1u);  // one run, still waiting for the busy pool
        hold.open();
        blocker.get();
        // Waiting inside the block lets the queued run finish while the binding still exists.
        b.wait_for_changed_handlers();
    }
    EXPECT_EQ(rec.snapshot(), (std::vector<int>{10}));
}

TEST(debounce_handler, changes_during_a_run_cause_exactly_one_more_run) {
    worker_threadpool pool(4);
    recorder rec;
    gate release_first;
    std::atomic<bool> first_started{false};
    int field = 0;
    binding<int> b(&field);
    b.set_changed_handler(pool, [&](int v) {
        // exchange returns false only to the first run, so that run alone is held at the gate.
        if (!first_started.exchange(true)) {
            rec.record(v);
            release_first.wait();
            return;
        }
        rec.record(v);
    });
    b.value.set(1);
    ASSERT_TRUE(eventually([&] { return first_started.load(); }));
    // The first run already has its 1, so 2, 3 and 4 arrive while it is held and become a single
    // run with 4.
    b.value.set(2);
    b.value.set(3);
    b.value.set(4);
    release_first.open();
    b.wait_for_changed_handlers();
    EXPECT_EQ(rec.snapshot(), (std::vector<int>{1, 4}));
    EXPECT_EQ(rec.overlap.load(), 0);

    // A later change starts a new run.
    b.value.set(5);
    b.wait_for_changed_handlers();
    EXPECT_EQ(rec.snapshot(), (std::vector<int>{1, 4, 5}));
}

TEST(debounce_handler, a_throwing_handler_does_not_stop_later_runs) {
    worker_threadpool pool(2);
    std::atomic<int> calls{0};
    double field = 0;
    range_binding<double> b(&field, value_descriptor_t<double>{0, 10, 1});
    b.set_changed_handler(pool, [&calls](double) {
        if (++calls == 1) throw std::runtime_error("recalculation failed");
    });
    b.value.set(1);
    // The wait returns normally even though the run threw, and the next change must still start a
    // run.
    b.wait_for_changed_handlers();
    EXPECT_EQ(calls.load(), 1);
    b.value.set(2);
    b.wait_for_changed_handlers();
    EXPECT_EQ(calls.load(), 2);
}

TEST(debounce_handler, make_debounce_handler_gives_a_monitor_that_ignores_its_argument) {
    worker_threadpool pool(2);
    std::atomic<int> calls{0};
    // The monitor takes an int to fit a property's monitors, while the handler takes nothing, so
    // the 42 is dropped.
    auto monitor = base_binding<binding<int>>::make_debounce_handler<int>(pool, [&calls] { ++calls; });
    monitor(42);
    ASSERT_TRUE(eventually([&] { return calls.load() == 1; }));
}

TEST(debounce_handler, selector_binding_handler_sees_the_value_chosen_by_index) {
    worker_threadpool pool(2);
    recorder rec;
    int field = 20;
    auto sel = bind_helper::bind_selector<int>(&field, {10, 20, 30});
    sel.set_changed_handler(pool, [&rec](int v) { rec.record(v); });
    sel.index.set(2);
    // The handler gets 30, the value at index 2, not the index.
    sel.wait_for_changed_handlers();
    EXPECT_EQ(rec.snapshot(), (std::vector<int>{30}));
}

}  // namespace
}  // namespace qor
