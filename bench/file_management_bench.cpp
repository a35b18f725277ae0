// The shared JSON value forms at the sizes a correction document holds: a measured response has
// some 16k points and a document dozens of them, and every key names a speaker-model object.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/json/json_text.h"
#include "file_management/json/json_value_forms.h"

namespace {

using json = nlohmann::json;

// Times a curve's way to JSON text and back, and the lookup of a speaker by its JSON name. Writing
// has two stages, to_json building the value tree and to_json_text turning it into text;
// curve_to_text runs both, while curve_to_json_only runs the first alone and curve_dump_only puts
// the library's writer in place of the second. The curve is computed by formula, so runs of the
// same size handle the same data.
qor::CCurve response(std::size_t n) {
    std::vector<double> x(n), a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Geometric steps from 20 upwards. Dividing by n, not n - 1, stops just short of 20000:
        // with n = 1024 the last point is about 19866.
        x[i] = 20.0 * std::pow(1000.0, static_cast<double>(i) / static_cast<double>(n));
        a[i] = -3.0 + std::sin(0.001 * static_cast<double>(i));
        b[i] = std::cos(0.003 * static_cast<double>(i));
    }
    return qor::CCurve(qor::CIndexVector(qor::CINDX_FREQUENCY, std::move(x)),
                       qor::CComplexVector(qor::CVECT_DB_POLAR, std::move(a), std::move(b)), "Front Left");
}

void curve_to_text(benchmark::State& state) {
    const auto c = response(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        json j;
        to_json(j, c);
        const auto text = qor::to_json_text(j);
        // The text is the same length in each pass, so the last size stands for all of them in the
        // byte rate.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(curve_to_text)->Arg(1024)->Arg(16384);

// The library's own text writing alone, for comparison with curve_to_text.
void curve_dump_only(benchmark::State& state) {
    json j;
    // The tree is built once, outside the loop, so only the writing is timed.
    to_json(j, response(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        const auto text = j.dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(curve_dump_only)->Arg(16384);

void curve_to_json_only(benchmark::State& state) {
    const auto c = response(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        json j;
        to_json(j, c);
        // Passing the address makes the tree count as used, so building it cannot be optimised
        // away.
        benchmark::DoNotOptimize(&j);
    }
}
BENCHMARK(curve_to_json_only)->Arg(16384);

void curve_from_text(benchmark::State& state) {
    json j;
    to_json(j, response(static_cast<std::size_t>(state.range(0))));
    const auto text = qor::to_json_text(j);
    for (auto _ : state) {
        qor::CCurve c;
        // Parsing and conversion are timed together, and the target curve is new in each pass, so
        // no storage carries over from the last.
        from_json(json::parse(text), c);
        benchmark::DoNotOptimize(c.a().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(curve_from_text)->Arg(1024)->Arg(16384);

void speaker_name_lookup(benchmark::State& state) {
    // Built before the loop, so that making the JSON string is not part of the lookup time.
    const json name("Height 3 Right");  // late in the built-in table
    qor::speaker const* s = nullptr;
    for (auto _ : state) {
        from_json(name, s);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(speaker_name_lookup);

}  // namespace
