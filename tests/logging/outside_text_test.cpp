/*
 * Runs outside_text over a table of inputs and expected results: control characters, line
 * separators and backslashes must come out as visible escapes, while other text passes byte for
 * byte.
 */
#include "logging/outside_text.h"

#include <gtest/gtest.h>

#include <string>

using qor::mini_pals::logging::outside_text;

TEST(outside_text, escapes_control_characters_and_backslashes_only) {
    struct row {
        std::string in;
        std::string out;
    };
    // The explicit length 7 keeps the NUL inside the string; without it the text would end at
    // "nul". C2 85 is the UTF-8 form of U+0085 and is escaped, yet C2 A0 shares its lead byte and
    // passes, as does a lone C2 at the end.
    const row rows[] = {
        {"Living room", "Living room"},
        {"", ""},
        {"Den\n[2026-01-01 00:00:00.000] [LOG] [error] forged", "Den\\n[2026-01-01 00:00:00.000] [LOG] [error] forged"},
        {"a\r\nb", "a\\r\\nb"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {"del\x7F", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"back\\nslash", "back\\\\nslash"},  // not to be read as an escaped line break
        {"K\xC3\xBC" "che", "K\xC3\xBC" "che"},  // UTF-8 passes as it is
        {"next\xC2\x85line", "next\\u0085line"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\\u2028par\\u2029"},
        {"\xE2\x80\x94 dash \xC2\xA0", "\xE2\x80\x94 dash \xC2\xA0"},  // other characters of those leads
        {"cut\xC2", "cut\xC2"},
        {"VOL-20;", "VOL-20;"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(outside_text(r.in), r.out);
    }
}
