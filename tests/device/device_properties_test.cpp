/*
 * Checks the properties that translate between typed values and device commands. check_value
 * yields a generator that reads the value and set_value one that writes it; both only build
 * commands, and the tests play the device by passing reply text to verify_getter. A matching reply
 * runs through the property's checker, which parses it, compares it with an expected value if
 * there is one, and stores the result for get_value. Kinds without a device command return a null
 * generator, so the result of set_value has to be checked before use.
 */
#include <gtest/gtest.h>

#include "device/basic_command.h"
#include "device/basic_property_impl.h"
#include "device/command_value_text.h"

using qor::base_basic_property_impl;
using qor::basic_property_impl;
using qor::command;
using qor::property_value;
using qor::VGR;

namespace {

// Restarts the generator first, so it can be listed more than once. The pointers refer to commands
// held by g and are used only while g is alive.
std::vector<command*> all(qor::command_generator& g) {
    std::vector<command*> out;
    g.restart();
    while (g.hasMore()) {
        out.push_back(g.pop());
    }
    return out;
}

// Lists each command's setter before its getter and leaves out empty ones, which gives the order
// in which the requests would be sent.
std::vector<std::string> requests(qor::command_generator& g) {
    std::vector<std::string> out;
    for (auto* c : all(g)) {
        if (!c->setter().text.empty()) out.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.emplace_back(c->getter().text);
    }
    return out;
}

// A property to run checkers against directly.
struct holder : basic_property_impl {
    holder() : basic_property_impl("probe", "X", base_basic_property_impl::accept_all_checker) {}
};

// An empty expected text means a plain read, where any value that parses is accepted.
bool check(const base_basic_property_impl::checker_t& checker, holder& h, std::string_view expected,
           std::string_view reply) {
    return checker(h, expected, reply);
}

}  // namespace

TEST(basic_property, reads_with_a_query_and_stores_the_parsed_answer) {
    basic_property_impl p("master_volume", "VOL", base_basic_property_impl::int_checker);
    EXPECT_FALSE(p.is_sensitive());
    auto g = p.check_value();
    EXPECT_EQ(requests(*g), (std::vector<std::string>{"VOL?;"}));
    EXPECT_EQ(all(*g)[0]->verify_getter("VOL-20"), VGR::done);
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{-20}));
}

TEST(basic_property, before_and_after_commands_surround_the_read) {
    auto b = std::make_shared<qor::basic_command>(qor::basic_command::validate_mode::none, "b", "SEL1", "",
                                                  qor::set_only);
    auto a = std::make_shared<qor::basic_command>(qor::basic_command::validate_mode::none, "a", "SEL0", "",
                                                  qor::set_only);
    basic_property_impl p("zone_volume", "ZVL", base_basic_property_impl::int_checker, {b}, {a});
    auto g = p.check_value();
    EXPECT_EQ(requests(*g), (std::vector<std::string>{"SEL1;", "ZVL?;", "SEL0;"}));
    // The surrounding commands belong to the read only. A write consists of the setter and its
    // query, without "SEL1;" and "SEL0;".
    EXPECT_EQ(requests(*p.set_value(3)), (std::vector<std::string>{"ZVL3;", "ZVL?;"}));
}

TEST(basic_property, a_write_completes_only_on_the_written_value) {
    basic_property_impl p("master_volume", "VOL", base_basic_property_impl::int_checker);
    auto g = p.set_value(-25);
    auto cmds = all(*g);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->setter().text, "VOL-25;");
    EXPECT_EQ(cmds[0]->getter().text, "VOL?;");
    // The device may still report the old value shortly after a write. Such an answer is not yet a
    // result, and it must not be stored either.
    EXPECT_EQ(cmds[0]->verify_getter("VOL-24"), VGR::not_yet);
    EXPECT_FALSE(qor::property_equals(p.get_value(), property_value{-24}));
    EXPECT_EQ(cmds[0]->verify_getter("VOL-25"), VGR::done);
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{-25}));
}

TEST(basic_property, without_must_succeed_any_numeric_answer_is_stored) {
    basic_property_impl p("master_volume", "VOL", base_basic_property_impl::int_checker);
    // The write now becomes two commands: a setter that waits for no reply, and a separate query
    // that takes any number. So -30 is stored although -25 was written.
    p.set_must_succeed(false);
    auto g = p.set_value(-25);
    EXPECT_EQ(requests(*g), (std::vector<std::string>{"VOL-25;", "VOL?;"}));
    auto cmds = all(*g);
    EXPECT_FALSE(cmds[0]->setter().expect_reply);
    EXPECT_FALSE(cmds[1]->setter().expect_reply);
    EXPECT_TRUE(cmds[1]->getter().expect_reply);
    EXPECT_EQ(cmds[1]->verify_getter("VOL-30"), VGR::done);
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{-30}));
}

