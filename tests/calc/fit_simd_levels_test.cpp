// A fit and its section ordering at every vector width the machine runs take the same steps as
// the baseline's, to the bit: the normal equations, the solve, the model and the ordering's grid
// work may use wider registers, never other values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "support/rooms/synthetic_room.h"
#include "support/simd_levels.h"

namespace {

using namespace qor;
using qor::test::peak;

struct fitted {
    std::vector<double> parameters;
    std::vector<double> ordered;  // gain, then b0 b1 b2 a1 a2 per section
    std::size_t iterations = 0;
};

fitted fit(simd::level level, std::size_t sections, double ppo, const std::vector<peak>& peaks) {
    const test::simd_level_limit limit(level);
    const auto x = test::log_axis(5.0, 24000.0, ppo);
    CCurve measured = test::measured_room(x, peaks, 48000.0, 25.0, 18000.0);
    COptimizer opt(48000.0);
    opt.SetNumBiquads(sections);
    opt.SetTarget(test::flat_curve(x));
    opt.Optimize(measured, 40.0, 16000.0, {});
    fitted f;
    f.parameters = opt.best_parameters();
    f.iterations = opt.last_iteration_count();
    opt.OrderBiquads();
    const auto eq = opt.get_eq();
    f.ordered.push_back(eq.gain);
    for (const auto& s : eq.biquads) f.ordered.insert(f.ordered.end(), {s.b0, s.b1, s.b2, s.a1, s.a2});
    return f;
}

TEST(fit_simd_levels, every_width_takes_the_baseline_steps) {
    const std::vector<peak> room{{45.0, -9.0, 5.0}, {72.0, 4.5, 4.0},  {130.0, -7.0, 6.0},
                                 {260.0, 3.0, 3.0}, {900.0, -4.0, 2.0}, {6000.0, -3.0, 1.5}};
    // Section counts whose parameter counts leave every tail of the tiles some work (4k columns
    // against vectors of 2, 4 and 8, tiles of 16), and point counts that are no whole number of
    // blocks.
    struct fit_case {
        std::size_t sections;
        double ppo;
    };
    for (const fit_case c : {fit_case{3, 12.0}, fit_case{5, 10.0}, fit_case{7, 9.0}}) {
        const fitted base = fit(simd::level::baseline, c.sections, c.ppo, room);
        ASSERT_GT(base.iterations, 0u);
        for (simd::level level : test::machine_simd_levels()) {
            const fitted f = fit(level, c.sections, c.ppo, room);
            const std::string at = std::to_string(c.sections) + " sections, level " + std::to_string(static_cast<int>(level));
            EXPECT_EQ(f.iterations, base.iterations) << at;
            EXPECT_TRUE(test::same_bits(f.parameters, base.parameters)) << at;
            EXPECT_TRUE(test::same_bits(f.ordered, base.ordered)) << at;
        }
    }
}

}  // namespace
