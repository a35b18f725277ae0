/*
 * A registry is filled in its constructor: the switch picks the edition's groups and their order,
 * and register_profile adds each non-null profile to a name map for lookups and to a list that
 * keeps the order. The registry of all models is shared: install_families stores the groups and
 * drops it, and the next all_models call builds it again. One mutex guards both the groups and
 * that registry.
 */
#include "device/target_profile_manager.h"

#include <utility>

namespace qor {

namespace {

std::mutex lk;
std::shared_ptr<target_profile_manager const> all_devs;  // guarded by lk
profile_families installed;                             // guarded by lk

profile_families installed_families() {
    std::lock_guard<std::mutex> lock(lk);
    return installed;
}

}  // namespace

target_profile_manager::target_profile_manager(AppType app) : target_profile_manager(app, installed_families()) {}

target_profile_manager::target_profile_manager(AppType app, profile_families const& f) {
    by_model.max_load_factor(1.0f);
    // An index past the end of a group yields null, which register_profile ignores.
    auto at = [](profile_families::group const& g, std::size_t i) -> target_profile const* {
        return i < g.size() ? g[i] : nullptr;
    };
    switch (app) {
        case AppType::receivers_and_amplifiers: {
            const auto& early = f.earlier_receivers;
            // With eleven entries, 3 to 10 are registered first, then 0 to 2; the default case
            // keeps the group's own order.
            for (std::size_t i = 3; i < early.size(); ++i) {
                register_profile(early[i]);
            }
            for (std::size_t i = 0; i < 3 && i < early.size(); ++i) {
                register_profile(early[i]);
            }
            register_profile(f.stereo_integrated_amplifier);
            register_profile(f.stereo_preamplifier);
            register_group(f.current_receivers_main);
            register_group(f.current_receivers_other);
            break;
        }
        case AppType::holmund_subwoofers:
        case AppType::selcourt_subwoofers: {
            const Brand brand = app == AppType::holmund_subwoofers ? Brand::HOLMUND : Brand::SELCOURT;
            for (auto const* p : f.subwoofers) {
                if (p != nullptr && p->brand() == brand) {
                    register_profile(p);
                }
            }
            break;
        }
        // Handles all_models and any value without a case. The first entries of
        // multizone_amplifiers and firmware_only are placed one by one, so their loops start at 2
        // and 1 to avoid registering them twice.
        default:
            register_group(f.wireless);
            register_profile(f.stereo_preamplifier);
            register_profile(f.stereo_integrated_amplifier);
            register_group(f.earlier_receivers);
            register_group(f.current_receivers_main);
            register_profile(at(f.multizone_amplifiers, 0));
            register_profile(at(f.multizone_amplifiers, 1));
            register_profile(at(f.firmware_only, 0));
            for (std::size_t i = 2; i < f.multizone_amplifiers.size(); ++i) {
                register_profile(f.multizone_amplifiers[i]);
            }
            for (std::size_t i = 1; i < f.firmware_only.size(); ++i) {
                register_profile(f.firmware_only[i]);
            }
            register_group(f.earlier_soundbars);
            register_group(f.electrostatic);
            register_group(f.legacy_usb_subwoofers);
            register_group(f.hid_subwoofers);
            register_group(f.speaker_pair);
            register_group(f.current_receivers_other);
            register_group(f.subwoofers);
            break;
    }
}

void target_profile_manager::register_profile(target_profile const* profile) {
    if (profile == nullptr) {
        return;
    }
    // A repeated name makes lookups return the later profile, while the list keeps both. The key
    // is only a view, so the name's characters must live as long as the map.
    by_model[profile->name()] = profile;
    supported_devices.push_back(profile);
}

void target_profile_manager::register_group(profile_families::group const& group) {
    for (auto const* p : group) {
        register_profile(p);
    }
}

target_profile const* target_profile_manager::LookupByModel(std::string_view name) const {
    const auto it = by_model.find(name);
    return it == by_model.end() ? nullptr : it->second;
}

std::shared_ptr<target_profile_manager const> target_profile_manager::all_models() {
    std::lock_guard<std::mutex> lock(lk);
    if (!all_devs) {
        // `installed` is passed directly because the one-argument constructor would lock lk again,
        // and a std::mutex is not recursive.
        all_devs = std::make_shared<target_profile_manager const>(AppType::all_models, installed);
    }
    return all_devs;
}

target_profile const* target_profile_manager::LookupAnyByModel(std::string_view name) {
    // The search runs outside the lock: the registry never changes once built.
    return all_models()->LookupByModel(name);
}

void target_profile_manager::install_families(profile_families families) {
    std::lock_guard<std::mutex> lock(lk);
    installed = std::move(families);
    // Callers that still hold the old registry keep it alive through their shared pointer.
    all_devs.reset();
}

}  // namespace qor
