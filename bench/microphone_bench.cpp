// The capture sinks' work per block on the capture thread, and creating and applying
// microphone corrections.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "dsp/calibration/calibration_cipher.h"
#include "dsp/calibration/curve_correction_manager.h"
#include "pals/common/audio/continuous.h"
#include "pals/common/audio/single_shot.h"

namespace {

// Times what two capture sinks do with a block of 16-bit samples, then the decryption of a
// calibration body and the creation and use of a microphone correction. The sinks pass buffers
// round: one taken out with take_buf_back is handed in again through reset or give_back, so the
// loops keep reusing storage. Each sink gets a first block before its loop to use up the start-up
// skip.
std::vector<int16_t> block(size_t frames) {
    std::vector<int16_t> v(frames);
    // A ramp in steps of 37 that wraps: i = 0 gives -32768, i = 1771 gives 32759 and i = 1772
    // gives -32740. The subtraction is unsigned, and narrowing to int16_t brings the negative
    // values back.
    for (size_t i = 0; i < frames; ++i) v[i] = static_cast<int16_t>((i * 37) % 65536 - 32768);
    return v;
}

void BM_single_shot_block(benchmark::State& state) {
    const size_t frames = static_cast<size_t>(state.range(0));
    const auto samples = block(frames);
    qor::mini_pals::acap::single_shot sink(frames);
    sink.copy_data(samples.data(), frames, 1);  // the start-up skip
    sink.reset(std::vector<double>{});
    for (auto _ : state) {
        state.PauseTiming();
        // Re-arming and the one-frame block after it are paused, so only the copy of the full
        // block is timed.
        sink.reset(sink.take_buf_back());
        sink.copy_data(samples.data(), 1, 1);  // the dropped block after re-arming
        state.ResumeTiming();
        sink.copy_data(samples.data(), frames, 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(frames));
}
BENCHMARK(BM_single_shot_block)->Arg(24000)->Unit(benchmark::kMicrosecond);

void BM_continuous_block(benchmark::State& state) {
    const size_t frames = static_cast<size_t>(state.range(0));
    const auto samples = block(frames);
    qor::mini_pals::acap::continuous sink(8192);
    // A block of 24000 frames spans 2.93 buffers of 8192, so with the remainder of the block
    // before it can fill three at most, one fewer than the four supplied.
    for (int i = 0; i < 4; ++i) sink.give_back(std::vector<double>(8192));
    sink.start();
    sink.copy_data(samples.data(), 8192, 1);  // start-up skip
    for (auto _ : state) {
        // Filled buffers are drained and returned within the timed pass, ready for the next block.
        sink.copy_data(samples.data(), frames, 1);
        while (sink.poll_for_completion()) sink.give_back(sink.take_buf_back());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(frames));
}
BENCHMARK(BM_continuous_block)->Arg(24000)->Unit(benchmark::kMicrosecond);

void BM_decrypt_calibration_body(benchmark::State& state) {
    std::vector<unsigned char> body(24 * 1000 + 16, 0x5A);
    for (auto _ : state) {
        // The body is not refilled, so from the second pass on the input is what the previous call
        // left.
        qor::decrypt(body.data(), body.size(), 1234, 5678);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(body.size()));
}
BENCHMARK(BM_decrypt_calibration_body)->Unit(benchmark::kMicrosecond);

void BM_builtin_correction_create(benchmark::State& state) {
    for (auto _ : state) {
        // The correction is destroyed at the end of each pass, so its release is timed as well.
        auto m = qor::ICurveCorrectionManager::Create("1b35_100f_linux");
        benchmark::DoNotOptimize(m.get());
    }
}
BENCHMARK(BM_builtin_correction_create)->Unit(benchmark::kMicrosecond);

void BM_correction_apply(benchmark::State& state) {
    const auto m = qor::ICurveCorrectionManager::Create("1b35_100f_linux");
    const size_t n = 8193;
    std::vector<double> x(n), a(n, 0.0), b(n, 0.0);
    // Bin frequencies of a 16384-point transform at 48 kHz: steps of 2.93 Hz, with the last, i =
    // 8192, at 24000.
    for (size_t i = 0; i < n; ++i) x[i] = static_cast<double>(i) * 48000.0 / 16384.0;
    for (auto _ : state) {
        // Built afresh from the flat 0 dB arrays, so that corrections do not add up over the
        // passes; this setup is timed too.
        qor::CCurve curve(n, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
        m->Apply(curve);
        benchmark::DoNotOptimize(curve.a().data());
    }
}
BENCHMARK(BM_correction_apply)->Unit(benchmark::kMicrosecond);

}  // namespace
