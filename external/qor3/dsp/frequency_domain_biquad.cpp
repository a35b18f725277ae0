#include "dsp/frequency_domain_biquad.h"

#include <cmath>
#include <complex>

#include "dsp/dsp_constants.h"

namespace qor {

namespace {

struct pair_coefficients {
    double first;
    double second;
};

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

std::complex<double> pair_response(const CBiquad& s, double f) {
    const double w = TWO_PI * f / s.fs;
    const std::complex<double> e1 = std::polar(1.0, -w);
    const std::complex<double> e2 = e1 * e1;
    return (1.0 + s.z1 * e1 + s.z2 * e2) / (1.0 + s.p1 * e1 + s.p2 * e2);
}

}  // namespace

double CBiquad::getGainAt(double f) const { return std::abs(pair_response(*this, f)); }

void CBiquad::GetResponse(CCurve& curve) const {
    curve.ToRect();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const auto h = pair_response(*this, curve.x()[i]);
        curve.a()[i] = h.real();
        curve.b()[i] = h.imag();
    }
}

void CBiquad::ApplyResponseTo(CCurve& curve) const {
    curve.ToPolar();
    for (std::size_t i = 0; i < curve.size(); ++i) {
        curve.a()[i] *= getGainAt(curve.x()[i]);
        curve.b()[i] = 0.0;
    }
}

namespace {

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
