/*
 * Exercises device commands as text: each builds a set request and a query, then judges the reply
 * it is given. Setter and getter verdicts follow different rules, and a getter match also stores
 * the text after the code as the result. The generators hand such commands out in order and can be
 * restarted or repositioned. The special commands add a callback or a value parser behind the same
 * reply matching, so an unrelated reply reaches neither. Commands keep state between calls, which
 * is why the table tests build a new one for each row.
 */
#include <gtest/gtest.h>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/special_commands.h"

using namespace std::chrono_literals;
using qor::basic_command;
using qor::VGR;
using qor::VSR;
using mode = qor::basic_command::validate_mode;

namespace {

// The shared sample: code VOL with value -20 gives the set text "VOL-20;" and the query "VOL?;".
basic_command vol() { return basic_command(mode::both, "volume", "VOL", "-20"); }

}  // namespace

TEST(basic_command, plain_form_builds_both_requests) {
    auto c = vol();
    EXPECT_EQ(c.setter().text, "VOL-20;");
    EXPECT_EQ(c.getter().text, "VOL?;");
    EXPECT_EQ(c.setter().delay, 5000ms);
    EXPECT_TRUE(c.setter().expect_reply);
    EXPECT_TRUE(c.getter().expect_reply);
    EXPECT_TRUE(c.result_value().empty());
}

// The mode changes whether a reply is expected from each half, independently of the other.
TEST(basic_command, modes_say_which_halves_are_awaited) {
    struct row {
        mode m;
        bool setter, getter;
    };
    for (auto r : {row{mode::both, true, true}, row{mode::getter_only, false, true},
                   row{mode::setter_only, true, false}, row{mode::none, false, false}}) {
        basic_command c(r.m, "d", "VOL", "1");
        EXPECT_EQ(c.setter().expect_reply, r.setter) << int(r.m);
        EXPECT_EQ(c.getter().expect_reply, r.getter) << int(r.m);
    }
}

TEST(basic_command, setter_verdicts) {
    struct row {
        const char* reply;
        VSR expected;
    };
    // After leading "!" markers are set aside, a reply belongs to the command if it is a cut-off
    // start of the set text or runs on past it. "VOL-" and "VOL-20;X" therefore fit, while
    // "VOL-25" departs from "VOL-20" at the 2. A marker turns a fit into a rejection, and a bare
    // "!" counts as one too.
    for (auto r : {row{"VOL-20", VSR::accepted}, row{"VOL", VSR::accepted}, row{"", VSR::accepted},
                   row{"VOL-", VSR::accepted}, row{"VOL-20;X", VSR::accepted}, row{"!VOL-20", VSR::rejected},
                   row{"!!VOL-20", VSR::rejected}, row{"!", VSR::rejected}, row{"!x!VOL", VSR::rejected},
                   row{"PWR1", VSR::unrelated}, row{"VOL-25", VSR::unrelated}, row{"!PWR", VSR::unrelated}}) {
        auto c = vol();
        EXPECT_EQ(c.verify_setter(r.reply), r.expected) << r.reply;
    }
}

// The verdicts equal those for a single marker: "!PWR" is unrelated and "!" is rejected. Matching
// that recursed or backtracked once per marker would struggle with 2000 of them.
TEST(basic_command, a_long_run_of_failure_markers_is_judged_quickly) {
    auto c = vol();
    EXPECT_EQ(c.verify_setter(std::string(2000, '!') + "PWR"), VSR::unrelated);
    EXPECT_EQ(c.verify_setter(std::string(2000, '!')), VSR::rejected);
}

TEST(basic_command, getter_verdicts_and_result) {
    struct row {
        const char* reply;
        VGR expected;
        const char* result;
    };
    // The text after VOL is stored and compared with the wanted -20: equal is done, different is
    // not_yet. A failure must echo the whole query after the marker, so "!VOL" and a bare "!" are
    // unrelated here, although the setter rejects on both.
    for (auto r : {row{"VOL-20", VGR::done, "-20"}, row{"VOL-25", VGR::not_yet, "-25"}, row{"!VOL?", VGR::failed, ""},
                   row{"!!VOL?", VGR::failed, ""}, row{"!VOL", VGR::unrelated, ""}, row{"PWR1", VGR::unrelated, ""},
                   row{"!", VGR::unrelated, ""}}) {
        auto c = vol();
        EXPECT_EQ(c.verify_getter(r.reply), r.expected) << r.reply;
        EXPECT_EQ(c.result_value(), r.result) << r.reply;
    }
}

