#pragma once
// The shared handle of one open, queried device connection: every device procedure takes a
// copy of the shared pointer and talks to the device through its engine. The device connection
// stays open exactly as long as somebody holds the holder.

#include <memory>
#include <string_view>
#include <unordered_map>

#include "device/connection_helper.h"
#include "device/target_property.h"
#include "foundation/property_value.h"
#include "procedures/dispatcher.h"

namespace qor {

class target_profile;
class passcode_manager;

// The per-connection property cache; keys refer to the callers' static name texts.
class property_container {
public:
    property_container() { map.max_load_factor(1.0f); }
    std::unordered_map<std::string_view, std::shared_ptr<target_property>> map;
};

struct connection_holder {
    dispatcher_t* dispatcher = nullptr;
    property_container properties;
    std::unique_ptr<connection_helper> engine;
    const target_profile* profile = nullptr;
    bool is_demo = false;
    passcode_manager* passcode = nullptr;
};

// Reads the named property from the device into the cache: up to two attempts, with the
// engine's settings replaced for the time by quiet ones (no progress, no retry, no reconnect).
// A name the profile does not know is cached as an empty entry. `name` must outlive the
// container (callers pass their static name texts).
bool query_property(property_container& properties, connection_helper& engine, const target_profile* profile,
                    std::string_view name);

// The cached property's current value; null when the name has no entry or an empty one.
const property_value* cached_value(property_container& properties, std::string_view name);

}  // namespace qor
