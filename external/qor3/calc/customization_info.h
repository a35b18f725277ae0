#pragma once
// All target settings of one profile, and everything needed to build one speaker's curves.

#include "dsp/target_settings.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

struct customization_info {
    advanced_room_curve_t room_curve;
    dictionary<speaker_combination const*, speaker_info_t> speaker_combination_infos;
    dictionary<speaker_combination const*, subwoofer_info_t> subwoofer_combination_infos;

    // A subwoofer group is looked up among the subwoofer entries, every other group among the
    // speaker entries. The uploads take a crossover of 0 as the group switched off.
    bool has_crossover(speaker_combination const* group) const;
    // A speaker group whose high-pass is anything but bass-managed; never a subwoofer group.
    bool is_full_range(speaker_combination const* group) const;
    // The group's crossover frequency (Hz), 0 when the group has no entry.
    freq_t crossover_frequency(speaker_combination const* group) const;

    bool operator==(const customization_info&) const = default;
};

struct full_speaker_customization_info {
    advanced_room_curve_t room_curve;
    speaker_info_t info;
    // The speaker's group; it also names the target curve.
    speaker_combination const* combination = nullptr;

    bool operator==(const full_speaker_customization_info&) const = default;
};

struct full_subwoofer_customization_info {
    advanced_room_curve_t room_curve;
    subwoofer_info_t info;
    speaker_combination const* combination = nullptr;

    bool operator==(const full_subwoofer_customization_info&) const = default;
};

}  // namespace qor
