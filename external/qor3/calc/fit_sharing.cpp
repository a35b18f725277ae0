#include "calc/fit_sharing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <mutex>
#include <optional>
#include <utility>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/section_math.h"
#include "dsp/curve.h"
#include "dsp/dsp_constants.h"

namespace qor::calculations {

namespace {
// A team smaller than this costs a fit more in hand-overs than its share of the work saves.
constexpr std::size_t MIN_HELPERS_PER_FIT = 1;
// More threads on one fit than this gain too little: the fit's serial steps set its pace.
constexpr std::size_t MAX_HELPERS_PER_FIT = 5;
// With fewer CPUs than this a helper only takes turns with the fit it helps, or with the
// interface and the audio threads.
constexpr unsigned MIN_CPUS_TO_SHARE = 3;
// A shared fit must be this much faster than the fit alone: below that the helpers' CPU time
// buys nothing a user would notice, and the machine's load may turn it into a loss.
constexpr double PAYS = 0.9;
// Rounds of the measurement, each timing every count once, so that a change in the machine's
// load falls on all counts alike; each count's median is kept.
constexpr int ROUNDS = 3;

constexpr double FS = 48000.0;
// The fit timed is the start of a smaller one than a speaker's (8 sections, its growth and its
// first refinement cycle: some 15 ms alone, where a whole fit of 15 sections takes about 0.4 s):
// a whole fit per count would cost the user seconds. Its passes are about half a 15-section
// fit's, which a team gains less on, so the answer errs towards the fit alone.
constexpr std::size_t SECTIONS = 8;
constexpr std::size_t PROBE_ITERATIONS = 1;

struct room_peak {
    double f0, gain_db, q;
};
// Peaks and dips across the band, as a speaker in a room shows them.
constexpr room_peak ROOM[] = {
    {45.0, -9.0, 5.0},   {72.0, 4.5, 4.0},    {130.0, -7.0, 6.0}, {260.0, 3.0, 3.0},   {540.0, -3.0, 4.0},
    {900.0, -4.0, 2.0},  {2500.0, 3.5, 2.5},  {6000.0, -3.0, 1.5}, {11000.0, 2.0, 2.0},
};

std::complex<double> peak_response(const room_peak& p, double f) {
    const double a = std::pow(10.0, p.gain_db / 20.0);
    const double w0 = TWO_PI * p.f0 / FS;
    const auto z = optimizer_detail::matched_pair(w0, a >= 1.0 ? p.q : p.q / a);
    const auto d = optimizer_detail::matched_pair(w0, a >= 1.0 ? p.q * a : p.q);
    const std::complex<double> z1 = std::polar(1.0, -TWO_PI * f / FS);
    const std::complex<double> z2 = z1 * z1;
    return (1.0 + z.c1 * z1 + z.c2 * z2) / (1.0 + d.c1 * z1 + d.c2 * z2);
}

// The measured response of that room: 50 points per octave from 5 Hz to 24 kHz, rolled off below
// 25 Hz and above 18 kHz; the target is flat.
struct probe_room {
    CCurve measured;
    CCurve target;
};
probe_room make_probe_room() {
    std::vector<double> x, mag, flat;
    for (double f = 5.0; f <= 24000.0; f *= std::pow(2.0, 1.0 / 50.0)) x.push_back(f);
    for (double f : x) {
        double needed = 1.0;
        for (const room_peak& p : ROOM) needed *= std::abs(peak_response(p, f));
        const double hp = 1.0 / std::sqrt(1.0 + std::pow(25.0 / f, 4.0));
        const double lp = 1.0 / std::sqrt(1.0 + std::pow(f / 18000.0, 4.0));
        mag.push_back(hp * lp / needed);
    }
    flat.assign(x.size(), 1.0);
    return {CCurve(x.size(), CINDX_FREQUENCY, CVECT_POLAR, mag.data(), nullptr, x.data()),
            CCurve(x.size(), CINDX_FREQUENCY, CVECT_POLAR, flat.data(), nullptr, x.data())};
}

double time_real_fit(std::size_t helpers) {
    static const probe_room room = make_probe_room();
    // A fresh optimiser and team per fit, as every fit of a calculation has.
    COptimizer fit(FS);
    fit.set_helpers(helpers);
    fit.SetNumBiquads(SECTIONS);
    fit.set_iteration_cap(PROBE_ITERATIONS);
    fit.SetTarget(room.target);
    CCurve measured = room.measured;
    const auto t0 = std::chrono::steady_clock::now();
    fit.Optimize(measured, 40.0, 16000.0, {});
    fit.OrderBiquads();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct measurement {
    std::mutex mutex;
    fit_timer timer;
    std::optional<std::size_t> helpers;
};
measurement& shared() {
    static measurement m;
    return m;
}

// The counts timed: none, the side thread alone, the smallest team and the largest allowed.
std::vector<std::size_t> counts_up_to(std::size_t most) {
    std::vector<std::size_t> counts;
    for (std::size_t h : {std::size_t{0}, std::size_t{1}, std::size_t{2}, most}) {
        if (h <= most && (counts.empty() || counts.back() < h)) counts.push_back(h);
    }
    return counts;
}

std::size_t measure(const fit_timer& timer, std::size_t most) {
    const std::vector<std::size_t> counts = counts_up_to(most);
    std::vector<std::vector<double>> runs(counts.size());
    for (int round = 0; round < ROUNDS; ++round) {
        for (std::size_t k = 0; k < counts.size(); ++k) runs[k].push_back(timer(counts[k]));
    }
    // Counts not timed take the next smaller one's time, so only a timed count can be chosen.
    std::vector<double> medians(most + 1, 0.0);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        std::vector<double>& r = runs[k];
        std::nth_element(r.begin(), r.begin() + ROUNDS / 2, r.end());
        const std::size_t next = k + 1 < counts.size() ? counts[k + 1] : most + 1;
        for (std::size_t h = counts[k]; h < next; ++h) medians[h] = r[ROUNDS / 2];
    }
    return helpers_that_pay(medians);
}
}  // namespace

std::size_t helpers_per_fit(std::size_t fits, std::size_t pool_workers, unsigned cpus) {
    if (cpus < MIN_CPUS_TO_SHARE) return 0;
    const std::size_t cores = std::min<std::size_t>(cpus, pool_workers);
    if (fits == 0 || fits >= cores) return 0;
    const std::size_t helpers = std::min(MAX_HELPERS_PER_FIT, (cores - fits) / fits);
    return helpers < MIN_HELPERS_PER_FIT ? 0 : helpers;
}

std::size_t helpers_that_pay(const std::vector<double>& seconds) {
    if (seconds.empty()) return 0;
    std::size_t best = 0;
    for (std::size_t h = 1; h < seconds.size(); ++h) {
        if (seconds[h] < seconds[best]) best = h;
    }
    return seconds[best] <= PAYS * seconds[0] ? best : 0;
}

std::size_t lone_fit_helpers(std::size_t most) {
    if (most == 0) return 0;
    measurement& m = shared();
    std::lock_guard lock(m.mutex);
    if (!m.helpers) m.helpers = measure(m.timer ? m.timer : fit_timer(time_real_fit), most);
    return std::min(*m.helpers, most);
}

void set_fit_timer(fit_timer timer) {
    measurement& m = shared();
    std::lock_guard lock(m.mutex);
    m.timer = std::move(timer);
    m.helpers.reset();
}

std::size_t helpers_for_fits(std::size_t fits, std::size_t pool_workers, unsigned cpus) {
    const std::size_t most = helpers_per_fit(fits, pool_workers, cpus);
    if (most == 0) return 0;
    return std::min(most, lone_fit_helpers(helpers_per_fit(1, pool_workers, cpus)));
}

}  // namespace qor::calculations
