#pragma once
// Turns one recording of exponential sine sweeps into the measured speaker's frequency response:
// finds where the sweeps start, deconvolves each sweep period by spectral division, checks the
// signal-to-noise ratio and (two-sweep recordings) that both responses agree, and averages.
//
// A processor is used once, by one thread: ProcessResults modifies the samples in place (and
// meanwhile works out a two-period recording's second period, or a longer one's alignment
// searches, on threads of its own). Every failure is a std::runtime_error whose text is the message for the user, ending in its code.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dsp/curve.h"
#include "dsp/sweep_settings.h"

namespace qor {

inline constexpr const char* CHIRP_ERR_INVALID_ARGUMENT = "Error: Invalid argument. (code 0x00)";
inline constexpr const char* CHIRP_ERR_NOISE =
    "Error: measurement procedure detected excessive background noise. (code 0x01)";
inline constexpr const char* CHIRP_ERR_NOISE_SUB =
    "Error: measurement procedure detected excessive background noise. (code 0x01)\n\n"
    "If you receive this message several times or are unable to complete the subwoofer "
    "measurement you can try increasing the subwoofer level using its level control.\n\n"
    "If a measurement from a previous microphone position has been completed and subwoofer level "
    "now needs to be changed, you must restart the measurement procedure (click 'Cancel').";
inline constexpr const char* CHIRP_ERR_IMPULSE_LENGTH = "Error wrong impulse length. (code 0x02)";
inline constexpr const char* CHIRP_ERR_NO_RESPONSE =
    "Error: measurement was not able to acquire a proper response. (code 0x03)";
inline constexpr const char* CHIRP_ERR_NO_RESPONSE_SUB =
    "Error: subwoofer measurement was not able to acquire a proper response. (code 0x04)\n\n"
    "If you receive this message several times or are unable to complete the subwoofer "
    "measurement you can try increasing the subwoofer level using its level control.\n\n"
    "If a measurement from a previous microphone position has been completed and subwoofer level "
    "now needs to be changed, you must restart the measurement procedure (click 'Cancel').";
inline constexpr const char* CHIRP_ERR_OFFSET_PERIOD = "Offset was larger than buffer length. (code 0x06)";
inline constexpr const char* CHIRP_ERR_OFFSET_END = "Offset was larger than buffer length. (code 0x07)";
inline constexpr const char* CHIRP_ERR_UNEXPECTED_INDEX = "unexpected index";
inline constexpr const char* CHIRP_ERR_OFFSETS_DEVIATE = "Offsets deviate too much over time";

// Below this signal-to-noise ratio (dB) a measurement is refused when checks are on.
inline constexpr double CHIRP_MIN_SNR_DB = 15.0;

class CChirpProc {
public:
    // f = {start, end} of the sweep in Hz; chirp_len samples per sweep period; total_len recorded
    // samples to use (at most samples.size()).
    CChirpProc(std::pair<double, double> f, std::vector<double>&& samples, long long chirp_len,
               long long total_len, long long sample_rate, bool is_sub, bool check, bool reduce);

    // The sweep of n samples at fs rising exponentially from f1 to f2, as a rectangular time curve.
    static CCurve MakeChirp(long long n, long long fs, double f1, double f2);

    // The frequency response, text "Res".
    CCurve ProcessResults();

    double GetLastSnr() const { return last_snr_; }
    // The (modified) recording, for the caller to move back out.
    std::vector<double>& move_buffer() { return samples_; }

    // Where the sweep periods were found to start (after ProcessResults).
    long long GetOffset() const { return offset_; }
    long long GetChirpLen() const { return chirp_len_; }

private:
    // The impulse response of the period at start, chirp_len_ samples into h_re and h_im.
    void deconvolve(long long start, double* h_re, double* h_im) const;
    // The first len samples of an impulse response as a time curve on the axis the
    // transforms there and back give it.
    CCurve impulse_curve(const double* h_re, const double* h_im, std::size_t len) const;
    double snr_of(const double* h, std::size_t n) const;
    void check_snr(double snr) const;
    void check_agreement(CCurve& s1, CCurve& s2) const;
    [[noreturn]] void fail_noise() const;

    // One period of a two-period recording, worked out on its own: its impulse response's
    // signal-to-noise ratio, its spectrum and (when checking) that spectrum smoothed.
    struct period_response {
        double snr = 0.0;
        CCurve spectrum;
        CCurve smoothed;
    };
    period_response respond(long long start, const char* text);

    CCurve two_period_path();
    CCurve several_period_path(long long periods);

    long long offset_ = 0;
    // The sweep's spectrum, polar, shared by every processor with the same sweep.
    std::shared_ptr<const CCurve> reference_;
    double f1_;
    double f2_;
    std::vector<double> samples_;
    long long chirp_len_;
    long long total_len_;
    long long sample_rate_;
    bool is_sub_;
    bool check_;
    bool reduce_;
    double last_snr_ = 0.0;
};

}  // namespace qor
