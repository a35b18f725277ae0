#pragma once
// Gives the allocator's free memory back to the system. A save, an open, a measurement's
// processing or a report leave tens of megabytes of freed blocks behind, spread over the
// allocator's pages; without this they stay resident until the process ends.

#include <cstddef>

namespace qor {

// Returns the free pages of every heap of the process to the system (glibc's malloc_trim);
// elsewhere it does nothing. Costs a walk over the free blocks: call it once a step that made
// and dropped large transient data is over, not in a loop.
void release_free_heap() noexcept;

// How many times release_free_heap() has run in this process, for tests.
std::size_t free_heap_releases() noexcept;

// Settles the allocator for a long-running, many-threaded process, before its threads start:
// a few heaps shared by all threads instead of one per thread (each thread's heap keeps its own
// free pages, and the pool's threads come and go), and blocks of a megabyte or more always
// taken from and given back to the system directly, so that a large transient block (a
// document's text, a recording) leaves no hole behind.
void settle_heap_for_long_runs() noexcept;

}  // namespace qor
