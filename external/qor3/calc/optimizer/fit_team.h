#pragma once
// A few threads that share the independent parts of one fit's passes: the gradient's sections, the
// rows of the normal equations. Every part writes only its own values and computes
// each of them as the calling thread alone would, so the fit's numbers do not depend on how many
// threads did the work.
//
// Each thread of the team normally takes the same share of a pass (a static split: claiming small
// pieces one by one costs more, in cache lines passed between cores, than a fit's passes are
// worth, and the same share keeps a thread's points in its own cache from one pass to the next).
// A helper that has not started its share by the time the caller is done with its own (asleep,
// or not given a core) has it taken over by the caller, so a pass never waits for a thread to be
// woken. Between passes the helpers spin for a short while (the fit's serial steps in between take
// some microseconds, less than waking a sleeping thread would), then sleep. A team is only worth
// its threads where cores would otherwise idle: one fit alone, not one of many side by side.
//
// Other threads may join a team as guests (a task of the fan-out whose own fit is done, while
// another fit still runs): a guest knocks, is let in by the caller between two passes, and from
// then on serves every pass like a helper, until the caller closes the team at the end of its fit.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace qor::optimizer_detail {

class fit_team {
public:
    // Starts this many helper threads, and takes up to guests guests besides; the thread that
    // calls run() works as one more.
    explicit fit_team(std::size_t helpers, std::size_t guests = 0);
    ~fit_team();
    fit_team(const fit_team&) = delete;
    fit_team& operator=(const fit_team&) = delete;

    std::size_t helpers() const { return threads_.size(); }
    // The parts of the next pass: the caller, the helpers and the guests let in.
    std::size_t parts() const { return parts_now_; }

    // Lets in the guests that have knocked and returns parts(). Only the caller, between passes.
    std::size_t admit();

    // Calls part(i, parts()) once for every i in [0, parts()), at once on the team's threads (the
    // caller takes part 0), and returns when all have returned. part must not throw. Never called
    // from inside a part.
    template <class F>
    void run(F& part) {
        run_job(&call<F>, &part, parts_now_);
    }

    // The caller's end of a fit: turns away the guests still at the door, sends those let in
    // away and returns once none of them touches the team any more. Guests may knock again
    // afterwards.
    void close();

    // The guests' side, from any other thread. knock() asks for a place (false when the team is
    // full); a thread that was given one must then call serve_as_guest(), which waits to be let in,
    // serves the passes until the team is closed and returns (at once, when the team was closed
    // before it was let in).
    bool has_room() const { return guests_.load(std::memory_order_relaxed) < guest_seats(); }
    std::size_t guests() const { return guests_.load(std::memory_order_relaxed); }
    struct seat {
        std::size_t index = 0;
    };
    bool knock(seat& given);
    void serve_as_guest(seat given);

    // How many guests were let in since the team began, for tests and diagnostics.
    std::size_t guests_let_in() const { return let_in_total_; }

private:
    using part_fn = void (*)(void*, std::size_t, std::size_t) noexcept;
    template <class F>
    static void call(void* part, std::size_t i, std::size_t parts) noexcept {
        (*static_cast<F*>(part))(i, parts);
    }

    void run_job(part_fn fn, void* context, std::size_t parts);
    void helper_loop(std::size_t part);
    void serve_part(std::size_t part, const std::atomic<bool>& stop);
    std::size_t guest_seats() const { return slots_.size() - threads_.size(); }

    // The pass's description, written before its generation is, on one cache line that the
    // helpers only read; each helper takes and reports its share on a line of its own.
    static constexpr std::size_t LINE = 64;
    // The last generation whose share was taken (by the helper or by the caller), and the last
    // one the helper finished.
    struct alignas(LINE) helper_slot {
        std::atomic<std::uint64_t> taken{0};
        std::atomic<std::uint64_t> finished{0};
        // Set when a guest is to leave (never for a helper).
        std::atomic<bool> leave{false};
    };
    alignas(LINE) std::atomic<std::uint64_t> generation_{0};
    std::atomic<part_fn> fn_{nullptr};
    std::atomic<void*> context_{nullptr};
    std::atomic<std::size_t> parts_{1};
    std::atomic<bool> stop_{false};
    alignas(LINE) std::atomic<std::size_t> sleepers_{0};
    // The helpers' slots first, then the guests'.
    std::vector<helper_slot> slots_;
    std::vector<std::thread> threads_;
    std::size_t parts_now_ = 1;

    // The door: guests' seats are used in order, those let in first, then those that knocked.
    enum class seat_state : unsigned char { empty, knocked, in, turned_away };
    std::mutex door_;
    std::condition_variable door_changed_;
    std::vector<seat_state> seats_;
    std::size_t let_in_ = 0;
    std::size_t let_in_total_ = 0;
    std::atomic<std::size_t> knocked_{0};
    // Let in plus knocked, for has_room() without the door's lock.
    std::atomic<std::size_t> guests_{0};
};

// The items [0, count) of part i of parts: contiguous runs, as even as whole items allow.
struct part_range {
    std::size_t begin;
    std::size_t end;
};
inline part_range range_of_part(std::size_t count, std::size_t i, std::size_t parts) {
    return {count * i / parts, count * (i + 1) / parts};
}

// Runs part(i, parts) for every part: on the team, or as one part on the calling thread.
template <class F>
void run_parts(fit_team* team, F&& part) {
    if (team == nullptr || team->parts() == 1) {
        part(std::size_t{0}, std::size_t{1});
        return;
    }
    team->run(part);
}

}  // namespace qor::optimizer_detail
