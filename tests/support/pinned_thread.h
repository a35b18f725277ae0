#pragma once
// Runs a check on a thread of its own held to a few of the CPUs the test may use, so that what
// reads the calling thread's affinity sees a known count while the test's other threads keep
// theirs.

#include <sched.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace qor::test {

// The CPUs the calling thread may run on now.
inline std::vector<int> allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cpus.push_back(c);
    return cpus;
}

// Calls check() on a new thread whose affinity is the first `count` of the allowed CPUs, and
// joins it. Fails the test when fewer CPUs are allowed.
template <class F>
void on_thread_pinned_to(std::size_t count, F check) {
    const std::vector<int> cpus = allowed_cpus();
    ASSERT_GE(cpus.size(), count) << "the test needs " << count << " CPUs to pin to";
    std::thread pinned([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::size_t i = 0; i < count; ++i) CPU_SET(cpus[i], &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        check();
    });
    pinned.join();
}

}  // namespace qor::test
