/*
 * Guards command text with one shared character test, used either to drop the offending characters
 * or to refuse the whole text.
 */
#include "device/command_value_text.h"

#include <algorithm>

namespace qor {

bool is_unsafe_command_char(char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass for
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return c == ';' || c == '?' || u < 0x20 || u == 0x7F;
}

bool has_unsafe_command_chars(std::string_view text) {
    return std::any_of(text.begin(), text.end(), is_unsafe_command_char);
}

std::string strip_unsafe_command_chars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!is_unsafe_command_char(c)) {
            out.push_back(c);
        }
    }
    return out;
}

std::string const& refuse_unsafe_command_chars(std::string const& text) {
    if (has_unsafe_command_chars(text)) {
        throw command_value_refused();
    }
    return text;
}

}  // namespace qor
