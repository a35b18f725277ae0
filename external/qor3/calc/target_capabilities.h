#pragma once
// What a device model can do and the fixed parameters of measuring and correcting it. Each device
// family fills one per model when it is built; nothing changes it afterwards, so it may be read
// from any thread.

#include <cstdint>
#include <vector>

#include "calc/distance_unit_table.h"
#include "dsp/sweep_settings.h"
#include "foundation/speaker_model.h"

namespace qor {

struct target_capabilities {
    // The sweep the device plays and the recorder expects.
    struct chirp_info {
        std::uint64_t length = CHIRP_PERIOD_SAMPLES;    // samples
        std::uint64_t sample_rate = CHIRP_SAMPLE_RATE;  // Hz
        double f_start = CHIRP_START_HZ;                // Hz
        double f_stop = CHIRP_STOP_HZ;                  // Hz
        // The level in dB a sweep played at full level is meant to reach at the microphone.
        double target_level = 75.0;

        bool operator==(const chirp_info&) const = default;
    };

    // First, so that the capabilities can be handed where a chirp_info is expected.
    chirp_info chirp;
    // 1: speakers are aimed at reference_level_db; 0: the reference is the quietest counted speaker.
    std::int32_t level_mode = 0;
    double trim_limit_db = 24.0;
    double level_reserve_db = 6.0;
    double reference_level_db = 75.0;
    double level_steps_per_db = 1.0;
    // The speakers counted for the reference level; empty means all.
    std::vector<speaker const*> reference_speakers;
    double min_eq_frequency = 15.0;
    double max_eq_frequency = 20000.0;
    distance_unit_table distance_table;
    std::int32_t biquads_per_channel = 0;
    bool supports_correction = false;
    bool supports_phase_filter = false;
    bool shows_phase_filter = false;
    bool measure_delays = false;
    std::int32_t max_profile_name_length = 8;
    // The DSP rates the filters are computed for, in the family's order; never empty for a model
    // that is corrected.
    std::vector<sampling_frequency const*> sampling_frequencies;
    std::vector<speaker_profile const*> profiles;
    std::vector<speaker const*> speakers;
    // In the order the speaker mapper works through them.
    std::vector<speaker_combination const*> combinations;

    bool operator==(const target_capabilities&) const = default;

    // The highest rate (the first of equal ones); the calculations run at it.
    sampling_frequency const* getCalculationFs() const;
    std::uint32_t totalBiquadCount() const;
    std::uint32_t totalBiquadCountPerProfile() const;
};

}  // namespace qor
