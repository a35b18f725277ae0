#include "foundation/version.h"

#include <charconv>
#include <system_error>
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

namespace {

// Only decimal digits, and nothing past 64 bits: a larger number would otherwise wrap round
// and compare as a small one.
std::uint64_t decimal_number(std::string_view digits, const std::invalid_argument& bad) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw bad;
    }
    return value;
}

}  // namespace

std::uint64_t parse_version_component(std::string_view& text) {
    static const std::invalid_argument bad("version strings must have format x.y.z");
    const auto dot = text.find('.');
    const std::string_view digits = text.substr(0, dot);
    const std::uint64_t value = decimal_number(digits, bad);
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

namespace {

// Takes one number of a source-control version off the front of `text`.
std::uint64_t take_scm_number(std::string_view& text) {
    if (text.empty()) {
        return 0;
    }
    auto separator = text.find('.');
    if (separator == std::string_view::npos) {
        separator = text.find('-');
    }
    const std::string_view digits = text.substr(0, separator);
    static const std::invalid_argument bad("version strings must have format w.x.y.z");
    const std::uint64_t value = decimal_number(digits, bad);
    if (separator == std::string_view::npos) {
        text = {};
        return value;
    }
    const bool dash = text[separator] == '-';
    text.remove_prefix(separator + 1);
    if (dash && !text.empty() && text.front() == 'g') {
        text = {};
    }
    return value;
}

}  // namespace

version_scm_t parse_version_scm(std::string_view text) {
    version_scm_t v;
    v.major = take_scm_number(text);
    v.minor = take_scm_number(text);
    v.patch = take_scm_number(text);
    v.build = take_scm_number(text);
    if (!text.empty()) {
        throw std::invalid_argument(fmt::format("version strings must have format w.x.y.z, got leftover: {}", text));
    }
    return v;
}

}  // namespace qor
