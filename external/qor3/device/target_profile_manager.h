#pragma once
// The registry of device models for one application edition: finds a model's profile by its
// code name. One process-wide registry of all models also serves the correction document,
// which must resolve a stored model name whatever edition opened the file.
//
// A registry never changes once built, so it may be searched from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/profile_families.h"
#include "device/target_profile.h"

namespace qor {

// The application edition.
enum class AppType : std::int32_t {
    all_models = 0,
    holmund_subwoofers = 1,
    selcourt_subwoofers = 2,
    receivers_and_amplifiers = 3,
};

class target_profile_manager {
public:
    // The edition's models from the families installed at start-up.
    explicit target_profile_manager(AppType app);
    // The edition's models from the given families.
    target_profile_manager(AppType app, profile_families const& families);

    // The registered profile whose code name equals `name` byte for byte; null when none.
    target_profile const* LookupByModel(std::string_view name) const;
    // In registration order.
    std::vector<target_profile const*> const& get_all_supported_target_devices() const { return supported_devices; }

    // The profile of that code name among all models, or null. The registry of all models is
    // built on the first call and kept.
    static target_profile const* LookupAnyByModel(std::string_view name);
    // That registry (built on first use).
    static std::shared_ptr<target_profile_manager const> all_models();

    // Hands the families to the registry; called once at start-up, before any lookup. A
    // registry of all models built before is dropped and built again from these on next use.
    static void install_families(profile_families families);

    std::unordered_map<std::string_view, target_profile const*> by_model;
    std::vector<target_profile const*> supported_devices;

private:
    void register_profile(target_profile const* profile);
    void register_group(profile_families::group const& group);
};

}  // namespace qor
