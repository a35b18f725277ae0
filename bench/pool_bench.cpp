// The worker pool under load: a flood of trivial tasks, and the nested per-profile and
// per-speaker fan-out of the calculations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <numeric>
#include <vector>

#include "foundation/bindings.h"
#include "foundation/worker_threadpool.h"
#include "foundation/worker_threadpool_waiter.h"

namespace {

void trivial_tasks(benchmark::State& state) {
    // Built once outside the timed loop, so starting the pool is not part of the figure.
    qor::worker_threadpool pool(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        std::atomic<int> count{0};
        qor::worker_threadpool_waiter<void> waiter(pool);
        for (int i = 0; i < 10000; ++i) waiter.push_back(pool.emplace([&count] { ++count; }));
        // The tasks hold a reference to this iteration's count, so they must all be done before it
        // goes out of scope.
        waiter.wait();
        benchmark::DoNotOptimize(count.load());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(trivial_tasks)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Four profiles of twelve speakers; each speaker task does a little arithmetic.
void nested_fan_out(benchmark::State& state) {
    qor::worker_threadpool pool(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        qor::worker_threadpool_waiter<double> outer(pool);
        for (int p = 0; p < 4; ++p) {
            // p is copied because the task can outlive this loop step. The task collects its
            // speakers' results itself, so it stays unfinished until all twelve are in.
            outer.push_back(pool.chain_rt([p](qor::worker_threadpool& inner_pool) {
                qor::worker_threadpool_waiter<double> inner(inner_pool);
                for (int s = 0; s < 12; ++s) {
                    inner.push_back(inner_pool.emplace_rt([p, s] {
                        double acc = 0;
                        // k starts at 1 to keep the division defined: p = 1 and s = 2 give 3 times
                        // the sum of 1/k up to 1999, about 24.5.
                        for (int k = 1; k < 2000; ++k) acc += static_cast<double>(p + s) / k;
                        return acc;
                    }));
                }
                auto v = inner.get_results();
                return std::accumulate(v.begin(), v.end(), 0.0);
            }));
        }
        auto sums = outer.get_results();
        benchmark::DoNotOptimize(sums.data());
    }
    // 4 profiles times 12 speakers; the profile tasks themselves are not counted.
    state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(nested_fan_out)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A property with a few monitors, as a settings row has.
void property_set_and_notify(benchmark::State& state) {
    int field = 0;
    qor::basic_property<int> p(&field);
    long sum = 0;
    for (int i = 0; i < 4; ++i) p.add_monitor([&sum](int v) { sum += v; });
    int v = 0;
    // Each value differs from the last, so a property that skips unchanged values would still
    // notify.
    for (auto _ : state) p.set(++v);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(property_set_and_notify);

}  // namespace
