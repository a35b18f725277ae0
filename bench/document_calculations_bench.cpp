// The calculate screen's work on an open document: perform_all_calculations bringing one 7.1
// profile measured at four positions from its speaker-group enables to finished equalisers
// (levels, targets, optimisation at every device rate), on pools of exactly 1, 2, 4 and 8
// workers. The document is built once through the wizard; each iteration starts from a
// copy sent back to its enables.

#include <benchmark/benchmark.h>

#include "file_management/file.h"
#include "support/profiles/calculated_document.h"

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

void BM_PerformAllCalculations(benchmark::State& state) {
    const auto workers = static_cast<std::size_t>(state.range(0));
    const file& finished = finished_document();
    // Neither grows nor shrinks: the figures are for exactly this many workers.
    worker_threadpool::settings exactly;
    exactly.min_workers = workers;
    exactly.max_workers = workers;
    worker_threadpool pool(exactly);
    for (auto _ : state) {
        state.PauseTiming();
        file doc = finished;
        doc.profile_progress.at(P1) = file_progress::customizing_enables;
        const calculations::calculator_base_args args{pool, LOG_BENCH, *doc.capabilities,
                                                      *doc.measurement_metadata.get_measurement_context()};
        state.ResumeTiming();
        doc.perform_all_calculations(args);
        benchmark::DoNotOptimize(doc.channel_equalizations);
        state.PauseTiming();
        if (doc.profile_progress.at(P1) != file_progress::done) state.SkipWithError("the profile did not finish");
        state.ResumeTiming();
    }
    state.counters["speakers"] = static_cast<double>(finished.measurements.at(P1).size());
    state.counters["positions"] = 4;
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["max_workers"] = static_cast<double>(pool.max_workers());
}
BENCHMARK(BM_PerformAllCalculations)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
