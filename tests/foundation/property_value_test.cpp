/*
 * Fixes three properties of the variant that holds a property: its text form, the index of each
 * alternative, and its equality. A default value holds the first alternative, which means invalid.
 * Equality is stricter than the text form, since values that print alike can still differ.
 */
#include "foundation/property_value.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(property_value, text_forms) {
    struct text_case {
        property_value value;
        std::string text;
    };
    // Lists are joined with ", ", so two empty strings give ", " while an empty list gives
    // nothing. Invalid, monostate, an empty list and an empty string all print as "", so the text
    // cannot tell them apart. A double that is whole prints without a point, which makes 2.0 look
    // like an integer.
    const std::vector<text_case> cases{
        {invalid_property{}, ""},
        {std::monostate{}, ""},
        {std::vector<std::string>{"a", "b", "c"}, "a, b, c"},
        {std::vector<std::string>{"only"}, "only"},
        {std::vector<std::string>{}, ""},
        {std::vector<std::string>{"", ""}, ", "},
        {std::vector<int>{1, -2, 30}, "1, -2, 30"},
        {std::vector<int>{7}, "7"},
        {std::vector<int>{}, ""},
        {std::string("Hello, World"), "Hello, World"},
        {std::string(), ""},
        {version_t{3, 2, 0}, "3.2.0"},
        {version_t{1, 11, 2}, "1.11.2"},
        {version_t{std::numeric_limits<std::uint64_t>::max(), 0, 0}, "18446744073709551615.0.0"},
        {2.0, "2"},
        {0.25, "0.25"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {42, "42"},
        {-7, "-7"},
        {true, "1"},
        {false, "0"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(to_string(cases[i].value), cases[i].text) << "case " << i << " (alternative "
                                                            << cases[i].value.index() << ")";
    }
}

// Code that switches on index() depends on these numbers, so inserting an alternative in the
// middle would shift those after it.
TEST(property_value, alternatives_keep_their_order) {
    EXPECT_EQ(property_value(invalid_property{}).index(), 0u);
    EXPECT_EQ(property_value(std::monostate{}).index(), 1u);
    EXPECT_EQ(property_value(std::vector<std::string>{}).index(), 2u);
    EXPECT_EQ(property_value(std::vector<int>{}).index(), 3u);
    EXPECT_EQ(property_value(std::string{}).index(), 4u);
    EXPECT_EQ(property_value(version_t{}).index(), 5u);
    // The type of the argument picks the alternative: 0.0, 0 and false land on 6, 7 and 8 although
    // they are numerically equal.
    EXPECT_EQ(property_value(0.0).index(), 6u);
    EXPECT_EQ(property_value(0).index(), 7u);
    EXPECT_EQ(property_value(false).index(), 8u);
    EXPECT_EQ(property_value().index(), 0u) << "a default value is invalid";
}

TEST(property_value, equality) {
    struct equality_case {
        property_value a;
        property_value b;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values of different alternatives are unequal here even when they convert to each other, as 1
    // and 1.0 do. An invalid property is not equal even to itself, much like NaN, whereas
    // monostate is. Lists compare by length and order, so {"a"} differs from {"a", ""}.
    const std::vector<equality_case> cases{
        {invalid_property{}, invalid_property{}, false},
        {std::monostate{}, std::monostate{}, true},
        {invalid_property{}, std::monostate{}, false},
        {1, 1.0, false},
        {1, true, false},
        {0, false, false},
        {1, 1, true},
        {1, 2, false},
        {true, true, true},
        {true, false, false},
        {1.5, 1.5, true},
        {0.0, -0.0, true},
        {nan, nan, false},
        {std::string("abc"), std::string("ABC"), false},
        {std::string("abc"), std::string("abc"), true},
        {std::string(""), std::vector<std::string>{}, false},
        {std::vector<std::string>{"a", "b"}, std::vector<std::string>{"a", "b"}, true},
        {std::vector<std::string>{"a", "b"}, std::vector<std::string>{"b", "a"}, false},
        {std::vector<std::string>{"a"}, std::vector<std::string>{"a", ""}, false},
        {std::vector<int>{1, 2}, std::vector<int>{1, 2}, true},
        {std::vector<int>{1, 2}, std::vector<int>{1, 3}, false},
        {std::vector<int>{}, std::vector<int>{}, true},
        {std::vector<int>{}, std::vector<std::string>{}, false},
        {version_t{1, 2, 3}, version_t{1, 2, 3}, true},
        {version_t{1, 2, 3}, version_t{1, 2, 4}, false},
        {version_t{1, 2, 3}, std::string("1.2.3"), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(property_equals(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
        // The swapped call shows that the result does not depend on which side holds which
        // alternative.
        EXPECT_EQ(property_equals(cases[i].b, cases[i].a), cases[i].equal) << "case " << i << " swapped";
    }
}

}  // namespace
}  // namespace qor
