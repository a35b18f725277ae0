/*
 * Reads a property by running its query commands through the engine and keeps the property object
 * in the container's map. cached_value later reads that object without touching the device.
 */
#include "procedures/property_cache.h"

#include "device/target_profile.h"

namespace qor {

bool query_property(property_container& container, connection_helper& engine, const target_profile& profile,
                    std::string_view name) {
    auto backup = engine.apply_settings(connection_helper::settings{{}, false, false});
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Indexing creates an empty entry for an unknown name, which cached_value reports as null.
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
        // Dropping the entry makes the second attempt look up a fresh property, and a second
        // failure leaves the entry empty.
        entry.reset();
    }
    return false;
}

const property_value* cached_value(property_container& container, std::string_view name) {
    const auto it = container.map.find(name);
    if (it == container.map.end() || !it->second) {
        return nullptr;
    }
    return &it->second->get_value();
}

}  // namespace qor
