/*
 * Encodes sections as fractions with a shared exponent for the b terms. The channel gain is folded
 * into the last section before encoding, so that section's exponent absorbs it.
 */
#include "device/encoders/blackfin_base_chan_eq.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "device/encoders/fixed_point.h"

namespace qor {

namespace {
constexpr double SCALE = 2147483647.0;
constexpr double LN2 = 0.6931471805599453;
}  // namespace

// Picks e so that m / 2^(e+1) lies between 0.5 and 1: m = 3 gives 1 and 3/4 = 0.75; m = 0.3 gives
// -2 and 0.3/0.5 = 0.6.
std::int32_t blackfin_base_biquad::exponent_for(double m) {
    if (m >= 2.0) return static_cast<std::int32_t>(std::ceil(std::log(m / 2.0) / LN2));
    if (m < 1.0) return -static_cast<std::int32_t>(std::floor(std::log(m / 2.0) / -LN2));
    return 0;
}

std::array<std::int32_t, 6> blackfin_base_biquad::get_coeffs() const {
    const double m = std::max({std::fabs(b0), std::fabs(b1), std::fabs(b2)});
    // A silent numerator has no exponent of its own; zero words with exponent 0 keep it silent.
    const std::int32_t e = m > 0.0 ? exponent_for(m) : 0;
    const double s = std::ldexp(1.0, e + 1);
    // The a terms have no exponent, only a fixed halving: a1 = -1.8 becomes 0.9 of full scale.
    return {round_to_word(b0 / s * SCALE), round_to_word(b1 / s * SCALE), round_to_word(b2 / s * SCALE), e,
            round_to_word(a1 * -0.5 * SCALE), round_to_word(a2 * -0.5 * SCALE)};
}

blackfin_base_chan_eq::blackfin_base_chan_eq(const channel_equalization_t& eq, double extra_gain) {
    fold_into_last(eq, extra_gain * eq.gain);
}

blackfin_base_chan_eq::blackfin_base_chan_eq(const channel_equalization_t& eq, double extra_gain, limit_gain_to_2) {
    // The cap applies to the product of both gains, not to each.
    fold_into_last(eq, std::min(capped_gain, extra_gain * eq.gain));
}

void blackfin_base_chan_eq::fold_into_last(const channel_equalization_t& eq, double factor) {
    // back() on an empty vector is undefined, and the gain would have no section to go into.
    if (eq.biquads.empty()) {
        throw std::runtime_error("Blackfin channel needs at least one biquad section to carry its gain");
    }
    biquads.reserve(eq.biquads.size());
    for (const biquad& s : eq.biquads) biquads.emplace_back(s);
    blackfin_base_biquad& last = biquads.back();
    last.b0 *= factor;
    last.b1 *= factor;
    last.b2 *= factor;
}

}  // namespace qor
