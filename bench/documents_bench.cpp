// Saving and opening a large correction document (4 profiles x 12 speakers x 8 positions), and
// the deep copy the GUI thread pays for each auto-save.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "file_management/file_manager.h"
#include "file_management/json/json_text.h"
#include "support/profiles/document_family.h"

namespace {

constexpr std::size_t points = 512;

// Built on the first call and shared from then on. The benchmarks call it before their loops, so
// the building is not measured. The family is installed before the document is made.
const qor::persisted_file& large_document() {
    static const qor::persisted_file doc = [] {
        qor::test::install_document_family();
        return qor::test::make_document(4, 12, 8, points, 3);
    }();
    return doc;
}

// Can be called repeatedly: create_directories accepts a folder that is already there, and throws
// when it cannot make one.
std::filesystem::path bench_folder() {
    auto p = std::filesystem::temp_directory_path() / "qor_documents_bench";
    std::filesystem::create_directories(p);
    return p;
}

void save_large_document(benchmark::State& state) {
    const auto& doc = large_document();
    qor::worker_threadpool pool(2);
    qor::file_manager files(bench_folder().string(), pool);
    const std::string path = (bench_folder() / "large.qor3").string();
    for (auto _ : state) {
        // Each pass writes to the same path, so from the second on it replaces an existing file.
        // The document does not change, which lets the size read after the loop stand for every
        // pass.
        if (!files.save_as(path, doc)) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(save_large_document)->Unit(benchmark::kMillisecond);

void open_large_document(benchmark::State& state) {
    const auto& doc = large_document();
    qor::worker_threadpool pool(2);
    qor::file_manager files(bench_folder().string(), pool);
    const std::string path = (bench_folder() / "large.qor3").string();
    // Saves its own copy first, so that it also works when run alone, without the save benchmark
    // before it.
    files.save_as(path, doc);
    for (auto _ : state) {
        // The opened document is destroyed at the end of each pass, so the time includes freeing
        // it.
        auto opened = files.open(path);
        if (!opened) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(open_large_document)->Unit(benchmark::kMillisecond);

void serialise_large_document(benchmark::State& state) {
    const auto& doc = large_document();
    for (auto _ : state) {
        nlohmann::json j;
        // Found through the namespace of its argument, qor. The JSON tree and its text are both
        // made in each pass, with no file involved, so comparing with the save figure shows what
        // the rest of saving costs.
        to_json(j, doc);
        benchmark::DoNotOptimize(qor::to_json_text(j));
    }
}
BENCHMARK(serialise_large_document)->Unit(benchmark::kMillisecond);

void copy_large_document(benchmark::State& state) {
    const auto& doc = large_document();
    for (auto _ : state) {
        // Both the copy and its destruction at the end of the pass are measured.
        qor::persisted_file copy = doc;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(copy_large_document)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so this benchmark is a program of its own.
BENCHMARK_MAIN();
