/*
 * Covers two version types: one of three numbers, and a source control form with a build number as
 * the fourth. The component parser takes one number off the front of a view, the whole-version
 * parser insists on exactly three, and the source control parser also accepts fewer numbers and a
 * commit suffix. Bad text is refused with std::invalid_argument and is never read in part.
 */
#include "foundation/version.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(version, text_forms) {
    EXPECT_EQ(to_string(version_t{3, 2, 0}), "3.2.0");
    EXPECT_EQ(to_string(version_t{0, 0, 0}), "0.0.0");
    EXPECT_EQ(to_string(version_t{10, 200, 3000}), "10.200.3000");
    // A build of zero is left out of the text, and any other is added after a dash and not as a
    // fourth point.
    EXPECT_EQ(to_string(version_scm_t{1, 2, 3, 0}), "1.2.3");
    EXPECT_EQ(to_string(version_scm_t{1, 2, 3, 45}), "1.2.3-45");
    EXPECT_EQ(to_string(version_scm_t{0, 0, 0, 1}), "0.0.0-1");
}

TEST(version, ordering_compares_major_first) {
    // The lower components favour the other side on purpose: 1.9.9 must stay below 2.0.0 because
    // the major number decides first.
    EXPECT_LT((version_t{1, 9, 9}), (version_t{2, 0, 0}));
    EXPECT_LT((version_t{1, 2, 9}), (version_t{1, 3, 0}));
    EXPECT_LT((version_t{1, 2, 3}), (version_t{1, 2, 4}));
    EXPECT_EQ((version_t{1, 2, 3}), (version_t{1, 2, 3}));
}

TEST(version, component_parser_reads_up_to_the_next_point) {
    struct component_case {
        std::string text;
        std::uint64_t value;
        std::string rest;
    };
    // The point is consumed with the number, so "1.2.3" yields 1 and leaves "2.3". "3" and "0."
    // both leave nothing, so the caller cannot tell from the rest whether a point followed.
    // Leading zeros are allowed and stay decimal.
    const std::vector<component_case> cases{
        {"1.2.3", 1, "2.3"},
        {"3", 3, ""},
        {"0.", 0, ""},
        {"007.1", 7, "1"},
        {"18446744073709551615", 18446744073709551615ull, ""},
        {"12..", 12, "."},
    };
    for (const auto& c : cases) {
        // The parser moves the start of this view forward, while the characters remain in c.text,
        // which must outlive it.
        std::string_view view = c.text;
        EXPECT_EQ(parse_version_component(view), c.value) << c.text;
        EXPECT_EQ(view, c.rest) << c.text;
    }
}

TEST(version, component_parser_refuses_bad_components) {
    // Only digits may stand before the point, so signs, blanks and a 0x prefix are refused. A
    // number that is too large must be refused as well, since 18446744073709551616 would wrap
    // round to 0.
    const std::vector<std::string> bad{
        "",
        ".1",
        "a",
        "1a.2",
        "-1",
        "+1",
        " 1",
        "1 ",
        "0x10",
        "18446744073709551616",   // one past the 64-bit maximum
        "99999999999999999999",   // far past it
        "184467440737095516150",  // the maximum times ten
    };
    for (const auto& text : bad) {
        std::string_view view = text;
        try {
            parse_version_component(view);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "version strings must have format x.y.z") << text;
        }
    }
}

TEST(version, whole_version_parser) {
    struct version_case {
        std::string text;
        std::optional<version_t> value;
    };
    // "1.2.3." is refused although the component parser would accept "3." by itself, so a trailing
    // point has to be noticed separately. "1.2." fails because its third component is empty.
    const std::vector<version_case> cases{
        {"1.11.2", version_t{1, 11, 2}},
        {"0.9.11", version_t{0, 9, 11}},
        {"0.0.0", version_t{0, 0, 0}},
        {"1.2", std::nullopt},
        {"1.2.", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"1.2.3.4", std::nullopt},
        {"1..3", std::nullopt},
        {"v1.2.3", std::nullopt},
        {"1.2.3 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.value) {
            EXPECT_EQ(parse_version(c.text), *c.value) << c.text;
        } else {
            EXPECT_THROW(parse_version(c.text), std::invalid_argument) << c.text;
        }
    }
}

TEST(version, source_control_version_parser) {
    // Either the four numbers or the message of the refusal.
    struct scm_case {
        std::string text;
        std::optional<version_scm_t> value;
        std::string message;
    };
    const std::string format = "version strings must have format w.x.y.z";
    const std::vector<scm_case> cases{
        {"1.11.2", version_scm_t{1, 11, 2, 0}, ""},
        {"3.2-237-ga089612", version_scm_t{3, 2, 237, 0}, ""},
        {"1.12", version_scm_t{1, 12, 0, 0}, ""},
        {"1.11.2.7", version_scm_t{1, 11, 2, 7}, ""},
        {"", version_scm_t{0, 0, 0, 0}, ""},
        {"1.11.2-5-g1a2b3c", version_scm_t{1, 11, 2, 5}, ""},
        {"1.11.2.0", version_scm_t{1, 11, 2, 0}, ""},
        {"1.2.3-4", version_scm_t{1, 2, 3, 4}, ""},
        // A dash then "g" ends the version; a point anywhere later still wins over the dash.
        {"1.2-g5ab", version_scm_t{1, 2, 0, 0}, ""},
        {"1.2-gabc.def", std::nullopt, format},
        {"18446744073709551615.0", version_scm_t{18446744073709551615ull, 0, 0, 0}, ""},
        {"1..2", std::nullopt, format},
        {"1.2.3.4.5", std::nullopt, format + ", got leftover: 5"},
        {"1.2.3-4-5", std::nullopt, format + ", got leftover: 5"},
        {"1.2.3.4-x", std::nullopt, format + ", got leftover: x"},
        {"1-2.3", std::nullopt, format},
        {"1.a.2", std::nullopt, format},
        {"1.11.2\n", std::nullopt, format},
        {"v1.2.3", std::nullopt, format},
        {".1", std::nullopt, format},
        {"-1", std::nullopt, format},
        {"{\"version\": \"1.11.3\"}", std::nullopt, format},
        {"18446744073709551616", std::nullopt, format},
    };
    for (const auto& c : cases) {
        try {
            const version_scm_t got = parse_version_scm(c.text);
            if (!c.value) {
                ADD_FAILURE() << "accepted \"" << c.text << "\" as " << to_string(got);
            } else {
                EXPECT_EQ(got, *c.value) << c.text << " gave " << to_string(got);
            }
        } catch (const std::invalid_argument& e) {
            // Catching here turns a wrongly refused text into a failure that names it, and the
            // remaining rows still run.
            EXPECT_FALSE(c.value.has_value()) << c.text << " refused: " << e.what();
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(version, source_control_versions_compare_by_number_then_build) {
    // Compared as text, "1.11.10" would sort before "1.11.2"; as numbers, 10 is above 2.
    EXPECT_GT(parse_version_scm("1.11.10"), parse_version_scm("1.11.2"));
    EXPECT_GT(parse_version_scm("1.11.2-5-g1a2b3c"), parse_version_scm("1.11.2"));
    EXPECT_EQ(parse_version_scm("1.11.2.0"), parse_version_scm("1.11.2"));
    EXPECT_LT(parse_version_scm("1.11.1"), parse_version_scm("1.11.2"));
    EXPECT_LT(parse_version_scm("1.99.99.99"), parse_version_scm("2"));
}

}  // namespace
}  // namespace qor
