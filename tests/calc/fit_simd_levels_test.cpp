// A fit and its section ordering at every vector width the machine runs take the same steps as
// the baseline's, to the bit: the normal equations, the solve, the model and the ordering's grid
// work may use wider registers, never other values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fitted_room.h"
#include "support/simd_levels.h"

namespace {

using namespace qor;

test::fitted fit(simd::level level, std::size_t sections, double ppo) {
    const test::simd_level_limit limit(level);
    return test::fit_room(sections, ppo);
}

TEST(fit_simd_levels, every_width_takes_the_baseline_steps) {
    // Section counts whose parameter counts leave every tail of the tiles some work (4k columns
    // against vectors of 2, 4 and 8, tiles of 16), and point counts that are no whole number of
    // blocks.
    struct fit_case {
        std::size_t sections;
        double ppo;
    };
    for (const fit_case c : {fit_case{3, 12.0}, fit_case{5, 10.0}, fit_case{7, 9.0}}) {
        const test::fitted base = fit(simd::level::baseline, c.sections, c.ppo);
        ASSERT_GT(base.iterations, 0u);
        for (simd::level level : test::machine_simd_levels()) {
            const test::fitted f = fit(level, c.sections, c.ppo);
            const std::string at = std::to_string(c.sections) + " sections, level " + std::to_string(static_cast<int>(level));
            EXPECT_EQ(f.iterations, base.iterations) << at;
            EXPECT_TRUE(test::same_bits(f.parameters, base.parameters)) << at;
            EXPECT_TRUE(test::same_bits(f.ordered, base.ordered)) << at;
        }
    }
}

}  // namespace