TEST(basic_command, query_only_and_set_only_forms) {
    // With no value to wait for, a reply that starts with the code completes the query, and what
    // follows the code becomes the result.
    basic_command ids(mode::both, "ids", "IDS");
    EXPECT_EQ(ids.getter().text, "IDS?;");
    EXPECT_TRUE(ids.setter().text.empty());
    EXPECT_EQ(ids.verify_getter("IDS1.2.3"), VGR::done);
    EXPECT_EQ(ids.result_value(), "1.2.3");
    EXPECT_EQ(ids.verify_getter("XYZ"), VGR::unrelated);

    // The set_only tag drops the value, so "ignored" never reaches the request text, and it leaves
    // the query empty.
    basic_command rst(mode::setter_only, "reset", "RST", "ignored", qor::set_only);
    EXPECT_EQ(rst.setter().text, "RST;");
    EXPECT_TRUE(rst.getter().text.empty());
    EXPECT_EQ(rst.verify_setter("RST"), VSR::accepted);
    EXPECT_EQ(rst.verify_setter("R"), VSR::accepted);
}

TEST(basic_command, comparators_and_result_extraction) {
    // The reply comes first, without the terminator, and the set text second, with its ";".
    // Equality therefore holds for "VOL-20" against "VOL-20;" and fails when both lack the ";".
    EXPECT_TRUE(basic_command::default_comparator("VOL-20", "VOL-20;"));
    EXPECT_FALSE(basic_command::default_comparator("VOL-20", "VOL-20"));
    EXPECT_FALSE(basic_command::default_comparator("VOL-2", "VOL-20;"));
    // This comparator disregards the value but still turns down an echoed query and an empty text.
    EXPECT_TRUE(basic_command::always_matches_comparator("VOL", "VOL-20;"));
    EXPECT_FALSE(basic_command::always_matches_comparator("VOL?", "VOL?;"));
    EXPECT_FALSE(basic_command::always_matches_comparator("", "VOL-20;"));
    // The preset text shows whether the output was written: a reply shorter than the code must
    // leave it untouched.
    std::string out = "kept";
    EXPECT_TRUE(basic_command::try_get_result("IDS", "IDS1.2.3", out));
    EXPECT_EQ(out, "1.2.3");
    out = "kept";
    EXPECT_FALSE(basic_command::try_get_result("IDS", "ID", out));
    EXPECT_EQ(out, "kept");
}

TEST(basic_command, copies_carry_every_field_including_the_secret_mark) {
    // The delay of 70 ms differs from the default of 5000 ms, so a copy that fell back to the
    // default would be noticed.
    basic_command c(mode::getter_only, "d", "SPC", "1234", &basic_command::always_matches_comparator, 70ms);
    c.mark_sensitive();
    c.result_text = "x";
    const basic_command copy = c;
    EXPECT_EQ(copy.set_text, "SPC1234;");
    EXPECT_EQ(copy.delay, 70ms);
    EXPECT_EQ(copy.mode, mode::getter_only);
    EXPECT_EQ(copy.comparator, &basic_command::always_matches_comparator);
    EXPECT_EQ(copy.result_text, "x");
    // The mark yields the bare code SPC, without the value 1234.
    EXPECT_EQ(copy.sensitive_code(), "SPC");
}

TEST(command_generators, basic_generator_runs_in_order_and_restarts) {
    qor::basic_command_generator g;
    g.emplace_command(mode::both, "a", "VOL", "1");
    g.emplace_command(mode::both, "b", "IDS");
    g.emplace(basic_command(mode::none, "c", "RST", "", qor::set_only));
    EXPECT_EQ(g.approxCount(), 3u);
    EXPECT_EQ(g.pop()->description(), "a");
    EXPECT_EQ(g.approxPos(), 1u);
    g.pop();
    g.pop();
    EXPECT_FALSE(g.hasMore());
    g.restart();
    EXPECT_TRUE(g.hasMore());
    // Three commands occupy positions 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(g.at(3), std::out_of_range);
}

TEST(command_generators, pcommand_generator_moves_only_within_bounds) {
    qor::basic_pcommand_generator g;
    for (const char* c : {"A", "B", "C"}) {
        g.append_command(std::make_unique<basic_command>(mode::both, c, c));
    }
    // Position 3, one past the last command, is a valid place meaning "nothing left". Position 4
    // is ignored without an exception and the generator stays at 3.
    g.move_to_pos(3);
    EXPECT_FALSE(g.hasMore());
    g.move_to_pos(4);
    EXPECT_EQ(g.current_pos(), 3u);
    g.move_to_pos(1);
    EXPECT_EQ(g.pop()->description(), "B");
}

TEST(command_generators, ref_generator_keeps_shared_commands_alive) {
    std::weak_ptr<qor::command> weak;
    {
        auto c = std::make_shared<basic_command>(mode::both, "q", "IDS");
        weak = c;
        qor::ref_command_generator g({c});
        // Once the local pointer is gone the generator holds the remaining share, so the weak
        // pointer tells whether it really owns the command. It expires when the generator leaves
        // the block.
        c.reset();
        EXPECT_FALSE(weak.expired());
        EXPECT_EQ(g.approxCount(), 1u);
        EXPECT_EQ(g.pop()->getter().text, "IDS?;");
        EXPECT_FALSE(g.hasMore());
    }
    EXPECT_TRUE(weak.expired());
}

