// The calculate screen's work on an open document: perform_all_calculations bringing one 7.1
// profile measured at four positions from its speaker-group enables to finished equalisers
// (levels, targets, optimisation at every device rate), on pools of exactly 1, 2, 4 and 8
// workers. The document is built once through the wizard; each iteration starts from a
// copy sent back to its enables.
//
// BM_SpeedUpAgainstCeiling puts the speed-up of 8 workers over 1 beside the machine's own
// ceiling, measured in the same iterations: 8 identical independent fits on 8 workers against
// 1. Nothing is shared between those fits, so what keeps them from 8 times the speed is the
// machine (memory, clocks, other load); "share_of_ceiling_pct" is how much of that the
// calculation reaches.

#include <benchmark/benchmark.h>

#include <chrono>

#include "calc/optimizer/c_optimizer.h"
#include "file_management/file.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/synthetic_room.h"

namespace {

using namespace qor;

qor::mini_pals::logging::LocalLogger LOG_BENCH("DOCUMENT_BENCH");
speaker_profile const* const P1 = &basic_speaker_profile::profile1;

const file& finished_document() {
    static const file doc = [] {
        test::install_room_family();
        worker_threadpool pool(8);
        return test::calculated_room_document(pool, LOG_BENCH, test::layout_7_1(), 4);
    }();
    return doc;
}

// Neither grows nor shrinks: the figures are for exactly this many workers.
worker_threadpool::settings exactly(std::size_t workers) {
    worker_threadpool::settings s;
    s.min_workers = workers;
    s.max_workers = workers;
    return s;
}

// A fresh copy of the finished document, sent back to its enables.
file document_to_calculate() {
    file doc = finished_document();
    doc.profile_progress.at(P1) = file_progress::customizing_enables;
    return doc;
}

// Calculates doc on pool; false when the profile did not finish.
bool calculate(file& doc, worker_threadpool& pool) {
    const calculations::calculator_base_args args{pool, LOG_BENCH, *doc.capabilities,
                                                  *doc.measurement_metadata.get_measurement_context()};
    doc.perform_all_calculations(args);
    benchmark::DoNotOptimize(doc.channel_equalizations);
    return doc.profile_progress.at(P1) == file_progress::done;
}

void BM_PerformAllCalculations(benchmark::State& state) {
    const auto workers = static_cast<std::size_t>(state.range(0));
    const file& finished = finished_document();
    worker_threadpool pool(exactly(workers));
    for (auto _ : state) {
        state.PauseTiming();
        file doc = document_to_calculate();
        state.ResumeTiming();
        const bool done = calculate(doc, pool);
        state.PauseTiming();
        if (!done) state.SkipWithError("the profile did not finish");
        state.ResumeTiming();
    }
    state.counters["speakers"] = static_cast<double>(finished.measurements.at(P1).size());
    state.counters["positions"] = 4;
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["max_workers"] = static_cast<double>(pool.max_workers());
}
BENCHMARK(BM_PerformAllCalculations)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

using seconds = std::chrono::duration<double>;

template <class F>
double timed(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return seconds(std::chrono::steady_clock::now() - t0).count();
}

// One fit of the ceiling: 10 sections on a 50-points-per-octave room curve.
struct ceiling_fit {
    ceiling_fit() {
        const auto x = test::log_axis(5.0, 24000.0, 50.0);
        measured = test::measured_room(x,
                                       {{45.0, -9.0, 5.0}, {72.0, 4.5, 4.0}, {130.0, -7.0, 6.0}, {260.0, 3.0, 3.0},
                                        {540.0, -3.0, 4.0}, {900.0, -4.0, 2.0}, {2500.0, 3.5, 2.5}},
                                       48000.0, 25.0, 18000.0);
        target = test::flat_curve(x);
    }
    double operator()() const {
        COptimizer opt(48000.0);
        opt.SetNumBiquads(10);
        opt.SetTarget(target);
        CCurve m = measured;
        return opt.Optimize(m, 40.0, 16000.0, {}).second;
    }
    CCurve measured, target;
};

double eight_fits(worker_threadpool& pool, const ceiling_fit& fit) {
    return timed([&] {
        worker_threadpool_waiter<double> fits(pool);
        for (int i = 0; i < 8; ++i) fits.push_back(pool.emplace_rt([&fit] { return fit(); }));
        benchmark::DoNotOptimize(fits.get_results());
    });
}

void BM_SpeedUpAgainstCeiling(benchmark::State& state) {
    (void)finished_document();
    worker_threadpool one(exactly(1)), eight(exactly(8));
    const ceiling_fit fit;
    double doc_one = 0, doc_eight = 0, fits_one = 0, fits_eight = 0;
    for (auto _ : state) {
        // The four runs alternate within an iteration, so that the machine's load weighs on each alike.
        file a = document_to_calculate(), b = document_to_calculate();
        bool done = true;
        doc_one += timed([&] { done = calculate(a, one) && done; });
        doc_eight += timed([&] { done = calculate(b, eight) && done; });
        fits_one += eight_fits(one, fit);
        fits_eight += eight_fits(eight, fit);
        if (!done) state.SkipWithError("the profile did not finish");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["one_worker_ms"] = 1e3 * doc_one / n;
    state.counters["eight_workers_ms"] = 1e3 * doc_eight / n;
    state.counters["speed_up"] = doc_one / doc_eight;
    state.counters["ceiling"] = fits_one / fits_eight;
    state.counters["share_of_ceiling_pct"] = 100.0 * (doc_one / doc_eight) / (fits_one / fits_eight);
}
BENCHMARK(BM_SpeedUpAgainstCeiling)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
