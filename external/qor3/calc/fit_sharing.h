#pragma once
// How many helper threads each fit of a calculation takes: where the fits are fewer than the
// CPUs the process may use, each is shared with some of the idle ones.

#include <cstddef>

namespace qor::calculations {

// For `fits` fits at once on a pool of at most `pool_workers` threads, in a process that may run
// on `cpus` CPUs. 0: each fit keeps to its own thread.
std::size_t helpers_per_fit(std::size_t fits, std::size_t pool_workers, unsigned cpus);

}  // namespace qor::calculations
