/*
 * Turns raw device bytes into valid UTF-8 in one pass: sequence_length measures the sequence at
 * the current position, and display_text copies it, drops it as a control character or, on length
 * 0, puts the replacement there.
 */
#include "procedures/display_text.h"

#include <cstdint>

namespace qor {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        return 1;
    }
    std::size_t n = 0;
    // Bounds for the second byte, narrowed after some lead bytes: E0 80 80 gives 0 because it is
    // an overlong form, and F4 90 because it would exceed U+10FFFF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below, which would run past the end on a cut-off sequence.
    if (i + n > s.size()) {
        return 0;
    }
    if (b(i + 1) < lo || b(i + 1) > hi) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) {
            return 0;
        }
    }
    return n;
}

}  // namespace

std::string display_text(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t n = sequence_length(raw, i);
        if (n == 0) {
            out += replacement;
            // Skips one byte only, so that good text after a bad byte survives: C3 41 gives the
            // replacement, then A.
            ++i;
            continue;
        }
        if (n == 1) {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c >= 0x20 && c != 0x7F) {
                out.push_back(raw[i]);
            }
        } else if (!(n == 2 && static_cast<unsigned char>(raw[i]) == 0xC2 &&
                     static_cast<unsigned char>(raw[i + 1]) < 0xA0)) {
            // U+0080 to U+009F are control characters too.
            out.append(raw.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace qor
