/*
 * Decides which property names count as secret: those ending in "passcode", whether or not the
 * view includes the terminating NUL.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "device/target_property.h"

TEST(sensitive_property_name, passcode_names_with_or_without_their_terminator) {
    struct row {
        std::string_view name;
        bool sensitive;
    };
    // sizeof counts the terminator, so these views are one character longer than the text; the
    // trailing 2 in "passcode2" is enough to make it ordinary.
    const row rows[] = {
        {"passcode", true},
        {"check_passcode", true},
        {std::string_view("passcode", sizeof("passcode")), true},  // NUL counted, as the families name them
        {std::string_view("check_passcode", sizeof("check_passcode")), true},
        {"friendly_name", false},
        {"passcode2", false},
        {"", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(qor::is_sensitive_property_name(r.name), r.sensitive) << r.name;
    }
}