TEST(reply_checkers, tables) {
    struct row {
        const base_basic_property_impl::checker_t* checker;
        const char* expected;
        const char* reply;
        bool ok;
        property_value stored;
    };
    using B = base_basic_property_impl;
    // Numbers are compared as numbers, so "07" meets an expected "7" and "-3.5" meets "-3.50". The
    // integer checker reads the leading digits and ignores the rest, "12abc" giving 12, while the
    // version checker wants the entire text. A boolean takes "7" as true but refuses "10".
    const row rows[] = {
        {&B::boolean_checker, "", "1", true, true},
        {&B::boolean_checker, "", "7", true, true},
        {&B::boolean_checker, "", "0", true, false},
        {&B::boolean_checker, "", "10", false, qor::invalid_property{}},
        {&B::boolean_checker, "", "x", false, qor::invalid_property{}},
        {&B::boolean_checker, "1", "0", false, qor::invalid_property{}},
        {&B::int_checker, "", "abc", false, qor::invalid_property{}},
        {&B::int_checker, "", "12abc", true, 12},
        {&B::int_checker, "", "-5", true, -5},
        {&B::int_checker, "", "", false, qor::invalid_property{}},
        {&B::int_checker, "", "99999999999999999999", false, qor::invalid_property{}},
        {&B::int_checker, "7", "07", true, 7},
        {&B::int_checker, "7", "8", false, qor::invalid_property{}},
        {&B::int_checker, "abc", "8", false, qor::invalid_property{}},
        {&B::double_checker, "", "-3.5", true, -3.5},
        {&B::double_checker, "", "1e999999", false, qor::invalid_property{}},
        {&B::double_checker, "-3.50", "-3.5", true, -3.5},
        {&B::string_checker, "", "", false, qor::invalid_property{}},
        {&B::string_checker, "Den", "den", false, qor::invalid_property{}},
        {&B::string_checker, "", "Den", true, std::string("Den")},
        {&B::version_checker, "", "1.2.3", true, qor::version_t{1, 2, 3}},
        {&B::version_checker, "", "1.2", false, qor::invalid_property{}},
        {&B::version_checker, "", "1.2.3x", false, qor::invalid_property{}},
        {&B::version_checker, "1.2.4", "1.2.3", false, qor::invalid_property{}},
    };
    for (const auto& r : rows) {
        // A fresh holder for each row: it starts out invalid, so a value left by an earlier row
        // cannot hide that a refused reply was stored.
        holder h;
        EXPECT_EQ(check(*r.checker, h, r.expected, r.reply), r.ok) << r.expected << " / " << r.reply;
        if (std::holds_alternative<qor::invalid_property>(r.stored)) {
            EXPECT_TRUE(std::holds_alternative<qor::invalid_property>(h.get_value())) << r.reply;
        } else {
            EXPECT_TRUE(qor::property_equals(h.get_value(), r.stored)) << r.reply;
        }
    }
}

TEST(basic_property, try_handle_reports_only_real_changes) {
    basic_property_impl p("master_volume", "VOL", base_basic_property_impl::int_checker);
    p.assign(-20);
    // The result means "changed", not "recognised": the line has the right code, but the value is
    // already -20.
    EXPECT_FALSE(p.try_handle("VOL-20"));
    EXPECT_TRUE(p.try_handle("VOL-21"));
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{-21}));
    EXPECT_FALSE(p.try_handle("MUT1"));
    // The code matches and the value does not parse, so there is no change to report.
    EXPECT_FALSE(p.try_handle("VOLxyz"));
}

TEST(formatted_properties, patterns_and_formatters) {
    qor::formated_basic_property_impl f("{:.1f}", "trim", "VOL", base_basic_property_impl::double_checker);
    EXPECT_EQ(all(*f.set_value(-3.5))[0]->setter().text, "VOL-3.5;");
    // A version or a list does not fit a pattern for a floating-point number. The value text is
    // then empty and the bare code is left; nothing is thrown.
    EXPECT_EQ(all(*f.set_value(qor::version_t{1, 2, 3}))[0]->setter().text, "VOL;");
    EXPECT_EQ(all(*f.set_value(std::vector<int>{1, 2}))[0]->setter().text, "VOL;");

    // The formatter sees only values that hold a double. 1.5 becomes int(15.0), so "GAN15;", while
    // the integer 2 is not converted and leaves the value empty.
    qor::custom_formated_basic_property_impl<double> c("gain", "GAN", base_basic_property_impl::int_checker, {}, {},
                                                       [](double d) { return std::to_string(int(d * 10)); });
    EXPECT_EQ(all(*c.set_value(1.5))[0]->setter().text, "GAN15;");
    EXPECT_EQ(all(*c.set_value(2))[0]->setter().text, "GAN;");
}

