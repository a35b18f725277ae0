#include "calc/fit_sharing.h"

#include <gtest/gtest.h>

namespace qor::calculations {
namespace {

TEST(fit_sharing, helpers_follow_the_usable_cpus) {
    struct row {
        std::size_t fits, pool_workers;
        unsigned cpus;
        std::size_t helpers;
    };
    // The pool's ceiling is twice the CPUs, as the standard pool sizes it.
    const row rows[] = {
        {1, 2, 1, 0},    // one CPU: the fit alone
        {1, 4, 2, 0},    // two CPUs: a helper would only take turns with the fit
        {1, 16, 8, 5},   // eight CPUs: a team, held to the most that pays
        {2, 16, 8, 3},   // the idle CPUs shared out between the fits
        {3, 16, 8, 1},
        {8, 16, 8, 0},   // as many fits as CPUs: each keeps to its own
        {0, 16, 8, 0},
        {1, 3, 8, 2},    // a pool smaller than the CPUs bounds the team
        {1, 32, 16, 5},
    };
    for (const row& r : rows)
        EXPECT_EQ(helpers_per_fit(r.fits, r.pool_workers, r.cpus), r.helpers)
            << r.fits << " fits, " << r.pool_workers << " workers, " << r.cpus << " CPUs";
}

}  // namespace
}  // namespace qor::calculations
