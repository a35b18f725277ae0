// The whole correction calculation of one profile, from the processed sweeps of a 7.1 layout at
// four positions to equalisers at every device rate and the review curves, on pools of exactly
// 1, 2, 4 and 8 workers; and the machine's own ceiling for such work: 8 identical independent
// fits on N workers (its speed-up over 1 worker is the most a fan-out of fits can reach here).

#include <benchmark/benchmark.h>

#include "calc/auto_detect.h"
#include "calc/bass_management.h"
#include "calc/combine_all.h"
#include "calc/level_calculators.h"
#include "calc/mapper.h"
#include "calc/normalize_delays.h"
#include "calc/optimize.h"
#include "calc/optimizer/optimizer.h"
#include "calc/remap_all.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/rooms/pipeline_room.h"

namespace {

using namespace qor;
using namespace qor::calculations;

qor::mini_pals::logging::LocalLogger LOG_BENCH("CALC_BENCH");
speaker_profile const* const P1 = &basic_speaker_profile::profile1;

const std::vector<test::placed_speaker>& layout() {
    static const auto l = test::layout_7_1();
    return l;
}

const measurements_table& measurements() {
    static const measurements_table m{{P1, test::measure(layout(), 4)}};
    return m;
}

// A pool that neither grows nor shrinks: the figures are for exactly this many workers.
worker_threadpool::settings exactly(std::size_t workers) {
    worker_threadpool::settings s;
    s.min_workers = workers;
    s.max_workers = workers;
    return s;
}

struct environment {
    explicit environment(std::size_t workers) : pool(exactly(workers)) {
        caps.level_mode = 1;
        caps.level_steps_per_db = 2.0;
        caps.biquads_per_channel = 10;
        caps.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f96000,
                                     &basic_sampling_frequency::f192000};
        caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
        caps.combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
                             basic_speaker_combination::surrounds(), basic_speaker_combination::backs(),
                             basic_speaker_combination::subwoofers()};
        const speaker_combination_capabilities speakers{false, {40, 60, 80, 100, 120, 150, 200}, {}, 200};
        for (auto* g : caps.combinations) ctx.capabilities.insert({g, speakers});
        ctx.capabilities.at(basic_speaker_combination::subwoofers()) = {false, {60, 80, 100, 120}, {}, 0};
        ctx.norm = measurement_context::distance_norm{basic_speaker::left(), distance_units::Metric, 300.0};
    }
    calculator_base_args args() { return {pool, LOG_BENCH, caps, ctx}; }

    worker_threadpool pool;
    target_capabilities caps;
    test::fake_measurement_context ctx;
};

void BM_WholePipeline(benchmark::State& state) {
    const auto workers = static_cast<std::size_t>(state.range(0));
    (void)measurements();
    environment env(workers);
    const profile_values measured_delays{{P1, test::delays_of(layout())}};
    for (auto _ : state) {
        const profile_curves averaged = combine_all(env.args())(measurements());
        const speaker_mapping mapping = mapper(env.args()).get_default_mappings(measurements());
        profile_curves curves = remap_all(env.args())(averaged, mapping);
        const profile_values delays = remap_all(env.args())(measured_delays, mapping);
        const profile_levels lv{{P1, levels(env.args())(curves.at(P1), P1)}};
        auto distances = normalize_delays(env.args())(distance_units::Metric, mapping.source_measurements, delays);
        const profile_curves balanced = balance_all(env.args())(curves, lv);
        profile_curves working = balanced;
        const profile_customizations cust = fill_missing_customizations(env.args())({}, working, lv);
        const profile_curves managed = make_bass_managed(env.args())(balanced, cust, lv);
        const profile_curves targets = make_targets(env.args())(balanced, cust, lv);
        const equalization_result result =
            optimize(env.args())(balanced.at(P1), {20.0, 20000.0}, lv.at(P1), cust.at(P1), P1);
        const rate_equalizations per_rate = optimize_all(env.args())(result, P1);
        const speaker_curves eq_curves = equalizer(env.args())(result);
        const speaker_curves corrected = equalizer(env.args())(managed.at(P1), result);
        benchmark::DoNotOptimize(distances);
        benchmark::DoNotOptimize(targets);
        benchmark::DoNotOptimize(per_rate);
        benchmark::DoNotOptimize(eq_curves);
        benchmark::DoNotOptimize(corrected);
    }
    state.counters["speakers"] = static_cast<double>(layout().size());
    state.counters["positions"] = 4;
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["max_workers"] = static_cast<double>(env.pool.max_workers());
}
BENCHMARK(BM_WholePipeline)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The ceiling: 8 copies of one speaker's fit (10 sections, the front left's balanced curve) on N
// workers. Nothing is shared between them, so what keeps 8 workers from 8 times the speed of 1
// is the machine (memory, clocks, other load), not the calculation.
void BM_CeilingEightFits(benchmark::State& state) {
    const auto workers = static_cast<std::size_t>(state.range(0));
    environment env(workers);
    const profile_curves averaged = combine_all(env.args())(measurements());
    const CCurve& measured = averaged.at(P1).begin()->second;
    const CCurve target = make_flat_fr_curve(measured.size(), measured.x().front(), measured.x().back(), 0.0);
    for (auto _ : state) {
        worker_threadpool_waiter<double> fits(env.pool);
        for (int i = 0; i < 8; ++i) {
            fits.push_back(env.pool.emplace_rt([&measured, &target] {
                Optimizer opt(48000.0);
                opt.SetNumBiquads(10);
                opt.SetTarget(target);
                CCurve m = measured;
                return opt.Optimize(m, 40.0, 16000.0, {}).second;
            }));
        }
        benchmark::DoNotOptimize(fits.get_results());
    }
    state.counters["workers"] = static_cast<double>(workers);
}
BENCHMARK(BM_CeilingEightFits)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