TEST(readonly_properties, hexadecimal_text) {
    qor::readonly_property_impl r("firmware_version", "IDS", base_basic_property_impl::version_checker);
    EXPECT_EQ(r.set_value(qor::version_t{1, 0, 0}), nullptr);
    struct row {
        const char* reply;
        const char* value;
    };
    // Two hexadecimal digits make one byte: 48 69 is "Hi", and lower-case digits work as well. An
    // odd length or a wrong digit gives the text "Error", whereas an empty reply stays empty.
    for (auto x : {row{"4869", "Hi"}, row{"486", "Error"}, row{"4G69", "Error"}, row{"486f", "Ho"}, row{"", ""}}) {
        qor::utf8_encoded_readonly_property u("name", "IDF", base_basic_property_impl::accept_all_checker);
        u.assign(std::string(x.reply));
        EXPECT_TRUE(qor::property_equals(u.get_value(), property_value{std::string(x.value)})) << x.reply;
    }
    qor::utf8_encoded_readonly_property u("name", "IDF", base_basic_property_impl::accept_all_checker);
    // Decoding needs a string, and a value of another type is not converted.
    EXPECT_THROW(u.assign(3), std::bad_variant_access);
}

TEST(synced_version_property, reports_the_lowest_unit) {
    // One query is made for each code, and the property reports the minimum of the answers: 1.1.9
    // out of 1.2.3, 1.1.9 and 2.0.0.
    qor::synced_version_t_property_impl p("firmware_version", {"IDA", "IDB", "IDC"});
    auto g = p.check_value();
    auto cmds = all(*g);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0]->verify_getter("IDA1.2.3"), VGR::done);
    EXPECT_EQ(cmds[1]->verify_getter("IDB1.1.9"), VGR::done);
    // Two parts are no version, so this unit fails. The same command can be judged again and then
    // supplies its answer.
    EXPECT_EQ(cmds[2]->verify_getter("IDC1.2"), VGR::failed);
    EXPECT_EQ(cmds[2]->verify_getter("IDC2.0.0"), VGR::done);
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{qor::version_t{1, 1, 9}}));
    EXPECT_EQ(p.set_value(1), nullptr);
}

TEST(action_properties, command_query_and_static) {
    qor::command_property key("remote_key", "KEY");
    auto g = key.set_value(std::string("UP"));
    auto cmds = all(*g);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->setter().text, "KEYUP;");
    EXPECT_FALSE(cmds[0]->setter().expect_reply);
    // The value is held as soon as set_value returns, because no reply will ever confirm it.
    EXPECT_TRUE(qor::property_equals(key.get_value(), property_value{std::string("UP")}));
    // There is nothing to read back, but the generator is empty rather than null, unlike that of a
    // static property.
    EXPECT_FALSE(key.check_value()->hasMore());

    qor::query_property q("sequence", {"A1", "B2"}, "ACK");
    // The value passed in is not used. Each fixed command is followed by its own acknowledgement
    // query, and the property goes on holding no value.
    EXPECT_EQ(requests(*q.set_value({})), (std::vector<std::string>{"A1;", "ACK?;", "B2;", "ACK?;"}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(q.get_value()));

    auto fixed = qor::make_static_property_impl("since", qor::version_t{1, 1, 102}, false);
    EXPECT_EQ(fixed->set_value(qor::version_t{2, 0, 0}), nullptr);
    EXPECT_TRUE(qor::property_equals(fixed->get_value(), property_value{qor::version_t{1, 1, 102}}));
    auto changeable = qor::make_static_property_impl("flag", true, true);
    // Null comes back here as well, although the value is taken. The return value therefore does
    // not tell a refused write from an accepted one; get_value does.
    EXPECT_EQ(changeable->set_value(false), nullptr);
    EXPECT_EQ(changeable->check_value(), nullptr);
    EXPECT_TRUE(qor::property_equals(changeable->get_value(), property_value{false}));
}

