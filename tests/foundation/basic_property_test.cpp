/*
 * Checks observable values and the layers built on them: properties that call monitors on a
 * change, a shim that presents a value as an index into a list of choices, bindings that bundle
 * the two, and type-erased rows read through their base class. The cases attach monitors that
 * count or record calls, change a value from one side, and compare the record with the exact calls
 * expected. A property made from a pointer writes through to the caller's variable, so that
 * variable must outlive it, while the stored kind holds its own value.
 */
#include "foundation/basic_property.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/basic_property_shim.h"
#include "foundation/bindings.h"
#include "foundation/type_erased_binding.h"
#include "support/recorded_rows.h"

namespace qor {
namespace {

// Setting 3 over 3 returns false and calls nobody; setting 4 returns true. Both monitors append to
// one shared list, so the result shows their order as well as their number.
TEST(basic_property, set_notifies_only_on_a_real_change_in_order) {
    int field = 3;
    basic_property<int> p(&field);
    std::vector<std::string> calls;
    p.add_monitor([&](int v) { calls.push_back("a" + std::to_string(v)); });
    p.add_monitor([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_FALSE(p.set(3));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(p.set(4));
    EXPECT_EQ(field, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b4"}));
}

// A monitor receives the value current when it is called, not the one that started the pass, so
// the 1 that began the outer pass never reaches the last monitor.
TEST(basic_property, later_monitors_see_a_value_set_by_an_earlier_one) {
    stored_basic_property<int> p(0);
    std::vector<int> seen_by_last;
    p.add_monitor([&](int v) {
        // The nested set(2) calls this monitor again with 2, which fails the condition, so the
        // nesting stops one level deep.
        if (v == 1) p.set(2);
    });
    p.add_monitor([&](int v) { seen_by_last.push_back(v); });
    p.set(1);
    // The nested pass (2) completes first; the outer pass then gives the last monitor 2 as well.
    EXPECT_EQ(seen_by_last, (std::vector<int>{2, 2}));
    EXPECT_EQ(p.get(), 2);
}

TEST(basic_property, nan_always_counts_as_changed_and_vectors_compare_by_element) {
    stored_basic_property<double> d(std::numeric_limits<double>::quiet_NaN());
    int calls = 0;
    d.add_monitor([&](double) { ++calls; });
    // NaN is unequal to every value, itself included, so moving from NaN to 1.0 counts as a
    // change. Setting 1.0 over 1.0 does not, which leaves calls at 1.
    EXPECT_TRUE(d.set(1.0));
    EXPECT_FALSE(d.set(1.0));
    EXPECT_EQ(calls, 1);

    stored_basic_property<std::vector<int>> v(std::vector<int>{1, 2});
    int vcalls = 0;
    v.add_monitor([&](std::vector<int>) { ++vcalls; });
    EXPECT_FALSE(v.set({1, 2}));
    EXPECT_TRUE(v.set({1, 3}));
    // The first two elements match the stored {1, 3}; the extra length alone makes this a change.
    EXPECT_TRUE(v.set({1, 3, 4}));
    EXPECT_EQ(vcalls, 2);

    v.set_and_notify({1, 3, 4});  // no comparison
    EXPECT_EQ(vcalls, 3);
}

TEST(basic_property, add_monitor_and_get_and_empty_monitor) {
    stored_basic_property<std::string> p(std::string("x"));
    std::string last;
    // The return value is the current "x", so a caller can show the present state and follow later
    // changes with one call.
    EXPECT_EQ(p.add_monitor_and_get([&](std::string v) { last = v; }), "x");
    p.set("y");
    EXPECT_EQ(last, "y");
    // An empty function is accepted here and throws only when a pass calls it, so the error
    // surfaces at whoever sets the value, not at whoever added the monitor.
    p.add_monitor({});
    EXPECT_THROW(p.set("z"), std::bad_function_call);
}

TEST(basic_property, monitor_added_by_a_monitor_is_called_from_the_next_pass) {
    stored_basic_property<int> p(0);
    int late_calls = 0;
    bool added = false;
    // The list of monitors grows while it is being walked, so the pass must survive a move of its
    // storage and stop at the monitors it started with: 0 late calls after the first set, 64 after
    // the second. The flag keeps the second pass from adding 64 more.
    p.add_monitor([&](int) {
        if (!added) {
            added = true;
            for (int i = 0; i < 64; ++i) p.add_monitor([&](int) { ++late_calls; });  // forces growth
        }
    });
    p.set(1);
    EXPECT_EQ(late_calls, 0);
    p.set(2);
    EXPECT_EQ(late_calls, 64);
}

// With the choices {0, 1}, a value and its index are the same number, so a fresh shim reads 1 for
// the field's 1. Tests that need the two to differ change the choices or use a value outside them.
struct shim_fixture : ::testing::Test {
    int field = 1;
    basic_property<int> source{&field};
    stored_basic_property<std::vector<int>> choices{std::vector<int>{0, 1}};
};

TEST_F(shim_fixture, index_follows_value_and_value_follows_index) {
    basic_property_shim<int> shim(source, choices);
    EXPECT_EQ(shim.get(), 1);
    int source_calls = 0, index_calls = 0;
    source.add_monitor([&](int) { ++source_calls; });
    shim.add_monitor([&](int) { ++index_calls; });

    // Index 0 selects the value 0, which goes to the source and on to the field. The source's own
    // notification then comes back to the shim and must not raise a second index call.
    shim.set(0);
    EXPECT_EQ(field, 0);
    EXPECT_EQ(source_calls, 1);
    EXPECT_EQ(index_calls, 1);  // not called a second time

    source.set(1);
    EXPECT_EQ(shim.get(), 1);
    EXPECT_EQ(index_calls, 2);
}

TEST_F(shim_fixture, index_outside_the_choices_throws_and_keeps_the_value) {
    basic_property_shim<int> shim(source, choices);
    EXPECT_THROW(shim.set(2), std::out_of_range);
    // The rejected index stays readable although nothing was written: the shim reads 2 while the
    // field still holds 1. After a throw, the index therefore need not match the value.
    EXPECT_EQ(shim.get(), 2);
    EXPECT_EQ(field, 1);
    EXPECT_THROW(shim.set(-1), std::out_of_range);
    EXPECT_EQ(field, 1);
}

TEST_F(shim_fixture, value_missing_from_the_choices_reads_as_their_size) {
    // 7 is not in {0, 1}, so the index reads 2, one past the last valid one. Code that uses the
    // index to look up a choice must check for this first.
    field = 7;
    basic_property_shim<int> shim(source, choices);  // must not throw
    EXPECT_EQ(shim.get(), 2);
    std::vector<int> indices;
    shim.add_monitor([&](int i) { indices.push_back(i); });
    source.set(0);
    source.set(9);  // must not throw at whoever changed the value
    // Value 0 is found at index 0, and 9 is missing, so it reads as the size 2. The missing value
    // still reaches the field.
    EXPECT_EQ(indices, (std::vector<int>{0, 2}));
    EXPECT_EQ(field, 9);
}

TEST_F(shim_fixture, new_choices_leave_the_index_until_the_next_change) {
    basic_property_shim<int> shim(source, choices);
    choices.set({5, 1, 0});
    EXPECT_EQ(shim.get(), 1);
    EXPECT_EQ(shim.table(), (std::vector<int>{5, 1, 0}));
    // The lookup now uses the new list {5, 1, 0}, where 0 sits at index 2. In the other direction,
    // index 0 then writes 5 to the field.
    source.set(0);
    EXPECT_EQ(shim.get(), 2);
    shim.set(0);
    EXPECT_EQ(field, 5);
}

TEST(bindings, selector_and_range_bindings) {
    unsigned long rate = 48000;
    auto sel = bind_helper::bind_selector<unsigned long>(&rate, {44100, 48000, 96000});
    // 48000 is the second of the three choices, so the index starts at 1; index 2 writes 96000
    // back to the caller's variable.
    EXPECT_EQ(sel.index.get(), 1);
    sel.index.set(2);
    EXPECT_EQ(rate, 96000u);

    std::uint32_t unused = 0;
    (void)unused;
    unsigned int crossover = 80;
    range_binding<unsigned int> range(&crossover, value_descriptor_t<std::uint32_t>{40, 250, 10});
    EXPECT_EQ(range.range.get(), (value_descriptor_t<unsigned int>{40, 250, 10}));
    range.value.set(90);
    EXPECT_EQ(crossover, 90u);

    readonly_binding<std::string> text(std::string("3.45 m"));
    EXPECT_EQ(text.value.get(), "3.45 m");
}

TEST(type_erased_binding, each_kind_calls_its_own_slot) {
    std::string text = "Den";
    bool flag = true;
    int positions = 3;
    double offset = -2.5;
    std::vector<std::unique_ptr<type_erased_binding>> rows;
    rows.push_back(std::make_unique<basic_text_type_erased_binding>("Name", &text, value_descriptor_t<unsigned long>{0, 8, 1}));
    rows.push_back(std::make_unique<basic_bool_type_erased_binding>("Enabled", &flag, false));
    rows.push_back(std::make_unique<basic_ranged_type_erased_binding<int>>(
        "Positions", &positions, std::vector<int>{1, 2, 3}, std::vector<std::string>{"One", "Two", "Three"}));
    rows.push_back(std::make_unique<basic_real_t_type_erased_binding>(
        "Offset", &offset, value_descriptor_t<double>{-10, 10, 0.5},
        [](double v) { return std::to_string(static_cast<int>(v * 10)); }));
    // The rows are reached through the base class, so each must land in the slot for its kind.
    // Positions holds 3, the third choice, and is recorded as index 2; Offset goes through its
    // formatter, -2.5 * 10 giving "-25". Only Enabled was built with a trailing false, and only it
    // records false in the third column.
    test::recorded_rows h(rows);
    using view = test::row_view;
    EXPECT_EQ(h.table(), (std::vector<view>{{"Name", "text", true, "Den", {}},
                                            {"Enabled", "bool", false, "on", {}},
                                            {"Positions", "selector", true, "2", {"One", "Two", "Three"}},
                                            {"Offset", "real", true, "-25", {}}}));
    EXPECT_EQ(h.rows[0].length.maximum, 8u);
    EXPECT_EQ(h.rows[3].range->get().maximum, 10.0);

    // The selector row writes through to the caller's field.
    auto& sel = dynamic_cast<basic_ranged_type_erased_binding<int>&>(*rows[2]);
    sel.index.set(0);
    EXPECT_EQ(positions, 1);
}

// The range is announced only when it differs, before the value, which is written and
// announced every time.
TEST(type_erased_binding, set_range_and_value_announces_a_new_range_first_and_the_value_always) {
    struct step {
        double value;
        value_descriptor_t<double> range;
        std::vector<std::string> heard;
    };
    // The steps build on each other, starting from value 4 and range {0, 10, 1}. The second
    // changes the step and the third only the maximum, from 10 to 12, so both announce "range 2".
    // The fourth repeats the third exactly, and just the value is heard.
    const step steps[] = {
        {4.0, {0, 10, 1}, {"value 4"}},
        {4.0, {0, 10, 2}, {"range 2", "value 4"}},
        {6.0, {0, 12, 2}, {"range 2", "value 6"}},
        {6.0, {0, 12, 2}, {"value 6"}},
    };
    double field = 4.0;
    basic_real_t_type_erased_binding row("Distance", &field, {0, 10, 1}, [](double v) { return std::to_string(v); });
    std::vector<std::string> heard;
    row.range.add_monitor([&](value_descriptor_t<double> r) { heard.push_back("range " + std::to_string(int(r.step))); });
    row.value.add_monitor([&](double v) { heard.push_back("value " + std::to_string(int(v))); });
    for (const step& s : steps) {
        heard.clear();
        row.set_range_and_value(s.value, s.range);
        EXPECT_EQ(heard, s.heard);
        EXPECT_EQ(field, s.value);
        EXPECT_EQ(row.range.get(), s.range);
    }
}

}  // namespace
}  // namespace qor
