#pragma once
// The brands the device models are sold under.

#include <cstdint>
#include <string_view>

namespace qor {

enum class Brand : std::uint32_t {
    ALL = 0,
    SELCOURT = 1,
    HOLMUND = 2,
    VERRIN = 3,
};

// "All", "Selcourt", "Holmund", "Verrin"; "unknown" for any other value.
std::string_view brand_name_of(Brand brand);

}  // namespace qor
