#include "dsp/chirp_processor.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>

#include "dsp/curve_writer.h"
#include "dsp/dsp_engine.h"
#include "dsp/instruction_clones.h"
#include "dsp/time_domain_biquad.h"
#include "foundation/usable_cpus.h"
#include "logging/local_logger.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_CHIRP("CHIRP");
}

namespace qor {

namespace {

void subtract_mean(double* x, long long n) {
    if (n <= 0) return;
    CDSPEngine::RemoveDC(static_cast<int>(n), x);
}

// Rotates an impulse response so that its strongest eighth starts at index 1, keeping the
// (rounding-level) imaginary parts aligned with the real ones.
void rotate_impulse(double* h_re, double* h_im, std::size_t n) {
    const std::size_t r = CDSPEngine::RotateRoomImpulseResponse(h_re, n, n / 8);
    if (n != 0 && r % n != 0) std::rotate(h_im, h_im + r % n, h_im + n);
}

// Working arrays of a sweep period's size that stay with the thread: fresh ones per recording
// land on pages the allocator has just given back, and faulting them in again costs more than
// the transforms.
std::vector<double>& period_buffer(int which, std::size_t n) {
    thread_local std::vector<double> buffers[3];
    std::vector<double>& b = buffers[which];
    b.resize(n);
    return b;
}

// out[L] = sum over k < len of ref[k] * other[L + k], for L < lags. Eight lags advance together
// along the reference, each adding its products in the order of k, so each sum is what a loop of
// its own gives, whatever the instruction set.
QOR_SIMD_CLONES void correlate(const double* __restrict ref, const double* __restrict other, long long len,
                               long long lags, double* __restrict out) {
    constexpr long long WIDTH = 8;
    long long L = 0;
    for (; L + WIDTH <= lags; L += WIDTH) {
        double c[WIDTH] = {};
        const double* o = other + L;
        for (long long k = 0; k < len; ++k) {
            const double r = ref[k];
            for (long long q = 0; q < WIDTH; ++q) c[q] += r * o[k + q];
        }
        for (long long q = 0; q < WIDTH; ++q) out[L + q] = c[q];
    }
    for (; L < lags; ++L) {
        double c = 0.0;
        for (long long k = 0; k < len; ++k) c += ref[k] * other[L + k];
        out[L] = c;
    }
}

// The spectrum of the sweep, in polar form, made once per sweep setting: every processed
// recording of a measurement divides by the same one.
std::shared_ptr<const CCurve> reference_spectrum(long long n, long long fs, double f1, double f2) {
    struct entry {
        long long n, fs;
        double f1, f2;
        std::shared_ptr<const CCurve> spectrum;
    };
    static std::mutex lock;
    static std::vector<entry> made;
    {
        std::lock_guard guard(lock);
        for (const entry& e : made)
            if (e.n == n && e.fs == fs && e.f1 == f1 && e.f2 == f2) return e.spectrum;
    }
    auto spectrum = std::make_shared<CCurve>(CChirpProc::MakeChirp(n, fs, f1, f2).FFT());
    spectrum->ToPolar();
    std::lock_guard guard(lock);
    // A few settings at most are ever used (speakers and subwoofers); the oldest goes first.
    if (made.size() >= 4) made.erase(made.begin());
    made.push_back({n, fs, f1, f2, spectrum});
    return spectrum;
}

}  // namespace

CChirpProc::CChirpProc(std::pair<double, double> f, std::vector<double>&& samples, long long chirp_len,
                       long long total_len, long long sample_rate, bool is_sub, bool check, bool reduce)
    : f1_(f.first),
      f2_(f.second),
      samples_(std::move(samples)),
      chirp_len_(chirp_len),
      total_len_(total_len),
      sample_rate_(sample_rate),
      is_sub_(is_sub),
      check_(check),
      reduce_(reduce) {}

CCurve CChirpProc::MakeChirp(long long n, long long fs, double f1, double f2) {
    const double rate = static_cast<double>(fs);
    const double k = std::log(f2 / f1) * rate / static_cast<double>(n);
    std::vector<double> s(static_cast<std::size_t>(std::max(0LL, n)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(TWO_PI * (f1 / k) * (std::exp(k * static_cast<double>(i) / rate) - 1.0));
    return CCurve(s.size(), static_cast<std::uint32_t>(fs), s.data());
}

// The impulse response of one period: its spectrum over the sweep's, back in time, as a curve's
// transform, division and inverse transform give it, value for value (with the rounding-level
// imaginary parts the complex inverse leaves), but in arrays that stay with the thread.
void CChirpProc::deconvolve(long long start, double* h_re, double* h_im) const {
    const auto n = static_cast<std::size_t>(chirp_len_);
    const std::size_t P = n / 2 + 1;
    const CCurve& ref = *reference_;
    if (ref.size() != P) throw std::runtime_error(CHIRP_ERR_IMPULSE_LENGTH);
    const double* x = samples_.data() + start;
    std::copy(x, x + n, h_re);
    std::fill(h_im, h_im + n, 0.0);
    CDSPEngine::csfftlt(1, static_cast<int>(n), h_re, h_im);

    // The period's spectrum, polar, over the sweep's.
    const double scale = 2.0 / static_cast<double>(n);
    thread_local std::vector<double> mag, ph;
    mag.resize(P);
    ph.resize(P);
    for (std::size_t k = 0; k < P; ++k) {
        const double r = h_re[k] * scale, i = h_im[k] * scale;
        const double m = std::hypot(r, i);
        mag[k] = m;
        ph[k] = m == 0.0 ? 0.0 : std::atan2(i, r);
    }
    // A 0 Hz bin far below its neighbour is taken as no signal at all.
    if (P >= 2 && mag[0] <= mag[1] / 1000.0) {
        mag[0] = 0.0;
        ph[0] = 0.0;
    }
    const double* ref_mag = ref.a().data();
    const double* ref_ph = ref.b().data();
    for (std::size_t k = 0; k < P; ++k) {
        const double mo = ref_mag[k];
        if (mo >= MAG_FLOOR) {
            mag[k] /= mo;
            ph[k] -= ref_ph[k];
        } else if (mag[k] >= MAG_FLOOR) {
            mag[k] = 1e40;
            ph[k] -= ref_ph[k];
        } else {
            mag[k] = 0.0;
            ph[k] = 0.0;
        }
    }

    // Back to rectangular, mirrored into the whole period, transformed back.
    // Magnitude and phase read once, so that the compiler makes one call of sine and cosine.
    for (std::size_t k = 0; k < P; ++k) {
        const double m = mag[k], p = ph[k];
        h_re[k] = m * std::cos(p);
        h_im[k] = m * std::sin(p);
    }
    for (std::size_t k = P; k < n; ++k) {
        h_re[k] = h_re[n - k];
        h_im[k] = -h_im[n - k];
    }
    CDSPEngine::csfftlt(-1, static_cast<int>(n), h_re, h_im);
    const double back = static_cast<double>(n) / 2.0;
    for (std::size_t j = 0; j < n; ++j) {
        h_re[j] *= back;
        h_im[j] *= back;
    }
}

CCurve CChirpProc::impulse_curve(const double* h_re, const double* h_im, std::size_t len) const {
    const auto n = static_cast<std::size_t>(chirp_len_);
    // A period's samples are 1/rate apart; its spectrum's bins 1/(dt n); and the inverse
    // transform's samples 1/(spacing n), which is what the curve of a transform there and back
    // carries.
    const double rate = static_cast<double>(sample_rate_);
    const double dt = 1.0 / rate - 0.0;
    const double spacing = 1.0 / (dt * static_cast<double>(n)) - 0.0;
    std::vector<double> t(len);
    for (std::size_t j = 0; j < len; ++j) t[j] = static_cast<double>(j) / (spacing * static_cast<double>(n));
    return CCurve(CIndexVector(CINDX_TIME, std::move(t)),
                  CComplexVector(CVECT_RECT, std::vector<double>(h_re, h_re + len), std::vector<double>(h_im, h_im + len)));
}

double CChirpProc::snr_of(const double* h, std::size_t n) const {
    const std::size_t q = n / 4;
    if (!is_sub_) {
        double sig = 0.0, noise = 0.0;
        for (std::size_t i = 0; i < q; ++i) sig += h[i] * h[i];
        for (std::size_t i = q; i < n; ++i) noise += h[i] * h[i];
        return 10.0 * std::log10((sig / static_cast<double>(q)) / (noise / static_cast<double>(n - q)));
    }
    const auto fs = static_cast<std::uint32_t>(sample_rate_);
    const double S = CCurve(q, fs, h).FFT().CalcSensitivity(25, 350);
    const double N = CCurve(n / 2, fs, h + n / 2).FFT().CalcSensitivity(25, 350);
    double ratio = S / N;
    if (ratio <= 0.0) ratio = 1e-40;
    return std::log(ratio) * RMS_TO_DB_FAC;
}

void CChirpProc::check_snr(double snr) const {
    // Digital silence gives 0/0: a ratio that is not a number is no proper response either.
    if (std::isnan(snr) || snr < CHIRP_MIN_SNR_DB) {
        QOR_LOG_ERROR(LOG_CHIRP, "signal-to-noise ratio too low: {} dB", snr);
        throw std::runtime_error(is_sub_ ? CHIRP_ERR_NO_RESPONSE_SUB : CHIRP_ERR_NO_RESPONSE);
    }
}

void CChirpProc::fail_noise() const {
    throw std::runtime_error(is_sub_ ? CHIRP_ERR_NOISE_SUB : CHIRP_ERR_NOISE);
}

void CChirpProc::check_agreement(CCurve& s1, CCurve& s2) const {
    s1.ToDbPolar();
    s2.ToDbPolar();
    if (s1.size() != s2.size()) fail_noise();
    const double lo = is_sub_ ? 20.0 : 160.0;
    const double hi = is_sub_ ? 200.0 : 20000.0;
    const std::size_t i_lo = s1.index().GetClosestIndex(lo);
    const std::size_t i_hi = s1.index().GetClosestIndex(hi);
    if (i_lo > i_hi || i_hi >= s1.size()) throw std::runtime_error(CHIRP_ERR_UNEXPECTED_INDEX);
    double top = s1.a()[i_lo];
    for (std::size_t i = i_lo; i < i_hi; ++i) top = std::max(top, s1.a()[i]);
    for (std::size_t i = 0; i < s1.size(); ++i) {
        const double f = s1.x()[i];
        if (f < lo || f > hi) continue;
        if (s2.x()[i] != f) fail_noise();
        const double l1 = s1.a()[i];
        const double l2 = s2.a()[i];
        if (l1 < top - 20.0 && l2 < top - 20.0) continue;
        if (std::fabs(l1 - l2) > 3.0) {
            QOR_LOG_ERROR(LOG_CHIRP, "sweeps disagree at {} Hz: {} dB and {} dB", f, l1, l2);
            fail_noise();
        }
    }
}

CCurve CChirpProc::ProcessResults() {
    if (chirp_len_ != CHIRP_PERIOD_SAMPLES || total_len_ < 3 * chirp_len_ ||
        sample_rate_ != CHIRP_SAMPLE_RATE ||
        total_len_ > static_cast<long long>(samples_.size()))
        throw std::runtime_error(CHIRP_ERR_INVALID_ARGUMENT);
    const long long n = chirp_len_;
    const long long fs = sample_rate_;
    const long long K = total_len_ / n;

    subtract_mean(samples_.data(), total_len_);
    if (fs / 2 > 2.0 * f2_) {
        // A sweep that ends low (a subwoofer's) leaves everything above it as noise.
        for (const Biquad& s : MakeSubwooferLowPass_2ndOrderSquared(f2_, static_cast<double>(fs))) {
            DirectFormIIState state;
            s.ApplyResponseTo(samples_.data(), static_cast<std::size_t>(total_len_), state);
        }
    }

    std::vector<double>& first = period_buffer(0, static_cast<std::size_t>(n));
    std::copy(samples_.begin(), samples_.begin() + n, first.begin());
    offset_ = static_cast<long long>(CDSPEngine::RotateRoomChirpResponse(
        first.data(), first.size(), static_cast<std::size_t>(static_cast<double>(fs) * 0.005)));
    if (offset_ >= n) throw std::runtime_error(CHIRP_ERR_OFFSET_PERIOD);
    if (offset_ + 2 * n >= total_len_) throw std::runtime_error(CHIRP_ERR_OFFSET_END);

    reference_ = reference_spectrum(n, fs, f1_, f2_);

    CCurve result = K < 4 ? two_period_path() : several_period_path(K);
    result.SetText("Res");
    return result;
}

// Touches only its own period's samples and its own thread's working arrays, so that the two
// periods can be worked out at once.
CChirpProc::period_response CChirpProc::respond(long long start, const char* text) {
    const long long n = chirp_len_;
    subtract_mean(samples_.data() + start, n);
    const auto len = static_cast<std::size_t>(n);
    double* h = period_buffer(1, len).data();
    double* h_im = period_buffer(2, len).data();
    deconvolve(start, h, h_im);
    rotate_impulse(h, h_im, len);

    period_response r;
    r.snr = snr_of(h, len);
    const std::size_t kept = reduce_ ? len / 4 : len;
    r.spectrum = impulse_curve(h, h_im, kept).FFT();
    r.spectrum.SetText(text);
    if (check_) {
        r.smoothed = r.spectrum;
        r.smoothed.SmoothInPlace(6, 25, 5, 24000);
    }
    return r;
}

CCurve CChirpProc::two_period_path() {
    const long long n = chirp_len_;
    // The periods are independent, and each takes about half of the processing: the second goes
    // to a thread of its own (or, where none can be started, runs here after the first).
    auto later = std::async(std::launch::async | std::launch::deferred,
                            [this, n] { return respond(offset_ + n, "Pre avg2"); });
    period_response p1 = respond(offset_, "Pre avg1");
    period_response p2 = later.get();

    if (check_) {
        check_snr(p1.snr);
        check_snr(p2.snr);
    }
    last_snr_ = std::max(p1.snr, p2.snr);
    if (reduce_) chirp_len_ = n / 4;

    CCurve result = p1.spectrum;
    result.Square();
    result.AddSq(&p2.spectrum);
    result.Mult(0.5, 0);
    result.Sqrt();

    if (check_) check_agreement(p1.smoothed, p2.smoothed);
    return result;
}

CCurve CChirpProc::several_period_path(long long periods) {
    const long long n = chirp_len_;
    const long long K = periods;
    double* x = samples_.data();

    // The loudest 4096-sample group of the first period (after its first) is the reference
    // window the other periods are aligned against.
    const long long blocks = n / 64;
    std::vector<double> E(static_cast<std::size_t>(blocks), 0.0);
    for (long long b = 0; b < blocks; ++b) {
        const double* p = x + offset_ + 64 * b;
        double e = 0.0;
        for (int i = 0; i < 64; ++i) e += p[i] * p[i];
        E[static_cast<std::size_t>(b)] = e;
    }
    long long j = 1;
    double best = 0.0;
    for (long long g = 1; g < n / 4096; ++g) {
        double G = 0.0;
        for (long long b = 64 * g; b < 64 * g + 64; ++b) G += E[static_cast<std::size_t>(b)];
        if (G > best) {
            best = G;
            j = g;
        }
    }
    const long long o = 64 * j;

    constexpr long long CORR_LEN = 32768;
    constexpr long long MAX_LAG = 256;
    std::vector<long long> lag(static_cast<std::size_t>(K - 1), 0);
    const double* ref = x + offset_ + o;
    // Periods first..last-1 against the reference window; nothing here is shared but what is read.
    auto search_lags = [&lag, ref, x, o, n, this](long long first, long long last) {
        std::vector<double> correlation(static_cast<std::size_t>(2 * MAX_LAG));
        for (long long i = first; i < last; ++i) {
            correlate(ref, x + offset_ + o + i * n - MAX_LAG, CORR_LEN, 2 * MAX_LAG, correlation.data());
            long long best_lag = -MAX_LAG;
            double best_c = 0.0;
            for (long long L = -MAX_LAG; L < MAX_LAG; ++L) {
                const double c = correlation[static_cast<std::size_t>(L + MAX_LAG)];
                if (c > best_c) {
                    best_c = c;
                    best_lag = L;
                }
            }
            lag[static_cast<std::size_t>(i)] = best_lag;
        }
    };
    // Each period's search is independent and long: they are shared out over the CPUs the
    // process may use, a run of consecutive periods each, the first run here.
    {
        const long long searches = K - 2;  // at least 2: this path is for 4 periods and more
        const long long cores = static_cast<long long>(usable_cpus());
        const long long runs = std::min(cores, searches);
        std::vector<std::future<void>> others;
        others.reserve(static_cast<std::size_t>(runs));
        auto bound = [&](long long r) { return 1 + searches * r / runs; };
        for (long long r = 1; r < runs; ++r)
            others.push_back(std::async(std::launch::async | std::launch::deferred, search_lags, bound(r), bound(r + 1)));
        search_lags(bound(0), bound(1));
        for (std::future<void>& f : others) f.get();
    }

    if (check_ && K > 2) {
        double mean = 0.0;
        for (long long i = 1; i <= K - 2; ++i)
            mean += static_cast<double>(lag[static_cast<std::size_t>(i)] - lag[static_cast<std::size_t>(i - 1)]);
        mean /= static_cast<double>(K - 2);
        for (long long i = 1; i <= K - 2; ++i) {
            const auto d = static_cast<double>(lag[static_cast<std::size_t>(i)] - lag[static_cast<std::size_t>(i - 1)]);
            if (std::fabs(d) > 10.0 && std::fabs(d - mean) > 5.0) {
                QOR_LOG_ERROR(LOG_CHIRP, "sweep period {} moved by {} samples", i, d);
                throw std::runtime_error(CHIRP_ERR_OFFSETS_DEVIATE);
            }
        }
    }
    // A late last window would read past the recording.
    for (long long p = 0; p <= K - 2; ++p)
        if (offset_ + p * n + lag[static_cast<std::size_t>(p)] + n > total_len_)
            throw std::runtime_error(CHIRP_ERR_OFFSET_END);

    for (long long p = 0; p <= K - 2; ++p) subtract_mean(x + offset_ + p * n + lag[static_cast<std::size_t>(p)], n);
    double* avg = x + offset_;
    for (long long p = 1; p <= K - 2; ++p) {
        const double* src = x + offset_ + p * n + lag[static_cast<std::size_t>(p)];
        for (long long k = 0; k < n; ++k) avg[k] += src[k];
    }
    const double inv = 1.0 / static_cast<double>(K - 1);
    for (long long k = 0; k < n; ++k) avg[k] *= inv;

    CCurve averaged(static_cast<std::size_t>(n), static_cast<std::uint32_t>(sample_rate_), avg);
    averaged.SetText("Avg_time_at_" + std::to_string(offset_ + lag[0]));
    CCurveWriter::default_writer->Write(averaged);

    const auto len = static_cast<std::size_t>(n);
    double* h = period_buffer(1, len).data();
    double* h_im = period_buffer(2, len).data();
    deconvolve(offset_, h, h_im);
    rotate_impulse(h, h_im, len);

    const double r = snr_of(h, len);
    last_snr_ = r;
    if (check_) check_snr(r);

    const std::size_t kept = reduce_ ? len / 4 : len;
    CCurve spectrum = impulse_curve(h, h_im, kept).FFT();
    if (reduce_) chirp_len_ = n / 4;
    return spectrum;
}

}  // namespace qor
