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

// The four numbers of a release or source-control version: "w.x.y.z", fewer numbers counting as
// 0, the last one or two also written after a "-" ("3.2-237-ga089612" is 3.2.237, the "-g" and
// hash of a revision tag end it). A number runs to the next "." when there is one, else to the
// next "-", so "1-2.3" is malformed. Throws std::invalid_argument "version strings must have
// format w.x.y.z" for an empty number or one with another character (or one too large for 64
// bits), and "version strings must have format w.x.y.z, got leftover: <rest>" for text after
// the fourth number.
version_scm_t parse_version_scm(std::string_view text);

}  // namespace qor
