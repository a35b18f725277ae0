// The receivers' documents and uploads (see receiver_documents.h for what they hold):
//   BM_save_current_receiver_document  the whole save of the biggest receiver document (the
//                                      JSON tree, its text, the file written and replaced)
//   BM_open_current_receiver_document  the whole open of it: read, parse, rebuild, validate
//   BM_parse_current_receiver_document the JSON library's own parse of its text, the part of the
//                                      open that is not ours
//   BM_current_receiver_upload_build   the current family's upload commands from the document
//   BM_earlier_receiver_upload_build   the same for the earlier family
// "peak_rss_growth_MB" is how far the process's resident memory rose above where it stood before
// the step (see peak_memory.h).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "device/target_profile_manager.h"
#include "file_management/file_manager.h"
#include "peak_memory.h"
#include "receiver_documents.h"

namespace {

using namespace qor;

std::filesystem::path bench_folder() {
    auto p = std::filesystem::temp_directory_path() / "qor_receiver_documents_bench";
    std::filesystem::create_directories(p);
    return p;
}

std::string saved_document() {
    static const std::string path = [] {
        auto const& doc = bench::current_receiver_document();
        worker_threadpool pool(2);
        file_manager files(bench_folder().string(), pool);
        std::string p = (bench_folder() / "current_receiver.qor3").string();
        if (!files.save_as(p, doc)) throw std::runtime_error("the receiver document was not saved");
        return p;
    }();
    return path;
}

void BM_save_current_receiver_document(benchmark::State& state) {
    auto const& doc = bench::current_receiver_document();
    worker_threadpool pool(2);
    file_manager files(bench_folder().string(), pool);
    const std::string path = (bench_folder() / "saved_current_receiver.qor3").string();
    bench::peak_rss_growth peak;
    for (auto _ : state) {
        state.PauseTiming();
        peak.start();
        state.ResumeTiming();
        const bool saved = files.save_as(path, doc);
        state.PauseTiming();
        peak.stop();
        if (!saved) state.SkipWithError("save failed");
        state.ResumeTiming();
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_rss_growth_MB"] = peak.megabytes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_save_current_receiver_document)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_open_current_receiver_document(benchmark::State& state) {
    const std::string path = saved_document();
    worker_threadpool pool(2);
    file_manager files(bench_folder().string(), pool);
    bench::peak_rss_growth peak;
    for (auto _ : state) {
        state.PauseTiming();
        peak.start();
        state.ResumeTiming();
        {
            auto opened = files.open(path);
            if (!opened) state.SkipWithError("open failed");
            benchmark::DoNotOptimize(opened);
        }
        state.PauseTiming();
        peak.stop();
        state.ResumeTiming();
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_rss_growth_MB"] = peak.megabytes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_open_current_receiver_document)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_parse_current_receiver_document(benchmark::State& state) {
    std::ifstream in(saved_document(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bench::peak_rss_growth peak;
    for (auto _ : state) {
        state.PauseTiming();
        peak.start();
        state.ResumeTiming();
        {
            auto tree = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(tree);
        }
        state.PauseTiming();
        peak.stop();
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = peak.megabytes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_parse_current_receiver_document)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Builds the family's upload from the document and walks every command's setter, which is where
// a generator that builds lazily does its encoding.
void upload_build(benchmark::State& state, file const& doc) {
    auto const* profile = target_profile_manager::LookupAnyByModel(doc.info.model_name);
    if (profile == nullptr) {
        state.SkipWithError("the document's model is not installed");
        return;
    }
    const upload_arguments args = bench::upload_arguments_of(doc);
    auto const* context = doc.measurement_metadata.get_measurement_context();
    bench::peak_rss_growth peak;
    std::size_t commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        peak.start();
        state.ResumeTiming();
        {
            auto g = profile->upload_commands("Receiver Room", context, args);
            commands = 0;
            while (g->hasMore()) {
                benchmark::DoNotOptimize(g->pop()->setter());
                ++commands;
            }
        }
        state.PauseTiming();
        peak.stop();
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["peak_rss_growth_MB"] = peak.megabytes();
}

void BM_current_receiver_upload_build(benchmark::State& state) {
    upload_build(state, bench::current_receiver_document());
}
BENCHMARK(BM_current_receiver_upload_build)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_earlier_receiver_upload_build(benchmark::State& state) {
    upload_build(state, bench::earlier_receiver_document());
}
BENCHMARK(BM_earlier_receiver_upload_build)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