TEST(action_properties, shorthand_makers_keep_the_value_type) {
    struct row {
        std::shared_ptr<qor::static_property_impl> p;
        property_value held;
    };
    for (const auto& r : {row{qor::make_static_property("b", true, false), property_value{true}},
                          row{qor::make_static_property("i", 7, false), property_value{7}},
                          row{qor::make_static_property("d", 2.5, false), property_value{2.5}},
                          row{qor::make_static_property("vi", std::vector<int>{1, 2}, false),
                              property_value{std::vector<int>{1, 2}}},
                          row{qor::make_static_property("vs", std::vector<std::string>{"a"}, false),
                              property_value{std::vector<std::string>{"a"}}}}) {
        // The index shows which type the variant holds, so a boolean or a list must not have
        // turned into something else on its way through the maker.
        EXPECT_EQ(r.p->get_value().index(), r.held.index()) << r.p->get_name();
        EXPECT_TRUE(qor::property_equals(r.p->get_value(), r.held)) << r.p->get_name();
        // None of the rows is changeable, so writing false must leave each held value as it was,
        // including the true in the first row.
        r.p->set_value(property_value{false});
        EXPECT_TRUE(qor::property_equals(r.p->get_value(), r.held)) << r.p->get_name();
    }
    auto settable = qor::make_static_property("s", 1, true);
    settable->set_value(property_value{3});
    EXPECT_TRUE(qor::property_equals(settable->get_value(), property_value{3}));

    auto flag = qor::make_readonly_boolean_property("qor_val", "QORVAL");
    EXPECT_EQ(flag->set_value(property_value{true}), nullptr);
    auto g = flag->check_value();
    auto cmds = all(*g);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->getter().text, "QORVAL?;");
    EXPECT_EQ(cmds[0]->verify_getter("QORVAL1"), VGR::done);
    EXPECT_TRUE(qor::property_equals(flag->get_value(), property_value{true}));
}

TEST(command_values, names_are_stripped_and_passcodes_refused) {
    basic_property_impl name("friendly_name", "IDF", base_basic_property_impl::string_checker);
    // A semicolon ends a command and a question mark makes it a query, so either inside a name
    // would change what is sent. They are removed together with the control characters, and "VOL0"
    // stays behind as harmless text of the name.
    EXPECT_EQ(all(*name.set_value(std::string("Den;VOL0?\r\n\x01\x7f")))[0]->setter().text, "IDFDenVOL0;");
    qor::command_property key("remote_key", "KEY");
    EXPECT_EQ(all(*key.set_value(std::string("UP;PWR0")))[0]->setter().text, "KEYUPPWR0;");

    basic_property_impl pass("passcode", "SPC", base_basic_property_impl::string_checker);
    basic_property_impl check("check_passcode", "CPC", base_basic_property_impl::string_checker);
    qor::command_property unlock("check_passcode", "CPC");
    EXPECT_TRUE(pass.is_sensitive());
    EXPECT_TRUE(unlock.is_sensitive());
    // Removing characters would silently turn a passcode into another one, "12;4" into "124", so
    // these are refused instead. Some literals are split in two because an escape would otherwise
    // swallow the digits after it, and the one with a zero byte needs its length given.
    for (const std::string& bad : std::vector<std::string>{"12;4", "1234\r", "12\n34", std::string("12\0" "4", 4), "12?4",
                                                        "\x1b" "123"}) {
        EXPECT_THROW(pass.set_value(bad), qor::command_value_refused) << bad;
        EXPECT_THROW(check.set_value(bad), qor::command_value_refused) << bad;
        EXPECT_THROW(unlock.set_value(bad), qor::command_value_refused) << bad;
        try {
            pass.set_value(bad);
        } catch (const std::exception& e) {
            // The message may end up in a log or on a screen, so it must not repeat the refused
            // passcode.
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos);
        }
    }
    auto ok = pass.set_value(std::string("1234"));
    auto cmds = all(*ok);
    EXPECT_EQ(cmds[0]->setter().text, "SPC1234;");
    EXPECT_EQ(cmds[0]->sensitive_code(), "SPC");
    EXPECT_EQ(all(*unlock.set_value(std::string("11234")))[0]->sensitive_code(), "CPC");
    // Reading is marked as well as writing, since the answer to a passcode query can carry the
    // passcode. The mark is the code itself, and an ordinary property such as the name has an
    // empty one.
    EXPECT_EQ(all(*check.check_value())[0]->sensitive_code(), "CPC");
    EXPECT_TRUE(all(*name.check_value())[0]->sensitive_code().empty());
}
