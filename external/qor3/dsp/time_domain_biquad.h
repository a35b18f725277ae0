#pragma once
// The time-domain section of the filter unit: a direct-form-II recursion over sample buffers.
// Coefficients are stored from the highest delay down, {b2, b1, b0, a2, a1}, a0 = 1.

#include <cstddef>
#include <vector>

#include "dsp/biquad.h"

namespace qor {

// w[n-1] first, w[n-2] second. Reusing a state continues the previous signal.
struct DirectFormIIState {
    double w1 = 0.0;
    double w2 = 0.0;
};

class Biquad {
public:
    // Pass-through.
    Biquad() = default;
    // Arguments in storage order: b2, b1, b0, a2, a1.
    Biquad(double c0, double c1, double c2, double c3, double c4)
        : c0(c0), c1(c1), c2(c2), c3(c3), c4(c4) {}
    // The same section from the equaliser layout.
    static Biquad from(const biquad& s) { return Biquad(s.b2, s.b1, s.b0, s.a2, s.a1); }
    biquad to_biquad() const { return biquad{c2, c1, c0, c4, c3}; }

    double b0() const { return c2; }
    double b1() const { return c1; }
    double b2() const { return c0; }
    double a1() const { return c4; }
    double a2() const { return c3; }

    // Filters n samples in place, carrying the state over to the next call.
    void ApplyResponseTo(double* x, std::size_t n, DirectFormIIState& s) const;

    bool operator==(const Biquad&) const = default;

    double c0 = 0.0;  // b2
    double c1 = 0.0;  // b1
    double c2 = 1.0;  // b0
    double c3 = 0.0;  // a2
    double c4 = 0.0;  // a1
};

// Runs section k over the whole buffer with states[k], k = 0, 1, ... (a cascade).
// states must hold at least as many entries as sections.
void ApplyResponseTo(double* x, std::size_t n, const std::vector<Biquad>& sections,
                     std::vector<DirectFormIIState>& states);

// Second-order Butterworth designs by pole mapping.
std::vector<Biquad> MakeSpeakerHighpass_2ndOrder(double fc, double fs);
Biquad MakeLowPass_2ndOrder(double fc, double fs);
// A fourth-order low-pass made of the same second-order section twice.
std::vector<Biquad> MakeSubwooferLowPass_2ndOrderSquared(double fc, double fs);

}  // namespace qor
