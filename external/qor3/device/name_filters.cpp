/*
 * Fits text to a device's limits either by removing characters and shortening, or by cutting and
 * hex-encoding it.
 */
#include "device/name_filters.h"

#include <algorithm>

#include "device/command_value_text.h"
#include "foundation/hex.h"

namespace qor {

namespace {

bool is_kept_by_v2(char c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || c == ' ' || c == '-' || c == '.' || c == '/';
}

}  // namespace

std::string filter_string_name(std::string text, std::size_t max) {
    text = strip_unsafe_command_chars(text);
    if (text.size() > max) {
        // With max 16, "Living Room Left Side" loses its blanks, is still 18 bytes long, and ends
        // as "LivingRoomLeftSi".
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (text.size() > max) {
            text.resize(max);
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string filter_string_name_v2(std::string text, std::size_t max) {
    // Runs before the length check, so dropped characters don't count towards max.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return !is_kept_by_v2(c); }), text.end());
    return filter_string_name(std::move(text), max);
}

std::string filter_string_name_v3(std::string text, std::size_t max) {
    // max limits the input bytes; the result can be twice as long.
    if (text.size() > max) {
        text.resize(max);
    }
    return hex::encode(text);
}

}  // namespace qor
