/*
 * Assigns a device kind to each model by walking the groups of a profile_families value. The group
 * alone settles the kind, except for the current receivers, where the model's own type is asked.
 * The lookup for a single model searches a table built once from the families and compares
 * addresses, so it needs the very object a family handed out.
 */
#include "profiles/registry/device_kind.h"

#include <algorithm>

#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/registry/all_families.h"

namespace qor::profiles {

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. A value
// outside the enumeration falls through to "unknown".
std::string_view device_kind_name(device_kind kind) {
    switch (kind) {
        case device_kind::receiver:
            return "receiver";
        case device_kind::sound_bar:
            return "sound_bar";
        case device_kind::stereo_amplifier:
            return "stereo_amplifier";
        case device_kind::multizone_amplifier:
            return "multizone_amplifier";
        case device_kind::subwoofer:
            return "subwoofer";
        case device_kind::wireless_speaker:
            return "wireless_speaker";
        case device_kind::electrostatic_speaker:
            return "electrostatic_speaker";
        case device_kind::speaker_pair:
            return "speaker_pair";
        case device_kind::update_module:
            return "update_module";
    }
    return "unknown";
}

namespace {

// The current receiver family also holds its two-channel models, which are stereo amplifiers.
device_kind current_receiver_kind(target_profile const* profile) {
    // The pointer form of the cast gives null for a model of another class, which then counts as a
    // receiver instead of throwing.
    const auto* model = dynamic_cast<vhk_gn4_base const*>(profile);
    return model != nullptr && model->get_model_type() == gn4_model_type::two_channel ? device_kind::stereo_amplifier
                                                                                        : device_kind::receiver;
}

}  // namespace

// Kinds come out in the order of the add calls below, and within a group in the group's order. A
// new group needs its own call here, or its models have no kind.
std::vector<std::pair<target_profile const*, device_kind>> device_kinds(profile_families const& families) {
    std::vector<std::pair<target_profile const*, device_kind>> kinds;
    auto add = [&kinds](profile_families::group const& group, device_kind kind) {
        for (target_profile const* profile : group) {
            kinds.emplace_back(profile, kind);
        }
    };
    // A single model may be absent, so a null pointer adds no entry.
    auto add_one = [&kinds](target_profile const* profile, device_kind kind) {
        if (profile != nullptr) {
            kinds.emplace_back(profile, kind);
        }
    };
    add(families.wireless, device_kind::wireless_speaker);
    add_one(families.stereo_integrated_amplifier, device_kind::stereo_amplifier);
    add_one(families.stereo_preamplifier, device_kind::stereo_amplifier);
    add(families.earlier_receivers, device_kind::receiver);
    add(families.earlier_soundbars, device_kind::sound_bar);
    // Both groups can mix kinds, so each model is classified on its own. The list holds pointers,
    // which avoids copying the groups.
    for (auto const* group : {&families.current_receivers_main, &families.current_receivers_other}) {
        for (target_profile const* profile : *group) {
            kinds.emplace_back(profile, current_receiver_kind(profile));
        }
    }
    add(families.multizone_amplifiers, device_kind::multizone_amplifier);
    add(families.firmware_only, device_kind::update_module);
    add(families.electrostatic, device_kind::electrostatic_speaker);
    add(families.legacy_usb_subwoofers, device_kind::subwoofer);
    add(families.hid_subwoofers, device_kind::subwoofer);
    add(families.speaker_pair, device_kind::speaker_pair);
    add(families.subwoofers, device_kind::subwoofer);
    return kinds;
}

std::optional<device_kind> device_kind_of(target_profile const& profile) {
    // The families' models never change once built, so one table serves every call.
    static const auto kinds = device_kinds(make_profile_families());
    // Identity decides: a copy of a model, equal in every field, is not found. Should a model
    // stand in two groups, the first entry wins.
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](auto const& entry) { return entry.first == &profile; });
    if (found == kinds.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace qor::profiles
