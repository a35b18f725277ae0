#pragma once
// The distance unit in which the user sees and enters speaker distances.

#include <cstdint>
#include <string_view>

namespace qor {

enum class distance_units : std::int32_t {
    Imperial = 0,  // inches
    Metric = 1,    // centimetres
};

// "Imperial" or "Metric"; an empty text for any other value.
std::string_view to_string(distance_units units);

}  // namespace qor
