#pragma once
// The settings a target curve is built from: the shape of the room curve, and the crossover and
// equalisation limits of a speaker group or a subwoofer group.

#include <cstdint>

#include "foundation/frequency.h"

namespace qor {

// Allowed values of a settings frequency: {minimum, maximum, step} in whole Hz.
struct freq_range_descriptor_t {
    freq_t minimum;
    freq_t maximum;
    freq_t step;

    bool operator==(const freq_range_descriptor_t&) const = default;
};

struct advanced_room_curve_t {
    freq_t deep_bass_boost_fmid = 50;
    double deep_bass_boost_level = 0.0;  // dB
    freq_t room_gain_f_mid = 200;
    double room_gain_level = 0.0;  // dB
    freq_t high_freq_tilt_freq = 100;
    double high_freq_tilt_level = 0.0;  // dB

    bool operator==(const advanced_room_curve_t&) const = default;

    static constexpr freq_range_descriptor_t deep_bass_boost_fmid_range{20, 80, 5};
    static constexpr freq_range_descriptor_t room_gain_f_mid_range{150, 300, 10};
    static constexpr freq_range_descriptor_t high_freq_tilt_freq_range{0, 10000, 50};
};

// One non-subwoofer speaker group.
struct speaker_info_t {
    // The high-pass slope: small (bass-managed: crossed over to the subwoofers at fx), flat (full
    // range), or full range with a natural roll-off of order 1 to 6 at fx.
    enum order_t : std::int32_t {
        small = 0,
        flat = 1,
        order_1 = 2,
        order_2 = 3,
        order_3 = 4,
        order_4 = 5,
        order_5 = 6,
        order_6 = 7,
    };

    freq_t fx = 0;  // crossover
    order_t high_pass_order = small;
    double low_pass_q = 30.0;  // quality of the top roll-off
    freq_t max_eq_fs = 0;      // highest equalised frequency

    bool operator==(const speaker_info_t&) const = default;

    // The lowest frequency the equaliser corrects for this group, in whole Hz.
    freq_t lowest_eq_freq() const;
};

// One subwoofer group.
struct subwoofer_info_t {
    // 0: no high-pass; n (1 to 16): a Butterworth high-pass of order n at high_pass_freq.
    enum order_t : std::int32_t {
        flat = 0,
    };

    freq_t fx = 0;  // crossover (low-pass)
    order_t high_pass_order = flat;
    freq_t high_pass_freq = 0;
    freq_t min_eq_freq = 0;  // lowest equalised frequency

    bool operator==(const subwoofer_info_t&) const = default;
};

}  // namespace qor
