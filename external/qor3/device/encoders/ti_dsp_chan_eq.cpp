/*
 * Builds one cascade from two lists, pulls each leading coefficient out into a running gain, and
 * encodes the results as float bit patterns.
 */
#include "device/encoders/ti_dsp_chan_eq.h"

#include "device/encoders/fixed_point.h"
#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_TI_DSP("ti_dsp_chan_eq");
}

std::array<std::uint32_t, 4> ti_dsp_biquad::get_coeffs() const {
    return {encode_ieee_float(static_cast<float>(b1)), encode_ieee_float(static_cast<float>(b2)),
            encode_ieee_float(static_cast<float>(-a1)), encode_ieee_float(static_cast<float>(-a2))};
}

ti_dsp_chan_eq::ti_dsp_chan_eq(const channel_equalization_t& eq, const std::vector<biquad>& extra)
    : chan_gain(eq.gain) {
    biquads.reserve(eq.biquads.size() + extra.size());
    for (const biquad& s : eq.biquads) biquads.emplace_back(s);
    for (const biquad& s : extra) biquads.emplace_back(s);
    for (ti_dsp_biquad& s : biquads) {
        // The gain and both divisions must read b0 before it is reset. With gain 2 and numerator
        // 0.5, 1, 0.5, the gain becomes 1 and the numerator 1, 2, 1.
        chan_gain *= s.b0;
        s.b1 /= s.b0;
        s.b2 /= s.b0;
        s.b0 = 1.0;
    }
}

std::uint32_t ti_dsp_chan_eq::get_chan_gain() const { return encode_ieee_float(static_cast<float>(chan_gain)); }

}  // namespace qor
