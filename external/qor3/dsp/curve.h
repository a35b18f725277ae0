#pragma once
// A curve: an axis (frequency or time) plus complex data in one of three representations plus a
// free text label. Curves are plain values; copies share nothing.
//
// Every operation converts the data to the representation it needs first, and the representation
// it leaves the curve in is part of its contract (noted per operation), because callers read the
// raw arrays through x(), a() and b() afterwards.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dsp/complex_vector.h"
#include "dsp/dsp_constants.h"
#include "dsp/index_vector.h"

namespace qor {

class CCurve {
public:
    CCurve() = default;
    // Data pointers first, axis last; a missing array becomes zeros (see CComplexVector).
    CCurve(std::size_t n, CINDX_DOMAIN domain, CVECT_FORMAT format, const double* a,
           const double* b, const double* x);
    // A rectangular time curve of n samples at fs: x_i = i / fs, a = samples, b = 0.
    CCurve(std::size_t n, std::uint32_t fs, const double* samples);
    CCurve(CIndexVector index, CComplexVector data, std::string text = {});

    CCurve(const CCurve&) = default;
    CCurve(CCurve&&) noexcept = default;
    CCurve& operator=(const CCurve&) = default;
    CCurve& operator=(CCurve&&) noexcept = default;

    // --- raw access -------------------------------------------------------------------------
    std::size_t GetNum() const { return m_index.x.size(); }
    std::size_t size() const { return m_index.x.size(); }
    bool empty() const { return m_index.x.empty(); }
    CINDX_DOMAIN domain() const { return m_index.domain; }
    CVECT_FORMAT format() const { return m_data.format; }
    void set_domain(CINDX_DOMAIN d) { m_index.domain = d; }
    // Changes the format field only; the arrays are taken to already be in that format.
    void set_format(CVECT_FORMAT f) { m_data.format = f; }

    std::vector<double>& x() { return m_index.x; }
    const std::vector<double>& x() const { return m_index.x; }
    std::vector<double>& a() { return m_data.a; }
    const std::vector<double>& a() const { return m_data.a; }
    std::vector<double>& b() { return m_data.b; }
    const std::vector<double>& b() const { return m_data.b; }
    CIndexVector& index() { return m_index; }
    const CIndexVector& index() const { return m_index; }
    CComplexVector& data() { return m_data; }
    const CComplexVector& data() const { return m_data; }

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }

    // Resizes x, a and b (new entries 0); format, domain and text unchanged.
    void SetNum(std::size_t n);

    // --- representation ---------------------------------------------------------------------
    void ToPolar() { m_data.ToPolar(); }
    void ToRect() { m_data.ToRect(); }
    void ToDbPolar() { m_data.ToDbPolar(); }

    // Rotates the data left by k modulo the number of points; x untouched.
    void Rotate(long long k);

    // --- range queries (read a as it stands; throw std::runtime_error on an empty curve) ------
    // The point exactly at f1 is not considered, the first point above f2 is; among equal
    // maxima the first point above f2 wins, then the lowest index.
    std::size_t GetPositionOfMaxInRange(double f1, double f2) const;
    std::size_t GetPositionOfMinInRange(double f1, double f2) const;
    std::pair<double, double> GetMaxInRange(double f1, double f2) const;
    std::pair<double, double> GetMinInRange(double f1, double f2) const;

    // --- frequency-response measures (convert in place) ---------------------------------------
    // RMS magnitude over f1 <= x <= f2; leaves the curve polar. 0 for a band without points.
    double CalcSensitivity(double f1, double f2);
    // Leave the curve dB-polar.
    double CalcLowCutoff(double f, double level);
    double CalcHiCutoff(double f, double level);

    // One interpolated point in the curve's format: (re, im) when rectangular, else (a, phase).
    // The search for v starts at index hint and only moves up.
    std::pair<double, double> InterpPt(double v, std::size_t hint) const;

    // --- arithmetic (leave this curve polar) -------------------------------------------------
    void Square();
    void Sqrt();
    void Mult(double re, double im);
    // The other curve is resampled onto this grid when the grids differ; it is itself
    // converted to polar.
    void Mult(CCurve* other);
    void Div(CCurve* other);
    // As Div(CCurve*), leaving the other curve as it is (a copy is converted when it is not polar).
    void Div(const CCurve& other);
    // Power-sum step of averaging: this magnitude is taken as already squared.
    void AddSq(CCurve* other);
    void AddSq(const CCurve* other);
    // Phases into (-pi, pi].
    void WrapPh();
    void HardLimitGainTo(double limit);
    // Soft limiting of the magnitude peaks to limit (linear, limit >= 1).
    void LimitGainTo(double limit);

    // --- transforms and resampling -----------------------------------------------------------
    // Fractional-octave smoothing (1/oct octave) onto a logarithmic grid of ppo points per
    // octave from max(fmin, x_1) up to min(fmax, last x); leaves the curve polar, phases wrapped.
    void SmoothInPlace(double oct, double ppo, double fmin, double fmax);
    CCurve Smooth(double oct, double ppo, double fmin, double fmax) const;

    // Forward transform of the first n samples (0: all) zero-padded to a power of two M:
    // M/2 + 1 rectangular frequency points scaled by 2/M. A frequency curve is returned
    // unchanged. Throws std::runtime_error for n above the number of points or a time curve of
    // fewer than 2 points.
    CCurve FFT(long long n = 0) const;
    // Backward transform to a rectangular time curve, undoing FFT's scaling. A time curve is
    // returned unchanged. Throws std::runtime_error for a frequency curve of fewer than 2 points.
    CCurve IFFT() const;

    // count points from start (count <= 0: to the end); throws std::runtime_error when out of range.
    CCurve Splice(long long start, long long count) const;

private:
    // The other curve on this curve's grid, polar, frequency domain.
    CCurve aligned_to_this(const CCurve& other) const;
    bool same_grid(const CCurve& other) const;

    CIndexVector m_index;
    CComplexVector m_data;
    std::string m_text;
};

// An n-point dB-polar frequency curve at level, on a logarithmic grid from f1 whose last point
// is forced to f2.
CCurve make_flat_fr_curve(std::size_t n, double f1, double f2, double level);

}  // namespace qor