TEST(special_commands, callback_and_value_checker) {
    int calls = 0;
    qor::callback_command cb(mode::both, "poll", "STA", [&] {
        ++calls;
        return VGR::rerun;
    });
    EXPECT_EQ(cb.verify_getter("STA1"), VGR::rerun);
    EXPECT_EQ(cb.verify_getter("XYZ"), VGR::unrelated);
    // The unrelated reply did not run the callback; for a matching one, the callback's own verdict
    // is passed on.
    EXPECT_EQ(calls, 1);
    // A null callback is accepted at construction and throws when a matching reply tries to call
    // it.
    qor::callback_command empty(mode::both, "poll", "STA", nullptr);
    EXPECT_THROW(empty.verify_getter("STA1"), std::bad_function_call);

    struct digits {
        bool operator()(std::string_view t, int& out) const {
            // The empty check has to stand apart: a search for non-digits finds none in an empty
            // text, and std::stoi would then throw.
            if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return false;
            out = std::stoi(std::string(t));
            return true;
        }
    };
    int target = -1;
    qor::value_checker_command<int, digits> v(mode::both, "n", "NUM", &target);
    EXPECT_EQ(v.verify_getter("NUMx"), VGR::failed);
    EXPECT_EQ(target, -1);
    EXPECT_EQ(v.verify_getter("NUM42"), VGR::done);
    EXPECT_EQ(target, 42);
    qor::contained_value_checker_command<int, digits> inside(mode::both, "n", "NUM");
    EXPECT_EQ(inside.verify_getter("NUM7"), VGR::done);
    EXPECT_EQ(inside.value, 7);
}

// A validator that reads digits and passes values of at least 10.
struct at_least_ten {
    qor::value_check operator()(std::string_view t, int& out) const {
        if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return qor::value_check::rejected;
        // The number is written before the threshold is tested, so "7" leaves 7 in out along with
        // not_passed. Without a flag, the command has to keep that 7 from its target.
        out = std::stoi(std::string(t));
        return out >= 10 ? qor::value_check::passed : qor::value_check::not_passed;
    }
};

TEST(special_commands, the_passed_flag_and_a_value_that_completes_without_passing) {
    struct row {
        bool with_flag;
        const char* reply;
        VGR result;
        int stored;  // -1: left alone
        bool flag_after;
    };
    const row rows[] = {
        {true, "NUM12", VGR::done, 12, true},
        {true, "NUM7", VGR::done, 7, false},   // completes, the flag keeps its value
        {true, "NUMx", VGR::failed, -1, false},
        {true, "XYZ", VGR::unrelated, -1, false},
        {false, "NUM12", VGR::done, 12, false},
        {false, "NUM7", VGR::failed, -1, false},  // no flag to tell: the check fails
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.reply) + (r.with_flag ? " with flag" : " without flag"));
        bool flag = false;
        bool* flag_ptr = r.with_flag ? &flag : nullptr;
        int target = -1;
        qor::value_checker_command<int, at_least_ten> by_pointer(mode::both, "n", "NUM", &target, flag_ptr);
        EXPECT_EQ(by_pointer.verify_getter(r.reply), r.result);
        EXPECT_EQ(target, r.stored);
        EXPECT_EQ(flag, r.flag_after);

        // The pointer form above may have set the flag, so it is cleared before the contained form
        // runs the same row.
        flag = false;
        qor::contained_value_checker_command<int, at_least_ten> inside(mode::both, "n", "NUM", flag_ptr);
        // Starts from the same -1 as the pointer's target, so the "left alone" rows mean the same
        // for both forms.
        inside.value = -1;
        EXPECT_EQ(inside.verify_getter(r.reply), r.result);
        EXPECT_EQ(inside.value, r.stored);
        EXPECT_EQ(flag, r.flag_after);
    }
    // A flag already set stays set when a later value does not pass.
    bool flag = true;
    qor::contained_value_checker_command<int, at_least_ten> again(mode::both, "n", "NUM", &flag);
    EXPECT_EQ(again.verify_getter("NUM3"), VGR::done);
    EXPECT_TRUE(flag);
    // A copy aims at its own value.
    auto copy = again;
    EXPECT_EQ(copy.verify_getter("NUM44"), VGR::done);
    EXPECT_EQ(copy.value, 44);
    // The 3 came from the earlier reply; had the copy kept a pointer into the original, this would
    // read 44.
    EXPECT_EQ(again.value, 3);
}
