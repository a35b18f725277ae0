#pragma once
// Three- and four-part versions ("x.y.z", "x.y.z-build").

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

struct version_t {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    friend auto operator<=>(const version_t&, const version_t&) = default;
};

struct version_scm_t {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::uint64_t build = 0;
    friend auto operator<=>(const version_scm_t&, const version_scm_t&) = default;
};

std::string to_string(const version_t& v);
std::string to_string(const version_scm_t& v);

// Reads the decimal digits up to the next '.' or the end, advances the view past that '.'
// and returns the number. An empty component, any other character, or a number that does not
// fit in 64 bits throws std::invalid_argument "version strings must have format x.y.z".
std::uint64_t parse_version_component(std::string_view& text);

// Exactly "x.y.z" (no trailing point, nothing left over); the same std::invalid_argument otherwise.
version_t parse_version(std::string_view text);

}  // namespace qor
