#pragma once
// Changes to the optimiser's default fit, given by the caller per speaker.

namespace qor {

// All false is the default behaviour.
struct ExtraOptimizeData {
    // Below the band hold the needed level at the band's low index (when below 1) instead of 1.
    bool keep_low_end_level = false;
    // Above the band hold the needed level at the band's top (when below 1).
    bool keep_high_end_level = false;
    // The fade at the bottom of the band ends at f_lo instead of f_lo * sqrt 2.
    bool narrow_low_fade = false;
    // The largest quality factor is 12.8 instead of 16.
    bool lower_q_limit = false;
    // The boost limit of the correction is 1.9 / sqrt 2 instead of 1.9.
    bool lower_gain_limit = false;
};

}  // namespace qor
