/*
 * Fills and reads the per-connection property cache: query_property has the engine run a
 * property's commands and leaves the entry in the map, and cached_value later reads it without
 * touching the device.
 */
#include "procedures/connection_holder.h"

#include "device/target_profile.h"

namespace qor {

bool query_property(property_container& properties, connection_helper& engine, const target_profile* profile,
                    std::string_view name) {
    const auto restore = engine.apply_settings(connection_helper::settings{nullptr, false, false});
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto& entry = properties.map[name];
        if (!entry && profile != nullptr) {
            entry = profile->lookup_property(name);
        }
        if (!entry) {
            continue;
        }
        auto commands = entry->check_value();
        if (engine.execute(commands.get())) {
            return true;
        }
        // Dropping the failed entry makes the second attempt look the property up again, and
        // leaves an empty entry when both fail.
        entry.reset();
    }
    return false;
}

const property_value* cached_value(property_container& properties, std::string_view name) {
    const auto it = properties.map.find(name);
    if (it == properties.map.end() || !it->second) {
        return nullptr;
    }
    return &it->second->get_value();
}

}  // namespace qor
