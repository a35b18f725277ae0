#pragma once
// A basic_command whose answered query is also handed to a parser: the parser stores the
// value (or compares it) and a false result fails the command.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "device/basic_command.h"
#include "foundation/version.h"

namespace qor {

// The number of values of an enumeration that a reply parser reads (its last, "not
// applicable" value included). Each enumeration read by selection_parser specialises it.
template <class E>
struct parsed_enum_size;

namespace reply_parsing {

// A hexadecimal unsigned number taking up the whole text; an empty text reads as 0. False on
// any other character and on overflow.
bool parse_hex_whole(std::string_view text, std::uint64_t& out);
// A floating-point number taking up the whole text; an empty text reads as 0.
bool parse_double_whole(std::string_view text, double& out);
// "x.y.z", each part one or more decimal digits, nothing after the third part.
bool parse_version_whole(std::string_view text, version_t& out);

}  // namespace reply_parsing

template <class Parser>
class command_parser_impl : public basic_command {
public:
    // Any form of basic_command (query-only "(mode, description, code)" is the usual one).
    template <class... Args>
    explicit command_parser_impl(Parser p, Args&&... basic_command_args)
        : basic_command(std::forward<Args>(basic_command_args)...), parser(std::move(p)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r != VGR::done) {
            return r;
        }
        return parser(result_value()) ? VGR::done : VGR::failed;
    }

    // Reads the value text into `target` (which must outlive the command): enumerations and
    // bool as whole-text hexadecimal, double, version_t, char (exactly one), std::string.
    template <class T>
    static Parser selection_parser(T& target);

    // Accepts exactly the text `expected`, byte for byte; stores nothing.
    static Parser make_equality_parser(std::string expected) {
        return [expected = std::move(expected)](std::string_view text) { return text == expected; };
    }

    Parser parser;
};

template <class Parser>
template <class T>
Parser command_parser_impl<Parser>::selection_parser(T& target) {
    if constexpr (std::is_same_v<T, bool>) {
        return [&target](std::string_view text) {
            std::uint64_t n = 0;
            if (!reply_parsing::parse_hex_whole(text, n)) {
                return false;
            }
            target = n != 0;
            return true;
        };
    } else if constexpr (std::is_enum_v<T>) {
        return [&target](std::string_view text) {
            std::uint64_t n = 0;
            if (!reply_parsing::parse_hex_whole(text, n)) {
                return false;
            }
            const auto value = static_cast<std::uint32_t>(n);
            target = static_cast<T>(value);
            // Compared unsigned: a value that reads negative as a signed number is as far out
            // of range as any other.
            return value < static_cast<std::uint32_t>(parsed_enum_size<T>::value);
        };
    } else if constexpr (std::is_same_v<T, double>) {
        return [&target](std::string_view text) { return reply_parsing::parse_double_whole(text, target); };
    } else if constexpr (std::is_same_v<T, version_t>) {
        return [&target](std::string_view text) { return reply_parsing::parse_version_whole(text, target); };
    } else if constexpr (std::is_same_v<T, char>) {
        return [&target](std::string_view text) {
            if (text.size() != 1) {
                return false;
            }
            target = text[0];
            return true;
        };
    } else if constexpr (std::is_same_v<T, std::string>) {
        return [&target](std::string_view text) {
            target.assign(text);
            return true;
        };
    } else {
        static_assert(!sizeof(T), "no reply parser for this type");
    }
}

using command_parser = command_parser_impl<std::function<bool(std::string_view)>>;
extern template class command_parser_impl<std::function<bool(std::string_view)>>;

}  // namespace qor
