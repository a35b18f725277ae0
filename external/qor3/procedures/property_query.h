#pragma once
// Reading a device property through the connection's property cache.

#include <string_view>

#include "foundation/property_value.h"
#include "procedures/connection_holder.h"

namespace qor {

class target_profile;

// Reads the property `name` (a static text: the cache keeps the view) from the device, at most
// twice, with progress, retry and reconnect off for the duration. A name the profile does not
// know, or a read that fails, leaves an empty entry.
bool query_property(property_container& container, connection_helper& engine, target_profile const& profile,
                    std::string_view name);

// The cached property's current value; null when there is none.
property_value const* cached_value(property_container const& container, std::string_view name);

}  // namespace qor
