/*
 * Computes the sum of two speakers in two ways: as samples, by turning the spectrum of a recorded
 * period, and analytically, from the filter responses. Both turn the adjusted speaker by the same
 * -(inherent_lag + phase) degrees, so the phase that best_phase finds on the analytic side is the
 * one to expect from the samples. The constructor gives both rooms the same sweep, level and
 * preroll, which lets their recordings be added sample by sample.
 */
#include "support/rooms/phase_room.h"

#include <cmath>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"

namespace qor::test {

namespace {
// The delay enters as a phase that grows with frequency: 48 samples at 48000 Hz turn 250 Hz by a
// quarter turn, -90 degrees.
std::complex<double> path(const virtual_room& room, double f) {
    std::complex<double> h = std::pow(10.0, room.gain_db / 20.0);
    for (const auto& s : room.filters) h *= qor::response_at(s, f, static_cast<double>(room.sample_rate));
    return h * std::polar(1.0, -qor::TWO_PI * f * static_cast<double>(room.delay) / static_cast<double>(room.sample_rate));
}
}  // namespace

// Dividing by a0 makes the leading denominator coefficient 1, which the biquad leaves implicit.
// The high pass at the same f has the same a1 and a2, so the two differ only in their zeros.
qor::biquad low_pass(double f, double fs) {
    const double w0 = qor::TWO_PI * f / fs;
    const double alpha = std::sin(w0) / std::sqrt(2.0);
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    return qor::biquad{(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

qor::biquad high_pass(double f, double fs) {
    const double w0 = qor::TWO_PI * f / fs;
    const double alpha = std::sin(w0) / std::sqrt(2.0);
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    return qor::biquad{(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

phase_room::phase_room(target_capabilities::chirp_info chirp, double crossover) {
    for (virtual_room* room : {&mains, &adjusted}) {
        room->chirp_len = static_cast<long long>(chirp.length);
        room->sample_rate = static_cast<long long>(chirp.sample_rate);
        room->f1 = chirp.f_start;
        room->f2 = chirp.f_stop;
        room->gain_db = -12.0;
        // The sweep before the recorded one leaves its ringing at the start of the window, as it
        // would in a loop.
        room->preroll_periods = 1;
    }
    const auto fs = static_cast<double>(chirp.sample_rate);
    mains.filters = {high_pass(crossover, fs)};
    adjusted.filters = {low_pass(crossover, fs)};
}

std::vector<double> phase_room::period(double phase) const {
    std::vector<double> sum = mains.record(1);
    std::vector<double> re = adjusted.record(1);
    const int n = static_cast<int>(re.size());
    std::vector<double> im(re.size(), 0.0);
    // The extra lag turns every frequency by the same angle: rotate the spectrum of the
    // periodic recording (negative frequencies the other way, so that it stays real).
    qor::CDSPEngine::csfftlt(1, n, re.data(), im.data());
    const std::complex<double> turn = std::polar(1.0, -(inherent_lag + phase) * qor::PI / 180.0);
    // Bins k and n - k are written together as conjugates, so the upper half is never read, only
    // replaced.
    for (int k = 1; k < n / 2; ++k) {
        const std::complex<double> v = std::complex<double>(re[k], im[k]) * turn;
        re[k] = v.real();
        im[k] = v.imag();
        re[n - k] = v.real();
        im[n - k] = -v.imag();
    }
    // Bin 0 and bin n / 2 have no partner and must stay real, so they keep just the cosine of the
    // turn; at 90 degrees they all but vanish.
    re[0] *= turn.real();
    re[n / 2] *= turn.real();
    im[0] = im[n / 2] = 0.0;
    qor::CDSPEngine::csfftlt(-1, n, re.data(), im.data());
    for (std::size_t i = 0; i < sum.size() && i < re.size(); ++i) sum[i] += re[i];
    return sum;
}

std::complex<double> phase_room::response(double f, double phase) const {
    return path(mains, f) + path(adjusted, f) * std::polar(1.0, -(inherent_lag + phase) * qor::PI / 180.0);
}

double phase_room::rating(double phase, double f) const {
    double power = 0.0;
    double lowest = 1e300;
    int count = 0;
    for (int i = 0; i <= 200; ++i) {
        // i = 0 gives f / 2, i = 100 gives f and i = 200 gives 2f, so 80 Hz is rated from 40 to
        // 160 Hz.
        const double magnitude = std::abs(response(f / 2.0 * std::pow(2.0, i / 100.0), phase));
        power += magnitude * magnitude;
        // The floor of 1e-40 keeps a complete cancellation at a finite -800 dB.
        lowest = std::min(lowest, 20.0 * std::log10(std::max(magnitude, 1e-40)));
        ++count;
    }
    const double rms_db = 10.0 * std::log10(power / count);
    // A narrow notch hardly moves the RMS level, but the lowest point pulls the rating down with
    // it.
    return (rms_db + lowest) / 2.0;
}

double phase_room::best_phase(double f) const {
    double best = 0.0;
    double best_rating = -1e300;
    for (int i = 0; i <= 1800; ++i) {
        const double p = i / 10.0;
        const double r = rating(p, f);
        // The strict comparison keeps the smallest phase when ratings tie.
        if (r > best_rating) {
            best_rating = r;
            best = p;
        }
    }
    return best;
}

}  // namespace qor::test
