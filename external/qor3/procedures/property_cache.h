#pragma once
// Reading device properties into a connection's property cache.

#include <string_view>

#include "device/connection_helper.h"
#include "foundation/property_value.h"
#include "procedures/connection_holder.h"

namespace qor {

class target_profile;

// Reads the named property from the device into the cache (two attempts, with the engine's
// retry and reconnect off meanwhile). `name` must outlive the container: it is the key.
bool query_property(property_container& container, connection_helper& engine, const target_profile& profile,
                    std::string_view name);
// The cached property's value, or null when the name has no entry or an empty one.
const property_value* cached_value(property_container& container, std::string_view name);

}  // namespace qor
