// One speaker's fit on a 50-points-per-octave curve from 5 Hz to 24 kHz, with the share of the
// ordering step and the heap allocations a fit makes (the solver loops must make none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "calc/fit_sharing.h"
#include "calc/optimizer/c_optimizer.h"
#include "foundation/usable_cpus.h"
#include "foundation/worker_threadpool.h"
#include "dsp/simd_vectors.h"
#include "support/rooms/synthetic_room.h"

namespace {
std::atomic<std::size_t> g_allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using qor::test::peak;
constexpr double FS = 48000.0;

const std::vector<peak> ROOM{
    {45.0, -9.0, 5.0}, {72.0, 4.5, 4.0}, {130.0, -7.0, 6.0}, {260.0, 3.0, 3.0}, {540.0, -3.0, 4.0},
    {900.0, -4.0, 2.0}, {2500.0, 3.5, 2.5}, {6000.0, -3.0, 1.5}, {11000.0, 2.0, 2.0},
};

void BM_fit(benchmark::State& state) {
    const auto sections = static_cast<std::size_t>(state.range(0));
    const auto x = qor::test::log_axis(5.0, 24000.0, 50.0);
    const qor::CCurve measured = qor::test::measured_room(x, ROOM, FS, 25.0, 18000.0);
    const qor::CCurve target = qor::test::flat_curve(x);
    // The first fit sizes the storage; every later fit on the same object reuses it, so what a fit
    // allocates after that is what its loops allocate.
    qor::COptimizer opt(FS);
    opt.SetNumBiquads(sections);
    opt.SetTarget(target);
    qor::CCurve m = measured;
    const std::size_t first_before = g_allocations.load();
    opt.Optimize(m, 40.0, 16000.0, {});
    const std::size_t first_fit_allocations = g_allocations.load() - first_before;
    std::size_t iterations = 0, allocations = 0;
    double order_seconds = 0.0, total_seconds = 0.0;
    for (auto _ : state) {
        m = measured;
        const auto t0 = std::chrono::steady_clock::now();
        const std::size_t before = g_allocations.load();
        auto errors = opt.Optimize(m, 40.0, 16000.0, {});
        allocations = g_allocations.load() - before;
        const auto t1 = std::chrono::steady_clock::now();
        opt.OrderBiquads();
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(errors);
        iterations = opt.last_iteration_count();
        order_seconds += std::chrono::duration<double>(t2 - t1).count();
        total_seconds += std::chrono::duration<double>(t2 - t0).count();
    }
    state.counters["grid_points"] = static_cast<double>(x.size());
    state.counters["solver_iterations"] = static_cast<double>(iterations);
    state.counters["allocs_first_fit"] = static_cast<double>(first_fit_allocations);
    state.counters["allocs_refit"] = static_cast<double>(allocations);
    state.counters["order_share_pct"] = 100.0 * order_seconds / total_seconds;
}
BENCHMARK(BM_fit)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The 15-section fit with the kernels held to one vector width (0 baseline, 1 AVX2, 2 AVX-512;
// a width the machine lacks runs its widest): which width pays on this machine.
void BM_fit_at_width(benchmark::State& state) {
    const auto x = qor::test::log_axis(5.0, 24000.0, 50.0);
    const qor::CCurve measured = qor::test::measured_room(x, ROOM, FS, 25.0, 18000.0);
    const qor::CCurve target = qor::test::flat_curve(x);
    qor::simd::set_simd_level_limit(static_cast<qor::simd::level>(state.range(0)));
    state.counters["width_used"] = static_cast<double>(qor::simd::machine_simd_level());
    qor::COptimizer opt(FS);
    opt.SetNumBiquads(15);
    opt.SetTarget(target);
    for (auto _ : state) {
        qor::CCurve m = measured;
        benchmark::DoNotOptimize(opt.Optimize(m, 40.0, 16000.0, {}));
    }
    qor::simd::set_simd_level_limit(std::nullopt);
}
BENCHMARK(BM_fit_at_width)->Arg(0)->Arg(1)->Arg(2)->ArgName("width")->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The 15-section fit and its ordering (as BM_fit), the fit shared by the calling thread and this
// many helpers, as one fit alone gets the cores an otherwise idle calculation leaves it (0: the
// caller alone). Wall time: the threads' time is what it costs.
void BM_fit_shared(benchmark::State& state) {
    const auto x = qor::test::log_axis(5.0, 24000.0, 50.0);
    const qor::CCurve measured = qor::test::measured_room(x, ROOM, FS, 25.0, 18000.0);
    const qor::CCurve target = qor::test::flat_curve(x);
    qor::COptimizer opt(FS);
    opt.set_helpers(static_cast<std::size_t>(state.range(0)));
    opt.SetNumBiquads(15);
    opt.SetTarget(target);
    std::size_t iterations = 0;
    for (auto _ : state) {
        qor::CCurve m = measured;
        benchmark::DoNotOptimize(opt.Optimize(m, 40.0, 16000.0, {}));
        opt.OrderBiquads();
        iterations = opt.last_iteration_count();
    }
    state.counters["helpers"] = static_cast<double>(opt.helpers());
    state.counters["solver_iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_fit_shared)->DenseRange(0, 7)->ArgName("helpers")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Where sharing one fit starts to pay on the CPUs this process may use (run it under taskset to
// see another count): the fit of BM_fit_shared with 0 helpers and up to one less than the usable
// CPUs (at most 7), the counts taken in turn for seven rounds so that a change in the machine's
// load falls on all of them alike, each count's median kept ("hN_ms"). "pays_from" is the fewest
// helpers that make the fit at least a tenth faster than the caller alone (0: none does), "best"
// the fastest count, "default" the helpers a lone fit is given here (the application's own
// measurement of what sharing gains, taken once before the rounds, "measure_ms" its cost),
// "ceiling" the most it could be given on these CPUs; the time is the default's.
void BM_fit_sharing_pays_from(benchmark::State& state) {
    constexpr double PAYS = 0.9;
    constexpr int ROUNDS = 7;
    const auto x = qor::test::log_axis(5.0, 24000.0, 50.0);
    const qor::CCurve measured = qor::test::measured_room(x, ROOM, FS, 25.0, 18000.0);
    const qor::CCurve target = qor::test::flat_curve(x);
    const unsigned cpus = qor::usable_cpus();
    const std::size_t most = std::min<std::size_t>(7, cpus - 1);
    const std::size_t workers = qor::worker_threadpool::default_max_workers(cpus);
    const auto m0 = std::chrono::steady_clock::now();
    const std::size_t given = qor::calculations::helpers_for_fits(1, workers, cpus);
    const double measure_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m0).count();
    for (auto _ : state) {
        std::vector<std::vector<double>> runs(most + 1);
        for (int round = 0; round < ROUNDS; ++round) {
            for (std::size_t h = 0; h <= most; ++h) {
                // One fit and its team at a time: the idle helpers of other counts' teams would
                // take turns with the one being timed.
                qor::COptimizer fit(FS);
                fit.set_helpers(h);
                fit.SetNumBiquads(15);
                fit.SetTarget(target);
                qor::CCurve m = measured;
                const auto t0 = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(fit.Optimize(m, 40.0, 16000.0, {}));
                fit.OrderBiquads();
                runs[h].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            }
        }
        std::vector<double> seconds;
        for (std::vector<double>& r : runs) {
            std::nth_element(r.begin(), r.begin() + ROUNDS / 2, r.end());
            seconds.push_back(r[ROUNDS / 2]);
        }
        std::size_t pays_from = 0;
        for (std::size_t h = 1; h <= most && pays_from == 0; ++h)
            if (seconds[h] <= PAYS * seconds[0]) pays_from = h;
        const auto best = static_cast<std::size_t>(std::min_element(seconds.begin(), seconds.end()) - seconds.begin());
        state.counters["usable_cpus"] = cpus;
        state.counters["pays_from"] = static_cast<double>(pays_from);
        state.counters["best"] = static_cast<double>(best);
        state.counters["default"] = static_cast<double>(given);
        state.counters["ceiling"] = static_cast<double>(qor::calculations::helpers_per_fit(1, workers, cpus));
        state.counters["measure_ms"] = 1000.0 * measure_seconds;
        for (std::size_t h = 0; h <= most; ++h) state.counters["h" + std::to_string(h) + "_ms"] = 1000.0 * seconds[h];
        state.SetIterationTime(seconds[std::min(given, most)]);
    }
}
BENCHMARK(BM_fit_sharing_pays_from)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
