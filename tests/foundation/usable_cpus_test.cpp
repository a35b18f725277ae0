/*
 * Checks that the CPU count follows the affinity of the calling thread and not the size of the
 * machine, and that a default pool takes its limit from it.
 */
#include "foundation/usable_cpus.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/worker_threadpool.h"
#include "support/pinned_thread.h"

namespace qor {
namespace {

using test::on_thread_pinned_to;

TEST(usable_cpus, counts_the_affinity_not_the_machine) {
    on_thread_pinned_to(1, [] { EXPECT_EQ(usable_cpus(), 1u); });
    on_thread_pinned_to(2, [] { EXPECT_EQ(usable_cpus(), 2u); });
    EXPECT_EQ(usable_cpus(), test::allowed_cpus().size());
}

TEST(usable_cpus, the_default_pool_is_sized_for_them) {
    // The limit is twice the usable CPUs, so one gives 2 and two give 4.
    on_thread_pinned_to(1, [] { EXPECT_EQ(worker_threadpool().max_workers(), 2u); });
    on_thread_pinned_to(2, [] { EXPECT_EQ(worker_threadpool().max_workers(), 4u); });
}

TEST(usable_cpus, falls_back_to_the_hardware_threads_and_is_at_least_one) {
    struct row {
        std::optional<unsigned> affinity;
        unsigned hardware;
        unsigned usable;
    };
    // A missing or zero affinity gives way to the hardware count, and if that is zero too the
    // result is 1.
    const row rows[] = {{4u, 16, 4}, {1u, 16, 1}, {std::nullopt, 16, 16}, {std::nullopt, 0, 1}, {0u, 8, 8}, {0u, 0, 1}};
    for (const row& r : rows)
        EXPECT_EQ(usable_cpus(r.affinity, r.hardware), r.usable) << r.affinity.value_or(99) << " " << r.hardware;
}

}  // namespace
}  // namespace qor
