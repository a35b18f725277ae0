#pragma once
// How many helper threads each fit of a calculation takes: where the fits are fewer than the
// CPUs the process may use, each is shared with some of the idle ones, as far as sharing one fit
// has been seen to pay on this machine.

#include <cstddef>
#include <functional>
#include <vector>

namespace qor::calculations {

// The most helpers each of `fits` fits at once may take on a pool of at most `pool_workers`
// threads, in a process that may run on `cpus` CPUs. 0: each fit keeps to its own thread.
std::size_t helpers_per_fit(std::size_t fits, std::size_t pool_workers, unsigned cpus);

// Of the median times of one fit shared with 0, 1, 2 ... helpers (seconds[h]), the count that
// makes it fastest, provided that it is at least a tenth faster than the fit alone; else 0.
std::size_t helpers_that_pay(const std::vector<double>& seconds);

// The helpers a fit alone gains from on this machine, at most `most`: measured once per process,
// when first asked, by timing the start of a fit of the fit benchmark's room (a curve of 50 points
// per octave) alone, with the side thread alone, with the smallest team and with `most` helpers,
// the counts in turn over three rounds (see helpers_that_pay): about a fifth of a second, once.
// Later calls give the first answer, held to their `most`. Thread-safe; a call made during the
// measurement waits for it.
std::size_t lone_fit_helpers(std::size_t most);

// Times one fit of that room with h helpers (seconds); replaceable for tests: the measurement is
// then taken afresh from the given timer on the next lone_fit_helpers(). An empty function
// restores the real fit.
using fit_timer = std::function<double(std::size_t helpers)>;
void set_fit_timer(fit_timer timer);

// The helpers `fits` fits at once are given: helpers_per_fit() held to what sharing one fit gains
// here (lone_fit_helpers()).
std::size_t helpers_for_fits(std::size_t fits, std::size_t pool_workers, unsigned cpus);

}  // namespace qor::calculations
