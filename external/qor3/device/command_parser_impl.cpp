/*
 * Provides the shared instantiation of the std::function parser command, and the whole-text
 * readers that its selection parsers call. A false from a reader becomes VGR::failed in
 * verify_getter.
 */
#include "device/command_parser_impl.h"

#include <charconv>
#include <stdexcept>

#include "foundation/hex.h"

namespace qor {

template class command_parser_impl<std::function<bool(std::string_view)>>;

namespace reply_parsing {

bool parse_hex_whole(std::string_view text, std::uint64_t& out) {
    if (text.empty()) {
        out = 0;
        return true;
    }
    const auto n = hex::parse_number(text, hex::any_count);
    if (!n) {
        return false;
    }
    out = *n;
    return true;
}

bool parse_double_whole(std::string_view text, double& out) {
    if (text.empty()) {
        out = 0.0;
        return true;
    }
    double d = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // from_chars stops at the first character it cannot use, so "1.5x" converts to 1.5 and only
    // the end check refuses it.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = d;
    return true;
}

bool parse_version_whole(std::string_view text, version_t& out) {
    try {
        out = parse_version(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace reply_parsing
}  // namespace qor
