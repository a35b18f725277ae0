// FFT against FFTW (split real/imaginary arrays through the guru interface, and FFTW's own
// interleaved complex plan, both with estimate planning), sweep processing of 3- and 8-period
// recordings (with its share of the 1.365 s sweep period), smoothing onto the
// 25-points-per-octave grid.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "dsp/chirp_processor.h"
#include "dsp/curve.h"
#include "dsp/dsp_engine.h"
#include "support/rooms/virtual_room.h"

#ifdef QOR_BENCH_WITH_FFTW
#include <fftw3.h>
#endif

namespace {

// Times an in-place FFT on split arrays, alone and alternating with FFTW, then the processing of a
// synthetic sweep recording and the smoothing of a spectrum. The transform benchmarks share one
// shape: inputs come from seeded noise, tables or plans are set up before the loop, and the loop
// transforms the same arrays again and again, so that a pass works on what the pass before left. A
// direction of -1 is paired with FFTW's backward transform. The FFTW comparisons are built only
// when QOR_BENCH_WITH_FFTW is defined.
std::vector<double> noise(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> v(n);
    for (auto& x : v) x = u(gen);
    return v;
}

void BM_csfftlt(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const int direction = static_cast<int>(state.range(1));
    std::vector<double> re = noise(static_cast<std::size_t>(n), 1), im = noise(static_cast<std::size_t>(n), 2);
    qor::CDSPEngine::csfftlt(direction, n, re.data(), im.data());  // table prepared
    for (auto _ : state) {
        qor::CDSPEngine::csfftlt(direction, n, re.data(), im.data());
        // Lets the pointer escape; ClobberMemory then counts as a use of all reachable memory, so
        // the compiler cannot drop the stores as dead.
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    // An item is one complex point: a pass at N = 1024 counts 1024 items in either direction.
    state.SetItemsProcessed(state.iterations() * n);
}
// Doubling from 1024 to 65536 gives seven sizes, so 14 runs with the two directions.
BENCHMARK(BM_csfftlt)->ArgsProduct({benchmark::CreateRange(1 << 10, 1 << 16, 2), {1, -1}})->ArgNames({"N", "dir"});

#ifdef QOR_BENCH_WITH_FFTW
// Uses the seeds and the item count of BM_csfftlt, so the two rates can be set side by side for
// the same N and dir.
void BM_fftw_split(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    // Why swapping works: exchanging the parts of a + ib gives i times its conjugate. The forward
    // transform of that, with its parts exchanged again, is the sum with the exponent's sign
    // reversed, which is the unscaled backward transform.
    const bool backward = state.range(1) == -1;
    std::vector<double> re = noise(static_cast<std::size_t>(n), 1), im = noise(static_cast<std::size_t>(n), 2);
    // Length n with input and output strides of 1, as each part lies contiguous in its own array.
    // The 0 and nullptr after it in the plan call mean no batch dimension, just one transform.
    fftw_iodim dim{n, 1, 1};
    // FFTW has no sign flag for split arrays: the backward transform swaps the two arrays.
    fftw_plan plan = backward ? fftw_plan_guru_split_dft(1, &dim, 0, nullptr, im.data(), re.data(), im.data(), re.data(), FFTW_ESTIMATE)
                              : fftw_plan_guru_split_dft(1, &dim, 0, nullptr, re.data(), im.data(), re.data(), im.data(), FFTW_ESTIMATE);
    for (auto _ : state) {
        // The arrays must come in the order the plan was made with, so the backward case passes im
        // first here too.
        if (backward) fftw_execute_split_dft(plan, im.data(), re.data(), im.data(), re.data());
        else fftw_execute_split_dft(plan, re.data(), im.data(), re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_fftw_split)->ArgsProduct({benchmark::CreateRange(1 << 10, 1 << 16, 2), {1, -1}})->ArgNames({"N", "dir"});

// Both transforms on the same data in the same loop, alternating, so machine load hits both
// alike; "ratio" is our time over FFTW's.
void BM_fft_ratio_to_fftw(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const bool backward = state.range(1) == -1;
    std::vector<double> re = noise(static_cast<std::size_t>(n), 1), im = noise(static_cast<std::size_t>(n), 2);
    // FFTW works on its own copies, so neither in-place transform overwrites the other's input.
    std::vector<double> fre = re, fim = im;
    fftw_iodim dim{n, 1, 1};
    // Planning after the arrays are filled works because FFTW_ESTIMATE leaves them untouched;
    // FFTW_MEASURE would overwrite them with its trial runs.
    fftw_plan plan = backward ? fftw_plan_guru_split_dft(1, &dim, 0, nullptr, fim.data(), fre.data(), fim.data(), fre.data(), FFTW_ESTIMATE)
                              : fftw_plan_guru_split_dft(1, &dim, 0, nullptr, fre.data(), fim.data(), fre.data(), fim.data(), FFTW_ESTIMATE);
    // An untimed first call, so that preparing the table for this n does not count in ours.
    qor::CDSPEngine::csfftlt(backward ? -1 : 1, n, re.data(), im.data());
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        qor::CDSPEngine::csfftlt(backward ? -1 : 1, n, re.data(), im.data());
        // Ends one interval and starts the next, so nothing runs untimed between the two
        // transforms.
        auto t1 = std::chrono::steady_clock::now();
        if (backward) fftw_execute_split_dft(plan, fim.data(), fre.data(), fim.data(), fre.data());
        else fftw_execute_split_dft(plan, fre.data(), fim.data(), fre.data(), fim.data());
        auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
    }
    fftw_destroy_plan(plan);
    // Mean microseconds per transform: a total of 0.05 s over 1000 iterations gives 50.
    state.counters["ours_us"] = 1e6 * ours / static_cast<double>(state.iterations());
    state.counters["fftw_us"] = 1e6 * theirs / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of per-pass ratios: 0.03 s against 0.02 s gives 1.5, and a
    // value below 1 means csfftlt was faster.
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_fft_ratio_to_fftw)->ArgsProduct({benchmark::CreateRange(1 << 10, 1 << 16, 2), {1, -1}})->ArgNames({"N", "dir"});

// Against FFTW's interleaved complex plan (fftw_plan_dft_1d, estimate), its usual and fastest
// form, alternating in one loop as above; "ratio" is our time over FFTW's.
void BM_fft_ratio_to_fftw_interleaved(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const bool backward = state.range(1) == -1;
    std::vector<double> re = noise(static_cast<std::size_t>(n), 1), im = noise(static_cast<std::size_t>(n), 2);
    // fftw_malloc aligns the memory for FFTW's SIMD code; such memory must be released with
    // fftw_free, not delete or free.
    auto* data = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) {
        data[i][0] = re[static_cast<std::size_t>(i)];
        data[i][1] = im[static_cast<std::size_t>(i)];
    }
    // Input and output are the same array, so this transform is in place too. The direction is
    // part of the plan here and needs no swap.
    fftw_plan plan = fftw_plan_dft_1d(n, data, data, backward ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_ESTIMATE);
    qor::CDSPEngine::csfftlt(backward ? -1 : 1, n, re.data(), im.data());
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        qor::CDSPEngine::csfftlt(backward ? -1 : 1, n, re.data(), im.data());
        auto t1 = std::chrono::steady_clock::now();
        fftw_execute(plan);
        // Read before the rescaling below, so that its cost enters neither total.
        auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        // Keeps both inputs bounded (an unnormalised forward transform grows by sqrt n per pass).
        if (!backward) {
            for (int i = 0; i < n; ++i) {
                data[i][0] *= 1.0 / n;
                data[i][1] *= 1.0 / n;
            }
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(data);
    state.counters["ours_us"] = 1e6 * ours / static_cast<double>(state.iterations());
    state.counters["fftw_us"] = 1e6 * theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_fft_ratio_to_fftw_interleaved)->ArgsProduct({{1 << 12, 1 << 14, 1 << 16}, {1, -1}})->ArgNames({"N", "dir"})->Repetitions(5)->ReportAggregatesOnly(true);
#endif

std::vector<double> recording(int periods) {
    qor::test::virtual_room room;
    room.filters = {qor::test::peaking(1000, 6, 2)};
    room.noise_db = -70;
    room.delay = 3000;
    return room.record(periods);
}

void BM_ProcessResults(benchmark::State& state) {
    const int periods = static_cast<int>(state.range(0));
    const std::vector<double> rec = recording(periods);
    for (auto _ : state) {
        state.PauseTiming();
        // The processor is given its samples by std::move, so each pass needs a fresh copy; timing
        // is paused while it is made.
        std::vector<double> copy = rec;
        state.ResumeTiming();
        // Construction is timed together with ProcessResults. The length comes from rec because
        // copy may already be emptied when the arguments are evaluated.
        qor::CChirpProc proc({20, 20000}, std::move(copy), 65536, static_cast<long long>(rec.size()), 48000, false, true, true);
        benchmark::DoNotOptimize(proc.ProcessResults());
    }
    // Share of one sweep period (65536 samples at 48 kHz) spent processing, in per cent.
    // (time per iteration / period) * 100: an iteration-invariant rate, inverted.
    state.counters["period_pct"] = benchmark::Counter(
        65536.0 / 48000.0 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// UseRealTime bases period_pct on wall time: 27.3 ms per pass divided by 0.0136533 s gives about 2
// per cent.
BENCHMARK(BM_ProcessResults)->Arg(3)->Arg(8)->ArgName("periods")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SmoothInPlace_8193(benchmark::State& state) {
    std::vector<double> s = noise(16384, 3);
    // A real signal of 16384 samples has 16384 / 2 + 1 = 8193 distinct bins, the number in the
    // benchmark's name.
    const qor::CCurve spectrum = qor::CCurve(s.size(), 48000u, s.data()).FFT();
    for (auto _ : state) {
        // Smoothing changes the curve, so each pass starts from an unsmoothed copy; the copying is
        // part of the measured time.
        qor::CCurve c = spectrum;
        c.SmoothInPlace(6, 25, 5, 24000);
        benchmark::DoNotOptimize(c.a().data());
    }
}
BENCHMARK(BM_SmoothInPlace_8193)->Unit(benchmark::kMicrosecond);

}  // namespace
