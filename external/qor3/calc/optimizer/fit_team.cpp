#include "calc/optimizer/fit_team.h"

#include "calc/optimizer/handover.h"

namespace qor::optimizer_detail {

namespace {
void no_part(void*, std::size_t, std::size_t) noexcept {}
}  // namespace

fit_team::fit_team(std::size_t helpers, std::size_t guests) : slots_(helpers + guests) {
    threads_.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { helper_loop(i + 1); });
    } catch (...) {
        // A thread that cannot start leaves a smaller team. Its part number is never handed out:
        // the parts are as many as the threads that did start, and the later threads were never
        // tried. Its slot goes to the guests, whose slots follow the helpers'.
    }
    parts_now_ = threads_.size() + 1;
    seats_.assign(guest_seats(), seat_state::empty);
}

fit_team::~fit_team() {
    close();
    stop_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void fit_team::run_job(part_fn fn, void* context, std::size_t parts) {
    fn_.store(fn, std::memory_order_relaxed);
    context_.store(context, std::memory_order_relaxed);
    parts_.store(parts, std::memory_order_relaxed);
    // Sequentially consistent with the helpers' sleep: either a helper sees the new pass before it
    // sleeps, or this sees the sleeper and wakes it.
    const std::uint64_t generation = generation_.fetch_add(1) + 1;
    if (sleepers_.load() > 0) generation_.notify_all();
    fn(context, 0, parts);
    for (std::size_t h = 0; h + 1 < parts; ++h) {
        helper_slot& slot = slots_[h];
        if (take(slot.taken, generation)) {
            fn(context, h + 1, parts);
            continue;
        }
        wait_until_equal(slot.finished, generation);
    }
}

void fit_team::serve_part(std::size_t part, const std::atomic<bool>& stop) {
    helper_slot& slot = slots_[part - 1];
    // The pass cannot end, nor the next be set up, before this share is reported.
    serve(generation_, stop, sleepers_, slot.taken, slot.finished, [this, part] {
        fn_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed), part,
                                            parts_.load(std::memory_order_relaxed));
    });
}

// Started while the team is still being built: reads nothing of it but its own slot.
void fit_team::helper_loop(std::size_t part) { serve_part(part, stop_); }

std::size_t fit_team::admit() {
    if (knocked_.load(std::memory_order_relaxed) == 0) return parts_now_;
    const std::lock_guard<std::mutex> lock(door_);
    // No pass is running, so no slot is being served: the new guests start from the last pass
    // handed out, which they have no share in.
    const std::uint64_t last = generation_.load(std::memory_order_relaxed);
    const std::size_t knocked = knocked_.load(std::memory_order_relaxed);
    for (std::size_t s = let_in_; s < let_in_ + knocked; ++s) {
        helper_slot& slot = slots_[threads_.size() + s];
        slot.taken.store(last, std::memory_order_relaxed);
        slot.finished.store(last, std::memory_order_relaxed);
        slot.leave.store(false, std::memory_order_relaxed);
        seats_[s] = seat_state::in;
    }
    let_in_ += knocked;
    let_in_total_ += knocked;
    knocked_.store(0, std::memory_order_relaxed);
    parts_now_ = threads_.size() + 1 + let_in_;
    door_changed_.notify_all();
    return parts_now_;
}

bool fit_team::knock(seat& given) {
    const std::lock_guard<std::mutex> lock(door_);
    const std::size_t taken = let_in_ + knocked_.load(std::memory_order_relaxed);
    if (taken >= guest_seats()) return false;
    seats_[taken] = seat_state::knocked;
    given.index = taken;
    knocked_.fetch_add(1, std::memory_order_relaxed);
    guests_.store(taken + 1, std::memory_order_relaxed);
    return true;
}

void fit_team::serve_as_guest(seat given) {
    bool let_in = false;
    {
        std::unique_lock<std::mutex> lock(door_);
        door_changed_.wait(lock, [&] { return seats_[given.index] != seat_state::knocked; });
        let_in = seats_[given.index] == seat_state::in;
    }
    if (let_in) {
        // A guest's `leave` is set before the pass that sends it away is handed out, so it sees
        // it before it could take a share of that pass.
        const std::size_t slot = threads_.size() + given.index;
        serve_part(slot + 1, slots_[slot].leave);
    }
    // The last this thread does with the team, let in or turned away: close() may return, and
    // the team go, once it is told so.
    const std::lock_guard<std::mutex> lock(door_);
    seats_[given.index] = seat_state::empty;
    door_changed_.notify_all();
}

void fit_team::close() {
    std::size_t let_in = 0;
    {
        const std::lock_guard<std::mutex> lock(door_);
        const std::size_t knocked = knocked_.load(std::memory_order_relaxed);
        for (std::size_t s = let_in_; s < let_in_ + knocked; ++s) seats_[s] = seat_state::turned_away;
        knocked_.store(0, std::memory_order_relaxed);
        let_in = let_in_;
        door_changed_.notify_all();
    }
    if (let_in > 0) {
        for (std::size_t s = 0; s < let_in; ++s) slots_[threads_.size() + s].leave.store(true);
        // A pass with nothing to do, handed to the helpers alone, wakes the guests to leave.
        run_job(&no_part, nullptr, threads_.size() + 1);
    }
    std::unique_lock<std::mutex> lock(door_);
    door_changed_.wait(lock, [this] {
        for (seat_state s : seats_)
            if (s != seat_state::empty) return false;
        return true;
    });
    let_in_ = 0;
    guests_.store(0, std::memory_order_relaxed);
    parts_now_ = threads_.size() + 1;
}

}  // namespace qor::optimizer_detail
