/*
 * Measures how much later one speaker is heard than another from a single take holding a sweep
 * from each. The take is centred and filtered, the sweep pair is located, and two adjacent windows
 * of one sweep length are cut out. Each window is divided by the reference spectrum to get an
 * impulse response, and the difference between the two onset positions becomes the delay. The
 * caller supplies the reference, which must come from the same chirp settings as the take.
 */
#include "measurement/relative_delay.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "dsp/chirp_processor.h"
#include "dsp/dsp_engine.h"
#include "dsp/time_domain_biquad.h"
#include "logging/local_logger.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_MEASUREMENT("MEASUREMENT");
}  // namespace

namespace qor::relative_delay {

// The sweep has the length of one window, so its spectrum lines up bin by bin with the spectra it
// divides.
CCurve reference_spectrum(target_capabilities::chirp_info const& chirp) {
    return CChirpProc::MakeChirp(static_cast<long long>(chirp.length), static_cast<long long>(chirp.sample_rate),
                                 chirp.f_start, chirp.f_stop)
        .FFT();
}

long long peak_position(CCurve const& impulse, std::size_t span) {
    std::array<long long, 5> positions{};
    for (std::size_t k = 0; k < positions.size(); ++k) {
        // A span of 1600 is searched at five widths from 1600 to about 1616.
        const auto w = static_cast<std::size_t>((1.0 + 0.0025 * static_cast<double>(k)) * static_cast<double>(span));
        // The rotation gets a writable pointer, so each search works on a fresh copy and starts
        // from the same samples.
        std::vector<double> copy = impulse.a();
        positions[k] = static_cast<long long>(CDSPEngine::RotateRoomImpulseResponse(copy.data(), copy.size(), w));
    }
    std::sort(positions.begin(), positions.end());
    // Dropping the lowest and highest result keeps one stray search from moving the average. The
    // division is on integers, so the fraction is lost.
    return (positions[1] + positions[2] + positions[3]) / 3;
}

namespace {

CCurve impulse_of(CCurve const& take, long long start, long long length, CCurve& reference) {
    CCurve window = take.Splice(start, length);
    CCurve spectrum = window.FFT();
    // Dividing by the sweep's spectrum removes the sweep itself and leaves what speaker and room
    // added.
    spectrum.Div(&reference);
    CCurve impulse = spectrum.IFFT();
    impulse.ToRect();
    return impulse;
}

}  // namespace

std::optional<double> extract(std::vector<double> samples, target_capabilities::chirp_info const& chirp,
                              CCurve& reference, speaker const* first, speaker const* second) {
    const auto n = samples.size();
    const auto length = static_cast<long long>(chirp.length);
    const double rate = static_cast<double>(chirp.sample_rate);
    // Also keeps the mean below from dividing by zero.
    if (n == 0 || length <= 0) {
        return std::nullopt;
    }
    // A constant offset would reach the filters as a step at the first sample.
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
    for (double& s : samples) s -= mean;

    // Both sweeps are searched for, and filtered, in the band both speakers play.
    const bool low_band = first->isSub() || second->isSub();
    const double low = low_band ? 5.0 : 300.0;
    const double high = low_band ? 1000.0 : 3000.0;
    // Running the filter twice doubles its slope. The state is new for every section and pass, so
    // nothing carries over from the end of the take to its start. Both sweeps go through the same
    // filters, so the delay these add cancels in the final difference.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& section : MakeSpeakerHighpass_2ndOrder(low, rate)) {
            DirectFormIIState state;
            section.ApplyResponseTo(samples.data(), n, state);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        DirectFormIIState state;
        MakeLowPass_2ndOrder(high, rate).ApplyResponseTo(samples.data(), n, state);
    }

    const auto found = CDSPEngine::FindConsecutiveWindowedLogChirps(samples.data(), n, chirp.length, chirp.f_start,
                                                                    chirp.f_stop, low, high);
    if (!found) {
        return std::nullopt;
    }
    const CCurve take(n, static_cast<std::uint32_t>(chirp.sample_rate), samples.data());
    // The pair's midpoint lies one sweep length after the first window's start.
    const double t0 = static_cast<double>(found->first + found->second) / rate * 0.5 -
                      static_cast<double>(length) / rate;
    const auto i0 = static_cast<long long>(take.index().GetClosestIndex(t0));
    // A pair so late (or so early) that a window would leave the take gives no delay.
    if (i0 + 2 * length > static_cast<long long>(n)) {
        QOR_LOG_ERROR(LOG_MEASUREMENT, "the sweep pair at {} does not leave room for two windows of {} in {}", i0,
                      length, n);
        return std::nullopt;
    }
    const CCurve h1 = impulse_of(take, i0, length, reference);
    // Starts exactly one sweep length after the first window, so spacing beyond that length shows
    // up as a later onset in the second response.
    const CCurve h2 = impulse_of(take, i0 + length, length, reference);
    const auto span_of = [](CCurve const& h, speaker const* s) {
        // Subwoofers get a wider search span: for 48000 samples, 4800 instead of 3000.
        return h.size() / (s->isSub() ? 10 : 16);
    };
    const long long d1 = peak_position(h1, span_of(h1, first));
    const long long d2 = peak_position(h2, span_of(h2, second));
    // Positive when the second speaker arrives later: 240 samples at 48000 Hz are 5 ms.
    const double delay = static_cast<double>(d2 - d1) * 1000.0 / rate;
    QOR_LOG_INFO(LOG_MEASUREMENT, "{} leads {} by {:0.2f} ms", first->name(), second->name(), delay);
    return delay;
}

}  // namespace qor::relative_delay
