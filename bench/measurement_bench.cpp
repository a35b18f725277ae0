// One single-shot take's processing (three sweep periods of 65536 samples through the sweep
// processor and the microphone correction) and one quick-measurement response's rating,
// smoothing and dB conversion.

#include <cmath>

#include <benchmark/benchmark.h>

#include "measurement/audio_recorder.h"
#include "procedures/measurement/quick_measurement_proc_impl.h"
#include "support/fakes/synthetic_capture.h"

namespace {

using qor::basic_speaker;

// Times two stages of a measurement on a synthetic capture: turning recorded sweeps into a
// response, and rating, smoothing and converting a finished response. Both need the same order of
// calls: give the speaker its room, play it, create and start the recorder, poll once, pump
// samples in, then poll again for the curve, where 0 means success. The first benchmark repeats
// the poll, pump and poll in each pass; the second does them once and loops over copies of the
// result.
qor::test::virtual_room room() {
    qor::test::virtual_room r;
    r.filters = {qor::test::peaking(1000, 6, 2)};
    r.gain_db = -12.0;
    r.noise_db = -70.0;
    return r;
}

// A built-in correction: the synthetic microphone carries the ids of a known measurement microphone.
qor::microphone_info known_microphone() {
    qor::microphone_info info;
    info.vendor_id = 0x1b35;
    info.product_id = 0x1005;
    return info;
}

void BM_single_shot_take(benchmark::State& state) {
    auto capture = std::make_shared<qor::test::synthetic_capture>();
    capture->set_room(basic_speaker::left(), room());
    capture->play(basic_speaker::left());
    qor::target_capabilities::chirp_info chirp;
    auto recorder = qor::audio_recorder::create_single_shot_for(capture->make_handle(known_microphone()), chirp, 4, true);
    // SkipWithError does not leave the function; called before the loop, it makes the loop run no
    // passes.
    if (!recorder->start()) state.SkipWithError("capture did not start");
    qor::CCurve out;
    const auto nothing = [] {};
    for (auto _ : state) {
        state.PauseTiming();
        recorder->poll_for_fr(out, basic_speaker::left(), 0.0, nothing, nullptr);
        // Three sweep periods and 40960 samples more, 237568 in all. Producing them is kept out of
        // the figure by the pause.
        capture->pump(3 * 65536 + 65536 / 2 + 8192);
        state.ResumeTiming();
        // The same call as before the pump, now with samples waiting, so this is where the take is
        // processed.
        const int r = recorder->poll_for_fr(out, basic_speaker::left(), 0.0, nothing, nullptr);
        if (r != 0) state.SkipWithError("take refused");
        benchmark::DoNotOptimize(out.a().data());
    }
}
BENCHMARK(BM_single_shot_take)->Unit(benchmark::kMillisecond);

void BM_quick_response_rating(benchmark::State& state) {
    auto capture = std::make_shared<qor::test::synthetic_capture>();
    capture->set_room(basic_speaker::left(), room());
    capture->play(basic_speaker::left());
    qor::target_capabilities::chirp_info chirp;
    auto recorder = qor::audio_recorder::create_single_shot_for(capture->make_handle(), chirp, 4, false);
    recorder->start();
    qor::CCurve response;
    recorder->poll_for_fr(response, basic_speaker::left(), 0.0, [] {}, nullptr);
    capture->pump(4 * 65536);
    if (recorder->poll_for_fr(response, basic_speaker::left(), 0.0, [] {}, nullptr) != 0)
        state.SkipWithError("take refused");
    for (auto _ : state) {
        // Smoothing and conversion change the curve, so each pass works on a copy, whose cost is
        // included.
        qor::CCurve c = response;
        // Rated first, while c still holds the response as recorded; the two calls below alter its
        // values.
        const double db = qor::quick_measurement_proc_impl::sensitivity_db(c, false);
        c.SmoothInPlace(12, 100, 5, 24000);
        c.ToDbPolar();
        benchmark::DoNotOptimize(db);
        benchmark::DoNotOptimize(c.a().data());
    }
    // The curve's length, to relate the time per pass to the number of points.
    state.counters["points"] = static_cast<double>(response.size());
}
BENCHMARK(BM_quick_response_rating)->Unit(benchmark::kMicrosecond);

}  // namespace
