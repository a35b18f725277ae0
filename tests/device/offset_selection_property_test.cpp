// The input selection that the device numbers from 1 and the program from 0.

#include <gtest/gtest.h>

#include <variant>

#include "device/offset_selection_property.h"

namespace {

using qor::command;
using qor::property_value;
using qor::VGR;
using selection = qor::ofsset_selection<int, 1>;

// Restarts the generator first, so it can be called repeatedly on the same one. The pointers are
// not owned: the generator has to stay alive while they are used.
std::vector<command*> all(qor::command_generator& g) {
    std::vector<command*> out;
    g.restart();
    while (g.hasMore()) {
        out.push_back(g.pop());
    }
    return out;
}

// Lists texts in sending order, setter before getter. Empty texts are skipped, so a pure read
// shows up as its query alone.
std::vector<std::string> requests(qor::command_generator& g) {
    std::vector<std::string> out;
    for (auto* c : all(g)) {
        if (!c->setter().text.empty()) out.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.emplace_back(c->getter().text);
    }
    return out;
}

TEST(offset_selection, a_read_caches_the_device_number_minus_one_without_clamping) {
    struct row {
        const char* reply;
        int cached;
    };
    // The number after the code is reduced by one: "Z2INP3" gives 3 - 1 = 2. A reply of 0
    // therefore caches -1, and 30 caches 29, with no range applied.
    const row rows[] = {{"Z2INP1", 0}, {"Z2INP3", 2}, {"Z2INP0", -1}, {"Z2INP30", 29}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.reply);
        selection p("z2input", "Z2INP", false);
        auto g = p.check_value();
        // Only the query itself: nothing before or after it.
        EXPECT_EQ(requests(*g), (std::vector<std::string>{"Z2INP?;"}));
        EXPECT_EQ(all(*g)[0]->verify_getter(r.reply), VGR::done);
        EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{r.cached}));
    }
}

TEST(offset_selection, a_reply_that_is_no_number_keeps_the_cached_value) {
    selection p("input", "Z1INP", true);
    auto g = p.check_value();
    // Caches 3 first, so that the failed reply has something it could wrongly overwrite.
    ASSERT_EQ(all(*g)[0]->verify_getter("Z1INP4"), VGR::done);
    EXPECT_NE(all(*g)[0]->verify_getter("Z1INPX"), VGR::done);
    EXPECT_TRUE(qor::property_equals(p.get_value(), property_value{3}));
}

TEST(offset_selection, a_write_sends_the_index_plus_one_and_its_confirmation_caches_the_index) {
    selection must("input", "Z1INP", true);
    EXPECT_TRUE(must.must_succeed);
    auto g = must.set_value(2);
    auto cmds = all(*g);
    ASSERT_EQ(cmds.size(), 1u);
    // Index 2 goes out as 2 + 1 = 3, and the confirming reply 3 is turned back into 2 before it is
    // cached.
    EXPECT_EQ(cmds[0]->setter().text, "Z1INP3;");
    EXPECT_EQ(cmds[0]->getter().text, "Z1INP?;");
    EXPECT_EQ(cmds[0]->verify_getter("Z1INP3"), VGR::done);
    EXPECT_TRUE(qor::property_equals(must.get_value(), property_value{2}));

    selection may("z2input", "Z2INP", false);
    EXPECT_FALSE(may.must_succeed);
    EXPECT_EQ(requests(*may.set_value(0)), (std::vector<std::string>{"Z2INP1;", "Z2INP?;"}));
    EXPECT_EQ(may.get_name(), "z2input");
}

TEST(offset_selection, a_value_that_is_not_an_int_builds_no_command_and_caches_nothing) {
    selection p("input", "Z1INP", true);
    // The variant must already hold an int. Neither a whole double nor a numeric string is
    // converted, so std::get throws before a command exists.
    EXPECT_THROW(p.set_value(2.0), std::bad_variant_access);
    EXPECT_THROW(p.set_value(std::string("2")), std::bad_variant_access);
    EXPECT_THROW(p.assign(property_value{1.0}), std::bad_variant_access);
    // The failed assign left the property in its initial state, not half written.
    EXPECT_TRUE(std::holds_alternative<qor::invalid_property>(p.get_value()));
}

}  // namespace
