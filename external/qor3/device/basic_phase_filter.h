#pragma once
// The phase filter of one speaker group, as the automatic phase calibration leaves it and the
// uploads send it.

namespace qor {

struct basic_phase_filter {
    double frequency = 0.0;  // Hz
    double phase = 0.0;      // degrees, 0 to below 360

    bool operator==(const basic_phase_filter&) const = default;
};

}  // namespace qor
