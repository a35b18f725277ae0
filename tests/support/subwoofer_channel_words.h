#pragma once
// The words a subwoofer channel's equaliser becomes in the coefficient image, encoded here by
// the subwoofer's own DSP generation (the newer imxrt, the older adi) independently of the shared
// image code, and the check that an image read back from the wire holds exactly them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "calc/channel_equalization.h"
#include "device/encoders/adi_dsp_chan_eq.h"
#include "device/encoders/imxrt_chan_eq.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "support/coefficient_stream.h"

namespace qor::test {

inline std::vector<std::int32_t> subwoofer_channel_words(ozb_subs const& model, channel_equalization_t const& eq) {
    std::vector<std::int32_t> words;
    if (model.newer_dsp != 0) {
        for (auto const& b : imxrt_chan_eq(eq, 1.0).biquads)
            for (auto w : b.get_coeffs()) words.push_back(w);
    } else {
        for (auto const& b : adi_dsp_chan_eq(eq, 1.0).biquads)
            for (auto w : b.get_coeffs()) words.push_back(w);
    }
    return words;
}

// Fatal when the sizes differ: call it under ASSERT_NO_FATAL_FAILURE.
inline void expect_image_holds_words(std::vector<std::uint8_t> const& image, std::vector<std::int32_t> const& words) {
    ASSERT_EQ(image.size(), words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(static_cast<std::int32_t>(le32_at(image, 4 * i)), words[i]) << "word " << i;
    }
}

}  // namespace qor::test
