#pragma once
// Rooms made in the test from known filters: a measured response is the target times the inverse
// of a known cascade of peaks and dips, with smooth roll-offs outside the band.

#include <cmath>
#include <complex>
#include <vector>

#include "calc/channel_equalization.h"
#include "calc/optimizer/section_math.h"
#include "dsp/curve.h"
#include "dsp/dsp_constants.h"

namespace qor::test {

struct peak {
    double f0;
    double gain_db;
    double q;
};

// Axis of ppo points per octave from f1 up to f2.
inline std::vector<double> log_axis(double f1, double f2, double ppo) {
    std::vector<double> x;
    for (double f = f1; f <= f2; f *= std::pow(2.0, 1.0 / ppo)) x.push_back(f);
    return x;
}

// The peaking section with about gain_db at f0 (poles and zeros by the matched mapping).
inline biquad peaking_section(const peak& p, double fs) {
    const double a = std::pow(10.0, p.gain_db / 20.0);
    const double w0 = TWO_PI * p.f0 / fs;
    // The broader pair takes q, so neither Q falls below it.
    const double pole_q = a >= 1.0 ? p.q * a : p.q;
    const double zero_q = a >= 1.0 ? p.q : p.q / a;
    const auto z = optimizer_detail::matched_pair(w0, zero_q);
    const auto d = optimizer_detail::matched_pair(w0, pole_q);
    return biquad{1.0, z.c1, z.c2, d.c1, d.c2};
}

inline std::complex<double> section_response(const biquad& s, double f, double fs) {
    const std::complex<double> z1 = std::polar(1.0, -TWO_PI * f / fs);
    const std::complex<double> z2 = z1 * z1;
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
}

inline double cascade_magnitude(const channel_equalization_t& eq, double f, double fs) {
    double m = eq.gain;
    for (const auto& s : eq.biquads) m *= std::abs(section_response(s, f, fs));
    return m;
}

inline CCurve flat_curve(const std::vector<double>& x) {
    const std::vector<double> mag(x.size(), 1.0);
    return CCurve(x.size(), CINDX_FREQUENCY, CVECT_POLAR, mag.data(), nullptr, x.data());
}

// target / measured = the cascade of peaks inside the band; outside it a second-order high-pass at
// f_hp and low-pass at f_lp shape the speaker.
inline CCurve measured_room(const std::vector<double>& x, const std::vector<peak>& peaks, double fs, double f_hp,
                            double f_lp, double level = 1.0) {
    std::vector<double> mag(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        double needed = 1.0;
        for (const auto& p : peaks) needed *= std::abs(section_response(peaking_section(p, fs), x[i], fs));
        const double hp = 1.0 / std::sqrt(1.0 + std::pow(f_hp / x[i], 4.0));
        const double lp = 1.0 / std::sqrt(1.0 + std::pow(x[i] / f_lp, 4.0));
        mag[i] = level * hp * lp / needed;
    }
    return CCurve(x.size(), CINDX_FREQUENCY, CVECT_POLAR, mag.data(), nullptr, x.data());
}

}  // namespace qor::test
