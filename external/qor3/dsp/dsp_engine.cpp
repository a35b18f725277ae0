// The DSP engine's rotations, sweep search, phase unwrapping and mean removal.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"
#include "logging/local_logger.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_CURVE("CURVE");
}

namespace qor {

namespace {

enum class keep { strongest, quietest };

// Slides a circular window of w samples over buf, starting with the last w samples (recorded as
// position 0), and returns the index of the last sample of the best window found.
std::size_t best_window_end(const double* buf, std::size_t n, std::size_t w, keep which) {
    const double mean = std::accumulate(buf, buf + n, 0.0) / static_cast<double>(n);
    auto e = [&](std::size_t i) {
        const double d = buf[i] - mean;
        return d * d;
    };
    double energy = 0.0;
    for (std::size_t i = n - w; i < n; ++i) energy += e(i);
    double best = energy;
    std::size_t end = 0;
    for (std::size_t j = 0; j < n; ++j) {
        energy += e(j) - e(j < w ? j + n - w : j - w);
        const bool better = which == keep::strongest ? energy > best : energy < best;
        if (better) {
            best = energy;
            end = j;
        }
    }
    return end;
}

void rotate_left(double* buf, std::size_t n, std::size_t r) {
    if (r % n != 0) std::rotate(buf, buf + (r % n), buf + n);
}

}  // namespace

std::size_t CDSPEngine::RotateRoomImpulseResponse(double* buf, std::size_t n, std::size_t w) {
    if (!buf || w >= n) return 0;
    const std::size_t d = best_window_end(buf, n, w, keep::strongest);
    const std::size_t r = d >= w ? d - w : d + n - w;
    rotate_left(buf, n, r);
    return r;
}

std::size_t CDSPEngine::RotateRoomChirpResponse(double* buf, std::size_t n, std::size_t w) {
    if (!buf || w >= n) return 0;
    const std::size_t c = best_window_end(buf, n, w, keep::quietest);
    const std::size_t half = w / 2;
    const std::size_t r = c >= half ? c - half : c + n - half;
    rotate_left(buf, n, r);
    return r;
}

std::optional<std::pair<std::size_t, std::size_t>> CDSPEngine::FindConsecutiveWindowedLogChirps(
    const double* sig, std::size_t n, std::size_t chirp_len, double f_start, double f_end,
    double f_lo, double f_hi) {
    if (!sig || n == 0) return std::nullopt;
    std::vector<double> e(n);
    for (std::size_t i = 0; i < n; ++i) e[i] = sig[i] * sig[i];

    const double span = (std::log(f_hi / f_start) - std::log(f_lo / f_start)) / std::log(f_end / f_start);
    const auto o = static_cast<std::size_t>(static_cast<double>(chirp_len) * span);
    const auto t = static_cast<std::size_t>(static_cast<double>(o / 2) / std::sqrt(2.0));

    std::vector<double> S(n);
    double s = 0.0;
    for (std::size_t i = 0; i < t && i < n; ++i) s += e[i];
    S[0] = s;
    for (std::size_t i = 1; i < n; ++i) {
        if (i > t) s -= e[i - t];
        if (i + t < n) s += e[i + t];
        S[i] = s;
    }

    auto first_max = [&](std::size_t from, std::size_t to) {
        std::size_t best = from;
        for (std::size_t i = from + 1; i < to; ++i)
            if (S[i] > S[best]) best = i;
        return best;
    };
    const std::size_t B = first_max(0, n);
    const auto D = static_cast<std::size_t>(static_cast<double>(2 * (o / 2)) * std::sqrt(2.0));

    std::optional<std::size_t> second;
    if (B > D) second = first_max(0, B - D);
    if (B + D < n) {
        const std::size_t right = first_max(B + D, n);
        if (!second || S[right] > S[*second]) second = right;
    }
    if (!second) {
        QOR_LOG_ERROR(LOG_CURVE, "failed to find the second max energy point");
        second = 0;
    }

    const std::size_t first = std::min(B, *second);
    const std::size_t last = std::max(B, *second);
    if (last - first > 2 * chirp_len) {
        QOR_LOG_ERROR(LOG_CURVE, "distance exceeds 2 chirps");
        return std::nullopt;
    }
    const std::size_t K = (first + last) / 2;
    if (K < chirp_len || K + chirp_len > n) {
        QOR_LOG_ERROR(LOG_CURVE, "chirps are out of bounds of signal: {} {} {}", K, chirp_len, n);
        return std::nullopt;
    }
    return std::make_pair(first, last);
}

void CDSPEngine::UnwrapPhase(std::size_t n, double* phase) {
    if (!phase || n < 2) return;
    const double jump = phase[1] - phase[0];
    double c = jump > PI ? TWO_PI : (jump < -PI ? -TWO_PI : 0.0);
    double prev = phase[0];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double cur = phase[i] - c;
        const double predicted = 2.0 * cur - prev;
        const double next = phase[i + 1] - c;
        if (predicted - next > PI) c -= TWO_PI;
        else if (next - predicted > PI) c += TWO_PI;
        phase[i] = cur;
        prev = cur;
    }
    phase[n - 1] -= c;
}

void CDSPEngine::RemoveDC(int n, double* x) {
    if (n <= 0 || !x) return;
    const double mean = std::accumulate(x, x + n, 0.0) / n;
    for (int i = 0; i < n; ++i) x[i] -= mean;
}

double CDSPEngine::BranchPh(double ref, double phase) {
    const double d = phase - ref;
    // Within half a turn already (most calls); a phase or reference that is not finite has no
    // nearest turn and stays where it is.
    if (!(std::fabs(d) > PI) || !std::isfinite(d)) return phase;
    // All the turns in one step: a phase far from its reference (a huge or overflowing value from
    // a damaged file) would otherwise take a step per turn.
    return phase - TWO_PI * std::round(d / TWO_PI);
}

}  // namespace qor
