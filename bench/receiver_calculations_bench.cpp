// The calculate screen's work on the receivers' documents: perform_all_calculations bringing
// a profile from its speaker-group enables to finished equalisers (levels, distances, bass
// management, targets, every speaker's fit at every device rate), on pools of exactly the
// given number of workers.
//   BM_current_receiver_calculation  9.4.6 at 8 positions, 15 sections, 7 device rates
//   BM_earlier_receiver_calculation  7.1.4 at 5 positions
// Each iteration calculates a fresh copy of the document (see receiver_documents.h);
// "peak_rss_growth_MB" is how far the process's resident memory rose above where it stood
// before the calculation (see peak_memory.h). The calculations take seconds: a few
// iterations each.

#include <benchmark/benchmark.h>

#include "peak_memory.h"
#include "receiver_documents.h"

namespace {

using namespace qor;

worker_threadpool::settings exactly(std::size_t workers) {
    worker_threadpool::settings s;
    s.min_workers = workers;
    s.max_workers = workers;
    return s;
}

void calculate_receiver(benchmark::State& state, file const& finished) {
    const auto workers = static_cast<std::size_t>(state.range(0));
    worker_threadpool pool(exactly(workers));
    bench::peak_rss_growth peak;
    for (auto _ : state) {
        state.PauseTiming();
        bool done = false;
        {
            file doc = bench::to_calculate(finished);
            const calculations::calculator_base_args args{pool, bench::receiver_bench_logger(), *doc.capabilities,
                                                          *doc.measurement_metadata.get_measurement_context()};
            peak.start();
            state.ResumeTiming();
            doc.perform_all_calculations(args);
            benchmark::DoNotOptimize(doc.channel_equalizations);
            state.PauseTiming();
            peak.stop();
            done = bench::all_done(doc);
        }
        if (!done) state.SkipWithError("the document did not finish");
        state.ResumeTiming();
    }
    const auto speakers = finished.measurement_metadata.get_measurement_context()->get_speakers().size();
    state.counters["speakers"] = static_cast<double>(speakers);
    state.counters["rates"] = static_cast<double>(finished.capabilities->sampling_frequencies.size());
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["peak_rss_growth_MB"] = peak.megabytes();
}

void BM_current_receiver_calculation(benchmark::State& state) {
    calculate_receiver(state, bench::current_receiver_document());
}
BENCHMARK(BM_current_receiver_calculation)
    ->Arg(1)
    ->Arg(2)
    ->Arg(7)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_earlier_receiver_calculation(benchmark::State& state) {
    calculate_receiver(state, bench::earlier_receiver_document());
}
BENCHMARK(BM_earlier_receiver_calculation)->Arg(1)->Arg(7)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
