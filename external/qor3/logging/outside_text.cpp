/*
 * Escapes text in one pass over its bytes, looking ahead where a control character takes two or
 * three bytes in UTF-8.
 */
#include "logging/outside_text.h"

namespace qor::mini_pals::logging {

namespace {

constexpr char digits[] = "0123456789ABCDEF";

// Writes the lowest `count` hex digits, highest first: 0x1B with count 2 uses shifts 4 and 0 and
// gives "1B".
void append_hex(std::string& out, unsigned value, int count) {
    for (int shift = 4 * (count - 1); shift >= 0; shift -= 4) out += digits[(value >> shift) & 0x0F];
}

}  // namespace

std::string outside_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Yields 0 past the end, which matches none of the follow-up bytes tested below, so a
        // sequence cut off there is copied as it is.
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            append_hex(out, byte, 2);
        } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            // U+0080 to U+009F: control characters too (U+0085 breaks the line in some viewers).
            out += "\\u00";
            append_hex(out, next(1), 2);
            i += 1;
        } else if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
            // The line and paragraph separators.
            out += next(2) == 0xA8 ? "\\u2028" : "\\u2029";
            // Skips the two follow-up bytes; the loop's own step passes the first.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace qor::mini_pals::logging
