#pragma once
// The numeric engine below the curve type: FFT, fractional-octave smoothing, rotations of
// recordings, the search for two consecutive sweeps, phase unwrapping, mean removal.
// All functions are static and work on plain arrays; none knows CCurve.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace qor {

enum SMOOTH_FILT_TYPE {
    SMOOTH_FILT_LINEAR = 0,             // window of fixed width in Hz
    SMOOTH_FILT_FRACTIONAL_OCTAVE = 1,  // window of a fraction of an octave (ERB-proportional
                                        // when the width is negative)
};

enum SMOOTH_OUT_TYPE {
    SMOOTH_OUT_SAME_GRID = 0,
    SMOOTH_OUT_LINEAR = 1,
    SMOOTH_OUT_LOG = 2,
};

class CDSPEngine {
public:
    // In-place FFT of N points on separate real and imaginary arrays. direction -1 is backward
    // (scaled by 1/N), anything else forward (unscaled, X_k = sum x_n e^{-2 pi i k n / N}).
    // Returns 0, or -1 when N <= 1 or N is not a power of two (arrays untouched).
    // Safe to call from any number of threads at once.
    static int csfftlt(int direction, int N, double* re, double* im);

    // The largest transform size the shared sine table has been prepared for so far.
    static std::size_t sine_table_size();

    // Smooths the complex spectrum (a, b) over frequencies x (n points) and resamples it onto a
    // new grid; the output replaces a, b and x. Returns the number of output points.
    static std::size_t smooth_mag_complex(std::size_t n, std::vector<double>& a,
                                          std::vector<double>& b, std::vector<double>& x,
                                          int interpolate, int band_pass_kernel, double width,
                                          double step, double f_min, double f_max,
                                          bool normalise, bool magnitude_out,
                                          SMOOTH_FILT_TYPE filt_type, SMOOTH_OUT_TYPE out_type);

    // Rotates buf so that its strongest w-sample stretch starts at index 1. Returns the
    // rotation (0, buffer untouched, when buf is null or w >= n).
    static std::size_t RotateRoomImpulseResponse(double* buf, std::size_t n, std::size_t w);
    // Rotates buf so that the middle of its quietest w-sample stretch moves to index 0.
    // Returns the rotation (0, buffer untouched, when buf is null or w >= n).
    static std::size_t RotateRoomChirpResponse(double* buf, std::size_t n, std::size_t w);

    // Sample indices (first, second) of two consecutive sweeps, or empty (reasons logged).
    static std::optional<std::pair<std::size_t, std::size_t>> FindConsecutiveWindowedLogChirps(
        const double* sig, std::size_t n, std::size_t chirp_len, double f_start, double f_end,
        double f_lo, double f_hi);

    // In place; fewer than two phases are left unchanged.
    static void UnwrapPhase(std::size_t n, double* phase);
    static void RemoveDC(int n, double* x);
    // phase moved by whole turns of 2 pi into [ref - pi, ref + pi].
    static double BranchPh(double ref, double phase);
};

}  // namespace qor
