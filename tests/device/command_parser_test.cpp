/*
 * Checks how command_parser turns a device reply into a verdict and a stored value. A reply has
 * its code stripped, and the text that remains goes to a parser callback, which fills a variable
 * held by the test. The ask helper builds a fresh query around selection_parser for one target, so
 * the typed tests differ only in target and text. Several tests look at the target after a failure
 * too, because a failed verdict does not mean the same for every type.
 */
#include <gtest/gtest.h>

#include "device/command_parser_impl.h"

using qor::command_parser;
using qor::VGR;
using mode = qor::basic_command::validate_mode;

namespace test_enums {
enum class height_selection : std::uint32_t {};
enum class two_values : std::uint32_t { a, b };
}  // namespace test_enums

// The size is an exclusive upper bound for the parsed number: with 11, "A" (10) is accepted and
// "B" (11) is refused.
template <>
struct qor::parsed_enum_size<test_enums::height_selection> {
    static constexpr std::uint32_t value = 11;
};
template <>
struct qor::parsed_enum_size<test_enums::two_values> {
    static constexpr std::uint32_t value = 2;
};

namespace {

// The parser writes straight into target, so the caller sees the result, and any partial effect of
// a failure, once the verdict is back.
template <class T>
VGR ask(T& target, const std::string& value) {
    command_parser c(command_parser::selection_parser(target), mode::both, "query", "QORBAS");
    return c.verify_getter("QORBAS" + value);
}

}  // namespace

TEST(command_parser, is_a_query_whose_value_text_reaches_the_parser) {
    std::string seen;
    command_parser c(
        [&](std::string_view t) {
            seen = t;
            return true;
        },
        mode::both, "query", std::string("QORBCK"));
    EXPECT_EQ(c.getter().text, "QORBCK?;");
    EXPECT_TRUE(c.setter().text.empty());
    EXPECT_EQ(c.verify_getter("QORBCK0012ABCD"), VGR::done);
    EXPECT_EQ(seen, "0012ABCD");
    seen = "untouched";
    EXPECT_EQ(c.verify_getter("IDS1"), VGR::unrelated);
    // A leading "!" marks the device's refusal of the query. It fails the command before the
    // parser runs, so seen keeps its old text.
    EXPECT_EQ(c.verify_getter("!QORBCK?"), VGR::failed);
    EXPECT_EQ(seen, "untouched");
}

TEST(command_parser, takes_every_basic_command_form) {
    command_parser full([](std::string_view) { return true; }, mode::both, "set value", "VOL", "-3",
                        &qor::basic_command::always_matches_comparator);
    EXPECT_EQ(full.setter().text, "VOL-3;");
    EXPECT_EQ(full.verify_getter("VOL-3"), VGR::done);
    command_parser set_only([](std::string_view) { return true; }, mode::none, "x", "RST", "", qor::set_only);
    EXPECT_EQ(set_only.setter().text, "RST;");
    command_parser rejecting([](std::string_view) { return false; }, mode::both, "q", "VOL", "-3");
    EXPECT_EQ(rejecting.verify_getter("VOL-3"), VGR::failed);
    // The value comparison comes before the parser's verdict: "-4" is not the expected "-3", so
    // the answer is not_yet although this parser rejects everything.
    EXPECT_EQ(rejecting.verify_getter("VOL-4"), VGR::not_yet);
    command_parser empty(nullptr, mode::both, "q", "VOL");
    EXPECT_THROW(empty.verify_getter("VOL1"), std::bad_function_call);
}

TEST(command_parser, enumerations_read_whole_hexadecimal_text_below_their_size) {
    struct row {
        const char* text;
        VGR verdict;
        std::uint32_t stored;
    };
    // The target starts at 99 to show whether it was written. Text that is no complete 32-bit
    // number leaves 99, but a readable number is stored before the range check, so "B" fails and
    // still leaves 11.
    for (auto r : {row{"A", VGR::done, 10}, row{"0A", VGR::done, 10}, row{"B", VGR::failed, 11},
                   row{"", VGR::done, 0}, row{"1x", VGR::failed, 99}, row{"FFFFFFFF", VGR::failed, 0xFFFFFFFFu},
                   row{"-1", VGR::failed, 99}, row{"1FFFFFFFFFFFFFFFFF", VGR::failed, 99}}) {
        auto target = static_cast<test_enums::height_selection>(99);
        EXPECT_EQ(ask(target, r.text), r.verdict) << r.text;
        EXPECT_EQ(static_cast<std::uint32_t>(target), r.stored) << r.text;
    }
    auto two = test_enums::two_values::a;
    EXPECT_EQ(ask(two, "1"), VGR::done);
    EXPECT_EQ(two, test_enums::two_values::b);
}

TEST(command_parser, bool_double_version_char_and_text) {
    bool b = true;
    EXPECT_EQ(ask(b, "0"), VGR::done);
    EXPECT_FALSE(b);
    EXPECT_EQ(ask(b, "FF"), VGR::done);
    EXPECT_TRUE(b);
    // Empty text reads as zero, hence false, just as it gives enumerator 0 above.
    EXPECT_EQ(ask(b, ""), VGR::done);
    EXPECT_FALSE(b);

    double d = 1.0;
    EXPECT_EQ(ask(d, "-3.5"), VGR::done);
    EXPECT_EQ(d, -3.5);
    EXPECT_EQ(ask(d, "3.5 dB"), VGR::failed);
    EXPECT_EQ(d, -3.5);

    qor::version_t v{9, 9, 9};
    EXPECT_EQ(ask(v, "1.5.12"), VGR::done);
    EXPECT_EQ(v, (qor::version_t{1, 5, 12}));
    for (const char* bad : {"1.5", "1.5.12.4", "1.x.3", ""}) {
        EXPECT_EQ(ask(v, bad), VGR::failed) << bad;
        EXPECT_EQ(v, (qor::version_t{1, 5, 12})) << bad;
    }

    char c = 'z';
    EXPECT_EQ(ask(c, "Q"), VGR::done);
    EXPECT_EQ(c, 'Q');
    EXPECT_EQ(ask(c, "QQ"), VGR::failed);

    std::string s;
    EXPECT_EQ(ask(s, "any text"), VGR::done);
    EXPECT_EQ(s, "any text");
}

TEST(command_parser, equality_parser_is_exact) {
    auto p = command_parser::make_equality_parser("0012ABCD");
    EXPECT_TRUE(p("0012ABCD"));
    EXPECT_FALSE(p("0012abcd"));
    EXPECT_FALSE(p("0012ABCD "));
}
