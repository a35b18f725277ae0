#pragma once
// What kind of device each model is, as a user would name it at a glance (the picture the user
// interface shows for it): told by the family group that holds the model and, where one family
// holds several kinds, by the model's own type.

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "device/profile_families.h"
#include "device/target_profile.h"

namespace qor::profiles {

enum class device_kind {
    receiver,          // surround receivers and processors
    sound_bar,
    stereo_amplifier,  // integrated amplifiers, preamplifiers and two-channel models
    multizone_amplifier,
    subwoofer,  // powered subwoofers, whatever their connection
    wireless_speaker,
    electrostatic_speaker,
    speaker_pair,
    update_module,  // models that only take firmware
};

inline constexpr std::array<device_kind, 9> all_device_kinds = {
    device_kind::receiver,
    device_kind::sound_bar,
    device_kind::stereo_amplifier,
    device_kind::multizone_amplifier,
    device_kind::subwoofer,
    device_kind::wireless_speaker,
    device_kind::electrostatic_speaker,
    device_kind::speaker_pair,
    device_kind::update_module,
};

// "receiver", "sound_bar", ...: the kind's name in logs and file names.
std::string_view device_kind_name(device_kind kind);

// Every model of the families with its kind, group by group in the families' order.
std::vector<std::pair<target_profile const*, device_kind>> device_kinds(profile_families const& families);

// The kind of a model of the built families (make_profile_families); none for a model no family
// holds (a test's stand-in).
std::optional<device_kind> device_kind_of(target_profile const& profile);

}  // namespace qor::profiles
