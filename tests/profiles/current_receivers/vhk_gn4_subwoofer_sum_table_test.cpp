#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>

#include "profiles/current_receivers/vhk_gn4_subwoofer_sum_table.h"

namespace {

TEST(subwoofer_sum_table, gives_the_summing_gain_for_zero_to_four_subwoofers) {
    double const expected[] = {0.0, 0.0, 6.0, 9.5, 12.0};
    for (std::size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(qor::subwoofer_sum_db(c), expected[c]) << c << " subwoofers";
    }
}

// A stored document can list five or more subwoofers; the read must refuse, not run past.
TEST(subwoofer_sum_table, refuses_more_subwoofers_than_the_table_holds) {
    for (std::size_t c : {std::size_t{5}, std::size_t{6}, std::size_t{100}}) {
        EXPECT_THROW(qor::subwoofer_sum_db(c), std::out_of_range) << c << " subwoofers";
    }
}

}  // namespace
