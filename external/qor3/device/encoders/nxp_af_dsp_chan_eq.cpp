/*
 * Joins two lists of sections into one cascade, scales its final numerator by the channel gain,
 * and hands out floats with the feedback signs flipped.
 */
#include "device/encoders/nxp_af_dsp_chan_eq.h"

#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_NXP_AF_DSP("nxp_af_dsp_chan_eq");
}

std::array<float, 5> nxp_af_dsp_biquad::get_coeffs() const {
    return {static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2), static_cast<float>(-a1),
            static_cast<float>(-a2)};
}

nxp_af_dsp_chan_eq::nxp_af_dsp_chan_eq(const channel_equalization_t& eq, const std::vector<biquad>& extra) {
    biquads.reserve(eq.biquads.size() + extra.size());
    for (const biquad& s : eq.biquads) biquads.emplace_back(s);
    for (const biquad& s : extra) biquads.emplace_back(s);
    // back() needs a non-empty vector; with no sections the gain is not stored. The feedback terms
    // stay unscaled, so the poles don't move.
    if (!biquads.empty()) {
        nxp_af_dsp_biquad& last = biquads.back();
        last.b0 *= eq.gain;
        last.b1 *= eq.gain;
        last.b2 *= eq.gain;
    }
}

}  // namespace qor
