/*
 * Fills the property cache from the device and reads it back: query_property leaves a filled entry
 * only after a successful read, and cached_value turns a missing or empty entry into null.
 */
#include "procedures/property_query.h"

#include "device/target_profile.h"

namespace qor {

bool query_property(property_container& container, connection_helper& engine, target_profile const& profile,
                    std::string_view name) {
    // Held in a local until the function returns, so that both attempts run under the quiet
    // settings.
    auto quiet = engine.apply_settings({nullptr, false, false});
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto& entry = container.map[name];
        if (!entry) {
            entry = profile.lookup_property(name);
        }
        if (!entry) {
            continue;
        }
        auto commands = entry->check_value();
        if (engine.execute(commands.get())) {
            return true;
        }
        entry.reset();
    }
    return false;
}

property_value const* cached_value(property_container const& container, std::string_view name) {
    auto it = container.map.find(name);
    if (it == container.map.end() || !it->second) {
        return nullptr;
    }
    // Points into the cached property, so it is valid only while that entry stays; a failed
    // query_property for the same name resets it.
    return &it->second->get_value();
}

}  // namespace qor
