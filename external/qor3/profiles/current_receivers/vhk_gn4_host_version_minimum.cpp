/*
 * Extracts a build number from fixed positions in a version text and compares it with a minimum.
 * Two layouts are tried in turn: two digits at index 3, then digits after a second dot at index 3.
 * The caller's `build` is written only once a number has been found.
 */
#include "profiles/current_receivers/vhk_gn4_host_version_minimum.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "profiles/current_receivers/vhk_gn4.h"

namespace qor {

namespace {
struct digits_read {
    int value;
    std::size_t length;
};

// The decimal digits that start at `at`, as far as they go; nothing when there are none or
// they do not fit an int.
std::optional<digits_read> read_digits(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(at);
    // A run that reaches the end of the text gives npos, which the minimum cuts to the remaining
    // length.
    const std::size_t length = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (length == 0) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + length, value);
    if (error != std::errc{} || end != rest.data() + length) {
        return std::nullopt;
    }
    return digits_read{value, length};
}
}  // namespace

value_check check_gn4_host_build(std::string_view version, int minimum, int& build) {
    using mini_pals::logging::outside_text;
    const std::size_t n = version.size();
    if (n < 5) {
        return value_check::rejected;
    }
    // With n at least 5 this is 2, so "1.053" gives 53.
    const std::size_t k = std::min<std::size_t>(n - 3, 2);
    std::optional<int> found;
    if (const auto at_three = read_digits(version, 3); at_three && at_three->length == k) {
        // For "1.2.345" index 3 holds a dot, so the build is 345, of any length that fits an int.
        found = at_three->value;
    } else if (version[3] == '.' && version[1] == '.') {
        if (const auto at_four = read_digits(version, 4)) {
            found = at_four->value;
        }
    }
    if (!found) {
        QOR_LOG_ERROR(vhk_gn4_logger(), "gn4: version check failed. invalid version version: {}, minimum: {}",
                      outside_text(version), minimum);
        return value_check::rejected;
    }
    build = *found;
    // A build equal to the minimum passes.
    if (build < minimum) {
        QOR_LOG_ERROR(vhk_gn4_logger(), "gn4: version check failed. version: {} detected: {}, minimum: {}",
                      outside_text(version), build, minimum);
        return value_check::not_passed;
    }
    return value_check::passed;
}

}  // namespace qor
