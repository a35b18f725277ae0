#pragma once
// The device families' models, group by group, as the registry assembles the editions from
// them. The families live above this library, so they are handed in at start-up
// (target_profile_manager::install_families) rather than registering themselves. Every group
// lists its models in the family's own order; a group that is still empty registers nothing.

#include <vector>

#include "device/target_profile.h"

namespace qor {

struct profile_families {
    using group = std::vector<target_profile const*>;

    group wireless;                  // 8 models
    target_profile const* stereo_integrated_amplifier = nullptr;
    target_profile const* stereo_preamplifier = nullptr;
    group earlier_receivers;        // 7 receivers and processors that are not soundbars
    group earlier_soundbars;        // 4 soundbar types of the earlier receiver family
    group current_receivers_main;   // 7 models of the main line
    group current_receivers_other;  // 2 remaining current receivers
    group multizone_amplifiers;     // 4 models
    group firmware_only;            // 2 models
    group electrostatic;            // 8 models, each single model followed by its paired model
    group legacy_usb_subwoofers;    // 22 models
    group hid_subwoofers;           // 2 models
    group speaker_pair;             // 1 model
    group subwoofers;               // 26 USB and Bluetooth LE powered subwoofers, both brands
};

}  // namespace qor
