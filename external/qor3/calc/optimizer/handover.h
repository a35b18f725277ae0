#pragma once
// How the fit's threads hand work to each other. A piece of work has a generation; whoever takes
// it first (the thread it was meant for, or the one waiting for it) moves the piece's `taken` word
// to that generation, so it runs exactly once. Waiting on a word another thread is about to change
// spins briefly (the fit's waits are microseconds, less than waking a sleeping thread would take),
// then gives the core away between looks, or sleeps.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace qor::optimizer_detail {

// How long a waiting helper keeps looking before it sleeps.
inline constexpr std::chrono::microseconds SPIN_TIME{200};
// Spins of a thread waiting for a share of work before it gives the core away between looks (the
// thread it waits for may be waiting for that very core).
inline constexpr unsigned SPINS_BEFORE_YIELDING = 4096;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Takes the piece of this generation, if no one has (every earlier one was taken before it was
// handed out).
inline bool take(std::atomic<std::uint64_t>& taken, std::uint64_t generation) {
    std::uint64_t previous = generation - 1;
    return taken.compare_exchange_strong(previous, generation, std::memory_order_acq_rel);
}

// Waits until word holds value (acquire).
inline void wait_until_equal(const std::atomic<std::uint64_t>& word, std::uint64_t value) {
    for (unsigned spins = 0; word.load(std::memory_order_acquire) != value; ++spins) {
        if (spins < SPINS_BEFORE_YIELDING)
            relax();
        else
            std::this_thread::yield();
    }
}

// Waits until word differs from seen or stop is set: spins for SPIN_TIME, then sleeps, counted in
// sleepers (whoever changes word wakes the sleepers it sees, with sequentially consistent order on
// both sides, so a change is never missed).
inline void wait_for_change(std::atomic<std::uint64_t>& word, std::uint64_t seen, const std::atomic<bool>& stop,
                            std::atomic<std::size_t>& sleepers) {
    constexpr unsigned SPINS_PER_CLOCK_CHECK = 64;
    const auto until = std::chrono::steady_clock::now() + SPIN_TIME;
    while (std::chrono::steady_clock::now() < until) {
        for (unsigned i = 0; i < SPINS_PER_CLOCK_CHECK; ++i) {
            relax();
            if (word.load(std::memory_order_relaxed) != seen) return;
        }
    }
    sleepers.fetch_add(1);
    if (word.load() == seen && !stop.load()) word.wait(seen);
    sleepers.fetch_sub(1);
}

// The loop of a thread that serves pieces of work: at each new generation it takes the piece (every
// earlier one was taken before this one was handed out, by this thread or by the one waiting for
// it), runs it with run() and reports it in finished; between pieces it waits (see
// wait_for_change). Returns once stop is set.
template <class Run>
void serve(std::atomic<std::uint64_t>& generation, const std::atomic<bool>& stop, std::atomic<std::size_t>& sleepers,
           std::atomic<std::uint64_t>& taken, std::atomic<std::uint64_t>& finished, Run run) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::uint64_t g = generation.load(std::memory_order_acquire);
        if (stop.load(std::memory_order_relaxed)) return;
        if (g != seen) {
            seen = g;
            if (take(taken, g)) {
                run();
                finished.store(g, std::memory_order_release);
            }
            continue;
        }
        wait_for_change(generation, seen, stop, sleepers);
    }
}

}  // namespace qor::optimizer_detail
