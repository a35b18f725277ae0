/*
 * Gives a property_value its text and its equality by visiting the alternative it holds; a
 * valueless variant makes both functions throw std::bad_variant_access.
 */
#include "foundation/property_value.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace qor {
namespace {

// One overload per alternative, matched exactly, so a bool gives "1" or "0" rather than fmt's
// "true" or "false"; the list {1, 2} becomes "1, 2".
struct text_form {
    std::string operator()(const invalid_property&) const { return {}; }
    std::string operator()(const std::monostate&) const { return {}; }
    std::string operator()(const std::vector<std::string>& v) const { return fmt::format("{}", fmt::join(v, ", ")); }
    std::string operator()(const std::vector<int>& v) const { return fmt::format("{}", fmt::join(v, ", ")); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const version_t& v) const { return to_string(v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(int v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "1" : "0"; }
};

}  // namespace

std::string to_string(const property_value& value) { return std::visit(text_form{}, value); }

bool property_equals(const property_value& a, const property_value& b) {
    // Tested before the indexes: a single valueless side would otherwise just differ in index and
    // return false instead of throwing.
    if (a.valueless_by_exception() || b.valueless_by_exception()) {
        throw std::bad_variant_access();
    }
    // Nothing is converted between alternatives: int 1 and bool true are unequal. Equal indexes
    // also keep std::get<T>(b) below from throwing.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, invalid_property>) {
                return false;
            } else if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return x == std::get<T>(b);
            }
        },
        a);
}

}  // namespace qor
