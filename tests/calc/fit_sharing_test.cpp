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
        {1, 2, 1, 0},   // one CPU: the fit alone
        {1, 4, 2, 0},   // two CPUs: a helper would only take turns with the fit
        {1, 6, 3, 1},   // three: a helper
        {1, 16, 8, 1},  // eight: held to the team that pays
        {4, 16, 8, 1},  // as long as every fit finds an idle CPU to share
        {5, 16, 8, 0},  // fewer idle CPUs than fits: each keeps to its own
        {8, 16, 8, 0},
        {0, 16, 8, 0},
        {1, 1, 8, 0},   // a pool of one thread bounds the team
        {1, 32, 16, 1},
    };
    for (const row& r : rows)
        EXPECT_EQ(helpers_per_fit(r.fits, r.pool_workers, r.cpus), r.helpers)
            << r.fits << " fits, " << r.pool_workers << " workers, " << r.cpus << " CPUs";
}

}  // namespace
}  // namespace qor::calculations
