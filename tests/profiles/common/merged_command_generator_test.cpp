// The merged update of a speaker pair: the first generator's last command held back until the
// whole second has run, the progress counted over both, and a restart that runs it all again.

#include "profiles/common/merged_command_generator.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"

namespace qor {
namespace {

std::unique_ptr<command_generator> numbered(const char* side, int n) {
    auto g = std::make_unique<basic_command_generator>();
    for (int i = 1; i <= n; ++i) {
        const std::string code = fmt::format("{} {}", side, i);
        g->emplace_command(basic_command::validate_mode::both, code, code, "1");
    }
    return g;
}

// Pops the whole generator, checking at every step that the count holds and the position is
// the number of commands popped so far.
std::vector<std::string> run(merged_command_generator& g, std::size_t count) {
    std::vector<std::string> order;
    while (g.hasMore()) {
        EXPECT_EQ(g.approxCount(), count);
        EXPECT_EQ(g.approxPos(), order.size());
        command* c = g.pop();
        if (c == nullptr) {
            ADD_FAILURE() << "null while hasMore() after " << order.size() << " commands";
            break;
        }
        order.emplace_back(c->description());
        EXPECT_EQ(g.approxPos(), order.size()) << "progress runs over the merged update as one";
    }
    return order;
}

TEST(merged_command_generator, holds_the_first_ones_last_command_back_until_the_second_is_done) {
    struct row {
        int first;
        int second;
        std::vector<std::string> order;
    };
    const std::vector<row> rows{
        {5, 3, {"first 1", "first 2", "first 3", "first 4", "second 1", "second 2", "second 3", "first 5"}},
        {3, 2, {"first 1", "first 2", "second 1", "second 2", "first 3"}},
        {1, 3, {"second 1", "second 2", "second 3", "first 1"}},
        {2, 0, {"first 1", "first 2"}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(fmt::format("{} then {}", r.first, r.second));
        merged_command_generator g(numbered("first", r.first), numbered("second", r.second));
        const auto count = static_cast<std::size_t>(r.first + r.second);
        EXPECT_EQ(run(g, count), r.order);
        EXPECT_EQ(g.approxCount(), count);
        EXPECT_EQ(g.pop(), nullptr);

        g.restart();
        EXPECT_EQ(g.approxPos(), 0u);
        EXPECT_EQ(run(g, count), r.order) << "a restart runs the whole merged update again";
    }
}

}  // namespace
}  // namespace qor
