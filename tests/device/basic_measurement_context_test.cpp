/*
 * Checks the bindings that connect settings fields to rows on a screen. Each table entry prepares
 * the fields, builds a binding over them, lets it present itself to a recorder, then works the
 * recorded row and looks at the field behind it. The bindings write through pointers, so the
 * fields must outlive them. A last test goes the other way and changes the count to see the
 * selector follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/basic_measurement_context.h"
#include "support/recorded_rows.h"

namespace {

using qor::measurement_context_customization::basic_measurement_context;

// What each row handed the screen, as the shared recorder keeps it.
using row = qor::test::recorded_row;

// The fields the rows write into.
struct fields {
    unsigned long positions = 0;
    bool enable = false;
    std::string name = "Den";
};

// The three functions of a case share one fields object: start fills it, build binds to it and use
// checks it after acting on the recorded row.
struct binding_case {
    const char* what;
    std::function<void(fields&)> start;
    std::function<std::unique_ptr<qor::type_erased_binding>(fields&)> build;
    const char* call;
    std::string label;
    bool enabled;
    // Works the row as the user would and checks the fields.
    std::function<void(row const&, fields&)> use;
};

// The count is the index plus 5, so indices 0 to 5 stand for 5 to 10, and 6, one past the end,
// means that no label fits.
const std::vector<std::string> position_labels = {"5", "6", "7", "8", "9", "10"};

const std::vector<binding_case> cases = {
    {"seven positions", [](fields& f) { f.positions = 7; },
     [](fields& f) { return basic_measurement_context::bind_number_of_positions(&f.positions, true); }, "selector",
     "Number of positions", true,
     [](row const& h, fields& f) {
         // Seven positions sit at index 7 - 5 = 2.
         EXPECT_EQ(h.index->get(), 2);
         EXPECT_EQ(h.labels->get(), position_labels);
         h.index->set(0);
         EXPECT_EQ(f.positions, 5u);
         h.index->set(5);
         EXPECT_EQ(f.positions, 10u);
     }},
    {"four positions, not a choice", [](fields& f) { f.positions = 4; },
     [](fields& f) { return basic_measurement_context::bind_number_of_positions(&f.positions, false); }, "selector",
     "Number of positions", false,
     [](row const& h, fields& f) {
         EXPECT_EQ(h.index->get(), 6);  // no selection
         EXPECT_EQ(f.positions, 4u);
         // A refused index must throw before anything is written, so the count keeps its 4.
         EXPECT_THROW(h.index->set(7), std::out_of_range);
         EXPECT_EQ(f.positions, 4u);
         h.index->set(3);
         EXPECT_EQ(f.positions, 8u);
         // Index 6 can be read as "no selection" but not set, since no count corresponds to it.
         EXPECT_THROW(h.index->set(6), std::out_of_range);  // past the last choice
         EXPECT_EQ(f.positions, 8u);
     }},
    {"group enable", [](fields& f) { f.enable = false; },
     [](fields& f) {
         // The speaker group is fetched inside the lambda, so it is looked up while the test runs
         // and not during static initialisation of this table.
         return basic_measurement_context::bind_combination_enable(&f.enable, *qor::basic_speaker_combination::fronts(),
                                                                  true);
     },
     "bool", "Fronts", true,
     [](row const& h, fields& f) {
         EXPECT_FALSE(h.flag->get());
         h.flag->set(true);
         EXPECT_TRUE(f.enable);
     }},
    {"subwoofer group enable, read-only", [](fields& f) { f.enable = true; },
     [](fields& f) {
         return basic_measurement_context::bind_combination_enable(&f.enable,
                                                                  *qor::basic_speaker_combination::subwoofer2(), false);
     },
     "bool", "Subwoofer 2", false, [](row const& h, fields&) { EXPECT_TRUE(h.flag->get()); }},
    {"text of at most 16", [](fields&) {},
     [](fields& f) {
         return std::make_unique<qor::basic_text_type_erased_binding>(
             "Name", &f.name, qor::value_descriptor_t<unsigned long>{0, 16, 1}, false);
     },
     "text", "Name", false,
     [](row const& h, fields& f) {
         EXPECT_EQ(h.length, (qor::value_descriptor_t<unsigned long>{0, 16, 1}));
         EXPECT_EQ(h.text->get(), "Den");
         h.text->set("Lounge");
         EXPECT_EQ(f.name, "Lounge");
     }},
};

TEST(basic_measurement_context, each_row_calls_its_own_handler_once_and_writes_into_its_field) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the binding, and so destroyed after it, because the binding points into
        // these fields.
        fields f;
        c.start(f);
        auto binding = c.build(f);
        qor::test::recorded_rows h;
        binding->accept(h);
        // Stops the test here on a wrong number of rows, as the checks below index the first one.
        ASSERT_EQ(h.rows.size(), 1u);
        EXPECT_EQ(h.rows[0].kind, c.call);
        EXPECT_EQ(h.rows[0].label(), c.label);
        EXPECT_EQ(h.rows[0].is_enabled(), c.enabled);
        c.use(h.rows[0], f);
    }
}

TEST(basic_measurement_context, the_selector_follows_a_count_changed_elsewhere) {
    unsigned long count = 5;
    auto binding = basic_measurement_context::bind_number_of_positions(&count, true);
    std::vector<int> seen;
    binding->index.add_monitor([&](int i) { seen.push_back(i); });
    // 9 gives index 4, while 3 is below the smallest choice and gives 6, yet is still written to
    // the count. The monitor hears the two changes and nothing at registration.
    binding->value.set(9);
    EXPECT_EQ(binding->index.get(), 4);
    binding->value.set(3);
    EXPECT_EQ(binding->index.get(), 6);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(seen, (std::vector<int>{4, 6}));
}

}  // namespace
