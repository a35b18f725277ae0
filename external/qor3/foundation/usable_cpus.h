#pragma once
// How many CPUs this process may run on. The machine's core count overstates it whenever the
// process is pinned (taskset, a container's cpuset): threads sized for cores it cannot use only
// take turns on the ones it can.

#include <optional>

namespace qor {

// The CPUs in the calling thread's affinity mask (a new thread inherits its creator's, so on the
// main thread this is the process's); the machine's hardware threads when the mask cannot be
// read; at least one.
unsigned usable_cpus();

// The rule above on given readings: the affinity's count when there is one, else the hardware
// threads (0 when unknown), never less than one.
unsigned usable_cpus(std::optional<unsigned> affinity_cpus, unsigned hardware_threads);

}  // namespace qor
