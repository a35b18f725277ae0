#include "foundation/version.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace qor {

std::string to_string(const version_t& v) { return fmt::format("{}.{}.{}", v.major, v.minor, v.patch); }

std::string to_string(const version_scm_t& v) {
    if (v.build != 0) {
        return fmt::format("{}.{}.{}-{}", v.major, v.minor, v.patch, v.build);
    }
    return fmt::format("{}.{}.{}", v.major, v.minor, v.patch);
}

std::uint64_t parse_version_component(std::string_view& text) {
    static const std::invalid_argument bad("version strings must have format x.y.z");
    const auto dot = text.find('.');
    const std::string_view digits = text.substr(0, dot);
    if (digits.empty()) {
        throw bad;
    }
    std::uint64_t value = 0;
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    for (char c : digits) {
        if (c < '0' || c > '9') {
            throw bad;
        }
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (value > (max - d) / 10) {
            throw bad;
        }
        value = value * 10 + d;
    }
    text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
    return value;
}

version_t parse_version(std::string_view text) {
    version_t v;
    v.major = parse_version_component(text);
    v.minor = parse_version_component(text);
    // The last component ends the text: a point after it ("1.2.3.") would otherwise be
    // swallowed by the component parser and pass unnoticed.
    if (text.find('.') != std::string_view::npos) {
        throw std::invalid_argument("version strings must have format x.y.z");
    }
    v.patch = parse_version_component(text);
    if (!text.empty()) {
        throw std::invalid_argument("version strings must have format x.y.z");
    }
    return v;
}

}  // namespace qor
