/*
 * Turns natural frequency and quality into second-order coefficients, and evaluates such sections,
 * or an ideal Butterworth high-pass, over the points of a curve. Poles and zeros share one mapping
 * that uses the section's fs, so changing fs afterwards leaves the coefficients stale. Both
 * section methods that work on curves take their e^-jw terms from a per-thread cache, while a
 * single-frequency gain computes its own.
 */
#include "dsp/frequency_domain_biquad.h"

#include <cmath>
#include <complex>
#include <vector>

#include "dsp/dsp_constants.h"

namespace qor {

namespace {

struct pair_coefficients {
    double first;
    double second;
};

// Matched mapping: the analogue roots go through exp(s / fs), so d is their decay per sample and
// the cosine takes their damped frequency. Q must be at least 0.5, else the square root's argument
// is negative and the first coefficient is NaN.
pair_coefficients pole_mapping(double f, double Q, double fs) {
    const double d = -(1.0 / (2.0 * Q)) * TWO_PI * f / fs;
    return {-2.0 * std::exp(d) * std::cos(PI * (f / fs) * std::sqrt(4.0 - 1.0 / (Q * Q))),
            std::exp(2.0 * d)};
}

}  // namespace

void CBiquad::setFpQp(double f, double Q) {
    const auto c = pole_mapping(f, Q, fs);
    p1 = c.first;
    p2 = c.second;
}

void CBiquad::setFzQz(double f, double Q) {
    const auto c = pole_mapping(f, Q, fs);
    z1 = c.first;
    z2 = c.second;
}

namespace {

std::complex<double> unit_term(double f, double fs) {
    const double w = TWO_PI * f / fs;
    return std::polar(1.0, -w);
}

std::complex<double> pair_response(const CBiquad& s, std::complex<double> e1) {
    const std::complex<double> e2 = e1 * e1;
    return (1.0 + s.z1 * e1 + s.z2 * e2) / (1.0 + s.p1 * e1 + s.p2 * e2);
}

// e^-jw of every point of a frequency axis. The automatic detection evaluates hundreds of
// sections on the same few axes, so each thread keeps the terms of the last axis and rate it saw
// (an axis is compared value by value, far cheaper than the sines and cosines).
const std::vector<std::complex<double>>& unit_terms(const std::vector<double>& x, double fs) {
    struct axis {
        double fs = 0.0;
        std::vector<double> x;
        std::vector<std::complex<double>> e1;
    };
    thread_local axis last;
    if (last.fs != fs || last.x != x) {
        last.fs = fs;
        last.x = x;
        last.e1.resize(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) last.e1[i] = unit_term(x[i], fs);
    }
    // The reference holds until this thread's next call, which may overwrite the terms for another
    // axis or rate.
    return last.e1;
}

}  // namespace

double CBiquad::getGainAt(double f) const { return std::abs(pair_response(*this, unit_term(f, fs))); }

void CBiquad::GetResponse(CCurve& curve) const {
    curve.ToRect();
    const auto& e1 = unit_terms(curve.x(), fs);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const auto h = pair_response(*this, e1[i]);
        curve.a()[i] = h.real();
        curve.b()[i] = h.imag();
    }
}

void CBiquad::ApplyResponseTo(CCurve& curve) const {
    curve.ToPolar();
    const auto& e1 = unit_terms(curve.x(), fs);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        curve.a()[i] *= std::abs(pair_response(*this, e1[i]));
        curve.b()[i] = 0.0;
    }
}

namespace {

// Inverse of the squared magnitude: 2 at f = fc, a level of about -3.01 dB. At f = 0, with fc and
// order positive, it is infinite, which gives minus infinity dB or a magnitude of 0.
double attenuation_power(double fc, double order, double f) {
    return 1.0 + std::pow(fc / f, 2.0 * order);
}

}  // namespace

void HpButerworthFilter::GetResponse(CCurve& curve) const {
    curve.ToDbPolar();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        curve.a()[i] = -10.0 * std::log10(attenuation_power(fc, order, curve.x()[i]));
        curve.b()[i] = 0.0;
    }
}

void HpButerworthFilter::ApplyResponseTo(CCurve& curve) const {
    curve.ToPolar();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        curve.a()[i] /= std::sqrt(attenuation_power(fc, order, curve.x()[i]));
        curve.b()[i] = 0.0;
    }
    curve.ToDbPolar();
}

}  // namespace qor
