#pragma once
// The value of a remote device setting, its text form and its equality.

#include <string>
#include <variant>
#include <vector>

#include "foundation/version.h"

namespace qor {

// Marks an invalid value; unequal even to itself.
struct invalid_property {};

using property_value = std::variant<invalid_property, std::monostate, std::vector<std::string>,
                                    std::vector<int>, std::string, version_t, double, int, bool>;

std::string to_string(const property_value& value);
bool property_equals(const property_value& a, const property_value& b);

}  // namespace qor
