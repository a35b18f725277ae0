// One speaker's fit on a 50-points-per-octave curve from 5 Hz to 24 kHz, with the share of the
// ordering step and the heap allocations a fit makes (the solver loops must make none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "calc/optimizer/c_optimizer.h"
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

}  // namespace
