#include "foundation/heap_release.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qor {

namespace {
std::atomic<std::size_t> releases{0};
// Enough heaps that the calculation's and the measurement's threads seldom wait for one.
constexpr int HEAPS = 4;
constexpr int DIRECT_BLOCK_BYTES = 1 << 20;
}  // namespace

void release_free_heap() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    releases.fetch_add(1, std::memory_order_relaxed);
}

std::size_t free_heap_releases() noexcept { return releases.load(std::memory_order_relaxed); }

void settle_heap_for_long_runs() noexcept {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, HEAPS);
    mallopt(M_MMAP_THRESHOLD, DIRECT_BLOCK_BYTES);
#endif
}

}  // namespace qor
