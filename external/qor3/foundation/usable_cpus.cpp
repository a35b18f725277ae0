/*
 * Sizes the process by its CPU affinity mask as the kernel reports it, falling back to the
 * hardware thread count.
 */
#include "foundation/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace qor {

namespace {

// The kernel refuses a mask smaller than its own (EINVAL); the mask is grown until it fits.
std::optional<unsigned> affinity_cpus() {
    constexpr int largest = 1 << 16;
    // With glibc's CPU_SETSIZE of 1024 this tries at most seven sizes, 1024 to 65536.
    for (int cpus = CPU_SETSIZE; cpus <= largest; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr) return std::nullopt;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int status = sched_getaffinity(0, size, set);
        // Saved before CPU_FREE, which may change errno.
        const int error = errno;
        const int count = status == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (status == 0) return static_cast<unsigned>(count);
        if (error != EINVAL) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

unsigned usable_cpus(std::optional<unsigned> affinity, unsigned hardware_threads) {
    // A count of 0 is treated as no reading; if hardware_threads is 0 too, the result is 1.
    if (affinity && *affinity > 0) return *affinity;
    return std::max(1u, hardware_threads);
}

unsigned usable_cpus() { return usable_cpus(affinity_cpus(), std::thread::hardware_concurrency()); }

}  // namespace qor
