#include "foundation/usable_cpus.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace qor {
namespace {

// The CPUs the calling thread may run on now.
std::vector<int> allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cpus.push_back(c);
    return cpus;
}

// usable_cpus() on a thread held to the first `n` of the allowed CPUs: the process's other
// threads keep their affinity.
unsigned usable_on_thread_pinned_to(const std::vector<int>& cpus, std::size_t n) {
    unsigned seen = 0;
    std::thread pinned([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        seen = usable_cpus();
    });
    pinned.join();
    return seen;
}

TEST(usable_cpus, counts_the_affinity_not_the_machine) {
    const std::vector<int> cpus = allowed_cpus();
    ASSERT_GE(cpus.size(), 2u) << "the test needs two CPUs to pin to";
    EXPECT_EQ(usable_on_thread_pinned_to(cpus, 1), 1u);
    EXPECT_EQ(usable_on_thread_pinned_to(cpus, 2), 2u);
    EXPECT_EQ(usable_cpus(), cpus.size());
}

TEST(usable_cpus, falls_back_to_the_hardware_threads_and_is_at_least_one) {
    struct row {
        std::optional<unsigned> affinity;
        unsigned hardware;
        unsigned usable;
    };
    const row rows[] = {{4u, 16, 4}, {1u, 16, 1}, {std::nullopt, 16, 16}, {std::nullopt, 0, 1}, {0u, 8, 8}, {0u, 0, 1}};
    for (const row& r : rows)
        EXPECT_EQ(usable_cpus(r.affinity, r.hardware), r.usable) << r.affinity.value_or(99) << " " << r.hardware;
}

}  // namespace
}  // namespace qor
