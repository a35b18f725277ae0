/*
 * Offers roll_off_order_choice one trial per order and checks which order it settles on. The
 * smallest mean wins among the orders whose largest value is at most 12 dB; if there is none, the
 * smallest mean of all wins, and without a comparable mean the answer is 2.
 */
#include "dsp/roll_off_order_choice.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qor::auto_detector_detail {
namespace {

struct trial {
    double mean;
    double largest;
};

struct choice_case {
    std::string what;
    std::vector<trial> trials;  // orders 1, 2, ... in turn
    int expected;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(roll_off_order_choice, takes_the_best_within_12_db_else_the_best_of_all) {
    const std::vector<choice_case> cases = {
        {"a better mean beyond 12 dB loses to one within", {{5.0, 13.0}, {6.0, 11.0}, {7.0, 3.0}}, 2},
        {"12 dB itself is within", {{5.0, 12.0}, {4.0, 12.5}}, 1},
        {"none within: the best of all", {{9.0, 20.0}, {8.0, 13.0}, {7.0, 15.0}}, 3},
        {"the first of equal means", {{5.0, 1.0}, {5.0, 1.0}, {6.0, 1.0}}, 1},
        {"the first of equal means, none within", {{6.0, 20.0}, {6.0, 15.0}}, 1},
        {"a mean that is not a number is never taken", {{nan, 1.0}, {nan, 1.0}, {8.0, 30.0}}, 3},
        {"nothing comparable: order 2", {{nan, 1.0}, {nan, 20.0}, {nan, 3.0}}, 2},
        {"nothing offered: order 2", {}, 2},
        {"the last order can win", {{9.0, 1.0}, {8.0, 1.0}, {7.0, 1.0}, {6.0, 12.0}}, 4},
    };
    for (const choice_case& c : cases) {
        roll_off_order_choice choice;
        int order = 0;
        // Orders count from 1. In the first case order 1 has the best mean, 5, but its 13 dB is
        // over the limit, so order 2 with 6 beats order 3 with 7.
        for (const trial& t : c.trials) choice.offer(++order, t.mean, t.largest);
        EXPECT_EQ(choice.chosen(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace qor::auto_detector_detail
