/*
 * Checks that values following sensitive codes are hidden in protocol text while the rest stays
 * readable. The mask has a fixed width, so the length of the value does not show either.
 */
#include <gtest/gtest.h>

#include "pals/common/discovery_and_connection/sensitive_values.h"

namespace dc = qor::mini_pals::discovery_and_connection;

TEST(sensitive_values, values_after_sensitive_codes_are_masked) {
    const dc::sensitive_codes codes{"SPC", "CPC", "SPCX"};
    struct row {
        std::string in, out;
    };
    // A code counts only at the start of a command, after optional exclamation marks, and queries
    // stay as they are. SPCX55 shows that the longer code wins over SPC.
    const row rows[] = {
        {"SPC1234;", "SPC***;"},
        {"CPC11234", "CPC***"},
        {"!SPC1234;", "!SPC***;"},
        {"!!CPC1;", "!!CPC***;"},
        {"SPC?;", "SPC?;"},
        {"!SPC?", "!SPC?"},
        {"SPC", "SPC"},
        {"VOL-20;SPC9;IDS?;", "VOL-20;SPC***;IDS?;"},
        {"SPCX55\n", "SPCX***\n"},
        {std::string("SPC12\0CPC3", 10), std::string("SPC***\0CPC***", 13)},
        {"VOL-20", "VOL-20"},
        {"", ""},
        {"xSPC1234", "xSPC1234"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(codes.mask(r.in), r.out) << r.in;
    }
    // With no codes registered the text passes through unchanged.
    EXPECT_EQ(dc::sensitive_codes{}.mask("SPC1234;"), "SPC1234;");
    EXPECT_EQ(dc::mask_value_after_code("PIN42;", "PIN"), "PIN***;");
}

TEST(sensitive_values, the_set_keeps_one_copy_and_ignores_empty_codes) {
    dc::sensitive_codes codes;
    EXPECT_TRUE(codes.empty());
    codes.add("");
    EXPECT_TRUE(codes.empty());
    codes.add("SPC");
    codes.add("SPC");
    EXPECT_EQ(codes.codes().size(), 1u);
    EXPECT_TRUE(codes.contains("SPC"));
    EXPECT_FALSE(codes.contains("SP"));
}
